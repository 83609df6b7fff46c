#pragma once

#include "config/janelasconfig.h"
#include "core/janelasinicio.h"
#include "core/login.h"
#include "mainwindow/mdi.h"

#include <functional>

namespace marapa::extensao {
class Extensao;
}

namespace marapa::app {

/// The start-up's windows on the desktop.
class JanelasDesktop : public core::JanelasInicio
{
public:
    JanelasDesktop(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                   config::JanelasConfig &config, std::function<void()> encerrar);

    void setExtensao(extensao::Extensao *extensao) { m_extensao = extensao; }

    bool mostrarContrato() override { return m_config.mostrarContrato(); }
    void carregarMensagemDoDia() override { m_config.carregarMensagemDoDia(); }
    void mostrarPrincipal() override;
    void iniciarExtensao() override;
    void adicionarBotaoAjuda() override { m_mdi.adicionarBotaoAjuda(); }
    void mostrarItemChat() override;
    bool mostrarLogin(const QString &apelido, const QString &senha) override;
    void mostrarAssistente() override { m_config.mostrarAssistente(); }
    void mostrarConfiguracoesPrimeiraVez() override;
    void mostrarMensagemDoDia() override;
    void mostrarDicaDoDia() override;

private:
    core::Cliente &m_cliente;
    core::Login &m_login;
    janelas::Mdi &m_mdi;
    config::JanelasConfig &m_config;
    std::function<void()> m_encerrar;
    extensao::Extensao *m_extensao = nullptr;
    /// The login dialog's wizard ran: the settings open after the main window, and their close
    /// brings the notices of the day.
    bool m_aposAssistente = false;
};

} // namespace marapa::app
