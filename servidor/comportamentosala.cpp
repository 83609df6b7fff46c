/*
 * Supplies plain chat-room defaults and a board-room variant with fixed member data; para gives
 * the board behaviour to types 2 and 5 and the plain one to every other type.
 */
#include "comportamentosala.h"

namespace marapa::servidor {

ComportamentoSala::Entrada ComportamentoSala::entrada(const Sala &, const Sessao &) const
{
    return {};
}

QString ComportamentoSala::dadosMembro(const Sala &, const Sessao &) const
{
    return QStringLiteral("0");
}

QString ComportamentoTabuleiro::dadosMembro(const Sala &, const Sessao &) const
{
    return QStringLiteral("1500 0");
}

std::unique_ptr<ComportamentoSala> ComportamentoSala::para(int tipo)
{
    if (tipo == 2 || tipo == 5)
        return std::make_unique<ComportamentoTabuleiro>();
    return std::make_unique<ComportamentoSala>();
}

} // namespace marapa::servidor
