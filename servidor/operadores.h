#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QString>

namespace marapa::servidor {

class Salas;

/// Operator rights: "O +" after login to the nicknames the configuration names; "oE" (kick),
/// "oES" (put out of a room), "oB" (ban, "oB -" lifts it) and the operators list "O l"
/// ("LiO" lines). From anyone else the commands are unknown ("E comando").
class Operadores : public Modulo
{
public:
    Operadores(Contexto &contexto, Salas &salas);
    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;

private:
    /// True for an operator; otherwise answers as for an unknown command.
    bool autorizado(Sessao &sessao, const QString &token) const;
    void expulsar(Sessao &sessao, const QString &apelido, const QString &texto);
    void expulsarDaSala(Sessao &sessao, const QString &apelido, int sala, const QString &texto);
    void banir(Sessao &sessao, const QString &argumento);

    Contexto &m_ctx;
    Salas &m_salas;
};

} // namespace marapa::servidor
