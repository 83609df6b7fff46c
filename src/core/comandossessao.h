#pragma once

#include "core/cliente.h"

#include <QDate>
#include <QString>

namespace marapa::core {

/// The windows the session commands reach. The main window overrides what it has; the
/// defaults do nothing.
class JanelasSessao
{
public:
    virtual ~JanelasSessao() = default;

    /// Back to the normal mouse pointer after a request that showed the hourglass.
    virtual void restaurarPonteiro() {}
    /// The operator login succeeded: the operator commands become visible.
    virtual void mostrarMenusOperador() {}
    /// The connection status window's delay label.
    virtual void mostrarAtraso(const QString &texto) {}
    virtual void abrirConfiguracoes() {}
    virtual void abrirCriacaoEquipe() {}
    virtual void fecharCriacaoEquipe() {}
    /// "E arq": the running transfer failed; the text says why.
    virtual void transferenciaFalhou(const QString &texto) {}
    /// "E iarq": the file asked for does not exist on the server.
    virtual void arquivoInexistente() {}
    /// The player accepted a newer client version.
    virtual void atualizarVersao(const QString &versao) {}
};

/// A date as the server writes it ("31/12/1990"); invalid when it is not a date.
QDate lerData(const QString &texto);

/// Registers the session commands the server sends outside any room: server messages and
/// errors, operator login, lag and keep-alive, the stored profile, offered applications and
/// the notice of a new version.
void registrarComandosSessao(Cliente &cliente, JanelasSessao &janelas);

} // namespace marapa::core
