/*
 * Drives a quiz room's rounds with a single single-shot timer. proxima draws questions from a
 * shuffled order, and perguntar encodes each question with a letter key and broadcasts it. falou
 * checks each relayed chat line against the running question's answers, then stores points and
 * announces team standings. Every end of a question, whether by answer, timeout or replacement,
 * passes through encerrar. encerrar tells the optional arena and schedules the next question only
 * while the room has members. Chat lines that start with the points-query prefix are answered
 * privately and kept from the room.
 */
#include "comportamentoquiz.h"

#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "contas.h"
#include "equipes.h"
#include "nomes.h"
#include "pontuacao.h"
#include "registro.h"
#include "sala.h"
#include "sessao.h"

#include <QDate>
#include <algorithm>

namespace marapa::servidor {
namespace {

/// The chat line a client sends to ask for a player's points: character 1, "p", the nickname
/// (empty: the asker's own).
const QString &prefixoConsulta()
{
    static const QString p = QStringLiteral("\x01p");
    return p;
}

/// Places that earn a star beside a scoring member.
constexpr int kEstrelas = 10;

} // namespace

ComportamentoQuiz::ComportamentoQuiz(Sala &sala, QList<Pergunta> perguntas, RegrasQuiz regras,
                                     ServicosQuiz servicos, std::optional<Arena> arena)
    : m_sala(sala), m_perguntas(std::move(perguntas)), m_regras(regras), m_servicos(servicos),
      m_arena(std::move(arena)), m_gerador(QRandomGenerator::global()->generate())
{
    m_timer.setSingleShot(true);
    // One timer serves both phases, so m_atual decides what a timeout means: either the answer
    // time ran out, or the pause before the next question ended.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this]() {
        if (m_atual)
            esgotou();
        else
            proxima();
    });
}

ComportamentoSala::Entrada ComportamentoQuiz::entrada(const Sala &, const Sessao &) const
{
    // The observer flag is 0; the time limit and the points per answer reach the client in the
    // entry confirmation.
    return {0, m_regras.limite, m_regras.valor};
}

QString ComportamentoQuiz::dadosMembro(const Sala &sala, const Sessao &sessao) const
{
    return QString::number(
        m_servicos.pontuacao.mensal(sala.id(), sessao.chave(), QDate::currentDate()));
}

void ComportamentoQuiz::entrou(Sala &, Sessao &sessao)
{
    if (m_arena) {
        for (const QString &linha : m_arena->situacao())
            sessao.enviar(linha);
    }
    // A newcomer during a question gets the late form with the elapsed seconds. In an idle room
    // with no timer running, an arrival starts the pause before the first question.
    if (m_atual)
        sessao.enviar(linhaPergunta(true));
    else if (!m_timer.isActive())
        agendar();
}

void ComportamentoQuiz::saiu(Sala &sala, Sessao &)
{
    // Only the last member's departure drops the running question and stops the timer; no end line
    // is broadcast and the arena is not told.
    if (!sala.membros().isEmpty())
        return;
    m_timer.stop();
    m_atual.reset();
}

bool ComportamentoQuiz::fala(Sala &, Sessao &sessao, const QString &texto)
{
    if (!texto.startsWith(prefixoConsulta()))
        return true;
    // A line holding only the prefix yields an empty nickname, which responderConsulta reads as
    // the sender's own points.
    responderConsulta(sessao, texto.mid(prefixoConsulta().size()).trimmed());
    return false;
}

void ComportamentoQuiz::falou(Sala &sala, Sessao &sessao, const QString &texto)
{
    // This runs after the line was relayed, so the room sees the guess before the result line.
    if (!m_atual || !respostaCerta(m_perguntas[*m_atual], texto))
        return;
    const auto equipe = m_servicos.equipes.equipeDe(sessao.chave());
    m_servicos.pontuacao.somar(sala.id(), sessao.chave(), m_regras.valor, QDate::currentDate(),
                               equipe.value_or(QString()));
    m_servicos.pontuacao.sequencia(sala.id(), sessao.chave());
    // The first listed answer is announced, whichever accepted form the player typed; it is read
    // before m_atual is cleared.
    const QString resposta = m_perguntas[*m_atual].respostas.first();
    m_atual.reset();
    m_sala.difundir(
        QStringLiteral("f %1 %2 :%3").arg(QString::number(sala.id()), sessao.apelido(), resposta));
    if (equipe)
        anunciarEquipe(*equipe, sessao);
    if (m_arena) {
        for (const QString &linha : m_arena->acertou(sessao.chave(), sessao.apelido()))
            m_sala.difundir(linha);
    }
    encerrar();
}

