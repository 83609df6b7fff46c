/*
 * Stores teams and their members in the accounts database through the connection named by abrir.
 * The equipes table is created by Contas::abrir; abrir here adds membros, keyed by player, so a
 * player belongs to at most one team. criar checks the name, the captain and the key, then inserts
 * the team and its captain in one transaction. remover dissolves a team when its last member
 * leaves, and picks a random new captain when the captain leaves.
 */
#include "equipes.h"

#include "banco.h"
#include "nomes.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {
// The named connection must already be open, since every later query looks it up by this name.
bool Equipes::abrir(const QString &conexao, QString *erro)
{
    m_conexao = conexao;
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS membros (jogador TEXT PRIMARY KEY, equipe TEXT NOT NULL, "
            "desde INTEGER NOT NULL, convite INTEGER NOT NULL DEFAULT 0)"))) {
        *erro = q.lastError().text();
        return false;
    }
    return true;
}

std::optional<Equipe> Equipes::equipe(const QString &chave) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT nome, capitao, fundada, url FROM equipes WHERE chave = ?"));
    q.addBindValue(chave);
    if (!executarConsulta(q) || !q.next())
        return std::nullopt;
    // The founding time is stored as ISO text and parsed back here.
    return Equipe{chave, q.value(0).toString(), q.value(1).toString(),
                  QDateTime::fromString(q.value(2).toString(), Qt::ISODate), q.value(3).toString()};
}

std::optional<QString> Equipes::equipeDe(const QString &jogador) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT equipe FROM membros WHERE jogador = ?"));
    q.addBindValue(jogador);
    if (!executarConsulta(q) || !q.next())
        return std::nullopt;
    return q.value(0).toString();
}

QStringList Equipes::membros(const QString &equipe) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    // "m.jogador <> e.capitao" is 0 for the captain, which puts the captain first, then members by
    // join time, then by key.
    q.prepare(QStringLiteral("SELECT m.jogador FROM membros m JOIN equipes e "
                             "ON e.chave = m.equipe WHERE m.equipe = ? "
                             "ORDER BY m.jogador <> e.capitao, m.desde, m.jogador"));
    q.addBindValue(equipe);
    QStringList lista;
    if (executarConsulta(q)) {
        while (q.next())
            lista.append(q.value(0).toString());
    }
    return lista;
}

Equipes::Criacao Equipes::criar(const QString &nome, const QString &capitao,
                                const QDateTime &quando)
{
    // The checks run in order, so an invalid name is reported before the captain's membership, and
    // that before a taken key.
    if (!nomeEquipeValido(nome))
        return Criacao::NomeInvalido;
    if (equipeDe(capitao))
        return Criacao::JaTem;
    const QString chave = chaveDe(nome);
    if (equipe(chave))
        return Criacao::Existente;
    QSqlDatabase db = QSqlDatabase::database(m_conexao);
    // The team row and the captain's membership are committed together or rolled back together.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("INSERT INTO equipes (chave, nome, capitao, fundada) SELECT ?, ?, ?, ? "
                       "WHERE NOT EXISTS (SELECT 1 FROM contas WHERE chave = ?)"));
    q.addBindValue(chave);
    q.addBindValue(nome);
    q.addBindValue(capitao);
    q.addBindValue(quando.toString(Qt::ISODate));
    q.addBindValue(chave);
    // Any failure here, including a key held by an account, is reported as Apelido.
    if (!executarConsulta(q) || q.numRowsAffected() != 1) {
        db.rollback();
        return Criacao::Apelido;
    }
    QSqlQuery m(db);
    m.prepare(QStringLiteral("INSERT INTO membros (jogador, equipe, desde) VALUES (?, ?, ?)"));
    m.addBindValue(capitao);
    m.addBindValue(chave);
    m.addBindValue(quando.toMSecsSinceEpoch());
    // The player key is the primary key of membros, so a captain who already belongs to a team
    // fails here and is reported as JaTem.
    if (!executarConsulta(m)) {
        db.rollback();
        return Criacao::JaTem;
    }
    db.commit();
    return Criacao::Criada;
}

bool Equipes::adicionar(const QString &equipe, const QString &jogador)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral(
        "INSERT INTO membros (jogador, equipe, desde, convite) VALUES (?, ?, ?, 1)"));
    q.addBindValue(jogador);
    q.addBindValue(equipe);
    q.addBindValue(QDateTime::currentMSecsSinceEpoch());
    return executarConsulta(q);
}

bool Equipes::remover(const QString &jogador)
{
    const auto chave = equipeDe(jogador);
    if (!chave)
        return false;
    // Read the team before deleting, so the captain is still known afterwards.
    const auto time = equipe(*chave);
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("DELETE FROM membros WHERE jogador = ?"));
    q.addBindValue(jogador);
    // If the team row is missing, the membership is still deleted but the answer is false.
    if (!executarConsulta(q) || !time)
        return false;
    const QStringList restantes = membros(*chave);
    // The last member leaving deletes the team itself.
    if (restantes.isEmpty()) {
        QSqlQuery d(QSqlDatabase::database(m_conexao));
        d.prepare(QStringLiteral("DELETE FROM equipes WHERE chave = ?"));
        d.addBindValue(*chave);
        return executarConsulta(d);
    }
    if (time->capitao == jogador)
        return setCapitao(*chave, restantes[QRandomGenerator::global()->bounded(restantes.size())]);
    return true;
}

bool Equipes::setCapitao(const QString &equipe, const QString &jogador)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("UPDATE equipes SET capitao = ? WHERE chave = ?"));
    q.addBindValue(jogador);
    q.addBindValue(equipe);
    return executarConsulta(q);
}

bool Equipes::setUrl(const QString &equipe, const QString &url)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("UPDATE equipes SET url = ? WHERE chave = ?"));
    q.addBindValue(url);
    q.addBindValue(equipe);
    return executarConsulta(q);
}

QByteArray Equipes::bandeira(const QString &equipe) const
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT bandeira FROM equipes WHERE chave = ?"));
    q.addBindValue(equipe);
    if (!executarConsulta(q) || !q.next())
        return {};
    return q.value(0).toByteArray();
}

bool Equipes::setBandeira(const QString &equipe, const QByteArray &dados)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("UPDATE equipes SET bandeira = ? WHERE chave = ?"));
    // An empty image stores a null BLOB rather than an empty one.
    q.addBindValue(dados.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(dados));
    q.addBindValue(equipe);
    return executarConsulta(q);
}

// Reading clears the invitation flags, so each pending invitation is returned only once.
QStringList Equipes::convitesPendentes(const QString &jogador)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT equipe FROM membros WHERE jogador = ? AND convite = 1"));
    q.addBindValue(jogador);
    QStringList lista;
    if (executarConsulta(q)) {
        while (q.next())
            lista.append(q.value(0).toString());
    }
    QSqlQuery u(QSqlDatabase::database(m_conexao));
    u.prepare(QStringLiteral("UPDATE membros SET convite = 0 WHERE jogador = ?"));
    u.addBindValue(jogador);
    executarConsulta(u);
    return lista;
}

} // namespace marapa::servidor
