/*
 * Keeps friends' watch lists and away marks for identified connections. Each session's amigos maps
 * a watched key to the nickname as that watcher typed it, while m_observadores holds the reverse,
 * key to watching sessions, so a login or logout reaches its watchers without scanning every
 * connection. observar, esquecer and jogadorSaiu update both maps together, and a watcher set left
 * empty is erased.
 */
#include "amigos.h"

#include "despachante.h"
#include "jogadores.h"
#include "nomes.h"
#include "salas.h"
#include "sessao.h"

namespace marapa::servidor {

using protocolo::Argumentos;

Amigos::Amigos(Contexto &contexto, const Salas &salas) : m_ctx(contexto), m_salas(salas) {}

void Amigos::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    d.registrar(QStringLiteral("NL"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // The argument needs a sign and at least one character; a bare sign or any
                    // other first character is ignored.
                    const QString arg = a[1];
                    if (arg.size() < 2)
                        return;
                    if (arg.front() == QLatin1Char('+'))
                        observar(s, arg.mid(1));
                    else if (arg.front() == QLatin1Char('-'))
                        esquecer(s, arg.mid(1));
                });
    d.registrar(QStringLiteral("A"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // '-' marks the player away, '+' back; anything else is ignored.
                    if (a[1] == QLatin1String("-"))
                        ausencia(s, true);
                    else if (a[1] == QLatin1String("+"))
                        ausencia(s, false);
                });
}

void Amigos::observar(Sessao &sessao, const QString &apelido)
{
    const QString chave = chaveDe(apelido);
    // A nickname already watched gets no second answer: the client would show it twice.
    if (sessao.amigos.contains(chave) || sessao.amigos.size() >= kMaxObservados)
        return;
    sessao.amigos.insert(chave, apelido);
    m_observadores[chave].insert(&sessao);
    // An immediate '+' tells the new watcher the nickname is already online; an offline one is
    // reported only when it logs in.
    if (m_ctx.jogadores.online(chave))
        sessao.enviar(QStringLiteral("NL +") + apelido);
}

void Amigos::esquecer(Sessao &sessao, const QString &apelido)
{
    const QString chave = chaveDe(apelido);
    // remove returns 0 for a key that was not watched, so forgetting an unknown nickname leaves
    // m_observadores untouched.
    if (!sessao.amigos.remove(chave))
        return;
    auto it = m_observadores.find(chave);
    if (it != m_observadores.end()) {
        it->remove(&sessao);
        if (it->isEmpty())
            m_observadores.erase(it);
    }
}

void Amigos::avisarObservadores(const Sessao &sessao, QChar sinal)
{
    const auto it = m_observadores.constFind(sessao.chave());
    if (it == m_observadores.cend())
        return;
    for (Sessao *o : *it) {
        // A session watching its own key is not told about itself; each watcher sees the nickname
        // spelled as in its own amigos map.
        if (o != &sessao)
            o->enviar(QStringLiteral("NL ") + sinal + o->amigos.value(sessao.chave()));
    }
}

void Amigos::jogadorEntrou(Sessao &sessao)
{
    avisarObservadores(sessao, QLatin1Char('+'));
}

void Amigos::jogadorSaiu(Sessao &sessao)
{
    avisarObservadores(sessao, QLatin1Char('-'));
    // The leaving session is taken out of the set of every key it watched, so no pointer to it
    // stays in m_observadores.
    for (auto it = sessao.amigos.cbegin(); it != sessao.amigos.cend(); ++it) {
        auto o = m_observadores.find(it.key());
        if (o != m_observadores.end()) {
            o->remove(&sessao);
            if (o->isEmpty())
                m_observadores.erase(o);
        }
    }
    sessao.amigos.clear();
}

void Amigos::ausencia(Sessao &sessao, bool ausente)
{
    // Repeating the current state sends nothing.
    if (sessao.ausente == ausente)
        return;
    sessao.ausente = ausente;
    const QChar sinal = ausente ? QLatin1Char('-') : QLatin1Char('+');
    // Seeding the set with the session itself keeps it from being told of its own change, and a
    // neighbour who also watches it gets a single line.
    QSet<const Sessao *> avisados{&sessao};
    const auto it = m_observadores.constFind(sessao.chave());
    if (it != m_observadores.cend()) {
        for (Sessao *o : *it) {
            if (!avisados.contains(o)) {
                avisados.insert(o);
                o->enviar(QStringLiteral("aw ") + sinal + o->amigos.value(sessao.chave()));
            }
        }
    }
    for (Sessao *v : m_salas.vizinhos(sessao)) {
        if (!avisados.contains(v)) {
            avisados.insert(v);
            v->enviar(QStringLiteral("aw ") + sinal + sessao.apelido());
        }
    }
}

} // namespace marapa::servidor
