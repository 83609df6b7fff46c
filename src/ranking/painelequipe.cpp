/*
 * Builds the team panel frm_equipe and shows it on demand. mostrar fills in the team name and two
 * standing lines, then shows and raises the frame and arms the Temporizador. When the timer fires,
 * its handler disables it and hides the panel. The panel starts hidden, has a fixed size of
 * 189×67, and uses a font scaled from the inherited point size. Each line has a caption on the
 * left and a right-aligned value that takes the remaining width.
 */
#include "ranking/painelequipe.h"

#include "platform/temporizador.h"

#include <QGridLayout>
#include <QLabel>

namespace marapa::ranking {

namespace {
constexpr int kDuracao = 12000;
const QColor kFundo(116, 134, 197);
const QColor kTitulo(66, 87, 159);
const QColor kPainel(164, 175, 217);

// Paints w's background in fundo and its plain text in texto; without autoFillBackground the
// Window colour would not be drawn behind the label.
void colorir(QWidget *w, const QColor &fundo, const QColor &texto)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    w->setPalette(p);
}
} // namespace

PainelEquipe::PainelEquipe(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("frm_equipe"));
    setFixedSize(189, 67);
    colorir(this, kFundo, Qt::black);
    setFrameShape(QFrame::Box);
    // The panel is 189 pixels wide: a caption and a value must fit on one line.
    QFont pequena = font();
    // A font set in pixels reports a point size of -1, so such a font is left as it is rather than
    // scaled.
    if (pequena.pointSizeF() > 0) {
        pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
        setFont(pequena);
    }

    m_eqp = new QLabel(QStringLiteral("Equipe"), this);
    m_eqp->setObjectName(QStringLiteral("eqp"));
    m_eqp->setTextFormat(Qt::PlainText);
    QFont negrito = m_eqp->font();
    negrito.setBold(true);
    m_eqp->setFont(negrito);
    colorir(m_eqp, kTitulo, Qt::white);

    auto *painel = new QWidget(this);
    colorir(painel, kPainel, Qt::black);
    // Each value label starts with placeholder text, right-aligned in the title colour, until
    // mostrar replaces it.
    const auto valor = [painel](const char *nome) {
        auto *l = new QLabel(QStringLiteral("xª posição, x pontos"), painel);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kTitulo);
        l->setPalette(p);
        return l;
    };
    m_mensal = valor("eqp_mensal");
    m_sala = valor("eqp_sala");
    // Captions keep their whole text; the values take what is left of the fixed width.
    const auto legenda = [painel](const char *texto) {
        auto *l = new QLabel(QString::fromUtf8(texto), painel);
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        return l;
    };
    // Ignored lets a long value be squeezed instead of pushing past the panel's fixed width.
    m_mensal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_sala->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *g = new QGridLayout(painel);
    g->setContentsMargins(3, 1, 3, 1);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(0);
    g->addWidget(legenda("Ranking Mensal"), 0, 0);
    g->addWidget(m_mensal, 0, 1);
    g->addWidget(legenda("Ranking da sala"), 1, 0);
    g->addWidget(m_sala, 1, 1);
    g->setColumnStretch(1, 1);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(1);
    v->addWidget(m_eqp);
    v->addWidget(painel, 1);

    m_fechar = new plataforma::Temporizador(kDuracao, this);
    m_fechar->setObjectName(QStringLiteral("tmr_fechar_equipe"));
    // The handler disables the timer before hiding the panel; only mostrar enables it again.
    connect(m_fechar, &plataforma::Temporizador::Timer, this, [this] {
        m_fechar->setEnabled(false);
        hide();
    });
    // The panel starts hidden, and only mostrar shows it.
    hide();
}

void PainelEquipe::mostrar(const QString &equipe, const QString &posicaoSala,
                           const QString &pontosSala, const QString &posicaoMes,
                           const QString &pontosMes)
{
    m_eqp->setText(equipe);
    // For example, posicaoSala "3" and pontosSala "120" give "3ª pos, 120 pnts".
    m_sala->setText(posicaoSala + QStringLiteral("ª pos, ") + pontosSala + QStringLiteral(" pnts"));
    m_mensal->setText(posicaoMes + QStringLiteral("ª pos, ") + pontosMes + QStringLiteral(" pnts"));
    show();
    raise();
    // Each score shows for the whole time again.
    m_fechar->setEnabled(false);
    m_fechar->setEnabled(true);
}

} // namespace marapa::ranking
