/*
 * Answers the "fi" and "fia" profile requests and keeps the last-seen table, which login and
 * logout both update. ficha gathers several things and sends one line per part: the account and
 * its stored profile lines, the creation and last-seen times from one SQL join, live data from the
 * online session, and the team and the titles. desempenho chooses by the code which ranking to
 * report and hands board rooms to desempenhoNoJogo, which reads the board games' own ratings. All
 * SQL goes through the accounts' database connection, and abrir must have created vistos before a
 * visit is recorded.
 */
#include "fichas.h"

#include "banco.h"
#include "contas.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "equipes.h"
#include "jogadores.h"
#include "nomes.h"
#include "partidas.h"
#include "pontuacao.h"
#include "quiz.h"
#include "salas.h"
#include "sessao.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;

/// The value of a stored profile line ("% ana@x", "@ :Ana", "] Rio de Janeiro") by its token.
QString valorPerfil(const QStringList &linhas, const QString &token)
{
    // The token must be followed by a blank, and the first matching line wins. Example: token "@"
    // against "@ :Ana" leaves ":Ana", and dropping one leading colon gives "Ana". With no matching
    // line the result is empty.
    const QString prefixo = token + QLatin1Char(' ');
    for (const QString &l : linhas) {
        if (l.startsWith(prefixo)) {
            const QString valor = l.mid(prefixo.size());
            return valor.startsWith(QLatin1Char(':')) ? valor.mid(1) : valor;
        }
    }
    return {};
}

// An invalid time (no account row, never seen) prints "-" in both the date and the time field, so
// the reply keeps its field count.
QString data(const QDateTime &quando)
{
    return quando.isValid() ? quando.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("-");
}

QString hora(const QDateTime &quando)
{
    return quando.isValid() ? quando.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("-");
}

} // namespace

Fichas::Fichas(Contexto &contexto, const Salas &salas, const Quiz &quiz, const Pontuacao &pontuacao,
               const Equipes &equipes, const Partidas &partidas)
    : m_ctx(contexto), m_salas(salas), m_quiz(quiz), m_pontuacao(pontuacao), m_equipes(equipes),
      m_partidas(partidas)
{
}

bool Fichas::abrir(QString *erro)
{
    QSqlQuery q(QSqlDatabase::database(m_ctx.contas.conexao()));
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS vistos (chave TEXT PRIMARY KEY, "
                               "quando TEXT NOT NULL)"))) {
        *erro = q.lastError().text();
        return false;
    }
    return true;
}

QString Fichas::argumento(const QString &valor)
{
    // Only blanks are replaced, after trimming. Example: " Rio de Janeiro " becomes
    // "Rio_de_Janeiro", and a value of blanks only becomes "-".
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return QStringLiteral("-");
    QString r = v;
    r.replace(QLatin1Char(' '), QLatin1Char('_'));
    return r;
}

void Fichas::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    // Both commands need an identified session. a[1] is the nickname as typed, and a[2] is
    // converted by protocolo::Val and cast to int.
    d.registrar(QStringLiteral("fi"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) { ficha(s, a[1]); });
    d.registrar(QStringLiteral("fia"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    desempenho(s, a[1], static_cast<int>(protocolo::Val(a[2])));
                });
}

// The time is stamped on entering and on leaving, so an offline player shows when the last session
// ended.
void Fichas::jogadorEntrou(Sessao &sessao)
{
    registrarVisita(sessao.chave());
}

void Fichas::jogadorSaiu(Sessao &sessao)
{
    registrarVisita(sessao.chave());
}

void Fichas::registrarVisita(const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_ctx.contas.conexao()));
    // An upsert that keeps one row per key. The time is stored in the ISO form that ficha parses
    // it back with.
    q.prepare(QStringLiteral("INSERT INTO vistos (chave, quando) VALUES (?, ?) "
                             "ON CONFLICT (chave) DO UPDATE SET quando = excluded.quando"));
    q.addBindValue(chave);
    q.addBindValue(QDateTime::currentDateTime().toString(Qt::ISODate));
    executarConsulta(q);
}

