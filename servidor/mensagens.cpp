/*
 * Handles the "m" command for identified sessions. The handler takes a destination written as
 * "!nick" and keeps the rest of the raw line unchanged. It hands both to privada, which rewrites
 * the line with the sender's nickname and sends it to the operators on line, to the one player on
 * line, or back to the sender as a refusal.
 */
#include "mensagens.h"

#include "contas.h"
#include "despachante.h"
#include "jogadores.h"
#include "nomes.h"
#include "registro.h"
#include "sessao.h"

namespace marapa::servidor {

using protocolo::Argumentos;

Mensagens::Mensagens(Contexto &contexto) : m_ctx(contexto) {}

void Mensagens::registrar(Despachante &d)
{
    d.registrar(QStringLiteral("m"), Despachante::Acesso::Identificado,
                [this](Sessao &s, const QString &linha, const Argumentos &a) {
                    const QString alvo = a[1];
                    if (alvo.size() < 2 || alvo.front() != QLatin1Char('!'))
                        return;
                    // What follows the destination goes on as it came: a colon argument
                    // for text, a bare word for a direct-chat proposal.
                    // The destination is the first argument: it starts right after "m ".
                    const qsizetype inicio = 2 + alvo.size() + 1;
                    // With "m !ana :oi", alvo is "!ana" (4 characters), inicio is 2 + 4 + 1 = 7
                    // and resto is ":oi". A line that ends at the destination leaves resto empty,
                    // and nothing is sent.
                    const QString resto = inicio < linha.size() ? linha.mid(inicio) : QString();
                    if (!resto.isEmpty())
                        privada(s, alvo.mid(1), resto);
                });
}

void Mensagens::privada(Sessao &sessao, const QString &destino, const QString &resto)
{
    const QString linha = QStringLiteral("m !") + sessao.apelido() + QLatin1Char(' ') + resto;
    const QString chave = chaveDe(destino);
    // The comparison is by key, so "!operador" in any case reaches the operators. The sender is
    // told "E opespera" even when no operator is on line.
    if (chave == chaveDe(apelidoOperador())) {
        int entregues = 0;
        for (Sessao *s : m_ctx.jogadores.todos()) {
            if (s->operador) {
                s->enviar(linha);
                ++entregues;
            }
        }
        qCInfo(lcServidor).noquote() << "pedido de ajuda de" << sessao.apelido() << "entregue a"
                                     << entregues << "operador(es)";
        sessao.enviar(QStringLiteral("E opespera"));
        return;
    }
    if (Sessao *alvo = m_ctx.jogadores.online(chave)) {
        alvo->enviar(linha);
        return;
    }
    sessao.enviar((m_ctx.contas.existe(chave) ? QStringLiteral("E offline ")
                                              : QStringLiteral("E destinoinexistente ")) +
                  destino);
}

} // namespace marapa::servidor
