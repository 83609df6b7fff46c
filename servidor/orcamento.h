#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace marapa::servidor {

/// A rate: `porSegundo` lines a second on average, up to `rajada` at once.
struct Taxa
{
    double porSegundo = 1;
    int rajada = 1;

    /// Reads "RATE:BURST" (for instance "20:100"); a plain "RATE" takes a burst of one second.
    static std::optional<Taxa> ler(const QString &texto);
};

/// A token bucket: it holds up to `rajada` tokens and gains `porSegundo` a second.
class Balde
{
public:
    explicit Balde(Taxa taxa = {});

    /// Milliseconds until a token is there (0: one is there now). Times are monotonic msecs.
    qint64 espera(qint64 agora);
    /// Takes a token; call only after espera() returned 0 for the same `agora`.
    void gastar() { m_fichas -= 1; }

private:
    Taxa m_taxa;
    double m_fichas;
    qint64 m_ultimo = -1;
};

/// The budgets of one connection: one for every line it sends and one, tighter, for the lines
/// the server repeats to other players (room entries and exits, chat, private messages,
/// away marks, game proposals, team invitations). A line over budget waits until the buckets
/// allow it; a connection that keeps sending over budget for longer than the tolerance is
/// flooding and is to be dropped.
class Orcamento
{
public:
    struct Regras
    {
        Taxa linhas{30, 200};
        Taxa difusao{4, 20};
        int toleranciaMs = 10000; ///< how long a connection may stay over budget
    };

    enum class Tipo
    {
        Livre,   ///< not counted: the acknowledgements that ask for a running download's chunks
        Comum,   ///< any other line
        Difusao, ///< a line the server repeats to others; also counts as a common line
    };

    Orcamento();
    explicit Orcamento(const Regras &regras);

    /// How the budget counts a line with that token. `baixando`: the connection has a
    /// download running, whose chunks its "aR" lines ask for.
    static Tipo tipoDe(const QString &token, bool baixando);

    /// Milliseconds the line must wait; 0 means it goes now and is charged. `retida` says the
    /// line already waited once: a line that passes at its first try ends a flood streak.
    qint64 espera(Tipo tipo, qint64 agora, bool retida);

    /// True when the connection has been over budget for longer than the tolerance.
    bool excedeu(qint64 agora) const;

private:
    Regras m_regras;
    Balde m_linhas;
    Balde m_difusao;
    qint64 m_excessoDesde = -1; ///< when the current streak over budget began, or -1
};

} // namespace marapa::servidor
