// The quiz room's toolbar, banner and window state.
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "mainwindow/navegadorbanner.h"
#include "platform/temporizador.h"
#include "quiz/ambientequiz.h"
#include "quiz/barrajogadores.h"
#include "quiz/caixaentrada.h"
#include "quiz/canal01.h"
#include "quiz/chavessom.h"
#include "quiz/painelaviso.h"
#include "quiz/ztmsg.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QUrlQuery>

namespace marapa::quiz {

// The toolbar ------------------------------------------------------------------------------

void Canal01::acionarBotao(const QString &chave)
{
    if (chave == QLatin1String("Ranking")) {
        // Focus goes back to the input before the ranking menu pops up at the mouse position.
        m_txt->setFocus();
        m_ambiente.menuRanking(canal(), QCursor::pos());
    } else if (chave == QLatin1String("Info")) {
        cliente().EnviarLinha(QStringLiteral("I ") + QString::number(canal()));
    } else if (chave == QLatin1String("Pontos")) {
        pedirPontos();
    } else if (chave == QLatin1String("Som")) {
        // Saves the current somLigado() state as "1" or "0" under the quiz sound key.
        cliente().config().gravar(kSecaoSomQuiz, kChaveSomQuiz,
                                  somLigado() ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void Canal01::pedirPontos()
{
    // No line is dispatched while the box is open; the ones that waited run afterwards.
    core::Conexao &conexao = cliente().conexao;
    // The previous dispatching flag is restored afterwards, not simply cleared, so an outer caller
    // that had set it keeps it set.
    const bool despachando = conexao.despachando();
    conexao.setDespachando(true);
    QString apelido = cliente().jogador.Apelido;
    const bool ok = cliente().dialogos().Entrada(
        QStringLiteral("De qual jogador você deseja saber a pontuação?"),
        QStringLiteral("Pontuação"), apelido);
    conexao.setDespachando(despachando);
    // The modal dialog runs its own event loop, during which this window can be destroyed. The
    // guarded pointer detects that before any member is touched.
    QPointer<Canal01> eu(this);
    // The queued ProcessarComandos is owned by the client, not the room, so the waiting lines run
    // even if the room was closed.
    QTimer::singleShot(0, &cliente(), [c = &cliente()] { c->ProcessarComandos(); });
    if (!eu || !ok)
        return;
    // Spaces become U+00A0 non-breaking spaces, so the nickname travels as a single word.
    apelido.replace(QLatin1Char(' '), QChar(160));
    if (apelido.isEmpty())
        return;
    // Asking for the player's own nickname sends an empty name.
    if (apelido == cliente().jogador.Apelido)
        apelido.clear();
    consultarPontos(apelido);
}

void Canal01::consultarPontos(const QString &apelido)
{
    // Answered by the server to this player alone.
    if (canal() != 0)
        cliente().EnviarLinha(QStringLiteral("M") + protocolo::Str(canal()) + QStringLiteral(" :") +
                              QChar(1) + QLatin1Char('p') + apelido);
}

// The banner -------------------------------------------------------------------------------

void Canal01::limparBanner()
{
    // Stopping the banner timer keeps a scheduled banner from replacing the logo.
    m_bannerTmr->setEnabled(false);
    m_ie->hide();
    // White, with the main window's logo at (65, 18).
    m_logoBanner->setAutoFillBackground(true);
    QPalette branco = m_logoBanner->palette();
    branco.setColor(QPalette::Window, Qt::white);
    m_logoBanner->setPalette(branco);
    m_logoBanner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_logoBanner->setContentsMargins(65, 18, 0, 0);
    m_logoBanner->setPixmap(
        m_ambiente.logo().scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_logoBanner->setGeometry(0, 0, m_barra->width(), BarraJogadores::kAlturaBanner);
    m_logoBanner->show();
}

// The name is tagged on the browser before navigating, because abrirEnderecoDoBanner reads it back
// with tagDe. When navegar fails, the logo stays and false is returned.
bool Canal01::mostrarBanner(const QString &nome, const QUrl &pagina)
{
    transferencias::definirTag(m_ie, nome);
    m_carregandoBanner = true;
    if (!m_ie->navegar(pagina))
        return false;
    m_ie->setGeometry(0, 0, m_barra->width(), BarraJogadores::kAlturaBanner);
    m_logoBanner->hide();
    return true;
}

void Canal01::agendarBanner(const QString &nome)
{
    m_ie->hide();
    // The timer carries the banner name in its Tag until it fires.
    m_bannerTmr->Tag = nome;
    m_bannerTmr->setEnabled(true);
}

void Canal01::abrirEnderecoDoBanner()
{
    // Only the server's banner page, built as an address, never as a command line.
    const QString nome = transferencias::tagDe(m_ie);
    // Nothing opens without both a banner name and the server's host.
    const QString host = cliente().conexao.sck().RemoteHost;
    if (nome.isEmpty() || host.isEmpty())
        return;
    QUrl endereco;
    endereco.setScheme(QStringLiteral("http"));
    endereco.setHost(host);
    endereco.setPath(QStringLiteral("/cgi-bin/tq-banner.cgi"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("banner"), nome);
    // QUrlQuery encodes the name, so its characters cannot change the host or the path.
    endereco.setQuery(consulta);
    if (endereco.isValid())
        cliente().lancador().abrirEndereco(endereco);
    m_txt->setFocus();
}

// Window state -----------------------------------------------------------------------------

void Canal01::Msg(const QString &titulo, const QString &texto, const QPixmap &foto)
{
    m_stat->Msg(titulo, texto, foto, m_ambiente.logo());
    // The notice panel's height moves its top, so the layout is redone.
    Form_Resize();
}

void Canal01::showEvent(QShowEvent *evento)
{
    JanelaSala::showEvent(evento);
    // The filter is installed once per frame. A repeated show does not install it again, but a new
    // frame gets it.
    if (moldura() && m_molduraVigiada != moldura()) {
        m_molduraVigiada = moldura();
        moldura()->installEventFilter(this);
    }
}

bool Canal01::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_molduraVigiada && m_molduraVigiada) {
        if (evento->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates estado = m_molduraVigiada->windowState();
            if ((estado & Qt::WindowMinimized) && canal() != 0) {
                // Minimized rooms stay joined, hidden; the room list brings them back.
                QTimer::singleShot(0, m_molduraVigiada, [m = m_molduraVigiada] {
                    if (m)
                        m->hide();
                });
            } else {
                // Only a real state change starts the normalizing timer.
                if (estado != m_estadoJanela)
                    m_tmrNormalizar->setEnabled(true);
                m_estadoJanela = estado;
            }
        } else if (evento->type() == QEvent::WindowActivate && canal() != 0) {
            // Activating the room resets its colour in the room list to black.
            m_ambiente.colorir(canal(), QColor(Qt::black));
        }
        return JanelaSala::eventFilter(objeto, evento);
    }
    // A click released on the banner opens its address and is consumed.
    if (objeto == m_ie->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        abrirEnderecoDoBanner();
        return true;
    }
    // A right-button release on the question strip, picture or label opens the question menu and
    // is consumed.
    if ((objeto == m_fPrg || objeto == m_iPerg || objeto == m_lPerg) &&
        evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        m_ambiente.menuPergunta(static_cast<QMouseEvent *>(evento)->globalPosition().toPoint());
        return true;
    }
    return JanelaSala::eventFilter(objeto, evento);
}

void Canal01::closeEvent(QCloseEvent *evento)
{
    // A bound, connected room lowers its player count by one and closes normally.
    if (canal() != 0 && cliente().conexao.conectado()) {
        m_ambiente.contarJogadores(canal(), jogadores().contagem() - 1);
        JanelaSala::closeEvent(evento);
        return;
    }
    // Closed while disconnected or unbound: the room is forgotten at once.
    evento->ignore();
    // Otherwise the close is refused. A bound room is handed to esquecerSala; an unbound one
    // deletes its frame, or itself when it has none.
    const int sala = canal();
    if (sala != 0)
        m_ambiente.esquecerSala(sala);
    else if (QMdiSubWindow *m = moldura())
        m->deleteLater();
    else
        deleteLater();
}

void Canal01::resizeEvent(QResizeEvent *)
{
    Form_Resize();
}

} // namespace marapa::quiz
