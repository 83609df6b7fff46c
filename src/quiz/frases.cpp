/*
 * Builds the quiz's praise and right-answer messages by picking one of a fixed list of phrases
 * with a draw in [0, 1) and joining it to the nickname or the answer.
 */
#include "quiz/frases.h"

#include <QRandomGenerator>
#include <array>

namespace marapa::quiz {

namespace {

template <size_t N>
const char *escolher(const std::array<const char *, N> &frases, const Sorteio &sorteio)
{
    // With no generator the draw is 0, so the first phrase is picked.
    const double u = sorteio ? sorteio() : 0.0;
    // The draw is scaled to an index and clamped so that a draw of 1 stays in range: with 10
    // phrases, 0.57 gives 5.7, index 5, and 1.0 gives index 9.
    const auto r = static_cast<size_t>(qBound(0.0, u * N, N - 1.0));
    return frases[r];
}

} // namespace

Sorteio sorteioPadrao()
{
    return [] { return QRandomGenerator::global()->generateDouble(); };
}

QString FraseAcerto(const QString &apelido, const Sorteio &sorteio)
{
    static const std::array<const char *, 10> frases{
        "Parabéns",       "Corretamente", "Muito bem",      "Isso mesmo",        "Isso ae",
        "Certa resposta", "Mandou bem",   "Congratulações", "Perfeita resposta", "Precisamente"};
    return QString::fromUtf8(escolher(frases, sorteio)) + QStringLiteral(", ") + apelido +
           QLatin1Char('!');
}

QString FraseResposta(const QString &resposta, const Sorteio &sorteio)
{
    static const std::array<const char *, 5> frases{"A resposta era", "A resposta correta era",
                                                    "A resposta certa era", "O certo era",
                                                    "O correto era"};
    return QString::fromUtf8(escolher(frases, sorteio)) + QLatin1Char(' ') + resposta +
           QLatin1Char('.');
}

} // namespace marapa::quiz
