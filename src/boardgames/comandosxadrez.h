#pragma once

#include <functional>

namespace marapa::core {
class Cliente;
}

namespace marapa::boardgames {

class Canal02;

/// The chess window the commands address, or null while the player is in no chess room.
using LocalizarCanal02 = std::function<Canal02 *()>;

/// Registers the handlers of every chess command ("x-", "x!", "xJ", "xNR", ...) with the
/// client's dispatcher. Each acts on the chess window only for the table the player is
/// starting, playing or watching; a command for another table changes nothing.
void registrarComandosXadrez(core::Cliente &cliente, LocalizarCanal02 localizar);

} // namespace marapa::boardgames
