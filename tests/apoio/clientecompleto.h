#pragma once

#include "apoio/clienteteste.h"
#include "app/fabricasalas.h"
#include "core/comandossessao.h"
#include "core/login.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/mdi.h"
#include "platform/tecladoqt.h"
#include "quiz/ambientemdi.h"
#include "quiz/comandosquiz.h"

namespace marapa::teste {

/// The whole client as the desktop runs it (main window, rooms, session commands), with the
/// fake desktop services of ClienteTeste.
struct ClienteCompleto
{
    ClienteTeste base;
    core::Cliente &cliente = base.cliente;
    transferencias::Transferencias transferencias{cliente};
    core::Login login{cliente};
    janelas::Mdi mdi{cliente, login};
    plataforma::TecladoQt teclado;
    quiz::AmbienteMdi ambienteQuiz{cliente, mdi, &transferencias};

    explicit ClienteCompleto(quint16 porta)
    {
        mdi.setFabricaSalas(app::fabricaDeSalas(cliente, ambienteQuiz, teclado));
        quiz::registrarComandosQuiz(cliente, mdi.salas(), ambienteQuiz);
        mdi.setTransferencias(&transferencias);
        core::registrarComandosSessao(cliente, mdi);
        app::registrarComandosJogos(cliente, mdi);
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
