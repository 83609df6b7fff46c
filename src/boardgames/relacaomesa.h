#pragma once

#include <QString>

namespace marapa::boardgames {

/**
 * What the local player has to do with a table of a board room, one value per room window:
 *
 * - Livre: no table (the tables view); every start may be accepted.
 * - Iniciando: a game at `mesa` is being started (start dialog open, "xCU" sent, until the
 *   server's "xP"); a refusal or a cancel returns to Livre at once.
 * - Jogando: the game at `mesa` runs; the board is playable at the player's turn only.
 * - Encerrado: the game at `mesa` ended (mate, resignation, time, draw, adjournment); the
 *   board and clock are stopped until the server removes the table.
 * - Observando: watching the game at `mesa`; the board is never playable.
 * - Restaurando: an adjourned game at `mesa` is being replayed before it goes on.
 *
 * The protocol lines that name "the board's table" use tag(): "-1" free, the number while
 * playing, "o" and the number while watching.
 */
class RelacaoMesa
{
public:
    enum class Estado
    {
        Livre,
        Iniciando,
        Jogando,
        Encerrado,
        Observando,
        Restaurando,
    };

    Estado estado() const { return m_estado; }
    /// The table; 0 while free.
    int mesa() const { return m_mesa; }

    void liberar() { definir(Estado::Livre, 0); }
    void definir(Estado estado, int mesa)
    {
        m_estado = estado;
        m_mesa = estado == Estado::Livre ? 0 : mesa;
    }

    bool livre() const { return m_estado == Estado::Livre; }
    bool observando() const { return m_estado == Estado::Observando; }
    bool jogando() const { return m_estado == Estado::Jogando; }
    /// Seated at a table (starting, playing, restoring, or a game that just ended).
    bool sentado() const { return !livre() && !observando(); }
    /// This state concerns table n (free concerns none).
    bool da(int n) const { return !livre() && n == m_mesa; }

    QString tag() const
    {
        if (livre())
            return QStringLiteral("-1");
        return observando() ? QStringLiteral("o") + QString::number(m_mesa)
                            : QString::number(m_mesa);
    }

private:
    Estado m_estado = Estado::Livre;
    int m_mesa = 0;
};

} // namespace marapa::boardgames
