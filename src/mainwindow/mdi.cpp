/*
 * Builds the main frame and ties it to the connection and the login. The constructor lays out the
 * MDI area, the hidden rooms dock, the status strip and the toolbar, then puts menus and buttons
 * in the disconnected form. Connection open and close and identification switch that form, the
 * status text and the report window. Closing saves the session once, disconnects if needed and
 * stores the display options and toolbar before the encerrar callback runs. A minimize or restore
 * sends an away or back mark.
 */
#include "mainwindow/mdi.h"

#include "core/inicio.h"
#include "core/transferencias/barraporcentagem.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/botoes.h"
#include "mainwindow/canais.h"
#include "mainwindow/itens.h"
#include "mainwindow/menuapelido.h"
#include "mainwindow/relatorio.h"
#include "mainwindow/tamanhosalas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

namespace marapa::janelas {

Mdi::Mdi(core::Cliente &cliente, core::Login &login, QWidget *parent)
    : QMainWindow(parent), m_cliente(cliente), m_login(login)
{
    // Done before criarBotoes builds any button from Botoes::imagem.
    Botoes::registrarIcones();
    setObjectName(QStringLiteral("mdi"));
    setWindowTitle(QStringLiteral("Marapa :: Velmora ::"));
    setWindowIcon(QIcon(QStringLiteral(":/icones/marapa.svg")));
    // 10530 x 7740 twips.
    resize(702, 516);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("área"));
    m_area->setBackground(QColor(0x5a, 0x6e, 0x8c));
    // With mouse tracking the viewport sends MouseMove without a button held, so eventFilter sees
    // the pointer cross the empty area.
    m_area->viewport()->setMouseTracking(true);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);
    m_tamanhos = new TamanhoSalas(cliente.config(), *m_area, this);

    m_canais = new Canais(this);
    m_painelCanais = new QDockWidget(this);
    m_painelCanais->setObjectName(QStringLiteral("Canais"));
    m_painelCanais->setWindowTitle(QStringLiteral("Salas"));
    // An empty title widget hides the dock's own title, and with no features it cannot be moved,
    // floated or closed; only mostrarCanais shows or hides it.
    m_painelCanais->setTitleBarWidget(new QWidget(m_painelCanais));
    m_painelCanais->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_painelCanais->setWidget(m_canais);
    addDockWidget(Qt::RightDockWidgetArea, m_painelCanais);
    m_painelCanais->hide();

    m_itens = new Itens(this);
    statusBar()->setObjectName(QStringLiteral("Ítens"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_itens, 1);

    // The nickname popup must exist before criarMenus adds it to the menu bar and before
    // definirAcao can pass names on to it.
    m_mnuApelido = new MenuApelido(cliente, this);
    // The order matters: criarMenus and criarBotoes register the items that atualizarBotoes,
    // lerOpcoesDeExibicao and formaDesconectada fetch through item() and use without a null check.
    criarMenus();
    criarBotoes();
    atualizarBotoes();
    lerOpcoesDeExibicao();
    formaDesconectada();
    registrarComandosSalas();

    connect(m_canais, &Canais::escolhido, this, &Mdi::Canal_Escolhido);
    connect(m_canais, &Canais::menuPedido, this, [this](int posicao, const QPoint &onde) {
        // The row is kept as the menu's "Tag" property; the Informações and Entrar items read it
        // back when triggered.
        m_mnuCanal->setProperty("Tag", posicao);
        m_mnuCanal->popup(onde, m_mnuCanal->defaultAction());
    });
    connect(m_canais, &Canais::ocultar, this, [this] { mostrarCanais(false); });
    connect(m_itens, &Itens::entradaClicada, this, &Mdi::ativarEntrada);

    connect(&cliente.conexao, &core::Conexao::conexaoAberta, this, [this] {
        formaConectada();
        m_itens->setUsuario(QStringLiteral("Conectado"));
        // A new connection starts with no room open.
        fecharSalas();
    });
    // On close the rooms list, the registry's list and the panel are cleared, and the report
    // window closes if it still exists.
    connect(&cliente.conexao, &core::Conexao::conexaoFechada, this, [this] {
        formaDesconectada();
        m_itens->setUsuario(QStringLiteral("Desconectado"));
        m_itens->setSalasAtivas(false);
        m_canais->limpar();
        m_salas.esquecerLista();
        mostrarCanais(false);
        // m_relatorio is a QPointer, so a report window already destroyed reads as null here.
        if (m_relatorio)
            m_relatorio->fechar();
    });
    connect(&login, &core::Login::identificado, this, &Mdi::aoIdentificar);
    connect(&login, &core::Login::cadastrado, m_itens, &Itens::setUsuario);
}

