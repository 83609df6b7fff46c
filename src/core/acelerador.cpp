/*
 * Paces outgoing lines. enviar charges the credit counter, then either writes the line at once or
 * queues it with a release time. A single-shot timer runs liberar for the lines that are due and
 * re-arms itself for the next one. The credit decays lazily from the clock in aplicarTiques.
 * descarregar flushes the queue and descartar drops it.
 */
#include "core/acelerador.h"

#include <algorithm>

namespace marapa::core {

Acelerador::Acelerador(const plataforma::Relogio &relogio, Escritor escrever, QObject *parent)
    : QObject(parent), m_relogio(relogio), m_escrever(std::move(escrever))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Acelerador::liberar);
}

void Acelerador::aplicarTiques()
{
    if (!m_caindo)
        return;
    const qint64 agora = m_relogio.milissegundos();
    // Catches up every tick that has passed, advancing by whole ticks to keep the phase: last tick
    // at 0 and now 700 gives two ticks, leaving m_ultimoTique at 600.
    while (agora - m_ultimoTique >= kTiqueMs) {
        m_ultimoTique += kTiqueMs;
        // At zero the counter stops falling, and the next line restarts the phase from its own
        // moment.
        if (--m_credito <= 0) {
            m_credito = 0;
            m_caindo = false;
            break;
        }
    }
}

int Acelerador::credito()
{
    aplicarTiques();
    return m_credito;
}

void Acelerador::enviar(const QByteArray &bytes)
{
    aplicarTiques();
    const qint64 agora = m_relogio.milissegundos();
    if (!m_caindo) {
        m_caindo = true;
        m_ultimoTique = agora;
    }
    m_credito += 2;
    // Three quick lines give credit 2, 4 and 6, so the third waits 3 s.
    if (m_credito >= kLimiteCredito) {
        const qint64 depoisDaFila = m_fila.empty() ? 0 : m_fila.back().quando;
        // Taking the maximum keeps queued times non-decreasing, so lines go out in order.
        m_fila.push_back({std::max(agora + kEsperaMs, depoisDaFila), bytes});
    } else if (!m_fila.empty()) {
        // Below the limit but with lines waiting, the line shares the last one's time and so never
        // jumps ahead.
        m_fila.push_back({m_fila.back().quando, bytes});
    } else {
        m_escrever(bytes);
        return;
    }
    agendar();
}

void Acelerador::liberar()
{
    const qint64 agora = m_relogio.milissegundos();
    while (!m_fila.empty() && m_fila.front().quando <= agora) {
        const QByteArray bytes = std::move(m_fila.front().bytes);
        m_fila.pop_front();
        m_escrever(bytes);
    }
    agendar();
}

void Acelerador::descarregar()
{
    while (!m_fila.empty()) {
        const QByteArray bytes = std::move(m_fila.front().bytes);
        m_fila.pop_front();
        m_escrever(bytes);
    }
    m_timer.stop();
}

void Acelerador::descartar()
{
    m_fila.clear();
    m_timer.stop();
    m_credito = 0;
    m_caindo = false;
}

void Acelerador::agendar()
{
    if (m_fila.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 falta = m_fila.front().quando - m_relogio.milissegundos();
    // An overdue line fires at once; the cap keeps the interval within int.
    m_timer.start(static_cast<int>(std::clamp<qint64>(falta, 0, kEsperaMs * 100)));
}

} // namespace marapa::core
