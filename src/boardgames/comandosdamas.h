#pragma once

#include <QList>
#include <functional>

namespace marapa::core {
class Cliente;
}

namespace marapa::boardgames {

class Canal03;

/// Every open checkers room window.
using SalasDamas = std::function<QList<Canal03 *>()>;

/// Registers the handlers of every checkers command ("d-", "d!", "dJ", "dNR", ...) with the
/// client's dispatcher. Commands that carry a room id act on that room's window only; the few
/// that carry none ("dcmd", "dA") find the window by its table, since table numbers are
/// unique across the board rooms. A command for a table the window is not at changes nothing.
void registrarComandosDamas(core::Cliente &cliente, SalasDamas salas);

} // namespace marapa::boardgames
