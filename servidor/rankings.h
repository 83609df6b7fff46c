#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QString>

namespace marapa::servidor {

class Equipes;
class Partidas;
class Pontuacao;
class Quiz;
class Salas;

/// Rankings and room information on the quiz scores:
///
///     R CODE FROM TO      -> "nJ TOTAL", then "R CODE POS NICK POINTS" for at most ten places
///                            from FROM (CODE 0 all time, 999 this month, 998 today, 997 monthly
///                            titles, a quiz room's id: that room this month; a board room's id:
///                            the ratings of its game, 2000 + a board room's id: the ratings
///                            left by that game's rated games this month; anything else: "nJ 0")
///     eRank CODE FROM TO  -> the same for teams with "eR" (999 titles, 998 this month, 0 all
///                            time, a quiz room's id: that room this month)
///     I ROOM              -> "I ROOM CHAMPION POINTS LIMIT VALUE 0 0 0 0 RUN HOLDER :THEME"
class Rankings : public Modulo
{
public:
    /// Places sent for one request at most.
    static constexpr int kLinhasPorPagina = 10;

    /// Codes from here up rank a board room's game this month (the code minus this is the room).
    static constexpr int kMensalTabuleiro = 2000;

    Rankings(Contexto &contexto, const Salas &salas, const Quiz &quiz, const Pontuacao &pontuacao,
             const Equipes &equipes, const Partidas &partidas);
    void registrar(Despachante &despachante) override;

private:
    void jogadores(Sessao &sessao, int codigo, int de, int ate) const;
    void equipes(Sessao &sessao, int codigo, int de, int ate) const;
    void informacoes(Sessao &sessao, int sala) const;

    Contexto &m_ctx;
    const Salas &m_salas;
    const Quiz &m_quiz;
    const Pontuacao &m_pontuacao;
    const Equipes &m_equipes;
    const Partidas &m_partidas;
};

} // namespace marapa::servidor