void Fichas::ficha(Sessao &sessao, const QString &apelido) const
{
    // Lookups use the key, but replies carry conta->apelido, the account's own spelling, not the
    // one typed.
    const QString chave = chaveDe(apelido);
    const auto conta = m_ctx.contas.conta(chave);
    if (!conta) {
        sessao.enviar(QStringLiteral("E nickinexistente ") + apelido);
        return;
    }
    const QStringList perfil = m_ctx.contas.perfil(chave);
    // Only a profile line that is exactly "conf +m" exposes the e-mail; otherwise the field goes
    // out as "-".
    const bool mostraEmail = perfil.contains(QStringLiteral("conf +m"));

    QSqlQuery q(QSqlDatabase::database(m_ctx.contas.conexao()));
    // The LEFT JOIN keeps the account when it has no vistos row; visto then stays invalid.
    q.prepare(QStringLiteral("SELECT c.criada, v.quando FROM contas c LEFT JOIN vistos v "
                             "ON v.chave = c.chave WHERE c.chave = ?"));
    q.addBindValue(chave);
    QDateTime registro, visto;
    if (q.exec() && q.next()) {
        // The creation time is read as UTC and shown in the server's local time.
        registro =
            QDateTime::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        registro.setTimeSpec(Qt::UTC);
        registro = registro.toLocalTime();
        visto = QDateTime::fromString(q.value(1).toString(), Qt::ISODate);
    }
    Sessao *online = m_ctx.jogadores.online(chave);
    if (online)
        visto = QDateTime::currentDateTime();

    const QString email = mostraEmail ? valorPerfil(perfil, QStringLiteral("%")) : QString();
    // The literal "-" fills a field that has no value here. The name goes last behind ":" and
    // skips argumento, so its blanks are kept.
    sessao.enviar(QStringList{
        QStringLiteral("fi"), conta->apelido, argumento(email), data(registro), hora(registro),
        data(visto), hora(visto), argumento(valorPerfil(perfil, QStringLiteral("-"))),
        QStringLiteral("-"), argumento(valorPerfil(perfil, QStringLiteral("\\"))),
        argumento(valorPerfil(perfil, QStringLiteral("]"))),
        argumento(valorPerfil(perfil, QStringLiteral("<"))),
        QLatin1Char(':') + valorPerfil(perfil, QStringLiteral("@"))}
                      .join(QLatin1Char(' ')));
    // fic, and one fid for each room the session is in, go out only while the player is on line.
    if (online) {
        sessao.enviar(QStringList{QStringLiteral("fic"), conta->apelido,
                                  argumento(online->versaoCliente),
                                  argumento(online->revisaoCliente)}
                          .join(QLatin1Char(' ')));
        for (int id : online->salas)
            sessao.enviar(QStringLiteral("fid ") + conta->apelido + QLatin1Char(' ') +
                          QString::number(id));
    }
    if (const auto time = m_equipes.equipeDe(chave)) {
        if (const auto e = m_equipes.equipe(*time)) {
            // A captain whose account is gone is shown by the stored key.
            const auto capitao = m_ctx.contas.conta(e->capitao);
            sessao.enviar(QStringList{
                QStringLiteral("fie"), conta->apelido, e->nome, capitao ? capitao->apelido : e->capitao,
                QString::number(m_pontuacao.pontosPelaEquipe(e->chave, chave)), argumento(e->url)}
                              .join(QLatin1Char(' ')));
        }
    }
    // Every reply names the player first: the client finds the profile window by it.
    sessao.enviar(QStringLiteral("fif ") + conta->apelido + QLatin1Char(' ') +
                  QString::number(pontosDe(
                      m_pontuacao.titulos(Pontuacao::Quem::Jogadores, QDate::currentDate()),
                      chave)));
}

void Fichas::desempenho(Sessao &sessao, const QString &apelido, int codigo) const
{
    const QString chave = chaveDe(apelido);
    const auto conta = m_ctx.contas.conta(chave);
    if (!conta) {
        sessao.enviar(QStringLiteral("E nickinexistente ") + apelido);
        return;
    }
    using P = Pontuacao::Periodo;
    const auto jogadores = Pontuacao::Quem::Jogadores;
    const QDate hoje = QDate::currentDate();
    const QDate mesPassado = hoje.addMonths(-1);
    QList<Colocacao> atual;
    QString anterior = QStringLiteral("-");
    QString sequencia = QStringLiteral("-");
    // -1 and -2 rank all rooms. Any other code is tried as a quiz room, then as a board room, then
    // as any room. Example: -2 sends this month's points, last month's points, "-" for the run and
    // this month's position.
    if (codigo == -1) {
        atual = m_pontuacao.classificacao(jogadores, std::nullopt, P::Sempre, hoje);
    } else if (codigo == -2) {
        atual = m_pontuacao.classificacao(jogadores, std::nullopt, P::Mes, hoje);
        anterior = QString::number(pontosDe(
            m_pontuacao.classificacao(jogadores, std::nullopt, P::Mes, mesPassado), chave));
    } else if (m_quiz.definicao(codigo)) {
        atual = m_pontuacao.classificacao(jogadores, codigo, P::Mes, hoje);
        anterior = QString::number(m_pontuacao.mensal(codigo, chave, mesPassado));
        sequencia = QString::number(m_pontuacao.melhorSequencia(codigo, chave));
    } else if (const VarianteJogo *v = m_partidas.varianteDaSala(codigo)) {
        desempenhoNoJogo(sessao, chave, conta->apelido, v->jogo);
        return;
    } else if (!m_salas.sala(codigo)) {
        return;
    }
    sessao.enviar(QStringList{QStringLiteral("fia"), conta->apelido,
                              QString::number(pontosDe(atual, chave)), anterior, sequencia,
                              QString::number(posicaoDe(atual, chave))}
                      .join(QLatin1Char(' ')));
}

void Fichas::desempenhoNoJogo(Sessao &sessao, const QString &chave, const QString &apelido,
                              const QString &jogo) const
{
    const Pontuacoes &p = m_partidas.pontuacoes();
    const Pontuacoes::Registro registro = p.registro(chave, jogo);
    const QList<Colocacao> mesPassado =
        p.classificacaoMensal(jogo, QDate::currentDate().addMonths(-1));
    // Last month's rating is shown only when the player was ranked then (position above zero),
    // else "-". The third field is games played, where quiz rooms send the best run.
    const QString anterior = posicaoDe(mesPassado, chave) > 0
                                 ? QString::number(pontosDe(mesPassado, chave))
                                 : QStringLiteral("-");
    sessao.enviar(QStringList{QStringLiteral("fia"), apelido, QString::number(registro.pontos),
                              anterior, QString::number(registro.jogos),
                              QString::number(posicaoDe(p.classificacao(jogo), chave))}
                      .join(QLatin1Char(' ')));
    const Pontuacoes::Placar placar = p.placar(chave, jogo);
    sessao.enviar(QStringList{QStringLiteral("fib"), apelido, QString::number(placar.vitorias),
                              QString::number(placar.empates), QString::number(placar.derrotas)}
                      .join(QLatin1Char(' ')));
}

} // namespace marapa::servidor
