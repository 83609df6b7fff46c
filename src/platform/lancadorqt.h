/*
 * Declares Lancador's Qt implementation, which starts detached processes and opens the allowed
 * addresses with the desktop's handler.
 */
#pragma once

#include "platform/lancador.h"

namespace marapa::plataforma {

class LancadorQt : public Lancador
{
public:
    bool iniciar(const QString &programa, const QStringList &argumentos,
                 const QString &pastaDeTrabalho = {}) override;
    bool abrirEndereco(const QUrl &endereco) override;
};

} // namespace marapa::plataforma
