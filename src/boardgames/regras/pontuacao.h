#pragma once

#include <QString>

namespace marapa::regras {

/// The rounding of ratings: x + 0.25799 (in single precision) at or above the next whole
/// number rounds up, anything else down; 1516.7 gives 1516 and 1516.8 gives 1517. A value
/// that is not finite or does not fit 16 bits gives 0.
int Arredondar(double x);

/**
 * The points a player with R points and n rated games would have after one game against an
 * opponent with Ro points and no games; resultado is 1 (win), 0 (draw) or -1 (loss).
 *
 * Established players (n >= 20) move by (S - E) * K with K = 32 against an established
 * opponent and no / 20 otherwise; provisional players take the average of their games with
 * the performance of this one. A negative count of games reads 0.
 *
 * The result is the rounded number without blanks, or an empty text when the inputs give no
 * finite result within 16 bits (the caller keeps what it showed before).
 */
QString NovaPontuacao(double R, double Ro, int n, int no, int resultado);

} // namespace marapa::regras
