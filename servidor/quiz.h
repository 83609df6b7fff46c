#pragma once

#include "configuracao.h"
#include "contexto.h"
#include "modulo.h"

#include <QHash>
#include <QString>

namespace marapa::protocolo {
class Argumentos;
}

namespace marapa::servidor {

class ComportamentoQuiz;
class Equipes;
class Pontuacao;
class Salas;

/// The quiz rooms: installs the shipped question files and the sounds in the data folder,
/// gives every room of a "quiz" line its game, and asks a given question for the tests.
/// Answers and points queries arrive as room chat (ComportamentoQuiz).
class Quiz : public Modulo
{
public:
    Quiz(Contexto &contexto, Salas &salas, Pontuacao &pontuacao, const Equipes &equipes);

    /// Installs the files and loads the questions of every quiz room. False with `erro`
    /// filled when a file cannot be written or a room's question file has no question.
    bool iniciar(QString *erro);
    void registrar(Despachante &despachante) override {}

    /// The game of a quiz room, or none.
    ComportamentoQuiz *jogo(int sala) const { return m_jogos.value(sala); }
    /// The configuration of a quiz room, or none.
    const DefinicaoQuiz *definicao(int sala) const;

    /// The test control's "perguntar ROOM N": asks question N (from 1) of the room now.
    /// Answers "ok :QUESTION|ANSWER", "erro sala" or "erro pergunta".
    QString perguntarAgora(const protocolo::Argumentos &argumentos);

private:
    Contexto &m_ctx;
    Salas &m_salas;
    Pontuacao &m_pontuacao;
    const Equipes &m_equipes;
    QHash<int, ComportamentoQuiz *> m_jogos; ///< owned by their rooms
};

} // namespace marapa::servidor
