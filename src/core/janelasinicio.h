#pragma once

#include <QString>

namespace marapa::core {

/// The windows the start-up reaches, one function each. The desktop overrides them as the
/// windows exist; the defaults behave as if the player accepted or closed each one.
class JanelasInicio
{
public:
    virtual ~JanelasInicio() = default;

    /// The terms window, shown while the settings hold no acceptance of this version; false
    /// when the player refused them.
    virtual bool mostrarContrato() { return true; }
    virtual void carregarPrincipal() {}
    virtual void carregarMensagemDoDia() {}
    virtual void iniciarExtensao() {}
    virtual void adicionarBotaoAjuda() {}
    /// The remembered password of a nickname, or empty.
    virtual QString senhaLembrada(const QString &apelido) { return {}; }
    virtual void mostrarAssistente() {}
    virtual void mostrarPrincipal() {}
    virtual void mostrarConfiguracoesPrimeiraVez() {}
    /// The login dialog; returns true once the player is logged in, false when it was closed
    /// (which ends the program).
    virtual bool mostrarLogin(const QString &apelido, const QString &senha) = 0;
    virtual void mostrarMensagemDoDia() {}
    virtual void mostrarDicaDoDia() {}
    virtual void mostrarItemChat() {}
};

} // namespace marapa::core
