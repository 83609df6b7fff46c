#pragma once

#include <QVector>
#include <QWidget>

namespace marapa::boardgames {

/// The taken pieces of a chess game, three to a row below the caption "Capturadas".
class Capturadas : public QWidget
{
    Q_OBJECT

public:
    explicit Capturadas(QWidget *parent = nullptr);

    /// Adds the piece of this picture code (1..12).
    void Capturado(int nimg);
    void limpar();
    const QVector<int> &pecas() const { return m_pecas; }

    QSize sizeHint() const override { return {70, 182}; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    QVector<int> m_pecas;
};

} // namespace marapa::boardgames
