/*
 * Caches horizontal advances by font: MedidasTexto keeps one MedidasDaFonte per font, which
 * remembers the width of each character and word it has measured, so laying out chat text again
 * measures each only once. Both caches are bounded by emptying them whole once they are full.
 */
#include "quiz/medidastexto.h"

#include <cmath>
#include <limits>

namespace marapa::quiz {

namespace {

constexpr int kMaxFontes = 16;
/// Words of a chat: the common ones come back all the time, the rest are dropped together.
constexpr int kMaxPalavras = 4096;

} // namespace

MedidasDaFonte::MedidasDaFonte(const QFont &fonte) : m_fm(fonte)
{
    // NaN marks a character not measured yet, since no real advance is NaN.
    m_latin1.fill(std::numeric_limits<qreal>::quiet_NaN());
}

qreal MedidasDaFonte::caractere(QChar c)
{
    const char16_t u = c.unicode();
    // Characters below the table's size are looked up by index; the rest go to the hash.
    if (u < m_latin1.size()) {
        qreal &avanco = m_latin1[u];
        if (std::isnan(avanco))
            avanco = m_fm.horizontalAdvance(c);
        return avanco;
    }
    auto achado = m_outros.constFind(u);
    if (achado == m_outros.constEnd())
        achado = m_outros.insert(u, m_fm.horizontalAdvance(c));
    return *achado;
}

qreal MedidasDaFonte::palavra(const QString &palavra)
{
    auto achada = m_palavras.constFind(palavra);
    if (achada != m_palavras.constEnd())
        return *achada;
    // Once full, every word is dropped at once.
    if (m_palavras.size() >= kMaxPalavras)
        m_palavras.clear();
    return *m_palavras.insert(palavra, m_fm.horizontalAdvance(palavra));
}

MedidasDaFonte &MedidasTexto::de(const QFont &fonte)
{
    auto achada = m_fontes.find(fonte);
    if (achada != m_fontes.end())
        return *achada;
    if (m_fontes.size() >= kMaxFontes)
        m_fontes.clear();
    return *m_fontes.insert(fonte, MedidasDaFonte(fonte));
}

} // namespace marapa::quiz
