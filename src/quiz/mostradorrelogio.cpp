/*
 * A fixed 26-pixel dial that stores two angles, repaints on each change and draws a red limit line
 * and a blue time line from its centre.
 */
#include "quiz/mostradorrelogio.h"

#include <QPainter>
#include <cmath>

namespace marapa::quiz {

MostradorRelogio::MostradorRelogio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Relógio"));
    setFixedSize(26, 26);
    // Clicks pass through to whatever lies beneath the dial.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MostradorRelogio::setLimite(double angulo)
{
    m_limite = angulo;
    update();
}

void MostradorRelogio::setTempo(double angulo)
{
    m_tempo = angulo;
    update();
}

QPointF MostradorRelogio::ponta(const QPointF &centro, double angulo)
{
    // Sine for x and minus cosine for y put angle 0 straight up and turn clockwise, since screen y
    // grows downward; π/2 gives (centre.x + 10, centre.y).
    return {centro.x() + 10 * std::sin(angulo), centro.y() - 10 * std::cos(angulo)};
}

void MostradorRelogio::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting half a pixel keeps the 1-pixel antialiased outline inside the widget.
    const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(QColor(66, 87, 159), 1));
    p.setBrush(QColor(240, 242, 247));
    p.drawEllipse(caixa);
    const QPointF centro = caixa.center();
    p.setPen(QPen(Qt::red, 1.5));
    p.drawLine(centro, ponta(centro, m_limite));
    p.setPen(QPen(Qt::blue, 1.5));
    p.drawLine(centro, ponta(centro, m_tempo));
}

} // namespace marapa::quiz
