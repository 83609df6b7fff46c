/*
 * Answers clients' ranking and room-information requests. registrar binds three commands to
 * jogadores, equipes and informacoes, clamping each numeric argument first. The first two pick a
 * list by code and send one page of it through enviarPagina; informacoes sends one "I" line about
 * a room. Keys in the lists are shown as names: the account's nickname for players and the team's
 * name for teams, falling back to the key itself.
 */
#include "rankings.h"

#include "contas.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "equipes.h"
#include "partidas.h"
#include "pontuacao.h"
#include "quiz.h"
#include "salas.h"
#include "sessao.h"

#include <QDate>
#include <functional>

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;

/// Sends "nJ total" and the places FROM … TO (at most one page) with `prefixo`.
void enviarPagina(Sessao &sessao, const QString &prefixo, int codigo, int de, int ate,
                  const QList<Colocacao> &lista,
                  const std::function<QString(const QString &)> &nome)
{
    // The total is sent first even when the list is empty. The page starts at position 1 at the
    // earliest and ends at the smallest of ate, the page size and the list size; with ate below
    // the start, no place follows. For a list of 3 places, de 0 and ate 10, the start is 1 and the
    // end is at most 3.
    sessao.enviar(QStringLiteral("nJ ") + QString::number(lista.size()));
    const int primeira = std::max(de, 1);
    const int ultima =
        std::min({ate, primeira + Rankings::kLinhasPorPagina - 1, static_cast<int>(lista.size())});
    for (int pos = primeira; pos <= ultima; ++pos) {
        const Colocacao &c = lista[pos - 1];
        sessao.enviar(QStringList{prefixo, QString::number(codigo), QString::number(pos),
                                  nome(c.chave), QString::number(c.pontos)}
                          .join(QLatin1Char(' ')));
    }
}

} // namespace

Rankings::Rankings(Contexto &contexto, const Salas &salas, const Quiz &quiz,
                   const Pontuacao &pontuacao, const Equipes &equipes, const Partidas &partidas)
    : m_ctx(contexto), m_salas(salas), m_quiz(quiz), m_pontuacao(pontuacao), m_equipes(equipes),
      m_partidas(partidas)
{
}

void Rankings::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    const auto numero = [](const Argumentos &a, int i) {
        // Val's 64-bit result is clamped to -1..1000000 before the cast, so narrowing to int never
        // overflows.
        return static_cast<int>(std::clamp<qint64>(protocolo::Val(a[i]), -1, 1000000));
    };
    d.registrar(QStringLiteral("R"), A::Identificado,
                [this, numero](Sessao &s, const QString &, const Argumentos &a) {
                    jogadores(s, numero(a, 1), numero(a, 2), numero(a, 3));
                });
    d.registrar(QStringLiteral("eRank"), A::Identificado,
                [this, numero](Sessao &s, const QString &, const Argumentos &a) {
                    equipes(s, numero(a, 1), numero(a, 2), numero(a, 3));
                });
    d.registrar(QStringLiteral("I"), A::Identificado,
                [this, numero](Sessao &s, const QString &, const Argumentos &a) {
                    informacoes(s, numero(a, 1));
                });
}

