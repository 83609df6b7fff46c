#pragma once

#include <QLabel>

namespace marapa::janelas {

/// A one-line plain-text label that shortens its text with "…" when it does not fit; the whole
/// text stays in the tool tip and in the accessible name.
class Legenda : public QLabel
{
    Q_OBJECT

public:
    explicit Legenda(QWidget *parent = nullptr);

    void setTextoCompleto(const QString &texto);
    QString textoCompleto() const { return m_texto; }
    /// Width of the whole text in the current font.
    int larguraDoTexto() const;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void encaixar();

    QString m_texto;
};

} // namespace marapa::janelas
