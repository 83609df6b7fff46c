#pragma once

#include <QObject>

class QSocketNotifier;

namespace marapa::servidor {

/// Turns SIGINT and SIGTERM into a Qt signal on the event loop (self-pipe). One per process.
class SinaisTermino : public QObject
{
    Q_OBJECT

public:
    explicit SinaisTermino(QObject *parent = nullptr);
    ~SinaisTermino() override;

    bool valido() const { return m_notificador != nullptr; }

Q_SIGNALS:
    void recebido(int sinal);

private:
    QSocketNotifier *m_notificador = nullptr;
};

} // namespace marapa::servidor
