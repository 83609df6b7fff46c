#pragma once

namespace marapa::servidor {

struct Opcoes;
class Configuracao;
class Contas;
class Jogadores;
class CofreSenhas;

/// What every group of command handlers shares; owned by the server.
struct Contexto
{
    const Opcoes &opcoes;
    const Configuracao &configuracao;
    Contas &contas;
    Jogadores &jogadores;
    CofreSenhas &cofre;
};

} // namespace marapa::servidor
