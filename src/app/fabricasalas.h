#pragma once

#include "mainwindow/registrosalas.h"

namespace marapa::core {
class Cliente;
}

namespace marapa::app {

/// Creates the window of each room kind: chat and quiz rooms, the chess room, checkers rooms.
janelas::RegistroSalas::Fabrica fabricaDeSalas(core::Cliente &cliente);

} // namespace marapa::app
