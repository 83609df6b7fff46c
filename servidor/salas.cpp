/*
 * Holds the server's rooms, numbered from 1 in configuration order, and handles the tokens for
 * entering, leaving, room chat and the echo switch. Membership is kept in two places, each Sala's
 * member list and the session's own list of room ids, and entrar and sair always update both
 * together. Each room's behaviour object supplies the entry reply and per-member data, may veto
 * chat, and is told about entries, speech and departures. Every change of membership is followed
 * by a count line broadcast through the players registry. After login a player receives the room
 * list and counts; on logout the player leaves every room it is in.
 */
#include "salas.h"

#include "configuracao.h"
#include "core/protocolo/codificacao.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "jogadores.h"
#include "sessao.h"

#include <QSet>

namespace marapa::servidor {

using protocolo::Argumentos;

namespace {
// A player may be in at most one room of this type at a time; entrar enforces it.
constexpr int kTipoXadrez = 2;
} // namespace

Salas::Salas(Contexto &contexto) : m_ctx(contexto)
{
    // Ids start at 1 for the first configured room, which is why sala() indexes with id - 1.
    int id = 0;
    for (const DefinicaoSala &d : m_ctx.configuracao.salas)
        m_salas.push_back(std::make_unique<Sala>(++id, d));
}

Sala *Salas::sala(int id) const
{
    // With 3 rooms, id 3 maps to index 2, while ids 0, -1 and 4 all give null.
    return (id >= 1 && id <= quantidade()) ? m_salas[static_cast<size_t>(id - 1)].get() : nullptr;
}

void Salas::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    // A room id that does not exist, or whose type is negative, is ignored by entrar without any
    // reply.
    d.registrar(QStringLiteral("C"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    entrar(s, static_cast<int>(protocolo::Val(a[1])));
                });
    d.registrar(QStringLiteral("s"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    sair(s, static_cast<int>(protocolo::Val(a[1])));
                });
    // Chat needs both a room id and text; a line with fewer arguments is dropped silently.
    d.registrar(QStringLiteral("M"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    if (a.quantidade() >= 2)
                        falar(s, static_cast<int>(protocolo::Val(a[1])), a[2]);
                });
    // Any argument other than "-" or "+" leaves the setting as it was; with echo off, falar does
    // not send the speaker its own chat.
    d.registrar(QStringLiteral("er"), A::Identificado,
                [](Sessao &s, const QString &, const Argumentos &a) {
                    if (a[1] == QLatin1String("-"))
                        s.eco = false;
                    else if (a[1] == QLatin1String("+"))
                        s.eco = true;
                });
}

// Every room goes out as a "c" line before any "n" count line, so the client knows all rooms
// before their counts. The icon field appears only when set, e.g. "c 3 1 0 ICON :NAME" against "c
// 3 1 0 :NAME".
void Salas::jogadorEntrou(Sessao &sessao)
{
    for (const auto &sala : m_salas) {
        QString linha = QStringLiteral("c %1 %2 0").arg(sala->id()).arg(sala->tipo());
        if (!sala->icone().isEmpty())
            linha += QLatin1Char(' ') + sala->icone();
        sessao.enviar(linha + QStringLiteral(" :") + sala->nome());
    }
    for (const auto &sala : m_salas)
        sessao.enviar(QStringLiteral("n %1 %2").arg(sala->id()).arg(sala->membros().size()));
}

void Salas::jogadorSaiu(Sessao &sessao)
{
    // Copied because sair removes ids from sessao.salas while this loop walks them.
    const QList<int> salas = sessao.salas;
    for (int id : salas)
        sair(sessao, id);
}

void Salas::anunciarContagem(const Sala &sala) const
{
    // Sent as a droppable line, so a player far behind in reading may miss a count update rather
    // than grow its queue.
    m_ctx.jogadores.difundirDispensavel(
        QStringLiteral("n %1 %2").arg(sala.id()).arg(sala.membros().size()));
}

