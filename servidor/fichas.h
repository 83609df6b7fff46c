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

/// Player profiles for other players:
///
///     fi NICK       -> "fi NICK EMAIL REG_DATE REG_TIME SEEN_DATE SEEN_TIME BIRTH - HOMEPAGE
///                      CITY STATE :NAME" (blanks inside a field as "_", an empty field as "-",
///                      the e-mail only when its owner allows it with "conf +m"); then, while
///                      the player is on line, "fic VERSION REVISION" and "fid ROOM" per room;
///                      "fie TEAM CAPTAIN POINTS HOMEPAGE" for a team member; "fif TITLES".
///                      An unknown nickname: "E nickinexistente NICK".
///     fia NICK CODE -> "fia NICK POINTS LAST_MONTH RUN POSITION" for a quiz room this month
///                      (CODE its id), every room all time (-1) or this month (-2); for a board
///                      room "fia NICK RATING LAST_MONTH_RATING GAMES POSITION" in its game
///                      (LAST_MONTH_RATING "-" without games last month, POSITION 0 unranked)
///                      and "fib NICK WON DRAWN LOST"
class Fichas : public Modulo
{
public:
    Fichas(Contexto &contexto, const Salas &salas, const Quiz &quiz, const Pontuacao &pontuacao,
           const Equipes &equipes, const Partidas &partidas);

    /// Creates the last-seen table. False with `erro` filled on failure.
    bool abrir(QString *erro);
    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;
    void jogadorSaiu(Sessao &sessao) override;

    /// A profile value as one protocol argument: blanks as "_", empty as "-".
    static QString argumento(const QString &valor);

private:
    void ficha(Sessao &sessao, const QString &apelido) const;
    void desempenho(Sessao &sessao, const QString &apelido, int codigo) const;
    /// The "fia" and "fib" of a board room's game.
    void desempenhoNoJogo(Sessao &sessao, const QString &chave, const QString &apelido,
                          const QString &jogo) const;
    void registrarVisita(const QString &chave) const;

    Contexto &m_ctx;
    const Salas &m_salas;
    const Quiz &m_quiz;
    const Pontuacao &m_pontuacao;
    const Equipes &m_equipes;
    const Partidas &m_partidas;
};

} // namespace marapa::servidor
