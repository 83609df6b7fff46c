#pragma once

#include <QLabel>

namespace marapa::ranking {

/// A label that reacts to a left click (names that open a profile, links).
class RotuloClicavel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    /// Blue (or another colour) underlined text with the hand pointer.
    void comoLink(const QColor &cor);

Q_SIGNALS:
    void clicado();

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
};

} // namespace marapa::ranking
