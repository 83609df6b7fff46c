/*
 * Implements the desktop start-up windows that core::Inicio calls in turn. The login dialog
 * records whether the wizard ran, and that flag then decides what the main window, the settings
 * and the notices of the day do. Once set, the extension shares its extra programs through the
 * main window and receives operator lines from the nickname menu.
 */
#include "app/janelasdesktop.h"

#include "core/senhaslembradas.h"
#include "extension/extensao.h"
#include "mainwindow/identificacao.h"
#include "mainwindow/menuapelido.h"

#include <QAction>

namespace marapa::app {

JanelasDesktop::JanelasDesktop(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                               config::JanelasConfig &config, std::function<void()> encerrar)
    : m_cliente(cliente), m_login(login), m_mdi(mdi), m_config(config),
      m_encerrar(std::move(encerrar))
{
}

void JanelasDesktop::mostrarPrincipal()
{
    // The variable only has to be present, whatever its value, for the main window to open at its
    // normal size instead of maximized.
    if (qEnvironmentVariableIsSet("MARAPA_JANELA_NORMAL"))
        m_mdi.show();
    else
        m_mdi.showMaximized();
    if (m_aposAssistente)
        m_config.abrirConfiguracoes(config::FConfig::Modo::AposAssistente);
}

void JanelasDesktop::mostrarConfiguracoesPrimeiraVez()
{
    m_config.abrirConfiguracoes(config::FConfig::Modo::PrimeiraVez);
}

void JanelasDesktop::mostrarMensagemDoDia()
{
    // Skipped when the wizard ran, so the notice does not open over the settings window.
    if (!m_aposAssistente)
        m_config.mostrarMensagemDoDiaQuandoPronta();
}

void JanelasDesktop::mostrarDicaDoDia()
{
    if (!m_aposAssistente)
        m_config.mostrarDicaDoDia();
}

void JanelasDesktop::iniciarExtensao()
{
    // With no extension set through setExtensao, nothing is shared and no operator hook is
    // installed.
    if (!m_extensao)
        return;
    const QStringList programas = extensao::Extensao::programasExtras(m_cliente.pastas());
    for (const QString &programa : programas)
        m_mdi.Compartilhar(programa);
    m_extensao->tabela().ativar();
    // The lambda keeps a copy of the pointer, so the extension must outlive the nickname menu's
    // use of it.
    m_mdi.mnu_Apelido()->setExtensaoOperador([extensao = m_extensao](const QString &linha) {
        extensao->tabela().entregarOperador(linha);
    });
}

void JanelasDesktop::mostrarItemChat()
{
    if (QAction *chat = m_mdi.mnu_Apelido()->item(QStringLiteral("mnu_chat")))
        chat->setVisible(true);
}

bool JanelasDesktop::mostrarLogin(const QString &apelido, const QString &senha)
{
    janelas::Identificacao id(m_cliente, m_login);
    id.setEncerrar(m_encerrar);
    id.setSenhasLembradas(core::SenhasLembradas::doCliente(m_cliente));
    id.preencher(apelido, senha);
    id.exec();
    // Start-up goes on only after an identified login or a wizard that reports success; a
    // cancelled dialog returns false.
    switch (id.saida()) {
    case janelas::Identificacao::Saida::Identificado:
        return true;
    case janelas::Identificacao::Saida::Assistente:
        // Kept so the later start-up steps know the wizard ran.
        m_aposAssistente = m_config.mostrarAssistente();
        return m_aposAssistente;
    case janelas::Identificacao::Saida::Cancelado:
        break;
    }
    return false;
}

} // namespace marapa::app
