#pragma once

#include <QString>
#include <array>

namespace marapa::regras {

/**
 * A whole draughts move on board square indexes: origin, the landing squares of each jump
 * (the last one is the destination) and the pieces captured, in the order they were jumped.
 * A plain move has no captures and its destination only.
 */
struct LanceDamas
{
    static constexpr int MaxCapturas = 20;

    quint8 origem = 0;
    quint8 destino = 0;
    quint8 nCapturas = 0;
    std::array<quint8, MaxCapturas> caminho{};    ///< landing squares, caminho[n - 1] == destino
    std::array<quint8, MaxCapturas> capturadas{}; ///< jumped squares, in order

    bool captura() const { return nCapturas > 0; }
    /// The captured squares as a set (bit i for square index i).
    std::array<quint64, 2> conjuntoCapturadas() const;
    /// Same origin, same destination and the same set of captured pieces: one move for the
    /// rules, whatever the order of the jumps.
    bool mesmoLance(const LanceDamas &outro) const;
    /// Move-list entry: "c3-d4" / "c3xe5" on 8x8, "32-28" / "32x23" on 10x10.
    QString notacao(int tamanho) const;

    bool operator==(const LanceDamas &o) const;
    bool operator!=(const LanceDamas &o) const { return !(*this == o); }
};

} // namespace marapa::regras
