#pragma once

#include <QString>
#include <QStringList>

namespace marapa::protocolo {

/// The arguments of one protocol line, numbered from 1.
///
/// Splitting starts after the first blank (or at the first character when the line has no
/// blank). An argument that begins with ':' takes the rest of the line; otherwise it runs to
/// the next blank. Two blanks in a row make an empty argument; one trailing blank makes none.
/// Only character 32 separates: character 160 belongs to nicknames.
class Argumentos
{
public:
    Argumentos() = default;
    explicit Argumentos(const QString &linha);

    /// Argument n (from 1), or an empty text when the line has no such argument.
    QString operator[](int n) const;
    int quantidade() const { return static_cast<int>(m_lista.size()); }
    const QStringList &lista() const { return m_lista; }

private:
    QStringList m_lista;
};

/// The command token: the text before the first blank (the whole line when it has none).
QString tokenDe(const QString &linha);

} // namespace marapa::protocolo
