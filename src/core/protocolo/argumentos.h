#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace marapa::protocolo {

/// The arguments of one protocol line, numbered from 1.
///
/// Splitting starts after the first blank (or at the first character when the line has no
/// blank). An argument that begins with ':' takes the rest of the line; otherwise it runs to
/// the next blank. Two blanks in a row make an empty argument; one trailing blank makes none.
/// Only character 32 separates: character 160 belongs to nicknames.
///
/// Only the positions of the arguments are kept (the line itself is shared, not copied), so
/// splitting a line allocates nothing for the usual number of arguments, and an argument
/// becomes a text only when it is asked for.
class Argumentos
{
public:
    Argumentos() = default;
    explicit Argumentos(const QString &linha) { dividir(linha); }

    /// Splits another line, reusing this object's storage.
    void dividir(const QString &linha);
    /// Decodes a line from the wire into this object's own text (written over in place when
    /// nothing else shares it) and splits it.
    void decodificar(QByteArrayView bytes);
    /// Empties the line, keeping the storage.
    void limpar();
    /// The line split last (empty after limpar()).
    const QString &linha() const { return m_linha; }

    /// Argument n (from 1), or an empty text when the line has no such argument.
    QString operator[](int n) const;
    int quantidade() const { return static_cast<int>(m_trechos.size()); }
    /// Where the line's first blank is (-1 when it has none): the end of the command token.
    qsizetype fimDoToken() const { return m_fimDoToken; }
    QStringList lista() const;

private:
    struct Trecho
    {
        Trecho(qsizetype i, qsizetype t) : inicio(i), tamanho(t) {}
        qsizetype inicio;
        qsizetype tamanho;
    };

    QString m_linha;
    qsizetype m_fimDoToken = -1;
    void dividirLinha();

    std::vector<Trecho> m_trechos;
};

/// The command token: the text before the first blank (the whole line when it has none).
QString tokenDe(const QString &linha);

} // namespace marapa::protocolo
