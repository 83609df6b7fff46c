/*
 * Flushes the throttle before the socket, so throttled lines reach the socket first, writes the
 * settings, then exits through sair or std::exit(0).
 */
#include "core/encerrar.h"

#include "core/cliente.h"

#include <cstdlib>

namespace marapa::core {

void EncerrarPrograma(Cliente &cliente, const std::function<void(int)> &sair)
{
    cliente.conexao.descarregar();
    cliente.conexao.sck().descarregar();
    cliente.config().sincronizar();
    if (sair)
        sair(0);
    else
        std::exit(0);
}

} // namespace marapa::core
