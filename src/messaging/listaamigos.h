#pragma once

#include <QList>
#include <QString>

namespace marapa::mensagens {

/// The friends shown on line in the friends panel, sorted by nickname (ordinal comparison of
/// the character codes, so upper case comes before lower case), each with its away mark.
class ListaAmigos
{
public:
    struct Entrada
    {
        QString apelido;
        bool ausente = false;
    };

    /// Adds a friend who came on line; returns the position (from 0) or -1 when that
    /// nickname is already shown.
    int criar(const QString &apelido);
    /// Removes the friend's entry; returns the position it had or -1 when there was none.
    int excluir(const QString &apelido);
    /// Marks every entry of that nickname away or back; returns how many changed.
    int marcarAusente(const QString &apelido, bool ausente);
    void limpar() { m_entradas.clear(); }

    int quantidade() const { return static_cast<int>(m_entradas.size()); }
    const Entrada &entrada(int posicao) const { return m_entradas.at(posicao); }
    int posicao(const QString &apelido) const;
    QStringList apelidos() const;

private:
    QList<Entrada> m_entradas;
};

} // namespace marapa::mensagens
