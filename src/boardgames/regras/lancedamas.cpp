/*
 * Compares and prints draughts moves. operator== needs the same path and the same captures in the
 * same order. mesmoLance needs only the same ends, capture count and captured set, which is built
 * as two 64-bit masks covering indexes 0 to 127.
 */
#include "boardgames/regras/lancedamas.h"

#include "boardgames/regras/casa.h"

namespace marapa::regras {

std::array<quint64, 2> LanceDamas::conjuntoCapturadas() const
{
    std::array<quint64, 2> c{{0, 0}};
    // Index 91 sets bit 27 of the second word.
    for (int i = 0; i < nCapturas; ++i)
        c[capturadas[i] / 64] |= quint64(1) << (capturadas[i] % 64);
    return c;
}

bool LanceDamas::mesmoLance(const LanceDamas &outro) const
{
    return origem == outro.origem && destino == outro.destino && nCapturas == outro.nCapturas &&
           conjuntoCapturadas() == outro.conjuntoCapturadas();
}

QString LanceDamas::notacao(int tamanho) const
{
    // 'x' when captura() holds and '-' otherwise, between the two square names, e.g. "c3xe5" on
    // 8x8.
    return Casa::deIndice(origem, tamanho).nomeDamas() + QLatin1Char(captura() ? 'x' : '-') +
           Casa::deIndice(destino, tamanho).nomeDamas();
}

bool LanceDamas::operator==(const LanceDamas &o) const
{
    if (origem != o.origem || destino != o.destino || nCapturas != o.nCapturas)
        return false;
    for (int i = 0; i < nCapturas; ++i)
        if (caminho[i] != o.caminho[i] || capturadas[i] != o.capturadas[i])
            return false;
    return true;
}

} // namespace marapa::regras