Mdi::~Mdi() = default;

// t is used without a check, so it must not be null; each call builds a new progress bar and puts
// it in the status strip.
void Mdi::setTransferencias(transferencias::Transferencias *t)
{
    m_transferencias = t;
    m_canais->setFonteImagens(t);
    m_barra = new transferencias::BarraPorcentagem(this);
    m_barra->acompanhar(*t);
    setPorcentagem(m_barra);
    // The transfers look a room up by id; a room the registry does not know gives tipo -1.
    t->setSalas([this](int canal) {
        transferencias::SalaBanner sala;
        const auto tipo = m_salas.tipo(canal);
        sala.tipo = tipo.value_or(-1);
        sala.janela = m_salas.janela(canal);
        return sala;
    });
    t->setFocarEntrada([this] {
        // Does nothing when no child window is active or the active frame holds no widget.
        if (QMdiSubWindow *ativa = m_area->activeSubWindow(); ativa && ativa->widget())
            ativa->widget()->setFocus();
    });
}

void Mdi::transferenciaFalhou(const QString &texto)
{
    // Without transfers set, the error is dropped.
    if (m_transferencias)
        m_transferencias->ErroArq(texto);
}

void Mdi::arquivoInexistente()
{
    if (m_transferencias)
        m_transferencias->ErroIarq();
}

void Mdi::atualizarVersao(const QString &versao)
{
    if (m_transferencias)
        m_transferencias->pedirAtualizador(versao);
}

void Mdi::abrirConfiguracoes()
{
    // The item is registered disabled and is enabled only by definirAcao, so before that this does
    // nothing.
    if (QAction *configurar = item(QStringLiteral("mnu_Configurar"));
        configurar && configurar->isEnabled())
        configurar->trigger();
}

void Mdi::setPorcentagem(QWidget *barra)
{
    m_itens->setPorcentagem(barra);
}

void Mdi::mostrarProgresso(bool visivel, double fracao)
{
    // No bar exists before setTransferencias, and the QPointer reads null once the bar is
    // destroyed.
    if (!m_barra)
        return;
    transferencias::Progresso progresso;
    progresso.visivel = visivel;
    progresso.fracao = fracao;
    m_barra->exibir(progresso);
    // repaint paints now; update would wait for the event loop, which the caller's task is holding
    // up.
    m_barra->repaint();
}

QMdiSubWindow *Mdi::abrir(QWidget *janela)
{
    // addSubWindow wraps the window in a new frame; the frame takes the window's icon and is made
    // the active one.
    QMdiSubWindow *moldura = m_area->addSubWindow(janela);
    moldura->setWindowIcon(janela->windowIcon());
    janela->show();
    moldura->show();
    m_area->setActiveSubWindow(moldura);
    return moldura;
}

void Mdi::aoIdentificar(const QString &apelido, bool mostrarPosicoes)
{
    m_itens->setUsuario(apelido);
    // The report opens only once: while m_relatorio still points to a live window, later
    // identifications leave it as it is.
    if (mostrarPosicoes && !m_relatorio) {
        m_relatorio = new Relatorio;
        abrir(m_relatorio);
    }
}

void Mdi::formaConectada()
{
    // Conectar and Desconectar share one place in the menu: exactly one of them is visible.
    item(QStringLiteral("mnu_Conectar"))->setVisible(false);
    item(QStringLiteral("mnu_Desconectar"))->setVisible(true);
    m_botoes->setFormaConectada(true);
    m_canais->setConectado(true);
    item(QStringLiteral("mnu_Canais"))->setEnabled(true);
    if (QAction *botao = m_botoes->botao(QStringLiteral("Canais")))
        botao->setEnabled(true);
}

