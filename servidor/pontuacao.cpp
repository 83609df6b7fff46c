#include "pontuacao.h"

#include "registro.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {
namespace {

bool executar(QSqlQuery &q)
{
    if (q.exec())
        return true;
    qCWarning(lcServidor) << "database:" << q.lastError().text();
    return false;
}

QString textoDia(QDate dia)
{
    return dia.toString(Qt::ISODate);
}

} // namespace

bool Pontuacao::abrir(const QString &conexao, QString *erro)
{
    m_conexao = conexao;
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS pontos (sala INTEGER NOT NULL, chave TEXT NOT NULL, "
            "dia TEXT NOT NULL, pontos INTEGER NOT NULL, PRIMARY KEY (sala, chave, dia))"))) {
        *erro = q.lastError().text();
        return false;
    }
    return true;
}

bool Pontuacao::somar(int sala, const QString &chave, int pontos, QDate dia)
{
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("INSERT INTO pontos (sala, chave, dia, pontos) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (sala, chave, dia) DO UPDATE "
                             "SET pontos = pontos + excluded.pontos"));
    q.addBindValue(sala);
    q.addBindValue(chave);
    q.addBindValue(textoDia(dia));
    q.addBindValue(pontos);
    return executar(q);
}

qint64 Pontuacao::mensal(int sala, const QString &chave, QDate mes) const
{
    const QDate inicio(mes.year(), mes.month(), 1);
    QSqlQuery q(QSqlDatabase::database(m_conexao));
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(pontos), 0) FROM pontos "
                             "WHERE sala = ? AND chave = ? AND dia >= ? AND dia < ?"));
    q.addBindValue(sala);
    q.addBindValue(chave);
    q.addBindValue(textoDia(inicio));
    q.addBindValue(textoDia(inicio.addMonths(1)));
    if (!executar(q) || !q.next())
        return 0;
    return q.value(0).toLongLong();
}

} // namespace marapa::servidor
