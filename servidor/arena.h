#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace marapa::servidor {

/// An arena in a quiz room: HEATS heats of QUESTIONS questions each. Every right answer is one
/// arena point; "qa ROOM HEAT HEATS PRIZE" opens each heat, "qap ROOM POS NICK POINTS" lists
/// the five best after each point. When the last heat's last question ends the arena is over
/// (the caller gives the prize to the winner and sends "qaf") and a new one begins.
class Arena
{
public:
    static constexpr int kPosicoes = 5;

    Arena(int sala, int rodadas, int perguntasPorRodada, int premio);

    int premio() const { return m_premio; }

    /// The lines that go before a question: "qa" when it opens a heat.
    QStringList perguntaVaiComecar();
    /// The lines for a right answer: the standings.
    QStringList acertou(const QString &chave, const QString &apelido);
    /// What a player entering the room needs: the heat and the standings, when one runs.
    QStringList situacao() const;

    struct Vencedor
    {
        QString chave;
        QString apelido;
    };
    struct Fim
    {
        bool acabou = false;
        std::optional<Vencedor> vencedor; ///< none when nobody scored
    };
    /// A question ended. At the end of the arena the standings are cleared.
    Fim perguntaTerminou();

private:
    struct Lugar
    {
        QString chave;
        QString apelido;
        int pontos = 0;
    };
    QString linhaRodada() const;
    QStringList posicoes() const;

    int m_sala;
    int m_rodadas;
    int m_perguntasPorRodada;
    int m_premio;
    int m_rodada = 1;
    int m_perguntasFeitas = 0; ///< in the current heat
    bool m_emAndamento = false;
    QList<Lugar> m_lugares; ///< best first; equal points keep who got there first
};

} // namespace marapa::servidor
