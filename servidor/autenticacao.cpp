/*
 * Handles the version, login, account-creation, password-change and quit lines. A login or
 * creation pauses the connection, sets it Autenticando and queues its work with FreioLogin by
 * address. When its turn comes, the password is checked or hashed through the cofre, and the reply
 * goes through terminar, whose callback resumes the connection only if it is still open. concluir
 * identifies the session, closes an older connection of the same account and flags reconnections,
 * using m_saidas to remember when each account last left.
 */
#include "autenticacao.h"

#include "cofresenhas.h"
#include "configuracao.h"
#include "contas.h"
#include "core/protocolo/codificacao.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "jogadores.h"
#include "nomes.h"
#include "opcoes.h"
#include "registro.h"
#include "sessao.h"

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;

/// A login this soon after the account's previous session ended is a reconnection.
constexpr qint64 kJanelaReconexao = 5 * 60 * 1000;
/// Longest password taken (the client allows 15 characters).
constexpr int kTamanhoSenha = 128;
/// Shortest new password taken.
constexpr int kMinimoSenha = 3;

/// The text after the token and its blank, as it came.
QString restoDe(const QString &linha)
{
    // A line with no blank yields an empty password, which trocarSenha refuses by its length
    // check.
    const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
    return espaco < 0 ? QString() : linha.mid(espaco + 1);
}

} // namespace

Autenticacao::Autenticacao(Contexto &contexto, std::function<Sessao *(quint64)> procurar,
                           std::function<void(Sessao &)> aoIdentificar)
    : m_ctx(contexto), m_procurar(std::move(procurar)), m_aoIdentificar(std::move(aoIdentificar))
{
    // The timer starts before the brake is built, because the brake reads its time through it.
    m_relogio.start();
    FreioLogin::Regras regras;
    regras.atrasoBaseMs = m_ctx.opcoes.atrasoLogin;
    m_freio = std::make_unique<FreioLogin>(regras, [this]() { return m_relogio.elapsed(); });
}

void Autenticacao::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    d.registrar(QStringLiteral("#"), A::Sempre,
                [](Sessao &s, const QString &, const Argumentos &a) {
                    // The client's version, shown in profiles; every version is served.
                    s.versaoCliente = QString::number(protocolo::Val(a[1])) + QLatin1Char('.') +
                                      QString::number(protocolo::Val(a[2]));
                    s.revisaoCliente = QString::number(protocolo::Val(a[3]));
                });
    d.registrar(QStringLiteral("$"), A::Sempre,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // Lines from a connection already authenticating or identified are ignored.
                    if (s.estado() != Sessao::Estado::Conectada)
                        return;
                    // A configured redirect answers every attempt with the other address instead
                    // of logging in.
                    if (!m_ctx.opcoes.redirecionar.isEmpty()) {
                        s.enviar(QStringLiteral("---> ") + m_ctx.opcoes.redirecionar);
                        return;
                    }
                    // With fewer than three arguments a leading '+' is not a creation and goes to
                    // login as the nickname.
                    if (a[1] == QLatin1String("+") && a.quantidade() >= 3)
                        criar(s, a[2], a[3]);
                    else
                        login(s, a[1], a.quantidade() >= 2 ? a[2] : QString());
                });
    d.registrar(QStringLiteral("!"), A::Identificado,
                [this](Sessao &s, const QString &linha, const Argumentos &) {
                    trocarSenha(s, restoDe(linha));
                });
    d.registrar(QStringLiteral("."), A::Sempre, [](Sessao &s, const QString &, const Argumentos &) {
        s.encerrar(QStringLiteral("o cliente saiu"));
    });
}

void Autenticacao::retomar(quint64 id, const std::function<void(Sessao &)> &acao)
{
    Sessao *s = m_procurar(id);
    // The lookup by id covers a connection that closed while the password work ran; one no longer
    // Autenticando is left alone.
    if (!s || s->estado() != Sessao::Estado::Autenticando)
        return;
    // The state goes back to Conectada before acao runs, so after falhou the player may try again,
    // while concluir moves it on to Identificada.
    s->setEstado(Sessao::Estado::Conectada);
    s->retomar();
    acao(*s);
}

