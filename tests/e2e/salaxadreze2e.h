#pragma once

#include "boardgames/canal02.h"
#include "boardgames/regras/logicaxadrez.h"
#include "e2e/salatabuleiroe2e.h"

namespace marapa::teste {

/// Real clients in the chess room of a real local server.
class SalaXadrezE2e : public SalaTabuleiroE2e<boardgames::Canal02>
{
public:
    SalaXadrezE2e() : SalaTabuleiroE2e(QStringLiteral("Xadrez")) {}
};

} // namespace marapa::teste
