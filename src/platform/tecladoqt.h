#pragma once

#include "platform/teclado.h"

namespace marapa::plataforma {

/// Key presses sent straight to the target widget through Qt's event system.
class TecladoQt : public Teclado
{
public:
    void digitar(QObject *alvo, const QString &teclas) override;
};

} // namespace marapa::plataforma
