/*
 * Keeps quiz points in three database tables reached through a named Qt connection: each player's
 * points per room and day, the same points per team, and each player's best run of right answers
 * per room. Writes are upserts that add to an existing row (or keep the larger run), so repeated
 * calls on one key and day build up instead of failing. Reads turn a period into a half-open range
 * of yyyy-MM-dd strings and compare them as text, which matches date order because the form is
 * zero padded. The run in progress is held only in memory; abrir must run first, since it stores
 * the connection name every other method uses.
 */
#include "pontuacao.h"

#include "banco.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {
namespace {

// Qt::ISODate gives yyyy-MM-dd with zero padding, so comparing these strings as text orders them
// by date.
QString textoDia(QDate dia)
{
    return dia.toString(Qt::ISODate);
}

/// [first day, day after the last) of a period as ISO dates, which sort as text.
std::pair<QString, QString> intervalo(Pontuacao::Periodo periodo, QDate hoje)
{
    // Dia spans today up to tomorrow; Mes spans the first day of hoje's month up to the first day
    // of the next month, and addMonths rolls December over into January of the next year.
    switch (periodo) {
    case Pontuacao::Periodo::Dia:
        return {textoDia(hoje), textoDia(hoje.addDays(1))};
    case Pontuacao::Periodo::Mes: {
        // Any day of a month gives day 1 of that same month here, for example day 17 of month 3
        // gives day 1 of month 3 and the end bound day 1 of month 4.
        const QDate inicio(hoje.year(), hoje.month(), 1);
        return {textoDia(inicio), textoDia(inicio.addMonths(1))};
    }
    case Pontuacao::Periodo::Sempre:
        break;
    }
    // Only Sempre reaches this line: every yyyy-MM-dd string with a four-digit year sorts at or
    // after "0000" and before "9999", so the range takes in every stored day.
    return {QStringLiteral("0000"), QStringLiteral("9999")};
}

// A failed execution and a query with no rows both give an empty list, so callers cannot tell the
// two apart.
QList<Colocacao> lerColocacoes(QSqlQuery &q)
{
    QList<Colocacao> lista;
    if (executarConsulta(q)) {
        while (q.next())
            lista.append({q.value(0).toString(), q.value(1).toLongLong()});
    }
    return lista;
}

} // namespace

// The connection name is stored before any statement runs, so it is set even when abrir fails.
// Statements run in order and stop at the first failure, leaving the earlier tables in place; IF
// NOT EXISTS makes a second call harmless. The primary keys are the ON CONFLICT targets of somar
// and sequencia, so those upserts depend on them.
bool Pontuacao::abrir(const QString &conexao, QString *erro)
{
    m_conexao = conexao;
    const char *esquema[] = {
        "CREATE TABLE IF NOT EXISTS pontos (sala INTEGER NOT NULL, chave TEXT NOT NULL, "
        "dia TEXT NOT NULL, pontos INTEGER NOT NULL, PRIMARY KEY (sala, chave, dia))",
        "CREATE TABLE IF NOT EXISTS pontos_equipe (sala INTEGER NOT NULL, equipe TEXT NOT NULL, "
        "chave TEXT NOT NULL, dia TEXT NOT NULL, pontos INTEGER NOT NULL, "
        "PRIMARY KEY (sala, equipe, chave, dia))",
        "CREATE TABLE IF NOT EXISTS sequencias (sala INTEGER NOT NULL, chave TEXT NOT NULL, "
        "melhor INTEGER NOT NULL, PRIMARY KEY (sala, chave))",
    };
    for (const char *sql : esquema) {
        QSqlQuery q(QSqlDatabase::database(m_conexao));
        if (!q.exec(QString::fromLatin1(sql))) {
            *erro = q.lastError().text();
            return false;
        }
    }
    return true;
}

// The player row is written first and the team row only after it succeeds; there is no
// transaction, so a failing team write leaves the player's points added. Two calls for one player
// and day with 3 and then 2 leave a single row holding 5.
bool Pontuacao::somar(int sala, const QString &chave, int pontos, QDate dia, const QString &equipe)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("INSERT INTO pontos (sala, chave, dia, pontos) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (sala, chave, dia) DO UPDATE "
                             "SET pontos = pontos + excluded.pontos"));
    q.addBindValue(sala);
    q.addBindValue(chave);
    q.addBindValue(textoDia(dia));
    q.addBindValue(pontos);
    if (!executarConsulta(q))
        return false;
    // An empty team key means the points count for the player only.
    if (equipe.isEmpty())
        return true;
    QSqlQuery e(QSqlDatabase::database(m_conexao));
    e.prepare(QStringLiteral(
        "INSERT INTO pontos_equipe (sala, equipe, chave, dia, pontos) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (sala, equipe, chave, dia) DO UPDATE SET pontos = pontos + excluded.pontos"));
    e.addBindValue(sala);
    e.addBindValue(equipe);
    e.addBindValue(chave);
    e.addBindValue(textoDia(dia));
    e.addBindValue(pontos);
    return executarConsulta(e);
}

