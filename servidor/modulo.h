#pragma once

namespace marapa::servidor {

class Despachante;
class Sessao;

/// A group of command handlers. The server registers each group's tokens and tells every
/// group, in registration order, when a player logs in (after the login reply) and when a
/// logged-in player's connection ends.
class Modulo
{
public:
    virtual ~Modulo() = default;
    virtual void registrar(Despachante &despachante) = 0;
    virtual void jogadorEntrou(Sessao &sessao) {}
    virtual void jogadorSaiu(Sessao &sessao) {}
};

} // namespace marapa::servidor
