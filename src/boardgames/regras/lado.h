#pragma once

#include <QtGlobal>

namespace marapa::regras {

/// A side of a board game. The values are the rooms' `vez` and `Jogador` numbers.
enum class Lado : quint8
{
    Claro = 0,  ///< light pieces, white in chess; always moves first
    Escuro = 1, ///< dark pieces, black in chess
};

constexpr Lado oposto(Lado lado)
{
    return lado == Lado::Claro ? Lado::Escuro : Lado::Claro;
}

constexpr int numero(Lado lado)
{
    return static_cast<int>(lado);
}

} // namespace marapa::regras
