/*
 * Opens the settings, onboarding and information windows over the main window and gives the menu
 * actions their handlers. At most one settings dialog and one message-of-the-day window are
 * tracked, through guarded pointers that turn null when Qt destroys the window. The settings
 * dialog deletes itself on close, so the next request builds a fresh one. The message window is
 * created on first need, loaded from an explicit address, a local file or the server's host, and
 * then reused. The settings dialog's first-close hook runs aposPrimeiraVez, which centres and
 * shows the message and then a tip window.
 */
#include "config/janelasconfig.h"

#include "config/alterarsenha.h"
#include "config/assistente.h"
#include "config/contrato.h"
#include "config/frmabout.h"
#include "config/frmtip.h"
#include "config/msgdia.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/canais.h"
#include "mainwindow/janelasala.h"
#include "mainwindow/mdi.h"

#include <QDockWidget>
#include <QMdiArea>

namespace marapa::config {

JanelasConfig::JanelasConfig(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                             QObject *parent)
    : QObject(parent), m_cliente(cliente), m_login(login), m_mdi(mdi)
{
}

JanelasConfig::~JanelasConfig()
{
    // Both windows are children of the main window and may already be destroyed; the guarded
    // pointers are then null, and deleting null does nothing.
    delete m_config;
    delete m_msgDia;
}

void JanelasConfig::setTransferencias(transferencias::Transferencias *transferencias)
{
    m_transferencias = transferencias;
}

void JanelasConfig::ligarMenus()
{
    // The handlers capture this, so this object must live as long as these menu actions can fire.
    m_mdi.definirAcao(QStringLiteral("mnu_Configurar"),
                      [this](const QString &) { abrirConfiguracoes(FConfig::Modo::Completo); });
    m_mdi.definirAcao(QStringLiteral("mnu_ConfigurarFoto"), [this](const QString &) {
        abrirConfiguracoes(FConfig::Modo::Completo, QStringLiteral("Fotos"));
    });
    m_mdi.definirAcao(QStringLiteral("mnu_MensagemDoDia"),
                      [this](const QString &) { abrirMensagemDoDia(); });
    m_mdi.definirAcao(QStringLiteral("mnu_DicaDoDia"),
                      [this](const QString &) { mostrarDicaDoDia(); });
    m_mdi.definirAcao(QStringLiteral("mnu_Sobre"), [this](const QString &) { mostrarSobre(); });
}

bool JanelasConfig::mostrarContrato()
{
    Contrato contrato(m_cliente);
    // Anything other than Accepted, including closing the window with its title-bar button, counts
    // as a refusal.
    return contrato.exec() == QDialog::Accepted;
}

bool JanelasConfig::mostrarAssistente()
{
    Assistente assistente(m_cliente, m_login, &m_mdi);
    // When setEncerrar was never called, the wizard gets an empty function.
    assistente.setEncerrar(m_encerrar);
    assistente.exec();
    // The result comes from the player record, not from the dialog's return code.
    return m_cliente.jogador.identificado();
}

FConfig *JanelasConfig::abrirConfiguracoes(FConfig::Modo modo, const QString &aba)
{
    // Only the call that creates the dialog sets its mode; later calls with another mode just
    // bring the existing dialog forward and switch its tab.
    if (!m_config) {
        m_config = new FConfig(m_cliente, &m_mdi);
        // Self-deletion on close nulls m_config, so a closed dialog is rebuilt with the current
        // transfers object.
        m_config->setAttribute(Qt::WA_DeleteOnClose);
        m_config->setTransferencias(m_transferencias);
        m_config->setAlterarFontes([this] { alterarFontes(); });
        m_config->setProgressoFontes(
            [this](bool visivel, double fracao) { m_mdi.mostrarProgresso(visivel, fracao); });
        m_config->setAlterarSenha([this] { abrirAlterarSenha(); });
        m_config->setAoFecharPrimeiraVez([this] { aposPrimeiraVez(); });
        m_config->setModo(modo);
    }
    // An empty tab name leaves whatever tab was showing.
    if (!aba.isEmpty())
        m_config->mostrarAba(aba);
    m_config->show();
    m_config->raise();
    m_config->activateWindow();
    return m_config;
}

void JanelasConfig::configurarServidor()
{
    // One settings dialog at a time: an open one is replaced by the server-only one.
    delete m_config;
    // This modal dialog is a local and is never stored in m_config, so configuracoes() returns
    // null while it is open.
    FConfig dialogo(m_cliente, &m_mdi);
    dialogo.setModo(FConfig::Modo::SoServidor);
    dialogo.exec();
}

void JanelasConfig::abrirAlterarSenha()
{
    // Nothing stops repeats: each call opens another window, owned by the main window.
    auto *janela = new AlterarSenha(m_cliente, &m_mdi);
    janela->show();
}

void JanelasConfig::alterarFontes()
{
    janelas::RegistroSalas &salas = m_mdi.salas();
    // Channels run from 1 to nSalas inclusive; only rooms of type 0 or 1 that have a window get
    // the new font, and channels with no type are skipped.
    for (int canal = 1; canal <= salas.nSalas(); ++canal) {
        const std::optional<int> tipo = salas.tipo(canal);
        if (tipo && (*tipo == 0 || *tipo == 1)) {
            if (janelas::JanelaSala *janela = salas.janela(canal))
                janela->AlterarFonte();
        }
    }
}

// Order of preference: the address set by setEnderecoMensagem, then mensagens2.htm found in the
// program's folders, then that page under /marapa/ on the connection's remote host.
QUrl JanelasConfig::enderecoMensagem() const
{
    if (!m_enderecoMensagem.isEmpty())
        return m_enderecoMensagem;
    const QString local = m_cliente.pastas().localizar(QStringLiteral("mensagens2.htm"));
    if (!local.isEmpty())
        return QUrl::fromLocalFile(local);
    QUrl endereco;
    endereco.setScheme(QStringLiteral("http"));
    endereco.setHost(m_cliente.conexao.sck().RemoteHost);
    endereco.setPath(QStringLiteral("/marapa/mensagens2.htm"));
    return endereco;
}

void JanelasConfig::carregarMensagemDoDia()
{
    if (!m_msgDia)
        m_msgDia = new MsgDia(&m_mdi);
    const QUrl endereco = enderecoMensagem();
    // An invalid address leaves the window created but with nothing loading.
    if (endereco.isValid())
        m_msgDia->carregar(endereco);
}

void JanelasConfig::mostrarMensagemDoDiaQuandoPronta()
{
    if (!m_msgDia)
        carregarMensagemDoDia();
    // carregarMensagemDoDia always creates the window, so it exists here.
    m_msgDia->mostrarQuandoPronta();
}

void JanelasConfig::abrirMensagemDoDia()
{
    if (!m_msgDia)
        carregarMensagemDoDia();
    m_msgDia->show();
    m_msgDia->raise();
}

FrmTip *JanelasConfig::mostrarDicaDoDia()
{
    auto *dica = new FrmTip(m_cliente, &m_mdi);
    dica->show();
    return dica;
}

void JanelasConfig::mostrarSobre()
{
    auto *sobre = new FrmAbout(m_cliente, &m_mdi);
    sobre->show();
}

void JanelasConfig::aposPrimeiraVez()
{
    // Centred on the part of the main window left of the rooms panel.
    if (!m_msgDia)
        carregarMensagemDoDia();
    const QRect principal = m_mdi.frameGeometry();
    // Without a rooms panel the whole width is used. Example: main window at left 100 and 1000
    // wide, panel 200, dialog 480: x = 100 + (1000 − 200 − 480) / 2 = 260.
    const int painel = m_mdi.canais() ? m_mdi.canais()->width() : 0;
    const QSize tamanho = m_msgDia->frameGeometry().size();
    m_msgDia->move(principal.left() + (principal.width() - painel - tamanho.width()) / 2,
                   principal.top() + (principal.height() - tamanho.height()) / 2);
    m_msgDia->show();
    // Each call creates a new tip window.
    mostrarDicaDoDia();
}

} // namespace marapa::config
