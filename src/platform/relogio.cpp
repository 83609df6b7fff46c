/*
 * Reads the system clock: the milliseconds elapsed since construction, from a monotonic timer, and
 * the local time of day in seconds.
 */
#include "platform/relogio.h"

#include <QTime>

namespace marapa::plataforma {

RelogioSistema::RelogioSistema()
{
    m_inicio.start();
}

qint64 RelogioSistema::milissegundos() const
{
    return m_inicio.elapsed();
}

double RelogioSistema::segundosDesdeMeiaNoite() const
{
    // For example, 13:00:00.500 gives 46800.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace marapa::plataforma
