#pragma once

#include <QHash>
#include <QString>

namespace marapa::servidor {

class Sessao;

/// The players logged in, by nickname key.
class Jogadores
{
public:
    Sessao *online(const QString &chave) const { return m_porChave.value(chave); }
    void adicionar(Sessao *sessao);
    void remover(Sessao *sessao);
    const QHash<QString, Sessao *> &todos() const { return m_porChave; }
    int quantidade() const { return static_cast<int>(m_porChave.size()); }
    /// Sends one line to every player logged in.
    void difundir(const QString &linha) const;
    /// The same, skipping players far behind in reading (Sessao::enviarDispensavel).
    void difundirDispensavel(const QString &linha) const;

private:
    QHash<QString, Sessao *> m_porChave;
};

} // namespace marapa::servidor
