// The layout of the quiz room window.
#include "platform/temporizador.h"
#include "quiz/ambientequiz.h"
#include "quiz/barrajogadores.h"
#include "quiz/caixaentrada.h"
#include "quiz/canal01.h"
#include "quiz/mostradorrelogio.h"
#include "quiz/painelaviso.h"
#include "quiz/quadroarena.h"
#include "quiz/ztmsg.h"

#include <QLabel>
#include <QScrollBar>
#include <QToolBar>

namespace marapa::quiz {

namespace {
constexpr int kLarguraBarra = 153;
constexpr int kAlturaFixa = 61;
constexpr int kLarguraTempo = 108;
constexpr int kAlturaTempo = 19;
} // namespace

void Canal01::Form_Resize()
{
    const int largura = width();
    const int altura = height();
    if (largura <= 0 || altura <= 0)
        return;
    const OpcoesExibicao opcoes = m_ambiente.opcoes();
    const bool fixa = opcoes.fixa();
    const bool emCima = opcoes.emCima;
    const bool perguntando = !m_lPerg->Caption().isEmpty();
    const int alturaTxt = m_txt->sizeHint().height();
    const int larguraVs = m_area->vs()->sizeHint().width();

    // Players bar at the right, below a fixed strip on top.
    const int topoBarra = fixa && emCima && !m_batePapo ? kAlturaFixa : 0;
    m_barra->setGeometry(largura - kLarguraBarra, topoBarra, kLarguraBarra,
                         altura - alturaTxt - topoBarra - (fixa && !emCima ? kAlturaFixa : 0));

    m_stat->setGeometry(0, m_stat->topoPara(altura), largura, m_stat->height());
    m_txt->setGeometry(0, altura - alturaTxt, largura, alturaTxt);

    // The question strip.
    const int larguraFaixa = fixa ? largura : emCima ? m_barra->x() - larguraVs + 1 : m_barra->x();
    m_fPrg->resize(larguraFaixa, m_fPrg->height());
    m_lPerg->resize(qMax(20, larguraFaixa - m_lPerg->x() - m_iPerg->x()), m_lPerg->height());
    AjustarPergunta();
    int alturaFaixa = 0;
    if (perguntando && opcoes.autoAjuste) {
        // Never lower than the picture beside the question.
        alturaFaixa = qMax(m_lPerg->height() + 2 * m_lPerg->y(),
                           m_iPerg->isHidden() ? 0 : m_iPerg->y() + m_iPerg->height() + 8);
    } else if (perguntando) {
        alturaFaixa = 60;
    } else if (fixa && !m_batePapo)
        alturaFaixa = 60;
    const int topoFaixa = emCima ? 0 : m_txt->y() - alturaFaixa;
    m_fPrg->setGeometry(0, topoFaixa, larguraFaixa, alturaFaixa);
    if (alturaFaixa == 0)
        m_fPrg->hide();
    else if (perguntando || fixa)
        m_fPrg->show();
    if (m_vsPrg->isVisible())
        m_vsPrg->setGeometry(larguraFaixa - m_vsPrg->width(), 0, m_vsPrg->width(), alturaFaixa);

    // The chat area down to the strip (or under it, when the strip is on top).
    const int alturaArea = emCima ? altura - alturaTxt : topoFaixa;
    m_area->setGeometry(0, 0, largura - kLarguraBarra, qMax(0, alturaArea));
    m_logoBanner->setGeometry(0, 0, m_barra->width(), BarraJogadores::kAlturaBanner);

    m_arena->move((m_area->width() - m_arena->width()) / 2,
                  (m_area->height() - m_arena->height()) / 2);
    posicionarRelogio(emCima ? alturaFaixa : 0);
    m_fPrg->raise();
    m_iTmpPrg->raise();
    m_lTmpPrg->raise();
    m_relogio->raise();
    m_stat->raise();
    OrganizarMensagens();
}

void Canal01::posicionarRelogio(int yFaixa)
{
    const int largura = width();
    const int barra = m_barra->width();
    const bool ativo = m_tmrPrg1->isEnabled() || m_tmrPrg2->isEnabled();
    const int larguraArea = m_area->width();
    const int larguraVs = m_area->vs()->width();
    if (ativo && !m_tmrPrg1->isEnabled()) {
        m_iTmpPrg->move(largura - kLarguraTempo - barra, yFaixa);
        m_lTmpPrg->move(larguraArea - 2 - m_lTmpPrg->width() - larguraVs,
                        yFaixa + (kAlturaTempo - m_lTmpPrg->height()) / 2);
    } else if (m_tmrPrg1->isEnabled()) {
        m_iTmpPrg->move(m_iTmpPrg->x(), yFaixa);
    } else {
        // Past the window's right edge: the strip is drawn above the players bar, so the
        // chat area's edge would leave it in sight over the bar.
        m_iTmpPrg->move(largura, yFaixa);
        m_lTmpPrg->move(largura, m_lTmpPrg->y());
    }
    m_relogio->move(largura - kLarguraTempo - barra + kLarguraTempo / 6, yFaixa + kAlturaTempo / 2);
}

} // namespace marapa::quiz
