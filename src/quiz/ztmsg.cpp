/*
 * Shows one message. Every setter stores its value and calls Desenhar, which drops the cached
 * DesenhoZt, rebuilds it for the current width, fits the height and repaints. desenho() rebuilds
 * only when the width differs from the one it was built for.
 */
#include "quiz/ztmsg.h"

#include "quiz/acessibilidadequiz.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace marapa::quiz {

ZtMsg::ZtMsg(QWidget *parent) : QWidget(parent)
{
    instalarAcessibilidadeQuiz();
    setObjectName(QStringLiteral("ztMsg"));
    m_corFundo = palette().color(QPalette::Base);
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString ZtMsg::Caption() const
{
    // A text starting with character 1 reports a fixed name instead of itself.
    if (m_texto.startsWith(QChar(1)))
        return QStringLiteral("Marapa");
    return m_texto;
}

void ZtMsg::setCaption(const QString &texto)
{
    m_texto = texto;
    Desenhar();
    // Assistive tools are told the name changed after each new text.
    QAccessibleEvent mudou(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&mudou);
}

void ZtMsg::setCor_Letra(const QColor &cor)
{
    m_corLetra = cor;
    Desenhar();
}

void ZtMsg::setCor_Fundo(const QColor &cor)
{
    m_corFundo = cor;
    Desenhar();
}

void ZtMsg::setFonte(const QString &nome)
{
    QFont f = font();
    f.setFamily(nome);
    setFont(f);
    Desenhar();
}

void ZtMsg::setTamanho(qreal pontos)
{
    // Zero or negative sizes are ignored and the current font is kept.
    if (pontos <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(pontos);
    setFont(f);
    Desenhar();
}

const DesenhoZt &ZtMsg::desenho() const
{
    if (m_larguraDesenho != width()) {
        m_desenho = DesenhoZt::montar(m_texto, font(), m_corLetra, width());
        m_larguraDesenho = width();
    }
    return m_desenho;
}

void ZtMsg::Desenhar()
{
    // -1 never equals a width, so desenho() is forced to rebuild.
    m_larguraDesenho = -1;
    const int altura = desenho().altura();
    // Only the height changes here, so the resizeEvent this causes does not call Desenhar again.
    if (altura != height())
        resize(width(), altura);
    update();
}

void ZtMsg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_corFundo);
    desenho().desenhar(p, QPointF(0, 0), m_corFundo);
}

void ZtMsg::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // Rebuilds only for a new width and non-empty text; height-only resizes, such as Desenhar's
    // own, are skipped.
    if (evento->size().width() != evento->oldSize().width() && !m_texto.isEmpty())
        Desenhar();
}

void ZtMsg::mouseReleaseEvent(QMouseEvent *evento)
{
    Q_EMIT myMouseUp(evento->button(), evento->modifiers(), evento->position().x(),
                     evento->position().y());
    QWidget::mouseReleaseEvent(evento);
}

} // namespace marapa::quiz
