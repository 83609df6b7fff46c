#include "pontuacoes.h"

#include "contas.h"
#include "registro.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace marapa::servidor {

bool Pontuacoes::abrir(QString *erro)
{
    QSqlQuery q(m_contas.banco());
    if (!q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS pontuacoes (chave TEXT NOT NULL, jogo TEXT NOT NULL, "
            "pontos INTEGER NOT NULL, jogos INTEGER NOT NULL, PRIMARY KEY (chave, jogo))"))) {
        *erro = q.lastError().text();
        return false;
    }
    return true;
}

Pontuacoes::Registro Pontuacoes::registro(const QString &chave, const QString &jogo) const
{
    QSqlQuery q(m_contas.banco());
    q.prepare(QStringLiteral("SELECT pontos, jogos FROM pontuacoes WHERE chave = ? AND jogo = ?"));
    q.addBindValue(chave);
    q.addBindValue(jogo);
    if (!executar(q) || !q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

bool Pontuacoes::gravar(const QString &chave, const QString &jogo, const Registro &registro)
{
    QSqlQuery q(m_contas.banco());
    q.prepare(QStringLiteral("INSERT INTO pontuacoes (chave, jogo, pontos, jogos) VALUES (?, ?, "
                             "?, ?) ON CONFLICT (chave, jogo) DO UPDATE SET pontos = "
                             "excluded.pontos, jogos = excluded.jogos"));
    q.addBindValue(chave);
    q.addBindValue(jogo);
    q.addBindValue(registro.pontos);
    q.addBindValue(registro.jogos);
    return executar(q);
}

} // namespace marapa::servidor
