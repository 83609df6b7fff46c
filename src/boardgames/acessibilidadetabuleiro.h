#pragma once

namespace marapa::boardgames {

/// Makes the board rooms' painted controls known to assistive technology: the board as a
/// table of squares ("e4, peão branco"), the table cards as a list of tables to join or
/// watch. Safe to call often.
void instalarAcessibilidadeTabuleiro();

} // namespace marapa::boardgames
