#pragma once

#include "contexto.h"
#include "freiologin.h"
#include "modulo.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace marapa::servidor {

/// Login ("$ nick :password"), account creation ("$ + nick :password"), the version line,
/// password change ("! password") and quitting ("."). Password work runs off the event loop,
/// paced per address by FreioLogin; the connection takes no further line until it is done.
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
    void verificar(Sessao &sessao, const QString &apelido, const QString &senha,
                   const FreioLogin::Concluir &terminar);
    void criar(Sessao &sessao, const QString &apelido, const QString &senha);
    /// Hashes a new password in the address's turn; `pronto` gets the hash, empty on failure.
    void gerarNaVez(const Sessao &sessao, const QString &senha,
                    std::function<void(const QByteArray &)> pronto);
    void concluir(Sessao &sessao, const QString &apelido, const QString &chave, bool criada);
    void falhou(Sessao &sessao, const QString &resposta);
    void trocarSenha(Sessao &sessao, const QString &senha);
    /// Runs `acao` on the connection with that id if it is still open, resuming its lines.
    void retomar(quint64 id, const std::function<void(Sessao &)> &acao);

    Contexto &m_ctx;
    std::function<Sessao *(quint64)> m_procurar;
    std::function<void(Sessao &)> m_aoIdentificar;
    std::unique_ptr<FreioLogin> m_freio;
    QHash<QString, qint64> m_saidas; ///< key -> msecs of m_relogio when its session ended
    QElapsedTimer m_relogio;
};

} // namespace marapa::servidor
