#pragma once

#include <QString>
#include <QtGlobal>

namespace marapa::plataforma {
class Relogio;
}

namespace marapa::quiz {

/// What the clock of a question shows at one tick.
struct TiqueRelogio
{
    QString texto;
    bool negrito = true;
    /// The time is up: the dial stops and no longer blinks.
    bool esgotado = false;
    /// Fewer than ten seconds are left: the dial switches its visibility.
    bool piscar = false;
    /// The hand's angle in radians, clockwise from twelve o'clock, one turn a minute.
    double angulo = 0;
};

/// The clock of one question, on the monotonic clock so that no change of the time of day
/// (midnight included) moves it.
class CronometroPergunta
{
public:
    explicit CronometroPergunta(const plataforma::Relogio &relogio) : m_relogio(relogio) {}

    /// The question starts now; `decorrido` seconds already passed (a question in progress).
    void iniciar(double decorrido = 0);
    /// Seconds since the question started.
    double decorrido() const;
    /// The clock at this moment, for a room with `limite` seconds per question, counting up
    /// (`cronometro`) or down.
    TiqueRelogio tique(int limite, bool cronometro) const;

    /// A time in seconds as the label shows it ("##0.000"; "#.000" at the start).
    static QString formatar(double segundos, bool zeroSemDigito = false);
    /// The angle of `segundos` on the one-minute dial.
    static double anguloDe(double segundos);

private:
    const plataforma::Relogio &m_relogio;
    qint64 m_inicioMs = 0;
};

} // namespace marapa::quiz
