#pragma once

#include <QWidget>

namespace marapa::quiz {

/// The dial "Relógio" of a question: a circle with the limit mark "Relógio_Limite" (red) at the
/// room's time limit and the hand "Relógio_Tempo" (blue) at the time passed, on a one-minute
/// face.
class MostradorRelogio : public QWidget
{
    Q_OBJECT

public:
    explicit MostradorRelogio(QWidget *parent = nullptr);

    /// Angles in radians, clockwise from twelve o'clock.
    void setLimite(double angulo);
    void setTempo(double angulo);
    double tempo() const { return m_tempo; }

    /// The end point of a 10-pixel line from the centre at this angle.
    static QPointF ponta(const QPointF &centro, double angulo);

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    double m_limite = 0;
    double m_tempo = 0;
};

} // namespace marapa::quiz
