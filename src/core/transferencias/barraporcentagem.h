#pragma once

#include "core/transferencias/progresso.h"

#include <QWidget>

namespace marapa::transferencias {

class Transferencias;

/// The transfer progress bar "porcentagem" of the status strip: 135 × 15 pixels, white, a
/// blue bar from the left, the progress text in small red letters. Its tool tip names the
/// transfer; its accessible name and description carry the same texts.
class BarraPorcentagem : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLargura = 135;
    static constexpr int kAltura = 15;

    explicit BarraPorcentagem(QWidget *parent = nullptr);

    /// Shows the transfers' state now and follows it from then on.
    void acompanhar(Transferencias &transferencias);
    /// Shows one state (visibility, tool tip, bar and text).
    void exibir(const Progresso &progresso);

    QSize sizeHint() const override { return {kLargura, kAltura}; }

protected:
    void paintEvent(QPaintEvent *evento) override;

private:
    Progresso m_progresso;
};

} // namespace marapa::transferencias
