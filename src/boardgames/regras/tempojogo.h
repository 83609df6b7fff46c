#pragma once

#include "boardgames/regras/lado.h"

#include <QString>
#include <array>

namespace marapa::regras {

/// Game times travel in tenths of a second; proposals give minutes and seconds.
qint64 DecimosDeMinutos(qint64 minutos);
qint64 DecimosDeSegundos(qint64 segundos);

/// Whole seconds of a remaining time in tenths, rounded to the nearest second with halves
/// to even (599 tenths read 60 seconds, 5 tenths read 0, 15 read 2).
qint64 SegundosRestantes(qint64 decimos);

/// The clock's text for a number of seconds: minutes "00", ":", seconds " 00".
/// 845 seconds read "14: 05" (the blank after the colon is part of the room's look).
QString TextoRelogio(qint64 segundos);

/// The time a move took, as the referee counts it: the time the mover reports is believed
/// when it lies within what the referee measured, less at most `tolerancia` for the trip of
/// the lines; otherwise the nearest bound is taken. Never negative.
qint64 TempoGasto(qint64 informado, qint64 medido, qint64 tolerancia);

/**
 * The two clocks of a game, in tenths of a second: what each side has left and what it
 * gains per move. The clock itself does not run; its owner says how long each move took.
 */
class RelogioPartida
{
public:
    RelogioPartida() = default;
    /// Initial times in minutes and increments in seconds, as a proposal gives them.
    RelogioPartida(qint64 minutosClaro, qint64 minutosEscuro, qint64 segundosClaro,
                   qint64 segundosEscuro);

    qint64 restante(Lado lado) const { return m_restante[numero(lado)]; }
    qint64 incremento(Lado lado) const { return m_incremento[numero(lado)]; }
    void definirRestante(Lado lado, qint64 decimos) { m_restante[numero(lado)] = decimos; }

    /// What `lado` would have left after spending `gasto` on the move in progress.
    qint64 restanteApos(Lado lado, qint64 gasto) const { return restante(lado) - gasto; }
    /// Whether spending `gasto` ran the side's time out (below zero, as the rooms count).
    bool esgotado(Lado lado, qint64 gasto = 0) const { return restanteApos(lado, gasto) < 0; }

    /// A finished move: the mover's time drops by what it spent and grows by its increment.
    /// Returns false, and charges the time without increment, when the time ran out.
    bool registrarLance(Lado lado, qint64 gasto);

private:
    std::array<qint64, 2> m_restante{{0, 0}};
    std::array<qint64, 2> m_incremento{{0, 0}};
};

} // namespace marapa::regras