void Mdi::formaDesconectada()
{
    item(QStringLiteral("mnu_Conectar"))->setVisible(true);
    item(QStringLiteral("mnu_Desconectar"))->setVisible(false);
    m_botoes->setFormaConectada(false);
    m_canais->setConectado(false);
    item(QStringLiteral("mnu_Canais"))->setEnabled(false);
    if (QAction *botao = m_botoes->botao(QStringLiteral("Canais")))
        botao->setEnabled(false);
}

void Mdi::conectar()
{
    core::Conexao &conexao = m_cliente.conexao;
    conexao.ConectarServidor();
    // If ConectarServidor left no connection, no login is tried.
    if (!conexao.conectado())
        return;
    // Phase "0" is set only when Identificar succeeds; changeEvent sends away marks only in that
    // phase.
    if (m_login.Identificar(m_cliente.jogador.Apelido, m_cliente.jogador.Senha))
        conexao.setFase(QStringLiteral("0"));
}

void Mdi::desconectar()
{
    if (m_cliente.conexao.conectado()) {
        m_cliente.EnviarLinha(QStringLiteral(". :Jogador requisitou desconexão"));
        // processEvents lets pending events run before the program goes on to disconnect.
        QCoreApplication::processEvents();
    }
    m_cliente.conexao.DesconectarServidor();
}

void Mdi::sair()
{
    if (m_cliente.conexao.conectado()) {
        m_cliente.EnviarLinha(QStringLiteral(". Cliente fechado!"));
        QCoreApplication::processEvents();
    }
    // Without an encerrar callback, sair only sends the farewell line.
    if (m_encerrar)
        m_encerrar();
}

void Mdi::restaurarPonteiro()
{
    unsetCursor();
}

void Mdi::mostrarMenusOperador()
{
    m_mnuApelido->mostrarOperador();
}

void Mdi::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() != QEvent::WindowStateChange)
        return;
    // Away marks go out only for a logged-in player: while disconnected they would fail.
    if (!m_cliente.conexao.conectado() || !m_cliente.jogador.identificado() ||
        m_cliente.conexao.fase() != QLatin1String("0"))
        return;
    // Example: restoring from the taskbar has an old state that includes Minimized and a window
    // now not minimized, so "A +" is sent; maximizing a normal window sends nothing.
    const auto anterior = static_cast<QWindowStateChangeEvent *>(evento)->oldState();
    if (isMinimized() && !(anterior & Qt::WindowMinimized))
        m_cliente.EnviarLinha(QStringLiteral("A -"));
    else if (!isMinimized() && (anterior & Qt::WindowMinimized))
        m_cliente.EnviarLinha(QStringLiteral("A +"));
}

bool Mdi::eventFilter(QObject *objeto, QEvent *evento)
{
    // Any pointer movement over the empty area clears the bold entry in the status strip and the
    // highlight in the rooms panel.
    if (objeto == m_area->viewport() && evento->type() == QEvent::MouseMove) {
        m_itens->normalizarNegrito();
        m_canais->removerDestaque();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void Mdi::descarregar()
{
    // Settings are synchronized last, so the display options and toolbar layout written just
    // before it are stored.
    core::SalvarSessao(m_cliente);
    m_cliente.jogador.Apelido.clear();
    gravarOpcoesDeExibicao();
    m_botoes->salvar(m_cliente.config());
    m_cliente.config().sincronizar();
}

void Mdi::fecharPeloSistema()
{
    // closeEvent reads this flag to skip the m_antesDeFechar callback.
    m_peloSistema = true;
    close();
}

void Mdi::closeEvent(QCloseEvent *evento)
{
    // m_fechado makes the teardown run once; a later close event only accepts and calls m_encerrar
    // again.
    if (!m_fechado) {
        m_fechado = true;
        core::SalvarSessao(m_cliente);
        m_cliente.jogador.Apelido.clear();
        // The callback runs after the session is saved and before the connection is closed.
        if (!m_peloSistema && m_antesDeFechar)
            m_antesDeFechar();
        if (m_cliente.conexao.conectado())
            m_cliente.conexao.DesconectarServidor();
        descarregar();
    }
    evento->accept();
    if (m_encerrar)
        m_encerrar();
}

} // namespace marapa::janelas
