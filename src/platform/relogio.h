#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

namespace marapa::plataforma {

/// The clock. Durations use the monotonic milliseconds; only displays read the time of day.
class Relogio
{
public:
    virtual ~Relogio() = default;
    /// Milliseconds on a clock that never goes backwards.
    virtual qint64 milissegundos() const = 0;
    /// Seconds since midnight, local time.
    virtual double segundosDesdeMeiaNoite() const = 0;
};

class RelogioSistema : public Relogio
{
public:
    RelogioSistema();
    qint64 milissegundos() const override;
    double segundosDesdeMeiaNoite() const override;

private:
    QElapsedTimer m_inicio;
};

} // namespace marapa::plataforma
