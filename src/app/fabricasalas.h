#pragma once

#include "mainwindow/registrosalas.h"

namespace marapa::core {
class Cliente;
}
namespace marapa::janelas {
class Mdi;
}
namespace marapa::plataforma {
class Teclado;
}
namespace marapa::quiz {
class AmbienteQuiz;
}

namespace marapa::app {

/// Creates the window of each room kind: chat and quiz rooms, the chess room, checkers rooms.
janelas::RegistroSalas::Fabrica fabricaDeSalas(core::Cliente &cliente, quiz::AmbienteQuiz &ambiente,
                                              plataforma::Teclado &teclado);

/// Registers the board-game commands with the dispatcher; they find the rooms through the
/// main window's registry.
void registrarComandosJogos(core::Cliente &cliente, janelas::Mdi &mdi);

} // namespace marapa::app
