#include "quiz/barrarolagem.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace marapa::quiz {

BarraRolagem::BarraRolagem(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

BarraRolagem::Aparencia BarraRolagem::aparenciaAtual() const
{
    QStyleOptionSlider opcao;
    initStyleOption(&opcao);
    Aparencia a;
    a.alca =
        style()->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSlider, this);
    a.noInicio = value() == minimum();
    a.noFim = value() == maximum();
    a.vazia = minimum() == maximum();
    return a;
}

void BarraRolagem::definir(int minimo, int maximo, int valor)
{
    // The steps in between (a new maximum before the value follows it) are never drawn.
    m_definindo = true;
    setRange(minimo, maximo);
    setValue(valor);
    m_definindo = false;
    if (!(aparenciaAtual() == m_desenhada))
        update();
}

void BarraRolagem::sliderChange(SliderChange mudanca)
{
    if (m_definindo)
        return;
    // Range and value changes that leave the handle and the arrows as last drawn need no
    // paint (one already asked for draws what they are now).
    const bool mesmaAparencia = (mudanca == SliderRangeChange || mudanca == SliderValueChange) &&
                                aparenciaAtual() == m_desenhada;
    if (!mesmaAparencia)
        QScrollBar::sliderChange(mudanca);
}

void BarraRolagem::paintEvent(QPaintEvent *evento)
{
    QScrollBar::paintEvent(evento);
    m_desenhada = aparenciaAtual();
}

} // namespace marapa::quiz
