#include "core/jogador.h"

namespace marapa::core {

namespace {
// Room ids come from the wire; anything above this is refused rather than grown into.
constexpr int kMaiorSala = 65535;
} // namespace

qint32 Jogador::pontosNaSala(int sala) const
{
    return (sala >= 0 && sala < PontosSala.size()) ? PontosSala[sala] : 0;
}

void Jogador::definirPontos(int sala, qint32 pontos)
{
    if (sala < 0 || sala > kMaiorSala)
        return;
    if (sala >= PontosSala.size())
        PontosSala.resize(sala + 1);
    PontosSala[sala] = pontos;
}

} // namespace marapa::core
