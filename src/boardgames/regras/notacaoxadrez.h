#pragma once

#include "boardgames/regras/posicaoxadrez.h"

namespace marapa::regras {

namespace notacaoxadrez {

/**
 * The move-list entry of a legal move played from `antes`: "e4", "exd5", "exd6ep", "Cf3",
 * "Bxc6", "Cbd2", "T1e2", "O-O", "O-O-O", "e8=D", with "+" when the move gives check.
 * A piece's origin column (or, when that is shared, its row) is added when another piece
 * of the same kind and colour can also move to the destination.
 */
QString entrada(const PosicaoXadrez &antes, const LanceXadrez &lance);

} // namespace notacaoxadrez
} // namespace marapa::regras
