/*
 * Builds the self-closing positions window. An outer sunken frame holds an inner widget carrying
 * one pair of labels per row, and a separate scroll bar moves that inner widget up in steps of
 * kPassoRolagem pixels. AdicionarPosicao keeps m_posicoes sorted by room name with one entry per
 * id, grows m_linhas to match, lays everything out with dispor and refreshes the label texts.
 * dispor ends in ajustarRolagem, which ends in rolar, so every layout pass also re-clamps the
 * scroll offset. A single-shot timer started in the constructor closes the window after
 * kTempoAberto milliseconds.
 */
#include "mainwindow/relatorio.h"

#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

namespace marapa::janelas {

namespace {
// The template row: top margin t and height h; rows are 2t + h apart.
constexpr int kMargemLinha = 4;
constexpr int kAlturaLinha = 16;
// Gap between the window edges and both the frame and the scroll bar.
constexpr int kBorda = 8;
// Width of the right-aligned position label.
constexpr int kLarguraPosicao = 56;
// Inset of both labels from the sides of the inner frame.
constexpr int kRecuo = 10;
} // namespace

Relatorio::Relatorio(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Relatório"));
    setWindowTitle(QStringLiteral("Posições Individuais"));
    // Closing the widget deletes it.
    setAttribute(Qt::WA_DeleteOnClose);

    m_frmExterno = new QFrame(this);
    m_frmExterno->setObjectName(QStringLiteral("frm_PI_"));
    m_frmExterno->setFrameShape(QFrame::StyledPanel);
    m_frmExterno->setFrameShadow(QFrame::Sunken);
    m_frmExterno->setBackgroundRole(QPalette::Base);
    m_frmExterno->setAutoFillBackground(true);

    m_frmInterno = new QWidget(m_frmExterno);
    m_frmInterno->setObjectName(QStringLiteral("frm_PI"));

    m_vs = new QScrollBar(Qt::Vertical, this);
    m_vs->setObjectName(QStringLiteral("vs"));
    // The range stays empty until rows exist; ajustarRolagem sets the maximum.
    m_vs->setRange(0, 0);
    connect(m_vs, &QScrollBar::valueChanged, this, &Relatorio::rolar);

    m_tmrFechar = new QTimer(this);
    m_tmrFechar->setObjectName(QStringLiteral("tmr_Fechar"));
    m_tmrFechar->setSingleShot(true);
    m_tmrFechar->setInterval(kTempoAberto);
    connect(m_tmrFechar, &QTimer::timeout, this, &Relatorio::fechar);
    // Counts from construction: adding rows later does not restart it.
    m_tmrFechar->start();

    // Sized before the first dispor, so the first layout uses the 290x230 hint.
    resize(sizeHint());
    dispor();
}

Relatorio::~Relatorio() = default;

QSize Relatorio::sizeHint() const
{
    return {290, 230};
}

int Relatorio::topoDaLinha(int i)
{
    // With t = 4 and h = 16, row 1 starts at 8 and each following row 24 pixels lower, so row 3
    // starts at 8 + 24 * 2 = 56.
    return 2 * kMargemLinha + (2 * kMargemLinha + kAlturaLinha) * (i - 1);
}

void Relatorio::criarLinha()
{
    // The 1-based number of the row being made; only even rows get a stripe, so the stripes
    // alternate.
    const int i = static_cast<int>(m_linhas.size()) + 1;
    Linha linha;
    if (i % 2 == 0) {
        linha.fundo = new QWidget(m_frmInterno);
        linha.fundo->setObjectName(QStringLiteral("fundo"));
        linha.fundo->setBackgroundRole(QPalette::AlternateBase);
        linha.fundo->setAutoFillBackground(true);
        linha.fundo->show();
    }
    linha.lblSala = new QLabel(m_frmInterno);
    linha.lblSala->setObjectName(QStringLiteral("lbl_Sala"));
    linha.lblSala->setTextFormat(Qt::PlainText);
    linha.lblPosicao = new QLabel(m_frmInterno);
    linha.lblPosicao->setObjectName(QStringLiteral("lbl_Posição"));
    linha.lblPosicao->setTextFormat(Qt::PlainText);
    linha.lblPosicao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont negrito = linha.lblPosicao->font();
    negrito.setBold(true);
    linha.lblPosicao->setFont(negrito);
    linha.lblSala->show();
    linha.lblPosicao->show();
    // Raised above the stripe created just before them, so the text is drawn on top of it.
    linha.lblSala->raise();
    linha.lblPosicao->raise();
    m_linhas.append(linha);
}

void Relatorio::AdicionarPosicao(int id, const QString &sala, const QString &posicao)
{
    // A room listed again (the list sent twice) keeps one row, with what arrived last.
    for (int i = 0; i < m_posicoes.size(); ++i) {
        if (m_posicoes.at(i).id == id) {
            // Removing the old entry and appending the new one leaves m_posicoes sorted except for
            // its last item, which subir then moves into place.
            m_posicoes.remove(i);
            break;
        }
    }
    m_posicoes.append({id, sala, posicao});
    // Rows are only ever added; after a repeated id the two counts stay equal.
    while (m_linhas.size() < m_posicoes.size())
        criarLinha();
    // One insertion step: the new last entry moves up past every greater name.
    subir(nLinhas());
    dispor();
    // Every row is refreshed, because the insertion can shift every row below the new one.
    mostrarDesde(1);
}

void Relatorio::subir(int i)
{
    while (i > 1 &&
           m_posicoes.at(i - 2).sala.compare(m_posicoes.at(i - 1).sala, Qt::CaseSensitive) > 0) {
        m_posicoes.swapItemsAt(i - 2, i - 1);
        --i;
    }
}

void Relatorio::mostrarDesde(int i)
{
    // qMax keeps a start of 0 or less from reading index -1.
    for (int k = qMax(1, i); k <= nLinhas(); ++k) {
        const Posicao &dados = m_posicoes.at(k - 1);
        const Linha &linha = m_linhas.at(k - 1);
        linha.lblSala->setText(dados.sala);
        linha.lblSala->setAccessibleName(dados.sala);
        linha.lblPosicao->setText(dados.posicao + QStringLiteral("º"));
        linha.lblPosicao->setAccessibleName(dados.posicao + QStringLiteral("º"));
    }
}

void Relatorio::dispor()
{
    const int larguraBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The frame leaves room on its right for the scroll bar plus a 2-pixel gap.
    m_frmExterno->setGeometry(kBorda, kBorda, width() - 2 * kBorda - larguraBarra - 2,
                              height() - 2 * kBorda);
    m_vs->setGeometry(width() - kBorda - larguraBarra, kBorda, larguraBarra, height() - 2 * kBorda);
    const QRect dentro = m_frmExterno->contentsRect();
    const int largura = dentro.width();
    for (int i = 1; i <= m_linhas.size(); ++i) {
        const Linha &linha = m_linhas.at(i - 1);
        const int topo = topoDaLinha(i);
        // Only even rows have a stripe; it covers the row's margins, 24 pixels tall, starting 4
        // above the label's top.
        if (linha.fundo)
            linha.fundo->setGeometry(0, topo - kMargemLinha, largura,
                                     2 * kMargemLinha + kAlturaLinha);
        linha.lblSala->setGeometry(kRecuo, topo, largura - kLarguraPosicao - 2 * kRecuo,
                                   kAlturaLinha);
        linha.lblPosicao->setGeometry(largura - kLarguraPosicao - kRecuo, topo, kLarguraPosicao,
                                      kAlturaLinha);
    }
    // Bottom of the last label plus one margin: for 3 rows, 56 + 16 + 4 = 76. With no rows the
    // height is 0.
    const int alturaInterna =
        m_linhas.isEmpty() ? 0 : topoDaLinha(nLinhas()) + kAlturaLinha + kMargemLinha;
    m_frmInterno->setGeometry(dentro.left(), dentro.top(), largura, alturaInterna);
    ajustarRolagem();
}

void Relatorio::ajustarRolagem()
{
    // Pixels of rows that do not fit inside the frame.
    const int excesso = m_frmInterno->height() - m_frmExterno->contentsRect().height();
    // Rounded up, so that the last row can always be scrolled into view.
    m_vs->setMaximum(excesso > 0 ? (excesso + kPassoRolagem - 1) / kPassoRolagem : 0);
    m_vs->setEnabled(m_vs->maximum() > 0);
    // Needed even when the value did not change, because the excess that the offset is clamped
    // against may have changed.
    rolar();
}

void Relatorio::rolar()
{
    const int excesso = qMax(0, m_frmInterno->height() - m_frmExterno->contentsRect().height());
    const QRect dentro = m_frmExterno->contentsRect();
    // The last step can overshoot, so the offset is capped at the excess: with an excess of 41 and
    // a value of 2, the rows move up 41, not 80.
    m_frmInterno->move(dentro.left(), dentro.top() - qMin(m_vs->value() * kPassoRolagem, excesso));
}

void Relatorio::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    // Keeps the frame and the scroll bar against the window's edges at any size.
    dispor();
}

