#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QString>

namespace marapa::servidor {

/// Private messages: "m !nick :text" -> "m !sender :text" to nick, or "E offline nick",
/// "E destinoinexistente nick". Messages to "Operador" go to every operator on line and are
/// acknowledged with "E opespera".
class Mensagens : public Modulo
{
public:
    explicit Mensagens(Contexto &contexto);
    void registrar(Despachante &despachante) override;

private:
    void privada(Sessao &sessao, const QString &destino, const QString &resto);

    Contexto &m_ctx;
};

} // namespace marapa::servidor
