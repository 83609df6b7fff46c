#pragma once

#include <QtGlobal>

namespace marapa::cifras {

/// Modular exponentiation for the letter-coded encoding.
class RSA
{
public:
    /// Largest modulus for which every intermediate product fits in 64 bits.
    static constexpr qint64 ModuloMaximo = 3037000499;

    /// base^expoente mod modulo (right-to-left binary method), in 0 … modulo − 1; a negative
    /// base is reduced to its non-negative residue first. Returns −1 when modulo is not in
    /// 1 … ModuloMaximo or expoente is negative.
    static qint64 PotenciaModular(qint64 base, qint64 expoente, qint64 modulo);

    /// The same power with the arguments in the order modulus, exponent, base.
    static qint64 PotenciaModularMEB(qint64 modulo, qint64 expoente, qint64 base);
};

} // namespace marapa::cifras
