#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace marapa::servidor {

/// A team as stored. Keys are nickname keys (chaveDe): team names and nicknames share one
/// namespace.
struct Equipe
{
    QString chave;
    QString nome;    ///< the spelling chosen at creation
    QString capitao; ///< the captain's nickname key
    QDateTime fundada;
    QString url;
};

/// The teams store, in the accounts' database (the "equipes" table is created by Contas so
/// that account creation can refuse a team's name): teams, their members (at most
/// kMembrosEquipe, the captain included) with the invitations not yet delivered, and flags.
class Equipes
{
public:
    static constexpr int kMembrosEquipe = 10;

    bool abrir(const QString &conexao, QString *erro);

    std::optional<Equipe> equipe(const QString &chave) const;
    /// The key of the player's team, or none.
    std::optional<QString> equipeDe(const QString &jogador) const;
    /// The members' nickname keys, the captain first.
    QStringList membros(const QString &equipe) const;

    enum class Criacao
    {
        Criada,
        NomeInvalido,
        Existente, ///< a team has that name
        Apelido,   ///< a player has that name
        JaTem,     ///< the founder already has a team
    };
    Criacao criar(const QString &nome, const QString &capitao, const QDateTime &quando);

    /// Adds a member whose invitation is still to be delivered.
    bool adicionar(const QString &equipe, const QString &jogador);
    /// Takes the player out of its team. A captain who leaves passes the captaincy to a member
    /// drawn at random; the last member's leaving dissolves the team.
    bool remover(const QString &jogador);
    bool setCapitao(const QString &equipe, const QString &jogador);
    bool setUrl(const QString &equipe, const QString &url);

    QByteArray bandeira(const QString &equipe) const;
    bool setBandeira(const QString &equipe, const QByteArray &dados);

    /// The teams whose invitation the player has not been told of; marks them told.
    QStringList convitesPendentes(const QString &jogador);

private:
    QString m_conexao;
};

} // namespace marapa::servidor
