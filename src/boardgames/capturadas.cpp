/*
 * Stores the picture codes of taken chess pieces and paints each as a small icon under a caption.
 * Capturado appends a code and limpar empties the list; each call then asks for a repaint.
 */
#include "boardgames/capturadas.h"

#include "boardgames/tabuleiro.h"

#include <QIcon>
#include <QPainter>

namespace marapa::boardgames {

Capturadas::Capturadas(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pic_Capturadas"));
    setMinimumHeight(182);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(215, 220, 238));
    setPalette(p);
}

void Capturadas::Capturado(int nimg)
{
    // Codes outside 1..12 are ignored, since each code picks entry code - 1 of the chess piece
    // pictures.
    if (nimg < 1 || nimg > 12)
        return;
    m_pecas.append(nimg);
    update();
}

void Capturadas::limpar()
{
    m_pecas.clear();
    update();
}

void Capturadas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawText(QRect(0, 2, width(), 16), Qt::AlignHCenter, QStringLiteral("Capturadas"));
    // Static, so the picture list is built once, on the first paint.
    static const QStringList figuras = Tabuleiro::pecasXadrez();
    for (int n = 0; n < m_pecas.size(); ++n) {
        // Three icons to a row on a 22-pixel pitch below the caption: the fifth piece (n = 4) sits
        // at x 25, y 43.
        const QRect r((n % 3) * 22 + 3, (n / 3) * 22 + 21, 21, 21);
        p.drawPixmap(r,
                     QIcon(figuras.value(m_pecas[n] - 1)).pixmap(r.size() * devicePixelRatioF()));
    }
}

} // namespace marapa::boardgames
