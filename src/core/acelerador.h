#pragma once

#include "platform/relogio.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

namespace marapa::core {

/// The send throttle: an order-keeping queue with the classic pacing.
///
/// Every line adds 2 to a credit counter that falls by 1 every 300 ms (the ticks keep their
/// phase from the moment the counter started falling). A line that brings the counter to 5 or
/// more waits 3 seconds; a line sent while others wait goes out after them, never before.
class Acelerador : public QObject
{
    Q_OBJECT

public:
    using Escritor = std::function<void(const QByteArray &)>;
    static constexpr int kTiqueMs = 300;
    static constexpr int kEsperaMs = 3000;
    static constexpr int kLimiteCredito = 5;

    Acelerador(const plataforma::Relogio &relogio, Escritor escrever, QObject *parent = nullptr);

    /// Sends bytes now or queues them behind the lines already waiting.
    void enviar(const QByteArray &bytes);
    /// Writes every queued line at once (before closing the connection).
    void descarregar();
    /// Drops every queued line and resets the counter (the connection is gone).
    void descartar();
    /// Writes the queued lines whose time has come.
    void liberar();

    int credito();
    int pendentes() const { return static_cast<int>(m_fila.size()); }

private:
    struct Pendente
    {
        qint64 quando;
        QByteArray bytes;
    };

    void aplicarTiques();
    void agendar();

    const plataforma::Relogio &m_relogio;
    Escritor m_escrever;
    int m_credito = 0;
    bool m_caindo = false;
    qint64 m_ultimoTique = 0;
    std::deque<Pendente> m_fila;
    QTimer m_timer;
};

} // namespace marapa::core
