#pragma once

#include <QByteArray>

namespace marapa::cifras {

/// Reorders s as last, first, second-to-last, second, … (abcde → eadbc), `vezes` times over.
QByteArray Embaralhar(QByteArray s, int vezes = 1);

/// The inverse of Embaralhar (eadbc → abcde), `vezes` times over.
QByteArray Desembaralhar(QByteArray s, int vezes = 1);

/// Key evolution: with k the key's length and s the sum of its byte codes, byte j (from 1)
/// becomes round(code + k / j + s) mod 256, rounding halves to the even neighbour.
/// "ab" becomes two bytes of code 38.
QByteArray EvoluirChave(const QByteArray &chave);

} // namespace marapa::cifras
