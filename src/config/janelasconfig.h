#pragma once

#include "config/fconfig.h"
#include "config/msgdia.h"
#include "core/cliente.h"
#include "core/login.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

namespace marapa::janelas {
class Mdi;
}

namespace marapa::config {

class FrmTip;

/// The settings and onboarding windows as the desktop opens them: from the menus, from
/// start-up and from the server's replies. One settings dialog and one message of the day at
/// a time.
class JanelasConfig : public QObject
{
    Q_OBJECT

public:
    JanelasConfig(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                  QObject *parent = nullptr);
    ~JanelasConfig() override;

    void setTransferencias(transferencias::Transferencias *transferencias);
    void setEncerrar(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }
    /// Where the message of the day comes from (by default a copy in the program's folder, else
    /// the server's web host).
    void setEnderecoMensagem(const QUrl &endereco) { m_enderecoMensagem = endereco; }

    /// Gives the menu items "&Configurar...", "Configurar &foto", "&Mensagem do dia",
    /// "&Dica do dia" and "&Sobre" their windows.
    void ligarMenus();

    /// The terms window, modal; false when the player refused them.
    bool mostrarContrato();
    /// The first-run wizard, modal; true when it ended with the player logged in.
    bool mostrarAssistente();
    /// Opens (or brings forward) the settings dialog.
    FConfig *abrirConfiguracoes(FConfig::Modo modo, const QString &aba = QString());
    /// The connection's address errors: only the "Servidor" tab, modal.
    void configurarServidor();
    FConfig *configuracoes() const { return m_config; }

    void carregarMensagemDoDia();
    /// Start-up's step: shows the message once its page is in.
    void mostrarMensagemDoDiaQuandoPronta();
    /// The menu item: at once.
    void abrirMensagemDoDia();
    MsgDia *mensagemDoDia() const { return m_msgDia; }
    FrmTip *mostrarDicaDoDia();
    void mostrarSobre();

private:
    void aposPrimeiraVez();
    void alterarFontes();
    void abrirAlterarSenha();
    QUrl enderecoMensagem() const;

    core::Cliente &m_cliente;
    core::Login &m_login;
    janelas::Mdi &m_mdi;
    QPointer<transferencias::Transferencias> m_transferencias;
    std::function<void()> m_encerrar;
    QUrl m_enderecoMensagem;
    QPointer<FConfig> m_config;
    QPointer<MsgDia> m_msgDia;
};

} // namespace marapa::config
