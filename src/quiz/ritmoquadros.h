#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace marapa::quiz {

/// The common frame clock of the chat windows: drawing asked for after a quiet spell runs at
/// the next pass of the event loop; while more keeps being asked for, everything waiting runs
/// together once a frame, so the windows of a busy flood are drawn (and sent to the screen)
/// in the same pass instead of one after the other.
class RitmoQuadros : public QObject
{
    Q_OBJECT

public:
    /// While asking keeps on, at most one frame this often.
    static constexpr qint64 kQuadroMs = 16;

    /// Runs `acao` at the next frame unless `dono` is gone by then.
    static void agendar(QObject *dono, std::function<void()> acao);

private:
    explicit RitmoQuadros(QObject *parent);
    void quadro();

    struct Pedido
    {
        QPointer<QObject> dono;
        std::function<void()> acao;
    };

    QTimer m_timer;
    QElapsedTimer m_ultimo;
    std::vector<Pedido> m_pedidos;
};

} // namespace marapa::quiz
