#pragma once

#include <QRect>
#include <QScrollBar>

namespace marapa::quiz {

/// A vertical scroll bar that repaints only when what it shows changes: a chat that keeps its
/// bounded history moves both ends of the range with every line while the handle stays where
/// it is, and repainting the whole bar for that costs more than drawing the line.
class BarraRolagem : public QScrollBar
{
    Q_OBJECT

public:
    explicit BarraRolagem(QWidget *parent = nullptr);

    /// Sets range and value together; the bar is painted again only when that moves its
    /// handle or changes its arrows.
    void definir(int minimo, int maximo, int valor);

protected:
    void sliderChange(SliderChange mudanca) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    /// Everything of the range and value that the bar's pixels depend on.
    struct Aparencia
    {
        QRect alca;
        bool noInicio = false;
        bool noFim = false;
        bool vazia = false;

        bool operator==(const Aparencia &o) const
        {
            return alca == o.alca && noInicio == o.noInicio && noFim == o.noFim && vazia == o.vazia;
        }
    };

    Aparencia aparenciaAtual() const;

    bool m_definindo = false;

    /// What the last paint showed.
    Aparencia m_desenhada;
};

} // namespace marapa::quiz
