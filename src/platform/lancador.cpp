/*
 * Decides which addresses the client may hand to the desktop: only valid http, https or mailto
 * addresses, with the scheme compared without regard to case.
 */
#include "platform/lancador.h"

namespace marapa::plataforma {

bool enderecoPermitido(const QUrl &endereco)
{
    if (!endereco.isValid())
        return false;
    const QString esquema = endereco.scheme().toLower();
    return esquema == QLatin1String("http") || esquema == QLatin1String("https") ||
           esquema == QLatin1String("mailto");
}

} // namespace marapa::plataforma
