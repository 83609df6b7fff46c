#pragma once

#include "boardgames/regras/lado.h"

#include <QString>

namespace marapa::regras {

/// Chess piece kinds. A piece code is the kind for the light side and the kind + 6 for the
/// dark side, which is also the picture code the chess room gives the board (0 = empty).
enum class TipoPeca : quint8
{
    Nenhum = 0,
    Peao = 1,
    Torre = 2,
    Cavalo = 3,
    Bispo = 4,
    Dama = 5,
    Rei = 6,
};

namespace pecaxadrez {

constexpr quint8 codigo(TipoPeca tipo, Lado lado)
{
    return tipo == TipoPeca::Nenhum ? 0 : quint8(quint8(tipo) + (lado == Lado::Escuro ? 6 : 0));
}
constexpr TipoPeca tipo(quint8 codigo)
{
    return codigo == 0 || codigo > 12 ? TipoPeca::Nenhum : TipoPeca((codigo - 1) % 6 + 1);
}
constexpr Lado lado(quint8 codigo)
{
    return codigo > 6 ? Lado::Escuro : Lado::Claro;
}

/// The name kept in the board's tag: "peão", "torre", "cavalo", "bispo", "rainha", "rei";
/// "vazio" for none.
QString nome(TipoPeca tipo);
/// The tag of a piece on the board: name, ":" and the colour word ("branco" / "preto").
QString tag(quint8 codigo);
/// The piece code a tag names; 0 when the name or the colour word is not recognised.
quint8 deTag(const QString &tag);
/// The move-list letter: "R" king, "D" queen, "T" rook, "B" bishop, "C" knight; "" pawn.
QString letra(TipoPeca tipo);

} // namespace pecaxadrez
} // namespace marapa::regras
