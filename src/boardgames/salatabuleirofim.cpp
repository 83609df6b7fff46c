// Over the board: the result panel and short notices; the rematch and resigning.
#include "boardgames/painelresultado.h"
#include "boardgames/regras/tempojogo.h"
#include "boardgames/salatabuleiro.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xpropor.h"
#include "core/cliente.h"
#include "core/opcoesjogo.h"
#include "platform/temporizador.h"

#include <QCheckBox>
#include <QLabel>

namespace marapa::boardgames {

using Estado = RelacaoMesa::Estado;

// Builds the result panel and the notice label over the board area; avisarNoTabuleiro, avisarFim,
// aoFim and proporRevanche use these without null checks, so this must run before any of them.
void SalaTabuleiro::criarResultado()
{
    m_resultado = new PainelResultado(m_areaTabuleiro);
    // The panel's rematch button leads to proporRevanche and its back button to the table list.
    connect(m_resultado, &PainelResultado::revanche, this, &SalaTabuleiro::proporRevanche);
    connect(m_resultado, &PainelResultado::voltar, this, &SalaTabuleiro::mostrarMesas);
    // The panel follows the board as the window is resized.
    m_tabuleiro->installEventFilter(this);

    // The notice is plain text, so text from the server is never read as markup; it stays hidden
    // until avisarNoTabuleiro shows it.
    m_aviso = new QLabel(m_areaTabuleiro);
    m_aviso->setObjectName(QStringLiteral("lbl_Aviso"));
    m_aviso->setTextFormat(Qt::PlainText);
    m_aviso->setAlignment(Qt::AlignCenter);
    m_aviso->setWordWrap(true);
    m_aviso->setMargin(6);
    m_aviso->setAutoFillBackground(true);
    QPalette p = m_aviso->palette();
    p.setColor(QPalette::Window, QColor(255, 245, 200));
    p.setColor(QPalette::WindowText, QColor(150, 0, 0));
    m_aviso->setPalette(p);
    QFont negrito = m_aviso->font();
    negrito.setBold(true);
    m_aviso->setFont(negrito);
    m_aviso->setFrameShape(QFrame::Box);
    m_aviso->hide();
    m_tmrAviso = new plataforma::Temporizador(4000, this);
    m_tmrAviso->setObjectName(QStringLiteral("tmr_Aviso"));
    // The handler disables the timer before hiding, so each notice fires the timer only once.
    connect(m_tmrAviso, &plataforma::Temporizador::Timer, this, [this] {
        m_tmrAviso->setEnabled(false);
        m_aviso->hide();
    });
}

// Runs on every board resize or move (through eventFilter) and after each panel update; a hidden
// notice is left alone.
void SalaTabuleiro::centrarResultado()
{
    const QRect tabuleiro = m_tabuleiro->geometry();
    if (m_resultado)
        m_resultado->centrar(tabuleiro);
    if (m_aviso && !m_aviso->isHidden()) {
        // The notice spans the board minus 40 px, but never less than 200, 12 px below the board's
        // top: a board 500 wide at x 100 gives width 460 and center x 349, so the notice goes to x
        // 119.
        const int largura = qMax(tabuleiro.width() - 40, 200);
        m_aviso->setFixedWidth(largura);
        // With the width fixed, adjustSize lets word wrap pick the height.
        m_aviso->adjustSize();
        m_aviso->move(tabuleiro.center().x() - largura / 2, tabuleiro.top() + 12);
    }
}

void SalaTabuleiro::avisarNoTabuleiro(const QString &texto)
{
    m_aviso->setText(texto);
    m_aviso->show();
    m_aviso->raise();
    centrarResultado();
    // A new notice gets its own few seconds.
    m_tmrAviso->setEnabled(false);
    m_tmrAviso->setEnabled(true);
}

void SalaTabuleiro::esconderResultado()
{
    if (m_resultado)
        m_resultado->hide();
}

void SalaTabuleiro::avisarFim(const QString &texto)
{
    // The second argument tells the panel whether the user sat at the table.
    m_resultado->avisar(texto, m_relacao.sentado());
    centrarResultado();
}

// Ignores tables that are not this room's; vencedor "e" is a draw, "p" means side 1 (black) won,
// any other value side 0 (white); only a seated user records the result, watchers just get the
// title.
void SalaTabuleiro::aoFim(int n, const QString &vencedor, const QStringList &pontos,
                          const QStringList &variacoes, const QString &como)
{
    if (!m_relacao.da(n))
        return;
    const bool jogador = m_relacao.sentado();
    const bool empate = vencedor == QLatin1String("e");
    const int lado = vencedor == QLatin1String("p") ? 1 : 0;
    if (jogador) {
        aoTerminar();
        if (empate)
            definirEmpate();
        else
            definirVitoria(lado == m_jogador);
    }
    QString titulo;
    if (empate)
        titulo = QStringLiteral("Empate!");
    else if (jogador)
        titulo =
            lado == m_jogador ? QStringLiteral("Você venceu!") : QStringLiteral("Você perdeu.");
    else
        titulo = QStringLiteral("Vitória de ") + m_apelidos[lado] + QLatin1Char('!');
    QStringList linhas;
    // A "-" as the first score marks a friendly game; otherwise one line per side reads "nickname:
    // points pontos (variation)".
    if (pontos.value(0) == QLatin1String("-")) {
        linhas << QStringLiteral("Partida amistosa: nenhum ponto em jogo.");
    } else {
        for (int i = 0; i < 2; ++i)
            linhas << m_apelidos[i] + QStringLiteral(": ") + pontos.value(i) +
                          QStringLiteral(" pontos (") + variacoes.value(i) + QLatin1Char(')');
    }
    m_resultado->mostrar(titulo, como, linhas, jogador);
    centrarResultado();
}

void SalaTabuleiro::proporRevanche()
{
    // Only between games: a game being started or played keeps the player at its table.
    if (!m_relacao.livre() && m_relacao.estado() != Estado::Encerrado)
        return;
    XPropor::Proposta p;
    p.oponente = m_apelidos[1 - m_jogador];
    // True when the user was black, so the user takes white in the rematch.
    p.brancas = m_jogador == 1;
    // Colours swap; each player keeps his own clock.
    for (int lado = 0; lado < 2; ++lado) {
        // m_total holds the value built by DecimosDeMinutos, so dividing by the value for one
        // minute gives back the minutes.
        p.minutos[lado] = m_total[1 - lado] / regras::DecimosDeMinutos(1);
        p.adicional[lado] = m_adicional[1 - lado];
    }
    p.movimentos = m_limite;
    p.valendo = !m_amistoso;
    cliente().EnviarLinha(XPropor::linhaDaProposta(tagProposta(), p));
    // A game one proposes is one one accepts, as after the proposal dialog.
    m_chkDesafios->setChecked(true);
    m_resultado->revanchePedida();
}

void SalaTabuleiro::desistir()
{
    // Resigning is possible only while playing; rated games ask first unless the config entry is
    // false, and it defaults to asking.
    if (!m_relacao.jogando())
        return;
    if (!m_amistoso && cliente().config().lerBooleano(core::secaoConfirmarDesistencia(),
                                                      core::chaveConfirmarDesistencia(), true)) {
        // m_perdendo holds the losing score set by aoPontuacoes or aoRestaurarPontuacoes.
        const int resposta =
            caixa(QStringLiteral("Esta partida vale pontos: desistindo, você ficará com ") +
                      m_perdendo->text() + QStringLiteral(" pontos. Deseja mesmo desistir?"),
                  plataforma::Botoes::SimNao + plataforma::Botoes::IconePergunta + 256);
        // The game may have ended while the question was open.
        if (resposta != plataforma::Resposta::Sim || !m_relacao.jogando())
            return;
    }
    // After sending, the game ends locally at once: the clock and board stop and the loss is
    // recorded without waiting for the server.
    cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("D ") + m_relacao.tag());
    aoTerminar();
    definirVitoria(false);
    avisarFim(QStringLiteral("Você desistiu da partida."));
}

} // namespace marapa::boardgames
