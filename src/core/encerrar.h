#pragma once

#include <functional>

namespace marapa::core {

class Cliente;

/// Ends the program at once: the lines still waiting in the send queue and in the socket go
/// out, the settings are written, and then `sair` ends the process (std::exit by default).
void EncerrarPrograma(Cliente &cliente, const std::function<void(int)> &sair = {});

} // namespace marapa::core