void Autenticacao::login(Sessao &sessao, const QString &apelido, const QString &senha)
{
    sessao.setEstado(Sessao::Estado::Autenticando);
    sessao.pausar();
    const quint64 id = sessao.id();
    m_freio->pedir(sessao.endereco(), chaveDe(apelido),
                   [this, id, apelido, senha](const FreioLogin::Concluir &terminar) {
                       Sessao *s = m_procurar(id);
                       // A connection that closed or changed state while queued ends the turn with
                       // Nenhum and gets no reply.
                       if (!s || s->estado() != Sessao::Estado::Autenticando) {
                           terminar(FreioLogin::Resultado::Nenhum, [] {});
                           return;
                       }
                       verificar(*s, apelido, senha, terminar);
                   });
}

void Autenticacao::verificar(Sessao &sessao, const QString &apelido, const QString &senha,
                             const FreioLogin::Concluir &terminar)
{
    using R = FreioLogin::Resultado;
    const quint64 id = sessao.id();
    // The answer comes when the brake lets it: at once, or when a failure's delay is over.
    const auto recusar = [this, id](const FreioLogin::Concluir &terminar, R resultado,
                                    const QString &resposta) {
        terminar(resultado,
                 [this, id, resposta]() { retomar(id, [&](Sessao &s) { falhou(s, resposta); }); });
    };
    const QString chave = chaveDe(apelido);
    // An empty nickname is refused as unknown without a lookup.
    const auto conta = apelido.isEmpty() ? std::nullopt : m_ctx.contas.conta(chave);
    // Each refusal names its result for the brake: an unknown nickname gives FalhaEndereco, a
    // banned account Nenhum, and a bad or wrong password Falha.
    if (!conta) {
        recusar(terminar, R::FalhaEndereco, QStringLiteral("E nickinexistente"));
        return;
    }
    if (conta->banido) {
        recusar(terminar, R::Nenhum, QStringLiteral("E :") + m_ctx.configuracao.textoBanimento);
        return;
    }
    // Length is checked before hashing, so an empty password or one over 128 characters never
    // reaches the cofre.
    if (senha.isEmpty() || senha.size() > kTamanhoSenha) {
        recusar(terminar, R::Falha, QStringLiteral("E senha"));
        return;
    }
    // The password is encoded with protocolo::codificar here just as gerarNaVez encodes it before
    // hashing, so the stored hash and the tried password go through the same encoding.
    m_ctx.cofre.verificar(conta->hash, protocolo::codificar(senha),
                          [this, id, apelido, chave, terminar, recusar](bool ok) {
                              if (!ok) {
                                  recusar(terminar, R::Falha, QStringLiteral("E senha"));
                                  return;
                              }
                              terminar(R::Acerto, [this, id, apelido, chave]() {
                                  retomar(id,
                                          [&](Sessao &s) { concluir(s, apelido, chave, false); });
                              });
                          });
}

void Autenticacao::criar(Sessao &sessao, const QString &apelido, const QString &senha)
{
    const QString chave = chaveDe(apelido);
    // Bad input is refused at once, without the brake, but it still counts toward kMaxFalhas
    // through falhou.
    if (!apelidoValido(apelido) || senha.isEmpty() || senha.size() > kTamanhoSenha) {
        falhou(sessao, QStringLiteral("E cadastro"));
        return;
    }
    // This early check saves the hashing. If the nickname is taken while hashing runs,
    // contas.criar fails and the answer is still nickexistente.
    if (m_ctx.contas.existe(chave)) {
        falhou(sessao, QStringLiteral("E nickexistente"));
        return;
    }
    sessao.setEstado(Sessao::Estado::Autenticando);
    sessao.pausar();
    const quint64 id = sessao.id();
    gerarNaVez(sessao, senha, [this, id, apelido, chave](const QByteArray &hash) {
        retomar(id, [&](Sessao &s) {
            // An empty hash means hashing failed.
            if (hash.isEmpty())
                falhou(s, QStringLiteral("E cadastro"));
            else if (!m_ctx.contas.criar(chave, apelido, hash))
                falhou(s, QStringLiteral("E nickexistente"));
            else
                concluir(s, apelido, chave, true);
        });
    });
}

