#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <functional>

namespace marapa::servidor {

/// Login ("$ nick :password"), account creation ("$ + nick :password"), the version line,
/// password change ("! password") and quitting ("."). Password checks run off the event loop;
/// the connection takes no further line until its check is done.
class Autenticacao : public Modulo
{
public:
    /// `procurar` finds an open connection by id; `aoIdentificar` runs after the login reply
    /// was sent.
    Autenticacao(Contexto &contexto, std::function<Sessao *(quint64)> procurar,
                 std::function<void(Sessao &)> aoIdentificar);

    void registrar(Despachante &despachante) override;
    void jogadorSaiu(Sessao &sessao) override;

    /// Logins a connection may fail before it is closed.
    static constexpr int kMaxFalhas = 5;

private:
    void login(Sessao &sessao, const QString &apelido, const QString &senha);
    void criar(Sessao &sessao, const QString &apelido, const QString &senha);
    void concluir(Sessao &sessao, const QString &apelido, const QString &chave, bool criada);
    void falhou(Sessao &sessao, const QString &resposta);
    void trocarSenha(Sessao &sessao, const QString &senha);
    /// Runs `acao` on the connection with that id if it is still open, resuming its lines.
    void retomar(quint64 id, const std::function<void(Sessao &)> &acao);

    Contexto &m_ctx;
    std::function<Sessao *(quint64)> m_procurar;
    std::function<void(Sessao &)> m_aoIdentificar;
    QHash<QString, qint64> m_saidas; ///< key -> msecs of m_relogio when its session ended
    QElapsedTimer m_relogio;
};

} // namespace marapa::servidor
