#pragma once

#include <QString>

namespace marapa::core {

/// Where the settings keep whether "Desistir" asks first in a rated board game ("1", the
/// default, or "0"): the settings dialog writes it, the board rooms read it.
inline QString secaoConfirmarDesistencia()
{
    return QStringLiteral("Opções");
}
inline QString chaveConfirmarDesistencia()
{
    return QStringLiteral("ConfirmarDesistencia");
}

} // namespace marapa::core
