/*
 * Maps each command token to a handler and its access rule; despachar looks up the line's token,
 * refuses login-only commands on anonymous sessions, and otherwise runs the handler with the
 * parsed arguments.
 */
#include "despachante.h"

#include "sessao.h"

namespace marapa::servidor {

void Despachante::registrar(const QString &token, Acesso acesso, Tratador tratador)
{
    m_tabela.insert(token, Entrada{acesso, std::move(tratador)});
}

Despachante::Resultado Despachante::despachar(Sessao &sessao, const QString &linha) const
{
    const auto it = m_tabela.constFind(protocolo::tokenDe(linha));
    if (it == m_tabela.cend())
        return Resultado::Desconhecida;
    // The refusal comes before the handler runs, so handlers never see an anonymous session.
    if (it->acesso == Acesso::Identificado && !sessao.identificada())
        return Resultado::Recusada;
    it->tratador(sessao, linha, protocolo::Argumentos(linha));
    return Resultado::Tratada;
}

} // namespace marapa::servidor
