/*
 * Converts proposal times to tenths of a second, turns tenths into displayed whole seconds and
 * clock text, and bounds a reported move time by the measured one. It also keeps both sides'
 * clocks. Moves are charged through registrarLance, which adds the increment only while time
 * remains.
 */
#include "boardgames/regras/tempojogo.h"

#include <algorithm>

namespace marapa::regras {

qint64 DecimosDeMinutos(qint64 minutos)
{
    return minutos * 600;
}

qint64 DecimosDeSegundos(qint64 segundos)
{
    return segundos * 10;
}

qint64 SegundosRestantes(qint64 decimos)
{
    // Floor division, then round the remainder of tenths: 5 tenths go to the even second.
    qint64 segundos = decimos / 10;
    qint64 resto = decimos % 10;
    // Division truncates toward zero, so -13 tenths give -1 second with remainder -3; this turns
    // that into -2 with remainder 7, a true floor.
    if (resto < 0) {
        resto += 10;
        --segundos;
    }
    // Halves go to the even second: 25 tenths give 2, while 35 give 4.
    if (resto > 5 || (resto == 5 && segundos % 2 != 0))
        ++segundos;
    return segundos;
}

QString TextoRelogio(qint64 segundos)
{
    const qint64 minutos = segundos / 60;
    return QStringLiteral("%1: %2")
        .arg(minutos, 2, 10, QLatin1Char('0'))
        .arg(segundos - 60 * minutos, 2, 10, QLatin1Char('0'));
}

qint64 TempoGasto(qint64 informado, qint64 medido, qint64 tolerancia)
{
    medido = std::max<qint64>(medido, 0);
    // With medido 50 and tolerancia 20, minimo is 30, so a report of 10 becomes 30, 40 stays 40
    // and 70 becomes 50.
    const qint64 minimo = std::max<qint64>(medido - std::max<qint64>(tolerancia, 0), 0);
    return std::clamp(informado, minimo, medido);
}

RelogioPartida::RelogioPartida(qint64 minutosClaro, qint64 minutosEscuro, qint64 segundosClaro,
                               qint64 segundosEscuro)
    : m_restante{{DecimosDeMinutos(minutosClaro), DecimosDeMinutos(minutosEscuro)}},
      m_incremento{{DecimosDeSegundos(segundosClaro), DecimosDeSegundos(segundosEscuro)}}
{
}

bool RelogioPartida::registrarLance(Lado lado, qint64 gasto)
{
    qint64 &restante = m_restante[numero(lado)];
    // A negative spend counts as zero, so a move never adds time through gasto.
    restante -= std::max<qint64>(gasto, 0);
    if (restante < 0)
        return false;
    restante += m_incremento[numero(lado)];
    return true;
}

} // namespace marapa::regras
