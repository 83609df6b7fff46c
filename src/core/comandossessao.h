#pragma once

#include "core/cliente.h"

namespace marapa::core {

/// Registers the session commands the server sends outside any room.
void registrarComandosSessao(Cliente &cliente);

} // namespace marapa::core