void Salas::entrar(Sessao &sessao, int id)
{
    Sala *sala = this->sala(id);
    // Re-entering a room the session is already in is ignored, so no duplicate member or "+" line
    // is produced.
    if (!sala || sala->tipo() < 0 || sala->contem(&sessao))
        return;
    // One chess room per player: the room left behind is left first.
    if (sala->tipo() == kTipoXadrez) {
        // A copy again, since sair edits sessao.salas during the loop.
        const QList<int> salas = sessao.salas;
        for (int outra : salas) {
            if (const Sala *s = this->sala(outra); s && s->tipo() == kTipoXadrez)
                sair(sessao, outra);
        }
    }
    ComportamentoSala &c = sala->comportamento();
    // Asked before the session is added, so the behaviour sees the room as it was before this
    // entry.
    const ComportamentoSala::Entrada e = c.entrada(*sala, sessao);
    sessao.enviar(QStringLiteral("C %1 %2 %3 %4 %5")
                      .arg(id)
                      .arg(sala->tipo())
                      .arg(e.observador)
                      .arg(e.limite)
                      .arg(e.valor));
    // Added before the "=" loop, so the newcomer also receives its own "=" line, last, since
    // members keep joining order.
    sala->adicionar(&sessao);
    sessao.salas.append(id);
    for (Sessao *m : sala->membros()) {
        sessao.enviar(
            QStringLiteral("= %1 %2 %3").arg(id).arg(m->apelido(), c.dadosMembro(*sala, *m)));
    }
    // The newcomer is excluded here because it already got its own data through "=".
    sala->difundir(
        QStringLiteral("+ %1 %2 %3").arg(id).arg(sessao.apelido(), c.dadosMembro(*sala, sessao)),
        &sessao);
    anunciarContagem(*sala);
    // Runs only after every line about the entry has gone out, so anything the behaviour sends
    // arrives after them.
    c.entrou(*sala, sessao);
}

void Salas::sair(Sessao &sessao, int id, const QString &motivo)
{
    Sala *sala = this->sala(id);
    if (!sala)
        return;
    // The reason, when given, follows " :", e.g. "s 4 NICK :REASON".
    QString linha = QStringLiteral("s %1 %2").arg(id).arg(sessao.apelido());
    if (!motivo.isEmpty())
        linha += QStringLiteral(" :") + motivo;
    if (!sala->contem(&sessao)) {
        // The client closes the room's window on its own "s"; answer it even when the
        // server never had it in the room.
        sessao.enviar(linha);
        return;
    }
    // Broadcast while the leaver is still a member, which is how it gets its own copy; saiu then
    // sees the room without it.
    sala->difundir(linha);
    sala->remover(&sessao);
    sessao.salas.removeOne(id);
    anunciarContagem(*sala);
    sala->comportamento().saiu(*sala, sessao);
}

void Salas::falar(Sessao &sessao, int id, const QString &texto)
{
    Sala *sala = this->sala(id);
    if (!sala || !sala->contem(&sessao) || texto.isEmpty())
        return;
    // A false from the behaviour drops the message: nothing is sent and falou is not called.
    if (!sala->comportamento().fala(*sala, sessao, texto))
        return;
    // Built in the form "m NICK ID :TEXT".
    QByteArray bytes =
        protocolo::codificar(QStringLiteral("m ") + sessao.apelido() + QLatin1Char(' ') +
                             QString::number(id) + QStringLiteral(" :") + texto);
    bytes.append('\n');
    // With echo off the speaker is the excluded session; otherwise nobody is excluded.
    sala->difundirConversa(bytes, sessao.eco ? nullptr : &sessao);
    sala->comportamento().falou(*sala, sessao, texto);
}

QList<Sessao *> Salas::vizinhos(const Sessao &sessao) const
{
    QList<Sessao *> lista;
    // Seeded with the session itself, so it never appears in the result. The set stops a player
    // who shares several rooms from being listed twice, and the list keeps first-seen order.
    QSet<const Sessao *> vistos{&sessao};
    for (int id : sessao.salas) {
        if (const Sala *sala = this->sala(id)) {
            for (Sessao *m : sala->membros()) {
                if (!vistos.contains(m)) {
                    vistos.insert(m);
                    lista.append(m);
                }
            }
        }
    }
    return lista;
}

} // namespace marapa::servidor
