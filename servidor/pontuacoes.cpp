/*
 * Stores rated-game ratings and results in the accounts' database, reached through
 * m_contas.banco(). One table holds each player's current rating and game count per game kind,
 * overwritten whole by gravar; the other is a log to which anotar appends one row per rated game
 * with its outcome and the rating it left. placar counts outcomes from the log, classificacao
 * reads current ratings, and classificacaoMensal picks each player's row with the highest id
 * within a month. Nothing here ties gravar and anotar together, so a caller doing both does so as
 * two separate writes.
 */
#include "pontuacoes.h"

#include "contas.h"
#include "registro.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {
namespace {

QList<Colocacao> colocacoes(QSqlQuery &q)
{
    QList<Colocacao> lista;
    // A failed execution returns an empty list, the same as a query with no rows.
    if (!executar(q))
        return lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toLongLong()});
    return lista;
}

} // namespace

// One query object runs the three statements in order and stops at the first failure; the index on
// (jogo, dia) matches the filter of the monthly ranking.
bool Pontuacoes::abrir(QString *erro)
{
    QSqlQuery q(m_contas.banco());
    for (const QString &sql :
         {QStringLiteral("CREATE TABLE IF NOT EXISTS pontuacoes (chave TEXT NOT NULL, jogo TEXT "
                         "NOT NULL, pontos INTEGER NOT NULL, jogos INTEGER NOT NULL, PRIMARY KEY "
                         "(chave, jogo))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS resultados (id INTEGER PRIMARY KEY, chave "
                         "TEXT NOT NULL, jogo TEXT NOT NULL, dia TEXT NOT NULL, desfecho INTEGER "
                         "NOT NULL, pontos INTEGER NOT NULL)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS resultados_jogo ON resultados (jogo, dia)")}) {
        if (!q.exec(sql)) {
            *erro = q.lastError().text();
            return false;
        }
    }
    return true;
}

Pontuacoes::Registro Pontuacoes::registro(const QString &chave, const QString &jogo) const
{
    QSqlQuery q(m_contas.banco());
    q.prepare(QStringLiteral("SELECT pontos, jogos FROM pontuacoes WHERE chave = ? AND jogo = ?"));
    q.addBindValue(chave);
    q.addBindValue(jogo);
    // With no row or a failed query the default Registro is returned, so an unknown player reads
    // as PontosIniciais with 0 games.
    if (!executar(q) || !q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

bool Pontuacoes::gravar(const QString &chave, const QString &jogo, const Registro &registro)
{
    QSqlQuery q(m_contas.banco());
    // Unlike Pontuacao::somar, the upsert replaces both columns with the given values instead of
    // adding to them.
    q.prepare(QStringLiteral("INSERT INTO pontuacoes (chave, jogo, pontos, jogos) VALUES (?, ?, "
                             "?, ?) ON CONFLICT (chave, jogo) DO UPDATE SET pontos = "
                             "excluded.pontos, jogos = excluded.jogos"));
    q.addBindValue(chave);
    q.addBindValue(jogo);
    q.addBindValue(registro.pontos);
    q.addBindValue(registro.jogos);
    return executar(q);
}

bool Pontuacoes::anotar(const QString &chave, const QString &jogo, Desfecho desfecho, int pontos,
                        QDate dia)
{
    QSqlQuery q(m_contas.banco());
    // The id column is left out so the database assigns it; the monthly ranking takes the highest
    // id in a month as the player's latest result.
    q.prepare(QStringLiteral("INSERT INTO resultados (chave, jogo, dia, desfecho, pontos) VALUES "
                             "(?, ?, ?, ?, ?)"));
    q.addBindValue(chave);
    q.addBindValue(jogo);
    q.addBindValue(dia.toString(Qt::ISODate));
    // Desfecho is stored as its underlying number: -1, 0 or 1.
    q.addBindValue(static_cast<int>(desfecho));
    q.addBindValue(pontos);
    return executar(q);
}

Pontuacoes::Placar Pontuacoes::placar(const QString &chave, const QString &jogo) const
{
    QSqlQuery q(m_contas.banco());
    q.prepare(QStringLiteral("SELECT desfecho, COUNT(*) FROM resultados WHERE chave = ? AND "
                             "jogo = ? GROUP BY desfecho"));
    q.addBindValue(chave);
    q.addBindValue(jogo);
    Placar p;
    if (!executar(q))
        return p;
    while (q.next()) {
        const int n = q.value(1).toInt();
        switch (q.value(0).toInt()) {
        case 1:
            p.vitorias = n;
            break;
        case 0:
            p.empates = n;
            break;
        // Any value other than 1 or 0, which for rows written by anotar means -1, counts as a
        // loss.
        default:
            p.derrotas = n;
            break;
        }
    }
    return p;
}

QList<Colocacao> Pontuacoes::classificacao(const QString &jogo) const
{
    QSqlQuery q(m_contas.banco());
    // jogos > 0 keeps out players whose row exists but who have no rated game of this kind.
    q.prepare(QStringLiteral("SELECT chave, pontos FROM pontuacoes WHERE jogo = ? AND jogos > 0 "
                             "ORDER BY pontos DESC, chave"));
    q.addBindValue(jogo);
    return colocacoes(q);
}

QList<Colocacao> Pontuacoes::classificacaoMensal(const QString &jogo, QDate mes) const
{
    // Any day of `mes` gives the month's first day; the range runs up to, but not including, the
    // first day of the next month.
    const QDate inicio(mes.year(), mes.month(), 1);
    QSqlQuery q(m_contas.banco());
    // Each player's last result of the month: the highest id among that month's rows.
    q.prepare(QStringLiteral(
        "SELECT r.chave, r.pontos FROM resultados r JOIN (SELECT chave, MAX(id) AS ultimo FROM "
        "resultados WHERE jogo = ? AND dia >= ? AND dia < ? GROUP BY chave) u ON r.id = "
        "u.ultimo ORDER BY r.pontos DESC, r.chave"));
    q.addBindValue(jogo);
    q.addBindValue(inicio.toString(Qt::ISODate));
    q.addBindValue(inicio.addMonths(1).toString(Qt::ISODate));
    return colocacoes(q);
}

} // namespace marapa::servidor
