#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <array>

namespace marapa::quiz {

/// Widths of characters and words in one font, each measured once, exactly as QFontMetricsF
/// measures them: a chat keeps using the same few fonts, characters and words.
class MedidasDaFonte
{
public:
    explicit MedidasDaFonte(const QFont &fonte);

    /// The character's advance on its own.
    qreal caractere(QChar c);
    /// The shaped width of `palavra`.
    qreal palavra(const QString &palavra);
    const QFontMetricsF &metricas() const { return m_fm; }

private:
    QFontMetricsF m_fm;
    std::array<qreal, 256> m_latin1;
    QHash<char16_t, qreal> m_outros;
    QHash<QString, qreal> m_palavras;
};

/// The measures of every font a chat uses; holds a bounded number of fonts and words.
class MedidasTexto
{
public:
    MedidasDaFonte &de(const QFont &fonte);

private:
    QHash<QFont, MedidasDaFonte> m_fontes;
};

} // namespace marapa::quiz
