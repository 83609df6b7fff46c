#pragma once

#include <QtGlobal>

namespace marapa::cifras {

// The fixed numbers of the letter-coded encoding, shared by the client and the game server.
// The modulus is 251 × 263: above 65535, so every two-byte block fits below it, and below 26^6,
// so every residue fits in six letters. The exponents are inverse modulo (251−1) × (263−1).

/// The modulus n.
inline constexpr qint64 ModuloLetras = 66013;
/// The exponent the server encodes with.
inline constexpr qint64 ExpoenteCodificarLetras = 3;
/// The exponent the client decodes with.
inline constexpr qint64 ExpoenteDecodificarLetras = 43667;

/// A question already running ("pA") carries a key number; its key is the decimal text of
/// that number times this factor, computed in 64 bits (ChaveDoNumero, chaveletras.h).
inline constexpr qint64 FatorChaveLetras = 13;

static_assert(ModuloLetras == 251 * 263);
static_assert(ModuloLetras > 65535 && ModuloLetras < 26LL * 26 * 26 * 26 * 26 * 26);
static_assert(ExpoenteCodificarLetras * ExpoenteDecodificarLetras % (250 * 262) == 1);

} // namespace marapa::cifras