// No matching rows make SUM return NULL, which COALESCE turns into 0; a failed query also returns
// 0.
qint64 Pontuacao::mensal(int sala, const QString &chave, QDate mes) const
{
    const auto [de, ate] = intervalo(Periodo::Mes, mes);
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(pontos), 0) FROM pontos "
                             "WHERE sala = ? AND chave = ? AND dia >= ? AND dia < ?"));
    q.addBindValue(sala);
    q.addBindValue(chave);
    q.addBindValue(de);
    q.addBindValue(ate);
    if (!executarConsulta(q) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

// HAVING t > 0 leaves out keys whose total is zero or below, and ties are ordered by key so the
// ranking is stable.
QList<Colocacao> Pontuacao::classificacao(Quem quem, std::optional<int> sala, Periodo periodo,
                                          QDate hoje) const
{
    // The table and column names are fixed texts, never input.
    const QString sql =
        quem == Quem::Jogadores
            ? QStringLiteral("SELECT chave, SUM(pontos) AS t FROM pontos "
                             "WHERE (? OR sala = ?) AND dia >= ? AND dia < ? "
                             "GROUP BY chave HAVING t > 0 ORDER BY t DESC, chave")
            : QStringLiteral("SELECT equipe, SUM(pontos) AS t FROM pontos_equipe "
                             "WHERE (? OR sala = ?) AND dia >= ? AND dia < ? "
                             "GROUP BY equipe HAVING t > 0 ORDER BY t DESC, equipe");
    const auto [de, ate] = intervalo(periodo, hoje);
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(sql);
    // The first placeholder is a flag: with no room it is 1, which makes "(? OR sala = ?)" true
    // for every row; with a room it is 0, so only sala = room filters. value_or(0) only fills the
    // second placeholder when the flag ignores it.
    q.addBindValue(sala ? 0 : 1);
    q.addBindValue(sala.value_or(0));
    q.addBindValue(de);
    q.addBindValue(ate);
    return lerColocacoes(q);
}

// The month key is the first seven characters of the day (yyyy-MM). RANK gives equal totals the
// same rank, so every tied leader gets a title: in one room and month, totals 10, 10 and 7 give
// the two 10s one title each. The pontos field of each result holds the title count, not points.
QList<Colocacao> Pontuacao::titulos(Quem quem, QDate hoje) const
{
    // Jogadores: the best of every room and month; equipes: the best team of every month.
    const QString sql =
        quem == Quem::Jogadores
            ? QStringLiteral(
                  "WITH mensal AS (SELECT sala, substr(dia, 1, 7) AS mes, chave, "
                  "SUM(pontos) AS t FROM pontos WHERE dia < ? GROUP BY sala, mes, chave), "
                  "ordem AS (SELECT chave, t, RANK() OVER (PARTITION BY sala, mes "
                  "ORDER BY t DESC) AS r FROM mensal) "
                  "SELECT chave, COUNT(*) AS n FROM ordem WHERE r = 1 AND t > 0 "
                  "GROUP BY chave ORDER BY n DESC, chave")
            : QStringLiteral(
                  "WITH mensal AS (SELECT substr(dia, 1, 7) AS mes, equipe, "
                  "SUM(pontos) AS t FROM pontos_equipe WHERE dia < ? GROUP BY mes, equipe), "
                  "ordem AS (SELECT equipe, t, RANK() OVER (PARTITION BY mes "
                  "ORDER BY t DESC) AS r FROM mensal) "
                  "SELECT equipe, COUNT(*) AS n FROM ordem WHERE r = 1 AND t > 0 "
                  "GROUP BY equipe ORDER BY n DESC, equipe");
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(sql);
    // Only days before the first day of hoje's month count, so the month still running never
    // yields a title.
    q.addBindValue(intervalo(Periodo::Mes, hoje).first);
    return lerColocacoes(q);
}

// The sum has no room or day filter, so it covers every room and every day.
qint64 Pontuacao::pontosPelaEquipe(const QString &equipe, const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(pontos), 0) FROM pontos_equipe "
                             "WHERE equipe = ? AND chave = ?"));
    q.addBindValue(equipe);
    q.addBindValue(chave);
    if (!executarConsulta(q) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

int Pontuacao::sequencia(int sala, const QString &chave)
{
    Corrente &c = m_correntes[sala];
    // Only the key of the last scorer in the room is compared: answers by A, A, B, A give runs 1,
    // 2, 1, 1.
    c.vezes = c.chave == chave ? c.vezes + 1 : 1;
    c.chave = chave;
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("INSERT INTO sequencias (sala, chave, melhor) VALUES (?, ?, ?) "
                             "ON CONFLICT (sala, chave) DO UPDATE "
                             "SET melhor = MAX(melhor, excluded.melhor)"));
    q.addBindValue(sala);
    q.addBindValue(chave);
    q.addBindValue(c.vezes);
    // The result of this write is ignored; the in-memory run is returned even when storing the
    // best fails, and MAX keeps a stored best from ever going down.
    executarConsulta(q);
    return c.vezes;
}

int Pontuacao::melhorSequencia(int sala, const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT melhor FROM sequencias WHERE sala = ? AND chave = ?"));
    q.addBindValue(sala);
    q.addBindValue(chave);
    // A player with no stored run, or a failed query, gives 0.
    if (!executarConsulta(q) || !q.next())
        return 0;
    return q.value(0).toInt();
}

void Pontuacao::interromperSequencia(int sala)
{
    // Only the in-memory run is dropped, so the room's next right answer starts again at 1; stored
    // bests stay as they are.
    m_correntes.remove(sala);
}

// Ties on the best run are broken by rowid; the pontos field of the result carries the run length.
std::optional<Colocacao> Pontuacao::recordeSequencia(int sala) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT chave, melhor FROM sequencias WHERE sala = ? "
                             "ORDER BY melhor DESC, rowid LIMIT 1"));
    q.addBindValue(sala);
    const QList<Colocacao> l = lerColocacoes(q);
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

// Linear scan returning the first match, counted from 1.
int posicaoDe(const QList<Colocacao> &lista, const QString &chave)
{
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i].chave == chave)
            return i + 1;
    }
    return 0;
}

qint64 pontosDe(const QList<Colocacao> &lista, const QString &chave)
{
    const int p = posicaoDe(lista, chave);
    // p - 1 turns the position from 1 back into a list index.
    return p > 0 ? lista[p - 1].pontos : 0;
}

} // namespace marapa::servidor