void Relatorio::wheelEvent(QWheelEvent *evento)
{
    // The remainder is kept across events, so small high-resolution deltas add up to whole steps
    // of 120 units. A positive delta (wheel up) lowers the value, toward the top.
    m_restoRoda += evento->angleDelta().y();
    const int passos = m_restoRoda / QWheelEvent::DefaultDeltasPerStep;
    m_restoRoda -= passos * QWheelEvent::DefaultDeltasPerStep;
    m_vs->setValue(m_vs->value() - passos);
    evento->accept();
}

QString Relatorio::salaNaLinha(int i) const
{
    return i >= 1 && i <= nLinhas() ? m_posicoes.at(i - 1).sala : QString();
}

QString Relatorio::posicaoNaLinha(int i) const
{
    // Read from the label, so the text carries the "º" added by mostrarDesde.
    return i >= 1 && i <= nLinhas() ? m_linhas.at(i - 1).lblPosicao->text() : QString();
}

int Relatorio::idNaLinha(int i) const
{
    // 0 for a row outside 1..nLinhas.
    return i >= 1 && i <= nLinhas() ? m_posicoes.at(i - 1).id : 0;
}

void Relatorio::fechar()
{
    // Inside the MDI area the frame around the window is what closes.
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()))
        moldura->close();
    else
        close();
}

} // namespace marapa::janelas
