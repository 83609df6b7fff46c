#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace marapa::servidor {

/// One place of a ranking: a player's (or a team's) key and points (or titles).
struct Colocacao
{
    QString chave;
    qint64 pontos = 0;
};

/// Quiz points in the server's database, by room, player and day; months are sums of days.
/// A point scored by a team member also counts for the team. Shares the accounts' database
/// connection (Contas::conexao). Every statement binds its values.
class Pontuacao
{
public:
    enum class Periodo
    {
        Sempre,
        Mes,
        Dia
    };
    enum class Quem
    {
        Jogadores,
        Equipes
    };

    /// Creates the tables when needed. False with `erro` filled on failure.
    bool abrir(const QString &conexao, QString *erro);

    /// Adds points to the player's day in the room, and to the team's when `equipe` (a team
    /// key) is given.
    bool somar(int sala, const QString &chave, int pontos, QDate dia,
               const QString &equipe = QString());
    /// The player's points in the room in the month of `mes`.
    qint64 mensal(int sala, const QString &chave, QDate mes) const;

    /// Players or teams with points above 0, best first (ties by key), in one room or in every
    /// room (`sala` none), over all time, the month of `hoje` or its day.
    QList<Colocacao> classificacao(Quem quem, std::optional<int> sala, Periodo periodo,
                                   QDate hoje) const;
    /// Monthly titles before the month of `hoje`: the players (or teams) that ended a month
    /// first in a room (teams: first over every room), most titles first; ties share a title.
    QList<Colocacao> titulos(Quem quem, QDate hoje) const;
    /// Points a member scored for its team in a room (none: every room), all time.
    qint64 pontosPelaEquipe(const QString &equipe, const QString &chave) const;

    /// Counts a right answer in a row by the same player; keeps each player's best run per
    /// room. Returns the run.
    int sequencia(int sala, const QString &chave);
    /// A question nobody answered ends the room's run.
    void interromperSequencia(int sala);
    /// The player's best run in the room (0: none).
    int melhorSequencia(int sala, const QString &chave) const;
    /// The room's best run and its holder; none when nobody scored.
    std::optional<Colocacao> recordeSequencia(int sala) const;

    const QString &conexao() const { return m_conexao; }

private:
    QString m_conexao;
    struct Corrente
    {
        QString chave;
        int vezes = 0;
    };
    QHash<int, Corrente> m_correntes; ///< room -> the run going on
};

/// The position of a key in a ranking (from 1), or 0 when it is not ranked.
int posicaoDe(const QList<Colocacao> &lista, const QString &chave);
/// The points of a key in a ranking, or 0 when it is not ranked.
qint64 pontosDe(const QList<Colocacao> &lista, const QString &chave);

} // namespace marapa::servidor
