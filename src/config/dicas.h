#pragma once

#include <QString>
#include <QStringList>

namespace marapa::config {

/// The tips of the day: one tip per line of the file "ddd.txt" in the program's folder.
class Dicas
{
public:
    static const QString &nomeArquivo();

    /// Reads the tips of a file (Windows-1252); blank lines hold no tip. A missing or
    /// unreadable file leaves the list empty.
    static Dicas ler(const QString &arquivo);
    explicit Dicas(QStringList dicas = {}) : m_dicas(std::move(dicas)) {}

    const QStringList &dicas() const { return m_dicas; }
    /// The tip for a random number in [0, 1): tip number int(count × aleatorio) + 1, counted
    /// from 1. Without tips, the text that says the file was not found.
    QString escolher(double aleatorio) const;
    /// What is shown when there are no tips.
    static QString textoSemDicas();

private:
    QStringList m_dicas;
};

} // namespace marapa::config
