/*
 * Runs programs and opens addresses through Qt: programs start detached with an argument list, and
 * addresses are opened only after enderecoPermitido accepts them.
 */
#include "platform/lancadorqt.h"

#include <QDesktopServices>
#include <QProcess>

namespace marapa::plataforma {

bool LancadorQt::iniciar(const QString &programa, const QStringList &argumentos,
                         const QString &pastaDeTrabalho)
{
    return QProcess::startDetached(programa, argumentos, pastaDeTrabalho);
}

bool LancadorQt::abrirEndereco(const QUrl &endereco)
{
    // Because of the short-circuit, a refused scheme never reaches the desktop's handler.
    return enderecoPermitido(endereco) && QDesktopServices::openUrl(endereco);
}

} // namespace marapa::plataforma
