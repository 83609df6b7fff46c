#pragma once

#include "mesajogo.h"

#include <QString>
#include <vector>

namespace marapa::servidor {

class Contas;

/// Adjourned games kept in the accounts' database, so a restart of the server loses none:
/// the table with its players, clocks, the points at stake and every relayed move.
class Adiadas
{
public:
    explicit Adiadas(const Contas &contas) : m_contas(contas) {}

    /// Creates the table when needed; false with `erro` filled on failure.
    bool abrir(QString *erro);

    void gravar(const Mesa &mesa);
    void apagar(int numero);
    /// Every stored game, adjourned again, its position rebuilt by replaying its moves;
    /// a record that does not replay is dropped.
    std::vector<Mesa> carregar();

private:
    const Contas &m_contas;
};

} // namespace marapa::servidor
