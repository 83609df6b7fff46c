/*
 * Builds one room-list entry from an icon, a name caption and a smaller players label, placed at
 * fixed offsets on a background. The name and players setters refit the labels to the entry's
 * width and copy the texts to the accessible name and description. setLargura clamps the width
 * that the list shares among its entries. Highlighting swaps the labels' palette colours and
 * paints a rounded selection behind them.
 */
#include "mainwindow/entradacanal.h"

#include "mainwindow/acessibilidade.h"
#include "mainwindow/imagem.h"
#include "mainwindow/legenda.h"

#include <QEvent>
#include <QPainter>

namespace marapa::janelas {

EntradaCanal::EntradaCanal(QWidget *parent) : QWidget(parent)
{
    instalarAcessibilidade();
    setObjectName(QStringLiteral("ch_fundo"));
    resize(kLargura, kAltura);

    m_icone = new Imagem(this);
    m_icone->setObjectName(QStringLiteral("ch_pic"));
    m_icone->setGeometry(QRect(kIcone, QSize(32, 32)));

    m_nome = new Legenda(this);
    m_nome->setObjectName(QStringLiteral("ch_nome"));
    m_nome->move(kNome);

    m_pessoas = new QLabel(this);
    m_pessoas->setObjectName(QStringLiteral("ch_pessoas"));
    m_pessoas->setTextFormat(Qt::PlainText);
    QFont menor = m_pessoas->font();
    // The players text is drawn at 88% of the label's default point size.
    menor.setPointSizeF(menor.pointSizeF() * 0.88);
    m_pessoas->setFont(menor);
    m_pessoas->move(kPessoas);

    // The room list handles the pointer over the whole entry.
    for (QWidget *filho : {static_cast<QWidget *>(m_icone), static_cast<QWidget *>(m_nome),
                           static_cast<QWidget *>(m_pessoas)})
        filho->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With the entry and all its children transparent to the mouse, clicks and hovers fall through
    // to the room list underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    aplicarCores();
}

void EntradaCanal::setNome(const QString &nome)
{
    m_nome->setTextoCompleto(nome);
    ajustarRotulos();
    m_icone->setAccessibleName(nome);
    setAccessibleName(nome);
}

void EntradaCanal::setPessoas(const QString &texto)
{
    m_pessoas->setText(texto);
    ajustarRotulos();
    setAccessibleDescription(texto);
}

int EntradaCanal::larguraNecessaria() const
{
    // The 4 px after the text matches the right margin ajustarRotulos keeps; a name 120 px wide
    // needs 42 + 120 + 4 = 166.
    return kNome.x() + m_nome->larguraDoTexto() + 4;
}

void EntradaCanal::setLargura(int largura)
{
    // For example, 166 stays 166, 100 becomes 143 and 400 becomes 320.
    resize(qBound(kLargura, largura, kLarguraMaxima), kAltura);
    ajustarRotulos();
}

void EntradaCanal::ajustarRotulos()
{
    // A name wider than the widest entry is shortened, and the whole of it goes to the tip.
    m_nome->resize(qMin(m_nome->larguraDoTexto(), width() - kNome.x() - 4),
                   m_nome->sizeHint().height());
    m_pessoas->adjustSize();
    // adjustSize first gives the label its natural width, which is then capped at width − 48 (95
    // px at 143).
    m_pessoas->resize(qMin(m_pessoas->width(), width() - kPessoas.x() - 4), m_pessoas->height());
}

void EntradaCanal::setDestaque(bool destaque)
{
    // Skips recolouring and repainting when nothing changes.
    if (destaque == m_destaque)
        return;
    m_destaque = destaque;
    aplicarCores();
    update();
}

void EntradaCanal::aplicarCores()
{
    const QPalette &paleta = palette();
    QPalette nome = m_nome->palette();
    QPalette pessoas = m_pessoas->palette();
    if (m_destaque) {
        nome.setColor(QPalette::WindowText, paleta.color(QPalette::HighlightedText));
        pessoas.setColor(QPalette::WindowText, paleta.color(QPalette::HighlightedText));
        m_icone->setFundo(paleta.color(QPalette::Highlight));
    } else {
        nome.setColor(QPalette::WindowText, paleta.color(QPalette::Text));
        pessoas.setColor(QPalette::WindowText, paleta.color(QPalette::PlaceholderText));
        m_icone->setFundo(paleta.color(QPalette::Base));
    }
    m_nome->setPalette(nome);
    m_pessoas->setPalette(pessoas);
}

void EntradaCanal::changeEvent(QEvent *evento)
{
    QWidget::changeEvent(evento);
    // The m_icone test skips a palette change that arrives before the constructor has created the
    // children.
    if (evento->type() == QEvent::PaletteChange && m_icone)
        aplicarCores();
}

void EntradaCanal::paintEvent(QPaintEvent *)
{
    // An entry that is not highlighted paints nothing of its own.
    if (!m_destaque)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor selecao = palette().color(QPalette::Highlight);
    p.setPen(QPen(selecao, 1));
    p.setBrush(selecao);
    // The half-pixel inset keeps the 1 px pen inside the widget's rectangle.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

} // namespace marapa::janelas
