/*
 * A QLabel that can be styled as a link and emits clicado when the left button is released inside
 * it, so moving off before releasing cancels the click.
 */
#include "ranking/rotuloclicavel.h"

#include <QMouseEvent>

namespace marapa::ranking {

void RotuloClicavel::comoLink(const QColor &cor)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, cor);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

void RotuloClicavel::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Q_EMIT clicado();
    QLabel::mouseReleaseEvent(evento);
}

} // namespace marapa::ranking
