#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <cstring>

namespace marapa::protocolo {

/// One unit taken from the incoming byte stream.
struct Quadro
{
    enum class Tipo
    {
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

/// One unit taken without copying its bytes: they stay in `bloco`, shared with the framer's
/// buffer, from `inicio` on. Holding it keeps those bytes alive; nothing writes to them again.
struct Trecho
{
    Quadro::Tipo tipo = Quadro::Tipo::Nenhum;
    char prefixo = 0;
    QByteArray bloco;
    qsizetype inicio = 0;
    qsizetype tamanho = 0;

    QByteArrayView dados() const { return QByteArrayView(bloco).sliced(inicio, tamanho); }
};

/// Where one unit lies in the framer's current block (`Enquadrador::bloco()`).
struct Posicao
{
    Quadro::Tipo tipo = Quadro::Tipo::Nenhum;
    char prefixo = 0;
    qsizetype inicio = 0;
    qsizetype tamanho = 0;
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
    /// The same as proximo(), leaving the unit's bytes where they are.
    Trecho proximoTrecho();
    /// The same as proximoTrecho() without sharing the block: the unit lies in bloco(), which
    /// stays as it is until the next adicionar() or limpar().
    Posicao proximaPosicao()
    {
        // The usual unit, a line already whole here, is cut here without the general analysis
        // (this runs for every line). A unit starting with 'a' may be a chunk: it goes the
        // general way.
        if (m_descarte == Descarte::Nenhum && !m_analiseValida && pendentes() > 0 &&
            m_buffer.at(m_inicio) != 'a') {
            const qsizetype janela = std::min(pendentes(), kLimite);
            const qsizetype pos = quebraDeLinha(m_buffer.constData() + m_inicio, janela);
            if (pos >= 0) {
                const Posicao q{Quadro::Tipo::Linha, 0, m_inicio, pos};
                consumir(pos + 1);
                return q;
            }
            m_semTerminadorAte = janela; // searched already
        }
        return proximaPosicaoGeral();
    }
    /// The block units are cut from. A holder of a copy keeps it unchanged: the framer then
    /// carries what it still needs to a new block instead of writing into it.
    const QByteArray &bloco() const { return m_buffer; }
    /// Lets go of the block when every byte of it was taken, so its memory can be reused as
    /// soon as the units cut from it are handled.
    void soltarBlocoLido();
    /// True when proximo() would take something (a line, a chunk or a discard step).
    bool temCompleto() const;
    /// Bytes held that were not taken yet.
    qsizetype pendentes() const { return m_buffer.size() - m_inicio; }
    void limpar();

private:
    enum class Descarte
    {
        Nenhum,
        AteLinha,
        AteFragmentoX,
        AteFragmentoZ
    };
    struct Analise
    {
        Quadro::Tipo tipo = Quadro::Tipo::Nenhum;
        qsizetype inicioDados = 0;
        qsizetype fimDados = 0;
        qsizetype consumo = 0;
        char prefixo = 0;
        bool terminou = false; ///< a discard found its terminator
    };

    /// The analysis of what waits, kept until the buffer changes (temCompleto() and the
    /// next proximoTrecho() look at the same unit).
    const Analise &analisar() const;
    Posicao proximaPosicaoGeral();
    /// Where the first line feed of the `janela` bytes at `inicio` is, searching from
    /// buscaDesde(0); -1 when there is none.
    qsizetype quebraDeLinha(const char *inicio, qsizetype janela) const
    {
        const qsizetype desde = buscaDesde(0);
        if (desde >= janela)
            return -1;
        const void *quebra = std::memchr(inicio + desde, '\n', static_cast<size_t>(janela - desde));
        return quebra ? static_cast<const char *>(quebra) - inicio : -1;
    }
    Analise analisarDe(QByteArrayView resto) const;
    Analise analisarDescarte() const;
    void consumir(qsizetype n)
    {
        m_semTerminadorAte = 0;
        m_analiseValida = false;
        // A block taken whole stays until more bytes come (adicionar() then adopts them):
        // units just taken may still point into it.
        m_inicio += n;
    }

    /// Where the next search for a terminator starts: no terminator of the unit being read
    /// starts before this offset from m_inicio (so a unit arriving in pieces is searched once).
    qsizetype buscaDesde(qsizetype inicio) const { return std::max(inicio, m_semTerminadorAte); }

    QByteArray m_buffer;
    qsizetype m_inicio = 0;
    mutable qsizetype m_semTerminadorAte = 0;
    mutable Analise m_analise;
    mutable bool m_analiseValida = false;
    Descarte m_descarte = Descarte::Nenhum;
};

} // namespace marapa::protocolo
