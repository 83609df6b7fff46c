/*
 * Computes modular powers by repeated squaring within 64 bits.
 */
#include "ciphers/rsa.h"

namespace marapa::cifras {

namespace {

qint64 Resto(qint64 x, qint64 modulo)
{
    // C++ keeps the dividend's sign, so −7 % 5 is −2, and adding the modulus gives 3.
    const qint64 r = x % modulo;
    return r < 0 ? r + modulo : r;
}

} // namespace

qint64 RSA::PotenciaModular(qint64 base, qint64 expoente, qint64 modulo)
{
    if (modulo < 1 || modulo > ModuloMaximo || expoente < 0)
        return -1;
    // Using 1 % modulo makes modulo 1 give 0, even for exponent 0.
    qint64 resultado = 1 % modulo;
    qint64 b = Resto(base, modulo);
    while (expoente > 0) {
        if (expoente % 2 == 1)
            resultado = resultado * b % modulo;
        b = b * b % modulo;
        expoente /= 2;
    }
    return resultado;
}

qint64 RSA::PotenciaModularMEB(qint64 modulo, qint64 expoente, qint64 base)
{
    return PotenciaModular(base, expoente, modulo);
}

} // namespace marapa::cifras
