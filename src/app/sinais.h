#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace marapa::app {

/// Turns SIGTERM and SIGHUP (the session ending, `kill`) into a call on the event loop, so
/// the program closes as if the player closed its window.
class Sinais : public QObject
{
    Q_OBJECT

public:
    explicit Sinais(std::function<void()> aoTerminar, QObject *parent = nullptr);
    ~Sinais() override;

private:
    std::function<void()> m_aoTerminar;
    QSocketNotifier *m_notificador = nullptr;
};

} // namespace marapa::app
