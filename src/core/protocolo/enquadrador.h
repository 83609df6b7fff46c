#pragma once

#include <QByteArray>

namespace marapa::protocolo {

/// One unit taken from the incoming byte stream.
struct Quadro
{
    enum class Tipo {
        Nenhum,              ///< nothing complete is waiting
        Linha,               ///< a protocol line (dados holds it without its line feed)
        Fragmento,           ///< a transfer chunk (dados holds the payload, prefixo 'X' or 'Z')
        LinhaDescartada,     ///< a line longer than the limit: it is being thrown away
        FragmentoDescartado, ///< a chunk whose terminator did not come within the limit
    };
    Tipo tipo = Tipo::Nenhum;
    QByteArray dados;
    char prefixo = 0;
};

/// Cuts the incoming bytes into protocol lines and transfer chunks.
///
/// A line ends with one line feed. A chunk starts with "aX" (ends with three line feeds) or
/// "aZ" (three line feeds and three characters 26). A line or chunk must fit in kLimite bytes
/// with its terminator; a longer one is reported once and its bytes are thrown away up to its
/// terminator, so the stream resynchronises and the buffer never grows without bound.
class Enquadrador
{
public:
    static constexpr qsizetype kLimite = 4096;

    void adicionar(const QByteArray &bytes);
    /// Takes the next unit; Tipo::Nenhum when nothing complete is waiting.
    Quadro proximo();
    /// True when proximo() would take something (a line, a chunk or a discard step).
    bool temCompleto() const;
    /// Bytes held that were not taken yet.
    qsizetype pendentes() const { return m_buffer.size() - m_inicio; }
    void limpar();

private:
    enum class Descarte { Nenhum, AteLinha, AteFragmentoX, AteFragmentoZ };
    struct Analise
    {
        Quadro::Tipo tipo = Quadro::Tipo::Nenhum;
        qsizetype inicioDados = 0;
        qsizetype fimDados = 0;
        qsizetype consumo = 0;
        char prefixo = 0;
        bool terminou = false; ///< a discard found its terminator
    };

    Analise analisar() const;
    Analise analisarDescarte() const;
    void consumir(qsizetype n);

    QByteArray m_buffer;
    qsizetype m_inicio = 0;
    Descarte m_descarte = Descarte::Nenhum;
};

} // namespace marapa::protocolo
