#pragma once

#include "boardgames/canal03.h"
#include "boardgames/regras/logicadamas.h"
#include "e2e/salatabuleiroe2e.h"

namespace marapa::teste {

/// Real clients in a checkers room of a real local server (the 8x8 one unless changed).
class SalaDamasE2e : public SalaTabuleiroE2e<boardgames::Canal03>
{
public:
    SalaDamasE2e() : SalaTabuleiroE2e(QStringLiteral("Damas (64 casas)")) {}
};

} // namespace marapa::teste
