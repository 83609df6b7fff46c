/*
 * Draws the transfer progress strip and keeps it in step with a Transferencias object. acompanhar
 * shows the current state once, then connects progressoMudou to exibir. exibir copies the state,
 * updates the tool tip and the accessibility texts, shows or hides the widget and schedules a
 * repaint. paintEvent draws only from that copied m_progresso.
 */
#include "core/transferencias/barraporcentagem.h"

#include "core/transferencias/transferencias.h"

#include <QPainter>
#include <cmath>

namespace marapa::transferencias {

BarraPorcentagem::BarraPorcentagem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("porcentagem"));
    setFixedSize(kLargura, kAltura);
    setAutoFillBackground(false);
    QFont fonte(QStringLiteral("Small Fonts"));
    fonte.setPointSizeF(6.75);
    fonte.setStyleHint(QFont::SansSerif);
    setFont(fonte);
    setAccessibleName(QStringLiteral("porcentagem"));
    // Starts hidden; only a Progresso with visivel set shows it.
    hide();
}

void BarraPorcentagem::acompanhar(Transferencias &transferencias)
{
    exibir(transferencias.progresso());
    connect(&transferencias, &Transferencias::progressoMudou, this, &BarraPorcentagem::exibir);
}

void BarraPorcentagem::exibir(const Progresso &progresso)
{
    m_progresso = progresso;
    setToolTip(progresso.dica);
    setAccessibleName(progresso.dica.isEmpty() ? QStringLiteral("porcentagem") : progresso.dica);
    // The percentage is floored, so 0.999 reads as 99% and 100% appears only at a full fraction.
    const QString porcento =
        QString::number(static_cast<int>(std::floor(progresso.fracao * 100.0))) + QLatin1Char('%');
    setAccessibleDescription(progresso.texto.isEmpty() ? porcento
                                                       : progresso.texto + QStringLiteral(" (") +
                                                             porcento + QLatin1Char(')'));
    setVisible(progresso.visivel);
    update();
}

void BarraPorcentagem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The blue width is rounded: at 135 pixels a fraction of 0.5 gives lround(67.5) = 68.
    const int largura = static_cast<int>(std::lround(width() * m_progresso.fracao));
    if (largura > 0)
        p.fillRect(QRect(0, 0, largura, height()), Qt::blue);
    if (!m_progresso.texto.isEmpty()) {
        p.setPen(Qt::red);
        p.drawText(rect().adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignTop, m_progresso.texto);
    }
}

} // namespace marapa::transferencias
