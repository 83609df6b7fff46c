#pragma once

#include "core/login.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/mdi.h"
#include "platform/tecladoqt.h"
#include "quiz/ambientemdi.h"

#include <functional>

namespace marapa::core {
class Cliente;
}

namespace marapa::app {

/// The main window with its rooms, wired to the connection: the room windows of every kind,
/// the quiz, session and board-game commands, transfers and the login. The desktop program,
/// the scripted client and the tests build the client alike through it, and add what they
/// need around it (message windows, rankings, configuration, the extension).
class MontagemCliente
{
public:
    explicit MontagemCliente(core::Cliente &cliente);

    MontagemCliente(const MontagemCliente &) = delete;
    MontagemCliente &operator=(const MontagemCliente &) = delete;

    /// What a running program adds: the login and the main window end it through
    /// `encerrar`, and the connection logs in again by itself after an unexpected close.
    void ligarAoPrograma(const std::function<void()> &encerrar);

    core::Cliente &cliente;
    // Declared before the windows: it outlives the windows that look pictures up through it.
    transferencias::Transferencias transferencias;
    core::Login login;
    janelas::Mdi mdi;
    plataforma::TecladoQt teclado;
    quiz::AmbienteMdi ambienteQuiz;
};

} // namespace marapa::app
