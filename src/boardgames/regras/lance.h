#pragma once

#include "boardgames/regras/pecaxadrez.h"

#include <QVector>

namespace marapa::regras {

/// A move of any game on board square indexes, as the generic rules interface passes it.
/// Chess uses origem, destino and promocao; draughts adds the landing squares of each jump
/// and the captured pieces.
struct Lance
{
    int origem = -1;
    int destino = -1;
    TipoPeca promocao = TipoPeca::Nenhum;
    QVector<int> caminho;
    QVector<int> capturadas;

    bool operator==(const Lance &o) const
    {
        return origem == o.origem && destino == o.destino && promocao == o.promocao &&
               caminho == o.caminho && capturadas == o.capturadas;
    }
};

} // namespace marapa::regras
