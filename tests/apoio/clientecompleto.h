#pragma once

#include "apoio/clienteteste.h"
#include "app/montagem.h"

namespace marapa::teste {

/// The whole client as the desktop runs it (main window, rooms, session commands), with the
/// fake desktop services of ClienteTeste.
struct ClienteCompleto
{
    ClienteTeste base;
    core::Cliente &cliente = base.cliente;
    app::MontagemCliente montagem{cliente};
    transferencias::Transferencias &transferencias = montagem.transferencias;
    core::Login &login = montagem.login;
    janelas::Mdi &mdi = montagem.mdi;
    quiz::AmbienteMdi &ambienteQuiz = montagem.ambienteQuiz;

    explicit ClienteCompleto(quint16 porta)
    {
        base.apontar(porta);
        mdi.show();
    }

    bool cadastrar(const QString &apelido, const QString &senha)
    {
        cliente.conexao.ConectarServidor();
        return cliente.conexao.conectado() && login.Cadastrar(apelido, senha);
    }
    bool identificar(const QString &apelido, const QString &senha)
    {
        cliente.conexao.ConectarServidor();
        return cliente.conexao.conectado() && login.Identificar(apelido, senha);
    }
};

} // namespace marapa::teste