void Autenticacao::gerarNaVez(const Sessao &sessao, const QString &senha,
                              std::function<void(const QByteArray &)> pronto)
{
    const quint64 id = sessao.id();
    // An empty key queues the hashing by address alone, and the turn always ends with Nenhum,
    // whatever the hash.
    m_freio->pedir(sessao.endereco(), QString(),
                   [this, id, senha = protocolo::codificar(senha),
                    pronto = std::move(pronto)](const FreioLogin::Concluir &terminar) {
                       // Only the connection's presence is checked, not its state, because a
                       // password change runs on an identified connection.
                       if (!m_procurar(id)) {
                           terminar(FreioLogin::Resultado::Nenhum, [] {});
                           return;
                       }
                       m_ctx.cofre.gerar(senha, [terminar, pronto](const QByteArray &hash) {
                           terminar(FreioLogin::Resultado::Nenhum,
                                    [pronto, hash]() { pronto(hash); });
                       });
                   });
}

void Autenticacao::falhou(Sessao &sessao, const QString &resposta)
{
    sessao.enviar(resposta);
    // The fifth failure on one connection closes it; concluir sets the count back to zero on
    // success.
    if (++sessao.falhasLogin >= kMaxFalhas)
        sessao.encerrar(QStringLiteral("senhas erradas demais"));
}

void Autenticacao::concluir(Sessao &sessao, const QString &apelido, const QString &chave,
                            bool criada)
{
    const auto conta = m_ctx.contas.conta(chave);
    // The account is read again, since it may have been banned or removed while the password was
    // checked.
    if (!conta || conta->banido) {
        falhou(sessao, conta ? QStringLiteral("E :") + m_ctx.configuracao.textoBanimento
                             : QStringLiteral("E nickinexistente"));
        return;
    }
    bool reconexao = false;
    // A live session of the same account marks a reconnection. Otherwise a departure under five
    // minutes ago counts: leaving at 100000 ms and returning at 350000 gives 250000, below 300000.
    if (Sessao *antiga = m_ctx.jogadores.online(chave); antiga && antiga != &sessao) {
        // The newest login wins: the old connection is most likely dead.
        reconexao = true;
        antiga->encerrar(QStringLiteral("substituída por um novo login"));
    } else {
        const auto saida = m_saidas.constFind(chave);
        reconexao = saida != m_saidas.cend() && m_relogio.elapsed() - *saida < kJanelaReconexao;
    }
    // The departure is consumed, so a later login cannot reuse it.
    m_saidas.remove(chave);

    sessao.identificar(apelido, chave);
    sessao.setEstado(Sessao::Estado::Identificada);
    sessao.falhasLogin = 0;
    m_ctx.jogadores.adicionar(&sessao);
    qCInfo(lcServidor).noquote() << "conexão" << sessao.id() << "entrou como" << apelido
                                 << (criada ? "(conta nova)" : "");
    // A new account never gets the reconnection mark.
    sessao.enviar(QStringLiteral("$ ") + apelido +
                  (reconexao && !criada ? QStringLiteral(" +") : QString()));
    m_aoIdentificar(sessao);
}

void Autenticacao::trocarSenha(Sessao &sessao, const QString &senha)
{
    // The client's own rules: at least three characters, and never exactly the nickname.
    if (senha.size() < kMinimoSenha || senha.size() > kTamanhoSenha || senha == sessao.apelido()) {
        sessao.enviar(QStringLiteral("E mudarsenha"));
        return;
    }
    const quint64 id = sessao.id();
    const QString chave = sessao.chave();
    // A successful change sends nothing; an empty hash or a failed store replies E mudarsenha if
    // the connection is still open.
    gerarNaVez(sessao, senha, [this, id, chave](const QByteArray &hash) {
        if (!hash.isEmpty() && m_ctx.contas.trocarHash(chave, hash))
            return;
        if (Sessao *s = m_procurar(id))
            s->enviar(QStringLiteral("E mudarsenha"));
    });
}

void Autenticacao::jogadorSaiu(Sessao &sessao)
{
    const qint64 agora = m_relogio.elapsed();
    // Stale entries are pruned only once there are more than 10000 keys, keeping those that left
    // within the reconnection window.
    if (m_saidas.size() > 10000) {
        for (auto it = m_saidas.begin(); it != m_saidas.end();)
            it = agora - *it >= kJanelaReconexao ? m_saidas.erase(it) : std::next(it);
    }
    m_saidas.insert(sessao.chave(), agora);
}

} // namespace marapa::servidor
