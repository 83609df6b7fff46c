#pragma once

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
                   std::function<void()> encerrar);

    void setExtensao(extensao::Extensao *extensao) { m_extensao = extensao; }

    void mostrarPrincipal() override;
    void iniciarExtensao() override;
    void adicionarBotaoAjuda() override { m_mdi.adicionarBotaoAjuda(); }
    void mostrarItemChat() override;
    bool mostrarLogin(const QString &apelido, const QString &senha) override;
    void mostrarAssistente() override;

private:
    core::Cliente &m_cliente;
    core::Login &m_login;
    janelas::Mdi &m_mdi;
    std::function<void()> m_encerrar;
    extensao::Extensao *m_extensao = nullptr;
};

} // namespace marapa::app