void Rankings::jogadores(Sessao &sessao, int codigo, int de, int ate) const
{
    using P = Pontuacao::Periodo;
    const QDate hoje = QDate::currentDate();
    const auto todos = Pontuacao::Quem::Jogadores;
    QList<Colocacao> lista;
    // The fixed codes (0 all time, 999 this month, 998 today, 997 titles) are checked before room
    // lookups, so a room numbered 0 or 997 to 999 is never reached by its id here. A code matching
    // nothing leaves the list empty and the reply is "nJ 0" alone.
    if (codigo == 0)
        lista = m_pontuacao.classificacao(todos, std::nullopt, P::Sempre, hoje);
    else if (codigo == 999)
        lista = m_pontuacao.classificacao(todos, std::nullopt, P::Mes, hoje);
    else if (codigo == 998)
        lista = m_pontuacao.classificacao(todos, std::nullopt, P::Dia, hoje);
    else if (codigo == 997)
        lista = m_pontuacao.titulos(todos, hoje);
    else if (m_quiz.definicao(codigo))
        lista = m_pontuacao.classificacao(todos, codigo, P::Mes, hoje);
    else if (const VarianteJogo *v = m_partidas.varianteDaSala(codigo))
        lista = m_partidas.pontuacoes().classificacao(v->jogo);
    else if (const VarianteJogo *mensal = m_partidas.varianteDaSala(codigo - kMensalTabuleiro))
        lista = m_partidas.pontuacoes().classificacaoMensal(mensal->jogo, hoje);
    enviarPagina(sessao, QStringLiteral("R"), codigo, de, ate, lista, [this](const QString &c) {
        const auto conta = m_ctx.contas.conta(c);
        return conta ? conta->apelido : c;
    });
}

void Rankings::equipes(Sessao &sessao, int codigo, int de, int ate) const
{
    using P = Pontuacao::Periodo;
    const QDate hoje = QDate::currentDate();
    const auto times = Pontuacao::Quem::Equipes;
    QList<Colocacao> lista;
    // Team codes differ from player codes: 999 is titles and 998 is this month; there is no daily
    // or board-game list.
    if (codigo == 999)
        lista = m_pontuacao.titulos(times, hoje);
    else if (codigo == 998)
        lista = m_pontuacao.classificacao(times, std::nullopt, P::Mes, hoje);
    else if (codigo == 0)
        lista = m_pontuacao.classificacao(times, std::nullopt, P::Sempre, hoje);
    else if (m_quiz.definicao(codigo))
        lista = m_pontuacao.classificacao(times, codigo, P::Mes, hoje);
    enviarPagina(sessao, QStringLiteral("eR"), codigo, de, ate, lista, [this](const QString &c) {
        const auto e = m_equipes.equipe(c);
        return e ? e->nome : c;
    });
}

void Rankings::informacoes(Sessao &sessao, int id) const
{
    const Sala *sala = m_salas.sala(id);
    // An unknown room gets no reply at all.
    if (!sala)
        return;
    const DefinicaoQuiz *quiz = m_quiz.definicao(id);
    QString campeao = QStringLiteral("-");
    qint64 pontosCampeao = 0;
    QString recordista = QStringLiteral("-");
    int recorde = 0;
    if (quiz) {
        // Moving hoje back one month makes the Mes range cover the previous month, so its leader
        // is last month's champion in this room.
        const QList<Colocacao> anterior =
            m_pontuacao.classificacao(Pontuacao::Quem::Jogadores, id, Pontuacao::Periodo::Mes,
                                      QDate::currentDate().addMonths(-1));
        if (!anterior.isEmpty()) {
            const auto conta = m_ctx.contas.conta(anterior.first().chave);
            campeao = conta ? conta->apelido : anterior.first().chave;
            pontosCampeao = anterior.first().pontos;
        }
        if (const auto r = m_pontuacao.recordeSequencia(id)) {
            const auto conta = m_ctx.contas.conta(r->chave);
            recordista = conta ? conta->apelido : r->chave;
            // For a run record the pontos field holds the run length, which fits in int.
            recorde = static_cast<int>(r->pontos);
        }
    }
    // Everybody may play in every room: both score ranges are 0 to 0.
    sessao.enviar(QStringList{
        QStringLiteral("I"), QString::number(id), campeao, QString::number(pontosCampeao),
        QString::number(quiz ? quiz->limite : 0), QString::number(quiz ? quiz->valor : 0),
        QStringLiteral("0 0 0 0"), QString::number(recorde), recordista,
        QLatin1Char(':') + (quiz ? quiz->tema : sala->nome())}
                      .join(QLatin1Char(' ')));
}

} // namespace marapa::servidor
