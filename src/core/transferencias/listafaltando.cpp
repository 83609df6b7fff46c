/*
 * Keeps a bounded, case-insensitive set of names in a list it does not own; adding skips empty
 * names and duplicates.
 */
#include "core/transferencias/listafaltando.h"

namespace marapa::transferencias {

void ListaFaltando::adicionar(const QString &nome)
{
    if (nome.isEmpty() || contem(nome))
        return;
    while (m_nomes.size() >= kMaximo)
        m_nomes.removeFirst();
    m_nomes.append(nome);
}

bool ListaFaltando::contem(const QString &nome) const
{
    return m_nomes.contains(nome, Qt::CaseInsensitive);
}

} // namespace marapa::transferencias
