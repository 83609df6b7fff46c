/*
 * Wraps a coarse QTimer behind an Enabled switch and re-emits its timeout as Timer().
 */
#include "platform/temporizador.h"

namespace marapa::plataforma {

Temporizador::Temporizador(int intervaloMs, QObject *parent) : QObject(parent)
{
    m_timer.setInterval(intervaloMs);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Temporizador::Timer);
}

void Temporizador::setInterval(int ms)
{
    m_timer.setInterval(ms);
}

void Temporizador::setEnabled(bool ligado)
{
    // Starting only when inactive keeps a running timer's phase.
    if (ligado && !m_timer.isActive())
        m_timer.start();
    else if (!ligado)
        m_timer.stop();
}

} // namespace marapa::plataforma
