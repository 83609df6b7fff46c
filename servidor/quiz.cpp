/*
 * Sets up the quiz rooms at start-up and answers a test command. iniciar installs the shipped
 * question and sound files, then, for each configured quiz whose room exists, loads its questions,
 * builds a ComportamentoQuiz with its rules and optional arena, and gives it to the room, keeping
 * a non-owning pointer in m_jogos for lookups by room.
 */
#include "quiz.h"

#include "comportamentoquiz.h"
#include "contas.h"
#include "core/protocolo/argumentos.h"
#include "core/protocolo/numeros.h"
#include "opcoes.h"
#include "perguntas.h"
#include "salas.h"
#include "sonsquiz.h"

#include <QDir>

namespace marapa::servidor {

Quiz::Quiz(Contexto &contexto, Salas &salas, Pontuacao &pontuacao, const Equipes &equipes)
    : m_ctx(contexto), m_salas(salas), m_pontuacao(pontuacao), m_equipes(equipes)
{
}

// The first failure stops the whole start: a quiz whose question file yields no question returns
// false with erro filled by carregarPerguntas, and rooms already given a game keep it. Quizzes
// naming a room that does not exist are skipped without an error.
bool Quiz::iniciar(QString *erro)
{
    const QDir dados(m_ctx.opcoes.dados);
    if (!instalarPerguntas(dados.filePath(QStringLiteral("perguntas")), erro) ||
        !instalarSonsQuiz(dados.filePath(QStringLiteral("sons")), erro))
        return false;
    for (const DefinicaoQuiz &d : m_ctx.configuracao.quizzes) {
        Sala *sala = m_salas.sala(d.sala);
        if (!sala)
            continue;
        QList<Pergunta> perguntas =
            carregarPerguntas(dados.filePath(QStringLiteral("perguntas/") + d.arquivo), erro);
        if (perguntas.isEmpty())
            return false;
        const RegrasQuiz regras{d.limite, d.valor, m_ctx.opcoes.pausaQuiz};
        std::optional<Arena> arena;
        for (const DefinicaoArena &a : m_ctx.configuracao.arenas) {
            // When several arenas name the same room, emplace replaces the earlier one, so the
            // last wins.
            if (a.sala == d.sala)
                arena.emplace(a.sala, a.rodadas, a.perguntas, a.premio);
        }
        auto jogo = std::make_unique<ComportamentoQuiz>(
            *sala, std::move(perguntas), regras, ServicosQuiz{m_pontuacao, m_ctx.contas, m_equipes},
            std::move(arena));
        // The pointer is taken before the move; after setComportamento the room owns the game.
        m_jogos.insert(d.sala, jogo.get());
        sala->setComportamento(std::move(jogo));
    }
    return true;
}

const DefinicaoQuiz *Quiz::definicao(int sala) const
{
    for (const DefinicaoQuiz &d : m_ctx.configuracao.quizzes) {
        if (d.sala == sala)
            return &d;
    }
    return nullptr;
}

QString Quiz::perguntarAgora(const protocolo::Argumentos &a)
{
    ComportamentoQuiz *jogo = this->jogo(static_cast<int>(protocolo::Val(a[1])));
    if (!jogo)
        return QStringLiteral("erro sala");
    const int numero = static_cast<int>(protocolo::Val(a[2]));
    if (!jogo->perguntar(numero))
        return QStringLiteral("erro pergunta");
    // This index is reached only after perguntar accepted the number, which counts from 1; the
    // first answer in the list is the one announced.
    const Pergunta &p = jogo->perguntas()[numero - 1];
    return QStringLiteral("ok :") + p.texto + QLatin1Char('|') + p.respostas.first();
}

} // namespace marapa::servidor
