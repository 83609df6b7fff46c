/*
 * Grants operator rights and carries out the operator commands. At each login jogadorEntrou sets
 * the session's operator flag when its key is in the configured operators list, and tells the
 * player with "O +". Each handler registered with the dispatcher checks that flag through
 * autorizado before it kicks a player, puts one out of a room or bans one. Targets are found by
 * the key chaveDe derives from the nickname given. An offline target is answered "E offline" and a
 * ban on a missing account is answered "E nickinexistente".
 */
#include "operadores.h"

#include "configuracao.h"
#include "contas.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "jogadores.h"
#include "nomes.h"
#include "registro.h"
#include "salas.h"
#include "sessao.h"

namespace marapa::servidor {

using protocolo::Argumentos;

Operadores::Operadores(Contexto &contexto, Salas &salas) : m_ctx(contexto), m_salas(salas) {}

bool Operadores::autorizado(Sessao &sessao, const QString &token) const
{
    if (sessao.operador)
        return true;
    // The refusal is logged with the token and the sender's nickname before the answer goes out.
    qCInfo(lcServidor).noquote() << "comando de operador" << token << "recusado a"
                                 << sessao.apelido();
    sessao.enviar(QStringLiteral("E comando ") + token);
    return false;
}

void Operadores::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    d.registrar(QStringLiteral("oE"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    if (autorizado(s, QStringLiteral("oE")))
                        expulsar(s, a[1], a[2]);
                });
    d.registrar(QStringLiteral("oES"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // The room number goes through protocolo::Val and is then narrowed to int for
                    // expulsarDaSala.
                    if (autorizado(s, QStringLiteral("oES")))
                        expulsarDaSala(s, a[1], static_cast<int>(protocolo::Val(a[2])), a[3]);
                });
    d.registrar(QStringLiteral("oB"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    if (autorizado(s, QStringLiteral("oB")))
                        banir(s, a[1]);
                });
    d.registrar(QStringLiteral("O"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // The connection window asks for the list on every opening: players
                    // who are not operators get no answer.
                    if (a[1] != QLatin1String("l") || !s.operador)
                        return;
                    // One "LiO" line goes out per configured operator key. An operator who is
                    // online shows the live nickname and " +", and one who is offline shows the
                    // stored key and " -".
                    for (const QString &chave : m_ctx.configuracao.operadores) {
                        const Sessao *op = m_ctx.jogadores.online(chave);
                        s.enviar(QStringLiteral("LiO ") + (op ? op->apelido() : chave) +
                                 (op ? QStringLiteral(" +") : QStringLiteral(" -")));
                    }
                });
}

void Operadores::jogadorEntrou(Sessao &sessao)
{
    // The flag is set from the session's key at login, so the check follows the account and not
    // the spelling of the nickname typed.
    sessao.operador = m_ctx.configuracao.operadores.contains(sessao.chave());
    if (sessao.operador)
        sessao.enviar(QStringLiteral("O +"));
}

void Operadores::expulsar(Sessao &sessao, const QString &apelido, const QString &texto)
{
    Sessao *alvo = m_ctx.jogadores.online(chaveDe(apelido));
    if (!alvo) {
        sessao.enviar(QStringLiteral("E offline ") + apelido);
        return;
    }
    qCInfo(lcServidor).noquote() << sessao.apelido() << "expulsou" << alvo->apelido();
    // The optional text is sent before encerrar, so it goes out ahead of the close.
    if (!texto.isEmpty())
        alvo->enviar(QStringLiteral("mb :") + texto);
    alvo->encerrar(QStringLiteral("expulso por um operador"));
}

void Operadores::expulsarDaSala(Sessao &sessao, const QString &apelido, int sala,
                                const QString &texto)
{
    Sessao *alvo = m_ctx.jogadores.online(chaveDe(apelido));
    if (!alvo) {
        sessao.enviar(QStringLiteral("E offline ") + apelido);
        return;
    }
    // A target who is online but not in that room is ignored without an answer.
    if (alvo->salas.contains(sala))
        m_salas.sair(*alvo, sala, texto);
}

void Operadores::banir(Sessao &sessao, const QString &argumento)
{
    // The first character is a mark and the rest is the nickname. "-Ana" readmits Ana, any other
    // first character such as in "+Ana" bans her, and a text shorter than two characters is
    // ignored.
    if (argumento.size() < 2)
        return;
    const bool banido = argumento.front() != QLatin1Char('-');
    const QString apelido = argumento.mid(1);
    const QString chave = chaveDe(apelido);
    // A false result from Contas::banir is reported as an unknown nickname.
    if (!m_ctx.contas.banir(chave, banido)) {
        sessao.enviar(QStringLiteral("E nickinexistente ") + apelido);
        return;
    }
    qCInfo(lcServidor).noquote() << sessao.apelido() << (banido ? "baniu" : "readmitiu") << apelido;
    // Only a ban drops the online target; readmitting leaves any session alone.
    if (Sessao *alvo = m_ctx.jogadores.online(chave); alvo && banido)
        alvo->encerrar(QStringLiteral("banido por um operador"));
}

} // namespace marapa::servidor
