/*
 * Keeps the on-line friends in a QList in ordinal nickname order, each with an away flag. criar
 * inserts at the sorted position and excluir removes by nickname; both return the row index, so a
 * view can mirror each change.
 */
#include "messaging/listaamigos.h"

#include <QStringList>
#include <algorithm>

namespace marapa::mensagens {

int ListaAmigos::posicao(const QString &apelido) const
{
    for (int i = 0; i < quantidade(); ++i) {
        if (m_entradas.at(i).apelido == apelido)
            return i;
    }
    return -1;
}

int ListaAmigos::criar(const QString &apelido)
{
    // An empty or already listed nickname gives -1, so criar never makes duplicates.
    if (apelido.isEmpty() || posicao(apelido) >= 0)
        return -1;
    // QString's operator< compares UTF-16 code units: the ordinal order of the codes.
    const auto onde =
        std::upper_bound(m_entradas.begin(), m_entradas.end(), apelido,
                         [](const QString &novo, const Entrada &e) { return novo < e.apelido; });
    // Example: with "Ana" and "bob", "Carlos" goes to position 1, since 'C' (67) is less than 'b'
    // (98).
    const int posicao = static_cast<int>(onde - m_entradas.begin());
    m_entradas.insert(posicao, Entrada{apelido, false});
    return posicao;
}

int ListaAmigos::excluir(const QString &apelido)
{
    const int p = posicao(apelido);
    if (p >= 0)
        m_entradas.removeAt(p);
    return p;
}

int ListaAmigos::marcarAusente(const QString &apelido, bool ausente)
{
    int mudaram = 0;
    for (Entrada &e : m_entradas) {
        // Only entries whose flag actually changes are counted; an absent nickname or an unchanged
        // mark gives 0.
        if (e.apelido == apelido && e.ausente != ausente) {
            e.ausente = ausente;
            ++mudaram;
        }
    }
    return mudaram;
}

QStringList ListaAmigos::apelidos() const
{
    QStringList lista;
    for (const Entrada &e : m_entradas)
        lista << e.apelido;
    return lista;
}

} // namespace marapa::mensagens
