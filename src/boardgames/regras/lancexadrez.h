#pragma once

#include "boardgames/regras/pecaxadrez.h"

#include <QString>

namespace marapa::regras {

/// A chess move on square indexes 0..63 (a1 = 0, h8 = 63). Four bytes, compared by value.
struct LanceXadrez
{
    enum Tipo : quint8
    {
        Normal,
        PassoDuplo,
        EnPassant,
        RoqueMenor, ///< king's side, "O-O"
        RoqueMaior, ///< queen's side, "O-O-O"
    };

    quint8 origem = 0;
    quint8 destino = 0;
    TipoPeca promocao = TipoPeca::Nenhum; ///< the piece a pawn becomes on the last row
    Tipo tipo = Normal;

    bool nulo() const { return origem == destino; }
    bool roque() const { return tipo == RoqueMenor || tipo == RoqueMaior; }

    /// Long form: "e2-e4", "e7-e8" (promotion not shown), "O-O", "O-O-O".
    QString formaLonga() const;
    /// Coordinate form used in tests: "e2e4", "e7e8q" (q, r, b, n).
    QString coordenadas() const;

    bool operator==(const LanceXadrez &o) const
    {
        return origem == o.origem && destino == o.destino && promocao == o.promocao;
    }
    bool operator!=(const LanceXadrez &o) const { return !(*this == o); }
};

} // namespace marapa::regras
