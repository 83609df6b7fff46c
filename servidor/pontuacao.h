#pragma once

#include <QDate>
#include <QString>

namespace marapa::servidor {

/// Quiz points in the server's database, by room, player and day; months are sums of days.
/// Shares the accounts' database connection (Contas::conexao). Every statement binds its
/// values.
class Pontuacao
{
public:
    /// Creates the table when needed. False with `erro` filled on failure.
    bool abrir(const QString &conexao, QString *erro);

    /// Adds points to the player's day in the room.
    bool somar(int sala, const QString &chave, int pontos, QDate dia);
    /// The player's points in the room in the month of `mes`.
    qint64 mensal(int sala, const QString &chave, QDate mes) const;

    const QString &conexao() const { return m_conexao; }

private:
    QString m_conexao;
};

} // namespace marapa::servidor
