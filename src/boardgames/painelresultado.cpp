/*
 * Lays out a framed result panel, built hidden, as a column of title, ending and points labels
 * above two buttons. avisar fills only the title and mostrar fills all three texts. Both end in
 * exibir, which hides empty labels, shows Revanche only to a player, shows and raises the panel
 * and recentres it on the last area given to centrar. revanchePedida disables the button until the
 * panel is next shown from hidden, and button clicks go out as the revanche and voltar signals.
 */
#include "boardgames/painelresultado.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace marapa::boardgames {

namespace {

// Word wrap lets a long title or rating line break within the width centrar picks instead of
// widening the panel.
QLabel *rotulo(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

PainelResultado::PainelResultado(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pic_resultado"));
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setAutoFillBackground(true);
    // The table cards' colours: a light body in a dark frame, readable on any board.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(238, 241, 250));
    p.setColor(QPalette::WindowText, QColor(20, 30, 70));
    setPalette(p);

    m_titulo = rotulo(QStringLiteral("lbl_Titulo"), this);
    QFont grande = m_titulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 5);
    m_titulo->setFont(grande);
    m_como = rotulo(QStringLiteral("lbl_Como"), this);
    m_pontos = rotulo(QStringLiteral("lbl_Pontos"), this);
    QFont negrito = m_pontos->font();
    negrito.setBold(true);
    m_pontos->setFont(negrito);

    m_revanche = new QPushButton(QStringLiteral("Revanche"), this);
    m_revanche->setObjectName(QStringLiteral("cmd_Revanche"));
    m_revanche->setToolTip(QStringLiteral("Propor a mesma partida ao mesmo oponente, com as cores "
                                          "trocadas"));
    m_voltar = new QPushButton(QStringLiteral("Voltar às mesas"), this);
    m_voltar->setObjectName(QStringLiteral("cmd_Voltar"));
    connect(m_revanche, &QPushButton::clicked, this, &PainelResultado::revanche);
    connect(m_voltar, &QPushButton::clicked, this, &PainelResultado::voltar);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_revanche);
    botoes->addWidget(m_voltar);
    botoes->addStretch();
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(16, 12, 16, 12);
    coluna->setSpacing(8);
    coluna->addWidget(m_titulo);
    coluna->addWidget(m_como);
    coluna->addWidget(m_pontos);
    coluna->addLayout(botoes);
    // Stays hidden until avisar or mostrar; a centrar call before that only records the area.
    hide();
}

void PainelResultado::avisar(const QString &titulo, bool jogador)
{
    m_titulo->setText(titulo);
    m_como->clear();
    m_pontos->clear();
    exibir(jogador);
}

void PainelResultado::mostrar(const QString &titulo, const QString &como, const QStringList &pontos,
                              bool jogador)
{
    m_titulo->setText(titulo);
    m_como->setText(como);
    // One side per line; an empty list leaves the label empty, and exibir then hides it.
    m_pontos->setText(pontos.join(QLatin1Char('\n')));
    exibir(jogador);
}

void PainelResultado::exibir(bool jogador)
{
    m_como->setVisible(!m_como->text().isEmpty());
    m_pontos->setVisible(!m_pontos->text().isEmpty());
    m_revanche->setVisible(jogador);
    // The button is reset only when the panel appears from hidden, so mostrar after avisar keeps a
    // rematch already proposed.
    if (isHidden()) {
        m_revanche->setEnabled(true);
        m_revanche->setText(QStringLiteral("Revanche"));
    }
    show();
    raise();
    // Recentred after show because the new texts can change the panel's size; uses the area stored
    // by the last centrar.
    centrar(m_area);
}

void PainelResultado::revanchePedida()
{
    m_revanche->setEnabled(false);
    m_revanche->setText(QStringLiteral("Revanche proposta"));
}

void PainelResultado::centrar(const QRect &area)
{
    // The area is stored even while hidden or empty, so exibir can centre on it later.
    m_area = area;
    if (isHidden() || area.isEmpty())
        return;
    // The area less 24, but at least 260, capped at the larger of the size hint and 300. Example:
    // area 800 wide, hint 280 gives min(776, 300) = 300; area 200 gives 260, wider than the area.
    const int largura = qMin(qMax(area.width() - 24, 260), qMax(sizeHint().width(), 300));
    // heightForWidth fits the wrapped labels; when it reports 0 or less the size hint's height is
    // used.
    resize(largura, heightForWidth(largura) > 0 ? heightForWidth(largura) : sizeHint().height());
    move(area.center() - QPoint(width() / 2, height() / 2));
}

} // namespace marapa::boardgames
