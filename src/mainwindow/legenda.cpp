/*
 * Keeps the whole text in m_texto and shows a shortened copy of it. Setting the text, a resize or
 * a font change each call encaixar, which elides the text to the width left inside the margins and
 * sets a tool tip only when something was cut.
 */
#include "mainwindow/legenda.h"

#include <QEvent>

namespace marapa::janelas {

Legenda::Legenda(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void Legenda::setTextoCompleto(const QString &texto)
{
    m_texto = texto;
    setAccessibleName(texto);
    encaixar();
}

int Legenda::larguraDoTexto() const
{
    // Both margins and one extra pixel are added, so a label given this width leaves encaixar at
    // least the full advance and the text is not cut.
    return fontMetrics().horizontalAdvance(m_texto) + 2 * margin() + 1;
}

void Legenda::resizeEvent(QResizeEvent *evento)
{
    QLabel::resizeEvent(evento);
    encaixar();
}

void Legenda::changeEvent(QEvent *evento)
{
    QLabel::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        encaixar();
}

void Legenda::encaixar()
{
    const int largura = width() - 2 * margin();
    // qMax turns the negative width of a label narrower than its two margins into 0.
    const QString curto = fontMetrics().elidedText(m_texto, Qt::ElideRight, qMax(0, largura));
    // Setting the text only on a change keeps a resize that leaves the shortened text the same
    // from touching the label.
    if (curto != text())
        setText(curto);
    // Names come from the server: the tool tip shows them as they are, never as markup.
    setToolTip(curto == m_texto ? QString()
                                : QStringLiteral("<p style='white-space:pre'>") +
                                      m_texto.toHtmlEscaped() + QStringLiteral("</p>"));
}

} // namespace marapa::janelas