bool ComportamentoQuiz::perguntar(int numero)
{
    if (numero < 1 || numero > quantidadePerguntas())
        return false;
    // encerrar restarts the pause timer here, but the start further down replaces it with the
    // answer time limit.
    if (m_atual)
        encerrar(); // the running question is replaced: it ends for the arena
    // numero counts from 1; m_atual keeps the 0-based index into m_perguntas.
    m_atual = numero - 1;
    const QString &texto = m_perguntas[*m_atual].texto;
    m_numeroChave = cifras::EscolherNumeroChave(texto, m_gerador);
    // When no key number fits the text, the question goes unencoded and linhaPergunta sends "-" in
    // place of the key.
    if (m_numeroChave) {
        m_letras = cifras::CodificarLetras(texto, cifras::ChaveDoNumero(*m_numeroChave))
                       .value_or(QString());
    } else {
        qCWarning(lcServidor) << "sala" << m_sala.id() << "pergunta" << numero
                              << "sem chave exata; enviada como texto simples";
        m_letras = texto;
    }
    if (m_arena) {
        for (const QString &linha : m_arena->perguntaVaiComecar())
            m_sala.difundir(linha);
    }
    m_inicio.start();
    // limite is in seconds: for limite 30 the timer is armed for 30000 ms, and esgotou runs if
    // nobody answers by then.
    m_timer.start(m_regras.limite * 1000);
    m_sala.difundir(linhaPergunta(false));
    return true;
}

void ComportamentoQuiz::agendar()
{
    m_timer.start(m_regras.pausaMs);
}

void ComportamentoQuiz::proxima()
{
    // With no members or no questions, nothing is asked and no timer is armed; a later entrou arms
    // it again.
    if (m_sala.membros().isEmpty() || m_perguntas.isEmpty())
        return;
    // When the order is used up, or on the first call while it is empty, a fresh permutation of
    // every index is shuffled. With 3 questions, each one is asked exactly once in every block of
    // 3 calls.
    if (m_proximaNaOrdem >= m_ordem.size()) {
        m_ordem.resize(static_cast<size_t>(m_perguntas.size()));
        for (size_t i = 0; i < m_ordem.size(); ++i)
            m_ordem[i] = static_cast<int>(i);
        std::shuffle(m_ordem.begin(), m_ordem.end(), m_gerador);
        m_proximaNaOrdem = 0;
    }
    perguntar(m_ordem[m_proximaNaOrdem++] + 1);
}

void ComportamentoQuiz::esgotou()
{
    m_atual.reset();
    // A timeout broadcasts "*" where a right answer would carry the nickname and the answer.
    m_servicos.pontuacao.interromperSequencia(m_sala.id());
    m_sala.difundir(QStringLiteral("f %1 *").arg(m_sala.id()));
    encerrar();
}

void ComportamentoQuiz::encerrar()
{
    // m_atual is cleared here as well, because perguntar arrives with its question still set.
    m_atual.reset();
    m_timer.stop();
    if (m_arena)
        fimDaArena(m_arena->perguntaTerminou());
    // If the room emptied, no pause is scheduled, and the quiz stays idle until entrou runs again.
    if (!m_sala.membros().isEmpty())
        agendar();
}

