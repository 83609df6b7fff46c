#pragma once

#include <QString>
#include <functional>

namespace marapa::core {
class Cliente;
struct Comando;
} // namespace marapa::core

namespace marapa::boardgames {

class SalaTabuleiro;

/// What tells the command lines of the two games apart.
struct FormaComandos
{
    QString prefixo;   ///< "x" or "d"
    int antesDaMesa;   ///< arguments before the table number: 0 chess, 1 checkers (the room)
    QString noJogo;    ///< "no xadrez" / "nas damas", as the boxes say it
    QString doJogo;    ///< "do xadrez" / "de damas"
};

/// The room window a command addresses, or null when there is none.
using LocalizarSalaTabuleiro = std::function<SalaTabuleiro *(const core::Comando &c)>;

/**
 * Registers the commands both games share, with their arguments shifted by
 * `forma.antesDaMesa`: removing tables, watchers, ratings, the adjournment notice, the start
 * and its refusal, the opponent's resignation, flag fall and draw offer, watching and
 * restoring. Each acts on the located window only.
 */
void registrarComandosComuns(core::Cliente &cliente, const FormaComandos &forma,
                             LocalizarSalaTabuleiro localizar);

} // namespace marapa::boardgames
