#include "core/comandossessao.h"

namespace marapa::core {

void registrarComandosSessao(Cliente &cliente)
{
    // Keep-alive: answered with the same line.
    cliente.despachante.registrar(QStringLiteral("P"), [&cliente](const Comando &c) {
        cliente.EnviarLinha(c.linha.trimmed());
    });
}

} // namespace marapa::core
