#pragma once

#include "core/protocolo/argumentos.h"

#include <QHash>
#include <QString>
#include <functional>

namespace marapa::servidor {

class Sessao;

/// The table from command token to handler. Tokens are compared exactly.
class Despachante
{
public:
    using Tratador =
        std::function<void(Sessao &, const QString &linha, const protocolo::Argumentos &)>;

    enum class Acesso
    {
        Sempre,       ///< also before login (version, login, keep-alive answers, quit)
        Identificado, ///< only once a player is logged in on the connection
    };
    enum class Resultado
    {
        Tratada,
        Desconhecida,
        Recusada
    };

    /// A later registration of the same token replaces the earlier one.
    void registrar(const QString &token, Acesso acesso, Tratador tratador);
    bool conhece(const QString &token) const { return m_tabela.contains(token); }
    Resultado despachar(Sessao &sessao, const QString &linha) const;

private:
    struct Entrada
    {
        Acesso acesso = Acesso::Identificado;
        Tratador tratador;
    };
    QHash<QString, Entrada> m_tabela;
};

} // namespace marapa::servidor
