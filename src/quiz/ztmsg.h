#pragma once

#include "quiz/desenhozt.h"

#include <QWidget>
#include <functional>

namespace marapa::quiz {

/// The styled message control: one chat line or one question with its style codes (see
/// DesenhoZt), word-wrapped inside the control's width. The control sets its own height to fit
/// the text. A text that starts with character 1 is protected: Caption() reads "Marapa".
class ZtMsg : public QWidget
{
    Q_OBJECT

public:
    explicit ZtMsg(QWidget *parent = nullptr);

    QString Caption() const;
    void setCaption(const QString &texto);
    QColor Cor_Letra() const { return m_corLetra; }
    void setCor_Letra(const QColor &cor);
    QColor Cor_Fundo() const { return m_corFundo; }
    void setCor_Fundo(const QColor &cor);
    QString Fonte() const { return font().family(); }
    void setFonte(const QString &nome);
    int Tamanho() const { return qRound(font().pointSizeF()); }
    void setTamanho(qreal pontos);

    /// The stored text, codes included (what the control draws).
    const QString &texto() const { return m_texto; }
    /// The drawing for the current width.
    const DesenhoZt &desenho() const;

    /// What assistive technology reads as the control's description, asked only when it is
    /// read (a question's remaining time, which changes too often to be told).
    void setDescricaoAcessivel(std::function<QString()> descricao)
    {
        m_descricaoAcessivel = std::move(descricao);
    }
    QString descricaoAcessivel() const
    {
        return m_descricaoAcessivel ? m_descricaoAcessivel() : QString();
    }

Q_SIGNALS:
    /// The mouse button was released over the control.
    void myMouseUp(Qt::MouseButton botao, Qt::KeyboardModifiers teclas, qreal x, qreal y);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    /// Lays the text out again and fits the height to it.
    void Desenhar();

    QString m_texto;
    QColor m_corLetra = Qt::black;
    QColor m_corFundo;
    mutable DesenhoZt m_desenho;
    mutable int m_larguraDesenho = -1;
    std::function<QString()> m_descricaoAcessivel;
};

} // namespace marapa::quiz
