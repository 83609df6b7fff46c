// The question cycle of the quiz room: the question strip, the clock, the right answer.
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "platform/temporizador.h"
#include "quiz/ambientequiz.h"
#include "quiz/barrajogadores.h"
#include "quiz/canal01.h"
#include "quiz/mostradorrelogio.h"
#include "quiz/quadroarena.h"
#include "quiz/ztmsg.h"

#include <QLabel>
#include <QScrollBar>
#include <cmath>

namespace marapa::quiz {

namespace {
constexpr int kLarguraTempo = 108;
}

void Canal01::Perguntar(const QString &perg)
{
    mostrarPergunta(perg);
}

// mostrarPergunta starts the clock at zero. This call must come after it, so the elapsed time from
// the server wins.
void Canal01::PerguntarEmAndamento(const QString &perg, double decorrido)
{
    mostrarPergunta(perg);
    m_cronometro.iniciar(decorrido);
}

void Canal01::mostrarPergunta(const QString &perg)
{
    m_cronometro.iniciar();
    m_lPerg->setFonte(QStringLiteral("Verdana"));
    m_lPerg->setTamanho(12);
    // The caption is prefixed with character 1 before the question text.
    m_lPerg->setCaption(QChar(1) + perg);
    const OpcoesExibicao opcoes = m_ambiente.opcoes();
    if (opcoes.cronometro || opcoes.regressiva) {
        // Resetting m_deslize makes deslizarTempo's slide-in start from zero.
        m_deslize = 0;
        m_tmrPrg1->setEnabled(true);
        m_tmrPrg2->setEnabled(true);
        // A counting-up clock starts at 0, and a countdown starts at tmp_limite.
        m_lTmpPrg->setText(CronometroPergunta::formatar(opcoes.cronometro ? 0 : tmp_limite, true));
        m_lTmpPrg->adjustSize();
        m_lTmpPrg->show();
        m_iTmpPrg->show();
    }
    CH_Msg(QStringLiteral("pergunta"), perg);
    m_fPrg->show();
    m_relogio->setTempo(0);
    m_relogio->show();
    Form_Resize();
}

void Canal01::Resposta(const QString &apelido, const QString &resposta)
{
    // The nickname "*" means nobody answered: no point is given, and the time-out sound plays.
    if (apelido == QLatin1String("*")) {
        CH_Msg(QStringLiteral("resposta"), QStringLiteral("O tempo acabou."));
        tocar(QStringLiteral("tempo.wav"));
    } else {
        CH_Msg(QStringLiteral("resposta"), FraseAcerto(apelido, m_sorteio) + QLatin1Char(' ') +
                                               FraseResposta(resposta, m_sorteio));
        Ponto(apelido);
        tocar(apelido == cliente().jogador.Apelido ? QStringLiteral("pontoseu.wav")
                                                   : QStringLiteral("pontoadversario.wav"));
    }
    terminarPergunta();
}

// The local player's room score grows by Valorizacao only when the nickname is theirs and the
// channel is positive. The bar and the arena get the point in every case.
void Canal01::Ponto(const QString &apelido)
{
    core::Jogador &jogador = cliente().jogador;
    if (!apelido.isEmpty() && apelido == jogador.Apelido && canal() > 0)
        jogador.definirPontos(canal(), jogador.pontosNaSala(canal()) + Valorizacao);
    m_barra->Ponto(apelido, Valorizacao);
    m_arena->somarPonto(apelido);
}

void Canal01::Finalizar_Arena(const QString &nick, const QString &pontos)
{
    // "-" ends the arena with no score.
    if (nick == QLatin1String("-")) {
        m_arena->encerrar();
        return;
    }
    core::Jogador &jogador = cliente().jogador;
    if (!nick.isEmpty() && nick == jogador.Apelido && canal() > 0)
        jogador.definirPontos(canal(), jogador.pontosNaSala(canal()) + Valorizacao);
    // The local score is already raised before this check. When the bar reports false, the arena
    // is left as it was.
    if (!m_barra->definirPontos(nick, protocolo::Val(pontos)))
        return;
    m_arena->somarPonto(nick);
}

void Canal01::tocar(const QString &arquivo)
{
    if (somLigado())
        cliente().som().tocar(cliente().pastas().naAplicacao(QStringLiteral("Sons/") + arquivo));
}

void Canal01::terminarPergunta()
{
    m_tmrPrg1->setEnabled(false);
    m_tmrPrg2->setEnabled(false);
    m_lPerg->setCaption(QString());
    // The time label is moved left of the window by its own width instead of being hidden.
    m_lTmpPrg->move(-m_lTmpPrg->width(), m_lTmpPrg->y());
    if (!m_ambiente.opcoes().fixar)
        m_fPrg->hide();
    m_relogio->hide();
    Form_Resize();
    OrganizarMensagens();
}

void Canal01::tiqueRelogio()
{
    // tique returns the text, bold flag, hand angle, blink flag and the out-of-time flag. When
    // time is out, only the text changes and the hand stays where it was.
    const TiqueRelogio t = m_cronometro.tique(tmp_limite, m_ambiente.opcoes().cronometro);
    QFont fonte = m_lTmpPrg->font();
    fonte.setBold(t.negrito);
    m_lTmpPrg->setFont(fonte);
    m_lTmpPrg->setText(t.texto);
    m_lTmpPrg->adjustSize();
    if (t.esgotado)
        return;
    m_relogio->setTempo(t.angulo);
    if (t.piscar)
        m_relogio->setVisible(!m_relogio->isVisible());
    // After the slide-in ends, the clock is placed again on every tick, so the label keeps its
    // right edge as its width changes.
    if (!m_tmrPrg1->isEnabled())
        posicionarRelogio(m_ambiente.opcoes().emCima ? m_fPrg->height() : 0);
}

QString Canal01::tempoLegivel() const
{
    if (m_lPerg->texto().isEmpty())
        return {};
    // For example, a limit of 20 with 18.3 elapsed leaves 1.7, which rounds up to "Restam 2
    // segundos". With 0.4 left, it shows "Resta 1 segundo".
    const double restante = tmp_limite - m_cronometro.decorrido();
    if (restante <= 0)
        return QStringLiteral("Tempo esgotado");
    const int segundos = static_cast<int>(std::ceil(restante));
    return segundos == 1 ? QStringLiteral("Resta 1 segundo")
                         : QStringLiteral("Restam %1 segundos").arg(segundos);
}

void Canal01::deslizarTempo()
{
    // Each step is 108 / 5 = 21 pixels. Positions 21, 42, 63, 84 and 105 are drawn; at 126 the
    // slide timer stops and posicionarRelogio places the clock.
    m_deslize += kLarguraTempo / 5;
    if (m_deslize <= kLarguraTempo) {
        m_iTmpPrg->move(width() - m_deslize - m_barra->width(), m_iTmpPrg->y());
        return;
    }
    m_tmrPrg1->setEnabled(false);
    posicionarRelogio(m_ambiente.opcoes().emCima ? m_fPrg->height() : 0);
}

void Canal01::AjustarPergunta()
{
    const OpcoesExibicao opcoes = m_ambiente.opcoes();
    m_lPerg->setTamanho(12);
    // The picture shows when the strip is wide enough beside the chat.
    const int w = m_lPerg->width() - (m_lPerg->x() == 6 ? m_iPerg->width() : 0);
    if (w < m_area->width() * 3 / 4) {
        m_iPerg->hide();
        m_lPerg->move(m_iPerg->x(), m_lPerg->y());
    } else {
        m_lPerg->move(74, m_lPerg->y());
        m_iPerg->show();
    }
    m_lPerg->resize(qMax(20, m_fPrg->width() - m_lPerg->x() - m_iPerg->x()), m_lPerg->height());
    if (opcoes.autoAjuste) {
        const int quarto = m_area->height() / 4;
        int tamanho = 12;
        // The size steps down from 12 to at least 8 while the label is taller than a quarter of
        // the chat area. If it is still too tall, the font switches to Arial at 12 and shrinks
        // against a quarter of the window height.
        while (m_lPerg->height() > quarto && tamanho > 8)
            m_lPerg->setTamanho(--tamanho);
        if (m_lPerg->height() > quarto) {
            m_lPerg->setFonte(QStringLiteral("Arial"));
            tamanho = 12;
            m_lPerg->setTamanho(tamanho);
            while (m_lPerg->height() > height() / 4 && tamanho > 8)
                m_lPerg->setTamanho(--tamanho);
        }
        m_lPerg->move(m_lPerg->x(), 8);
        m_vsPrg->hide();
        return;
    }
    m_lPerg->move(m_lPerg->x(), 8);
    const int interna = 60;
    // In the fixed 60-pixel strip, a label taller than 44 gets a scrollbar. The label is narrowed
    // by the bar's width plus 8. For example, a label height of 70 gives a maximum of 26.
    if (m_lPerg->height() > interna - 16) {
        m_lPerg->resize(m_lPerg->width() - m_vsPrg->width() - 8, m_lPerg->height());
        m_vsPrg->setMaximum(m_lPerg->height() - interna + 16);
        m_vsPrg->setValue(0);
        m_vsPrg->setGeometry(m_fPrg->width() - m_vsPrg->width(), 0, m_vsPrg->width(), interna);
        m_vsPrg->show();
    } else {
        m_vsPrg->hide();
    }
}

void Canal01::aoMudarOpcao(const QString &item)
{
    const OpcoesExibicao opcoes = m_ambiente.opcoes();
    if (item == QLatin1String("mnu_FotosMsg")) {
        // The photo option applies in every mode.
        m_area->setFotos(opcoes.fotos);
        return;
    }
    // In chat mode only the top and bottom options change the layout.
    if (m_batePapo && item != QLatin1String("mnu_Cima") && item != QLatin1String("mnu_Baixo"))
        return;
    if (item == QLatin1String("mnu_AutoAjuste") || item == QLatin1String("mnu_Fixar")) {
        m_vsPrg->setValue(0);
        if (item == QLatin1String("mnu_Fixar") && opcoes.fixar)
            m_fPrg->show();
    } else if (item == QLatin1String("mnu_CRegressiva") ||
               item == QLatin1String("mnu_Cronômetro")) {
        const bool tempo = opcoes.cronometro || opcoes.regressiva;
        m_iTmpPrg->setVisible(tempo);
        m_lTmpPrg->setVisible(tempo);
    }
    Form_Resize();
}

} // namespace marapa::quiz
