#pragma once

#include "core/protocolo/argumentos.h"

namespace marapa::servidor {

struct Mesa;

/// The referee of a move line: its check token and its legality under the table's rules.
namespace arbitro {

/// A move line after the table: "x! T K time origin destination piece flag" or
/// "d! T K time origin destination".
struct LinhaLance
{
    qint64 tempo = 0;
    int origem = 0;
    int destino = 0;
    int peca = 0;
    bool valida = false; ///< the numbers are numbers, the time is not negative, the token checks
};
LinhaLance ler(const Mesa &mesa, const protocolo::Argumentos &argumentos);

enum class Veredito
{
    Invalido, ///< not a legal move (or jump) here; the mover loses
    Parcial,  ///< a jump of a draughts capture that goes on; nothing is played yet
    Completo, ///< the move was played on the table's rules
};

/// Checks the move (or the next jump) of the side to move and plays it once complete.
Veredito julgar(Mesa &mesa, int origem, int destino, int peca);

} // namespace arbitro
} // namespace marapa::servidor
