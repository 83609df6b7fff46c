/*
 * Puts callbacks from any owner into one queue on a single instance created on first use and
 * parented to the application. A single-shot timer runs the queue no sooner than 16 ms after the
 * previous frame.
 */
#include "quiz/ritmoquadros.h"

#include <QCoreApplication>
#include <utility>

namespace marapa::quiz {

RitmoQuadros::RitmoQuadros(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RitmoQuadros::quadro);
}

void RitmoQuadros::agendar(QObject *dono, std::function<void()> acao)
{
    static QPointer<RitmoQuadros> instancia;
    // The QPointer turns null if the instance is destroyed; the next call then creates another.
    if (!instancia)
        instancia = new RitmoQuadros(QCoreApplication::instance());
    instancia->m_pedidos.push_back({dono, std::move(acao)});
    // A pending timer already covers the new request.
    if (instancia->m_timer.isActive())
        return;
    // With no frame yet, desde equals kQuadroMs and the wait is 0; 5 ms after a frame the wait is
    // 11.
    const qint64 desde = instancia->m_ultimo.isValid() ? instancia->m_ultimo.elapsed() : kQuadroMs;
    instancia->m_timer.start(static_cast<int>(qMax<qint64>(0, kQuadroMs - desde)));
}

void RitmoQuadros::quadro()
{
    m_ultimo.start();
    // What a frame's work asks for goes to the next frame.
    const std::vector<Pedido> pedidos = std::exchange(m_pedidos, {});
    for (const Pedido &p : pedidos) {
        // Skips work whose owner was destroyed in the meantime.
        if (p.dono)
            p.acao();
    }
}

} // namespace marapa::quiz
