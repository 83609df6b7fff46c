/*
 * Tracks one quiz arena's heat, question count and standings and turns them into protocol lines.
 * perguntaVaiComecar opens a heat at its first question, and acertou scores a player and moves
 * them up. perguntaTerminou counts questions, closes the heat after m_perguntasPorRodada of them,
 * and after the last heat reports the leader and resets for a new arena.
 */
#include "arena.h"

#include <algorithm>

namespace marapa::servidor {

Arena::Arena(int sala, int rodadas, int perguntasPorRodada, int premio)
    : m_sala(sala), m_rodadas(rodadas), m_perguntasPorRodada(perguntasPorRodada), m_premio(premio)
{
}

QString Arena::linhaRodada() const
{
    return QStringLiteral("qa %1 %2 %3 %4").arg(m_sala).arg(m_rodada).arg(m_rodadas).arg(m_premio);
}

QStringList Arena::posicoes() const
{
    QStringList linhas;
    // At most the top five are listed, fewer when fewer have scored.
    for (int i = 0; i < std::min<int>(kPosicoes, m_lugares.size()); ++i) {
        linhas.append(QStringList{QStringLiteral("qap"), QString::number(m_sala),
                                  QString::number(i + 1), m_lugares[i].apelido,
                                  QString::number(m_lugares[i].pontos)}
                          .join(QLatin1Char(' ')));
    }
    return linhas;
}

QStringList Arena::perguntaVaiComecar()
{
    // Only a heat's first question opens it; later ones add no line.
    if (m_perguntasFeitas > 0)
        return {};
    m_emAndamento = true;
    return {linhaRodada()};
}

QStringList Arena::acertou(const QString &chave, const QString &apelido)
{
    auto it = std::find_if(m_lugares.begin(), m_lugares.end(),
                           [&](const Lugar &l) { return l.chave == chave; });
    if (it == m_lugares.end()) {
        // A player's first right answer adds them last with zero points, raised to one below.
        m_lugares.append({chave, apelido, 0});
        it = std::prev(m_lugares.end());
    }
    ++it->pontos;
    // Up past every place with fewer points; equal points stay ahead.
    while (it != m_lugares.begin() && std::prev(it)->pontos < it->pontos) {
        std::iter_swap(it, std::prev(it));
        --it;
    }
    return posicoes();
}

QStringList Arena::situacao() const
{
    if (!m_emAndamento)
        return {};
    return QStringList{linhaRodada()} + posicoes();
}

Arena::Fim Arena::perguntaTerminou()
{
    // A question ending while no heat runs is not counted.
    if (!m_emAndamento)
        return {};
    if (++m_perguntasFeitas < m_perguntasPorRodada)
        return {};
    m_perguntasFeitas = 0;
    m_emAndamento = false;
    // With 3 heats, the third heat's end makes m_rodada 4, which ends the arena; the standings are
    // cleared and the heat count goes back to 1.
    if (++m_rodada <= m_rodadas)
        return {};
    Fim fim;
    fim.acabou = true;
    if (!m_lugares.isEmpty())
        fim.vencedor = Vencedor{m_lugares.first().chave, m_lugares.first().apelido};
    m_lugares.clear();
    m_rodada = 1;
    return fim;
}

} // namespace marapa::servidor