void ComportamentoQuiz::fimDaArena(const Arena::Fim &fim)
{
    // Only a finished arena is announced. A winner gets the prize points and a "qaf" line with
    // their new monthly total. The closing "qaf id -" line follows whether or not there was a
    // winner.
    if (!fim.acabou)
        return;
    if (fim.vencedor) {
        const QDate hoje = QDate::currentDate();
        const QString chave = fim.vencedor->chave;
        m_servicos.pontuacao.somar(m_sala.id(), chave, m_arena->premio(), hoje,
                                   m_servicos.equipes.equipeDe(chave).value_or(QString()));
        m_sala.difundir(
            QStringList{QStringLiteral("qaf"), QString::number(m_sala.id()), fim.vencedor->apelido,
                        QString::number(m_servicos.pontuacao.mensal(m_sala.id(), chave, hoje))}
                .join(QLatin1Char(' ')));
    }
    m_sala.difundir(QStringLiteral("qaf %1 -").arg(m_sala.id()));
}

void ComportamentoQuiz::anunciarEquipe(const QString &equipe, const Sessao &sessao)
{
    // A team key unknown to the team store produces no announcement at all.
    const auto e = m_servicos.equipes.equipe(equipe);
    if (!e)
        return;
    const QDate hoje = QDate::currentDate();
    const auto times = Pontuacao::Quem::Equipes;
    // Team standings are monthly totals, taken once for this room and once over all rooms (no room
    // id); the "eP" line carries the place and points from both.
    const QList<Colocacao> naSala =
        m_servicos.pontuacao.classificacao(times, m_sala.id(), Pontuacao::Periodo::Mes, hoje);
    const QList<Colocacao> noMes =
        m_servicos.pontuacao.classificacao(times, std::nullopt, Pontuacao::Periodo::Mes, hoje);
    const int posicao = posicaoDe(naSala, equipe);
    const QString id = QString::number(m_sala.id());
    m_sala.difundir(QStringList{QStringLiteral("eP"), id, e->nome, QString::number(posicao),
                                QString::number(pontosDe(naSala, equipe)),
                                QString::number(posicaoDe(noMes, equipe)),
                                QString::number(pontosDe(noMes, equipe))}
                        .join(QLatin1Char(' ')));
    // A star beside the scorer for the team's place in the room; the leader's is golden.
    if (posicao >= 1 && posicao <= kEstrelas) {
        // For example, third place in the room broadcasts "eS id =nick 3", while first place sends
        // the same fields under "edS".
        m_sala.difundir(QStringList{posicao == 1 ? QStringLiteral("edS") : QStringLiteral("eS"), id,
                                    QLatin1Char('=') + sessao.apelido(), QString::number(posicao)}
                            .join(QLatin1Char(' ')));
    }
}

void ComportamentoQuiz::responderConsulta(Sessao &sessao, const QString &apelido)
{
    QString nome = apelido.isEmpty() ? sessao.apelido() : apelido;
    // The typed nickname is reduced to its account key; when the account exists, the reply shows
    // the account's stored spelling of the nickname.
    const QString chave = chaveDe(nome);
    if (const auto conta = m_servicos.contas.conta(chave))
        nome = conta->apelido;
    const qint64 pontos = m_servicos.pontuacao.mensal(m_sala.id(), chave, QDate::currentDate());
    sessao.enviar(QStringLiteral("ms %1 :%2 tem %3 pontos nesta sala.")
                      .arg(QString::number(m_sala.id()), nome, QString::number(pontos)));
}

QString ComportamentoQuiz::linhaPergunta(bool atrasada) const
{
    const QString id = QString::number(m_sala.id());
    // The room-wide "p" form carries the key itself. The late "pA" form carries the whole seconds
    // since the question began and the key number instead.
    if (!atrasada) {
        const QString chave =
            m_numeroChave ? cifras::ChaveDoNumero(*m_numeroChave) : QStringLiteral("-");
        return QStringLiteral("p ") + id + QLatin1Char(' ') + chave + QStringLiteral(" :") +
               m_letras;
    }
    const QString numero = m_numeroChave ? QString::number(*m_numeroChave) : QStringLiteral("-");
    return QStringLiteral("pA ") + id + QLatin1Char(' ') +
           QString::number(m_inicio.elapsed() / 1000) + QLatin1Char(' ') + numero +
           QStringLiteral(" :") + m_letras;
}

} // namespace marapa::servidor
