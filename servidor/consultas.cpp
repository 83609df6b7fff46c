/*
 * Registers two commands that need a logged-in player: "x" answers "x" at once, and "l" lists the
 * connected players whose nickname matches a wildcard pattern. The list is framed by "l +" and "l
 * -", and each entry carries the nickname, a fixed "1", the whole seconds since the connection
 * began, and the name from the player's profile. casa does the matching and is also usable on its
 * own.
 */
#include "consultas.h"

#include "contas.h"
#include "despachante.h"
#include "jogadores.h"
#include "nomes.h"
#include "sessao.h"

namespace marapa::servidor {

using protocolo::Argumentos;

Consultas::Consultas(Contexto &contexto) : m_ctx(contexto) {}

bool Consultas::casa(const QString &padrao, const QString &texto)
{
    // Iterative matching with one backtrack point: linear in practice, never exponential.
    const QString p = chaveDe(padrao);
    const QString t = chaveDe(texto);
    // i and j walk the pattern and the text; estrela is the last "*" seen (-1 when none) and marca
    // is the text position that star has absorbed up to. For example, "a*c" against "abbc": "a"
    // matches, the star absorbs nothing, "c" fails against "b" twice, each time widening the star
    // by one, then "c" matches and the pattern ends, so the result is true.
    qsizetype i = 0, j = 0, estrela = -1, marca = 0;
    while (j < t.size()) {
        if (i < p.size() && (p[i] == QLatin1Char('?') || p[i] == t[j])) {
            ++i;
            ++j;
        } else if (i < p.size() && p[i] == QLatin1Char('*')) {
            // Let the star first match nothing and remember where to resume if that fails.
            estrela = i++;
            marca = j;
        } else if (estrela >= 0) {
            // Backtrack: the last star swallows one more text character and matching restarts
            // right after the star.
            i = estrela + 1;
            j = ++marca;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the text.
    while (i < p.size() && p[i] == QLatin1Char('*'))
        ++i;
    return i == p.size();
}

void Consultas::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    d.registrar(
        QStringLiteral("x"), A::Identificado,
        [](Sessao &s, const QString &, const Argumentos &) { s.enviar(QStringLiteral("x")); });
    d.registrar(QStringLiteral("l"), A::Identificado,
                [this](Sessao &s, const QString &linha, const Argumentos &a) {
                    // A bare "l" reads argument 1 as "l" itself: treat it as "*".
                    const QString padrao =
                        linha.contains(QLatin1Char(' ')) ? a[1] : QStringLiteral("*");
                    int enviados = 0;
                    s.enviar(QStringLiteral("l +"));
                    for (const Sessao *j : m_ctx.jogadores.todos()) {
                        // The cap counts only sent entries, so players skipped by the pattern do
                        // not use it up.
                        if (enviados >= kMaxLista)
                            break;
                        if (!casa(padrao, j->apelido()))
                            continue;
                        QString nome;
                        // The name is the text after "@ :" in the last profile line that starts
                        // with it, or empty when no line does.
                        for (const QString &p : m_ctx.contas.perfil(j->chave())) {
                            if (p.startsWith(QLatin1String("@ :")))
                                nome = p.mid(3);
                        }
                        s.enviar(QStringLiteral("l ") + j->apelido() + QStringLiteral(" 1 ") +
                                 QString::number(j->conectadaHa.elapsed() / 1000) +
                                 QStringLiteral(" :") + nome);
                        ++enviados;
                    }
                    s.enviar(QStringLiteral("l -"));
                });
}

} // namespace marapa::servidor
