/*
 * Keeps accounts, profile lines and photos in SQLite through a QtSql connection that is named per
 * instance. Every method looks that connection up by name, so abrir must succeed before anything
 * else is called. The destructor closes the connection and unregisters it. Each query is prepared
 * with bound values, and executar logs any failure. Account keys and team keys share one
 * namespace: criar refuses a key that a team already holds.
 */
#include "contas.h"

#include "registro.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {
namespace {

// Process-wide counter that gives each Contas instance its own connection name.
QAtomicInt g_numero;

} // namespace

bool executar(QSqlQuery &q)
{
    if (q.exec())
        return true;
    qCWarning(lcServidor) << "banco de dados:" << q.lastError().text();
    return false;
}

// Names run "marapa-contas-0", "-1" and so on, so two stores never share a connection.
Contas::Contas() : m_conexao(QStringLiteral("marapa-contas-%1").arg(g_numero.fetchAndAddRelaxed(1)))
{
}

Contas::~Contas()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_conexao, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_conexao);
}

bool Contas::abrir(const QString &arquivo, QString *erro)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_conexao);
    db.setDatabaseName(arquivo);
    if (!db.open()) {
        *erro = db.lastError().text();
        return false;
    }
    // Run in order; the first statement that fails stops abrir with its error text. The teams
    // table is created here so that criar can check it.
    const char *esquema[] = {
        "PRAGMA journal_mode=WAL",
        "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS contas (chave TEXT PRIMARY KEY, apelido TEXT NOT NULL, "
        "hash TEXT NOT NULL, banido INTEGER NOT NULL DEFAULT 0, criada TEXT NOT NULL "
        "DEFAULT CURRENT_TIMESTAMP)",
        "CREATE TABLE IF NOT EXISTS perfil (chave TEXT NOT NULL, campo TEXT NOT NULL, "
        "linha TEXT NOT NULL, PRIMARY KEY (chave, campo))",
        "CREATE TABLE IF NOT EXISTS fotos (chave TEXT PRIMARY KEY, dados BLOB NOT NULL)",
        // Teams live beside the accounts: their names share the nicknames' namespace (Equipes).
        "CREATE TABLE IF NOT EXISTS equipes (chave TEXT PRIMARY KEY, nome TEXT NOT NULL, "
        "capitao TEXT NOT NULL, fundada TEXT NOT NULL, url TEXT NOT NULL DEFAULT '', "
        "bandeira BLOB)",
    };
    for (const char *sql : esquema) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(sql))) {
            *erro = q.lastError().text();
            return false;
        }
    }
    return true;
}

std::optional<Contas::Conta> Contas::conta(const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT apelido, hash, banido FROM contas WHERE chave = ?"));
    q.addBindValue(chave);
    if (!executar(q) || !q.next())
        return std::nullopt;
    // The hash is stored as text and handed back as Latin-1 bytes, mirroring how criar and
    // trocarHash store it.
    return Conta{q.value(0).toString(), q.value(1).toString().toLatin1(), q.value(2).toInt() != 0};
}

bool Contas::criar(const QString &chave, const QString &apelido, const QByteArray &hash)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    // Nicknames and team names share one namespace.
    q.prepare(QStringLiteral("INSERT INTO contas (chave, apelido, hash) SELECT ?, ?, ? "
                             "WHERE NOT EXISTS (SELECT 1 FROM equipes WHERE chave = ?)"));
    q.addBindValue(chave);
    q.addBindValue(apelido);
    q.addBindValue(QString::fromLatin1(hash));
    q.addBindValue(chave);
    // Uses plain exec rather than executar, so a refused duplicate is not logged.
    return q.exec() && q.numRowsAffected() == 1;
}

bool Contas::trocarHash(const QString &chave, const QByteArray &hash)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("UPDATE contas SET hash = ? WHERE chave = ?"));
    q.addBindValue(QString::fromLatin1(hash));
    q.addBindValue(chave);
    // An unknown key updates zero rows and answers false.
    return executar(q) && q.numRowsAffected() == 1;
}

bool Contas::banir(const QString &chave, bool banido)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("UPDATE contas SET banido = ? WHERE chave = ?"));
    q.addBindValue(banido ? 1 : 0);
    q.addBindValue(chave);
    return executar(q) && q.numRowsAffected() == 1;
}

QStringList Contas::perfil(const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    // The upsert in gravarPerfil updates the existing row in place and keeps its rowid, so lines
    // stay in the order their fields were first stored.
    q.prepare(QStringLiteral("SELECT linha FROM perfil WHERE chave = ? ORDER BY rowid"));
    q.addBindValue(chave);
    QStringList linhas;
    if (executar(q)) {
        while (q.next())
            linhas.append(q.value(0).toString());
    }
    return linhas;
}

bool Contas::gravarPerfil(const QString &chave, const QString &campo, const QString &linha)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    // An empty line deletes the field instead of storing it.
    if (linha.isEmpty()) {
        q.prepare(QStringLiteral("DELETE FROM perfil WHERE chave = ? AND campo = ?"));
        q.addBindValue(chave);
        q.addBindValue(campo);
    } else {
        q.prepare(
            QStringLiteral("INSERT INTO perfil (chave, campo, linha) VALUES (?, ?, ?) "
                           "ON CONFLICT (chave, campo) DO UPDATE SET linha = excluded.linha"));
        q.addBindValue(chave);
        q.addBindValue(campo);
        q.addBindValue(linha);
    }
    return executar(q);
}

QByteArray Contas::foto(const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT dados FROM fotos WHERE chave = ?"));
    q.addBindValue(chave);
    // A missing photo and a failed query both give an empty byte array.
    if (!executar(q) || !q.next())
        return {};
    return q.value(0).toByteArray();
}

bool Contas::gravarFoto(const QString &chave, const QByteArray &dados)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("INSERT INTO fotos (chave, dados) VALUES (?, ?) "
                             "ON CONFLICT (chave) DO UPDATE SET dados = excluded.dados"));
    q.addBindValue(chave);
    q.addBindValue(dados);
    return executar(q);
}

bool Contas::apagarFoto(const QString &chave)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("DELETE FROM fotos WHERE chave = ?"));
    q.addBindValue(chave);
    // Deleting a photo that does not exist still succeeds.
    return executar(q);
}

} // namespace marapa::servidor
