#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace marapa::plataforma {

/// A timer with an Enabled switch and a Tag. Enabling a timer that already runs does not
/// restart it: the next tick comes when it would have come anyway.
class Temporizador : public QObject
{
    Q_OBJECT

public:
    explicit Temporizador(int intervaloMs = 0, QObject *parent = nullptr);

    void setInterval(int ms);
    int interval() const { return m_timer.interval(); }
    void setEnabled(bool ligado);
    bool isEnabled() const { return m_timer.isActive(); }

    QString Tag;

Q_SIGNALS:
    void Timer();

private:
    QTimer m_timer;
};

} // namespace marapa::plataforma
