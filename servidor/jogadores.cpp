/*
 * Keeps one session per nickname key; adding a session replaces an earlier one with the same key.
 */
#include "jogadores.h"

#include "core/protocolo/codificacao.h"
#include "sessao.h"

namespace marapa::servidor {

void Jogadores::adicionar(Sessao *sessao)
{
    m_porChave.insert(sessao->chave(), sessao);
}

void Jogadores::remover(Sessao *sessao)
{
    const auto it = m_porChave.constFind(sessao->chave());
    // Only the session stored for the key is removed, so an older session that closes does not
    // drop a newer one.
    if (it != m_porChave.cend() && *it == sessao)
        m_porChave.erase(it);
}

void Jogadores::difundir(const QString &linha) const
{
    const QByteArray bytes = protocolo::codificar(linha) + '\n';
    for (Sessao *s : m_porChave)
        s->enviarBytes(bytes);
}

void Jogadores::difundirDispensavel(const QString &linha) const
{
    const QByteArray bytes = protocolo::codificar(linha) + '\n';
    for (Sessao *s : m_porChave)
        s->enviarDispensavel(bytes);
}

} // namespace marapa::servidor
