/*
 * Turns the team commands of identified sessions into calls on the Equipes store and sends each
 * reply or "E" refusal to the acting session. Handlers that need a captain go through
 * timeDoCapitao, which sends the refusal itself, so a handler only returns when it gets none. An
 * invitation adds the player to the team at once and is announced by jogadorEntrou, both at login
 * and right after an invite to a player on line. As Bandeiras, it checks, stores and serves the
 * team flag, checking the captaincy before and after an upload.
 */
#include "moduloequipes.h"

#include "contas.h"
#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "equipes.h"
#include "jogadores.h"
#include "nomes.h"
#include "pontuacao.h"
#include "sessao.h"

#include <QDate>

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;

/// Longest home page kept for a team.
constexpr int kTamanhoUrl = 100;

/// A field sent as one argument: "-" when empty.
QString campo(const QString &texto)
{
    // Keeps each field of the "qeqp_I" line one blank-free word, so an empty home page does not
    // shift the fields after it.
    return texto.isEmpty() ? QStringLiteral("-") : texto;
}

} // namespace

ModuloEquipes::ModuloEquipes(Contexto &contexto, Equipes &equipes, const Pontuacao &pontuacao)
    : m_ctx(contexto), m_equipes(equipes), m_pontuacao(pontuacao)
{
}

void ModuloEquipes::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    d.registrar(QStringLiteral("$E"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // The word "i" always asks for a sheet, of the session's own team when no name
                    // follows, so it is never created as a team name.
                    if (a[1] == QLatin1String("i"))
                        pedirFicha(s, a.quantidade() >= 2 ? a[2] : QString());
                    else if (a.quantidade() >= 1)
                        criar(s, a[1]);
                });
    d.registrar(QStringLiteral("e+"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) { convidar(s, a[1]); });
    d.registrar(QStringLiteral("e-"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) { excluir(s, a[1]); });
    d.registrar(
        QStringLiteral("eC"), A::Identificado,
        [this](Sessao &s, const QString &, const Argumentos &a) { nomearCapitao(s, a[1]); });
    d.registrar(QStringLiteral("e*"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) { mudarUrl(s, a[1]); });
    d.registrar(QStringLiteral("efi"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // The code picks the ranking. -1 is all time. A positive number is the current
                    // month in that room. Any other value is the current month with no room.
                    pontuacao(s, a[1], static_cast<int>(protocolo::Val(a[2])));
                });
}

void ModuloEquipes::jogadorEntrou(Sessao &sessao)
{
    // Each pending invitation is announced again at every login. A key whose team no longer exists
    // is skipped.
    for (const QString &chave : m_equipes.convitesPendentes(sessao.chave())) {
        if (const auto e = m_equipes.equipe(chave))
            sessao.enviar(QStringLiteral("e+ ") + e->nome);
    }
}

QString ModuloEquipes::grafia(const QString &chave) const
{
    const auto conta = m_ctx.contas.conta(chave);
    return conta ? conta->apelido : chave;
}

std::optional<QString> ModuloEquipes::timeDoCapitao(Sessao &sessao) const
{
    const auto chave = m_equipes.equipeDe(sessao.chave());
    if (!chave) {
        sessao.enviar(QStringLiteral("E qeqp_s"));
        return std::nullopt;
    }
    const auto e = m_equipes.equipe(*chave);
    if (!e || e->capitao != sessao.chave()) {
        sessao.enviar(QStringLiteral("E qeqp_ncapitao"));
        return std::nullopt;
    }
    return chave;
}

void ModuloEquipes::pedirFicha(Sessao &sessao, const QString &nome)
{
    // An empty name means the session's own team. A given name is looked up by its key, so any
    // case of its letters finds it.
    const auto chave =
        nome.isEmpty() ? m_equipes.equipeDe(sessao.chave()) : std::optional<QString>(chaveDe(nome));
    const auto e = chave ? m_equipes.equipe(*chave) : std::nullopt;
    if (!e) {
        sessao.enviar(nome.isEmpty() ? QStringLiteral("E qeqp_s")
                                     : QStringLiteral("E qeqp_inexistente ") + nome);
        return;
    }
    QStringList outros;
    for (const QString &m : m_equipes.membros(e->chave)) {
        if (m != e->capitao)
            outros.append(grafia(m));
    }
    // Titles are the team's points in today's title table. The members other than the captain go
    // last as a colon argument, so their blank-separated list stays one field.
    const qint64 titulos =
        pontosDe(m_pontuacao.titulos(Pontuacao::Quem::Equipes, QDate::currentDate()), e->chave);
    sessao.enviar(QStringList{QStringLiteral("qeqp_I"), e->nome, grafia(e->capitao),
                              e->fundada.toString(QStringLiteral("dd/MM/yyyy")),
                              e->fundada.toString(QStringLiteral("HH:mm:ss")),
                              QString::number(titulos), campo(e->url),
                              QLatin1Char(':') + outros.join(QLatin1Char(' '))}
                      .join(QLatin1Char(' ')));
}

void ModuloEquipes::criar(Sessao &sessao, const QString &nome)
{
    switch (m_equipes.criar(nome, sessao.chave(), QDateTime::currentDateTime())) {
    case Equipes::Criacao::Criada:
        // A line without a blank is dropped by the client's receive loop: the token alone
        // carries one.
        sessao.enviar(QStringLiteral("$E "));
        break;
    case Equipes::Criacao::NomeInvalido:
        sessao.enviar(QStringLiteral("E qeqp_cadastro"));
        break;
    case Equipes::Criacao::Existente:
        sessao.enviar(QStringLiteral("E qeqp_existente"));
        break;
    case Equipes::Criacao::Apelido:
        sessao.enviar(QStringLiteral("E qeqp_nickexistente"));
        break;
    case Equipes::Criacao::JaTem:
        sessao.enviar(QStringLiteral("E qeqp_jatem ") + sessao.apelido());
        break;
    }
}

void ModuloEquipes::convidar(Sessao &sessao, const QString &apelido)
{
    const auto time = timeDoCapitao(sessao);
    if (!time)
        return;
    const QString chave = chaveDe(apelido);
    if (!m_ctx.contas.existe(chave)) {
        sessao.enviar(QStringLiteral("E nickinexistente ") + apelido);
        return;
    }
    const auto atual = m_equipes.equipeDe(chave);
    // An invitee already in this team gets "qeqp_jainc", and one in another team gets
    // "qeqp_jatem". The member limit is checked only after that, against the current member count.
    if (atual) {
        sessao.enviar(
            (*atual == *time ? QStringLiteral("E qeqp_jainc ") : QStringLiteral("E qeqp_jatem ")) +
            grafia(chave));
        return;
    }
    if (m_equipes.membros(*time).size() >= Equipes::kMembrosEquipe) {
        sessao.enviar(QStringLiteral("E qeqp_qtdmembros ") + grafia(chave));
        return;
    }
    // A failed add is dropped without a reply. On success, an invitee on line hears of it at once
    // through the same announcement a login sends, which also repeats any other pending
    // invitation.
    if (!m_equipes.adicionar(*time, chave))
        return;
    if (Sessao *convidado = m_ctx.jogadores.online(chave))
        jogadorEntrou(*convidado);
}

void ModuloEquipes::excluir(Sessao &sessao, const QString &apelido)
{
    const QString chave = chaveDe(apelido);
    // Naming oneself leaves the team with no captaincy check. Removing anyone else needs the
    // captaincy, and does nothing, without a reply, when the target is in another team or none.
    if (chave == sessao.chave()) {
        m_equipes.remover(chave);
        return;
    }
    const auto time = timeDoCapitao(sessao);
    if (time && m_equipes.equipeDe(chave) == time)
        m_equipes.remover(chave);
}

void ModuloEquipes::nomearCapitao(Sessao &sessao, const QString &apelido)
{
    const auto time = timeDoCapitao(sessao);
    const QString chave = chaveDe(apelido);
    // Only a member of the captain's own team can take over; any other nickname is ignored without
    // a reply.
    if (time && m_equipes.equipeDe(chave) == time)
        m_equipes.setCapitao(*time, chave);
}

void ModuloEquipes::mudarUrl(Sessao &sessao, const QString &url)
{
    const auto time = timeDoCapitao(sessao);
    const QString limpa = url.trimmed();
    // The address is sent as one argument of the sheet, so one with a blank, or longer than
    // kTamanhoUrl after trimming, is dropped without a reply.
    if (!time || limpa.size() > kTamanhoUrl || limpa.contains(QLatin1Char(' ')))
        return;
    m_equipes.setUrl(*time, limpa);
}

void ModuloEquipes::pontuacao(Sessao &sessao, const QString &nome, int codigo)
{
    const auto e = m_equipes.equipe(chaveDe(nome));
    if (!e) {
        sessao.enviar(QStringLiteral("E qeqp_inexistente ") + nome);
        return;
    }
    const QDate hoje = QDate::currentDate();
    const std::optional<int> sala = codigo > 0 ? std::optional<int>(codigo) : std::nullopt;
    const auto periodo = codigo == -1 ? Pontuacao::Periodo::Sempre : Pontuacao::Periodo::Mes;
    const auto lista = [&](Pontuacao::Periodo p, QDate dia) {
        return m_pontuacao.classificacao(Pontuacao::Quem::Equipes, sala, p, dia);
    };
    // Three numbers follow the name: points in the chosen period up to today, points over last
    // month, and the team's position in this month's table.
    sessao.enviar(QStringList{
        QStringLiteral("efi"), e->nome, QString::number(pontosDe(lista(periodo, hoje), e->chave)),
        QString::number(pontosDe(lista(Pontuacao::Periodo::Mes, hoje.addMonths(-1)), e->chave)),
        QString::number(posicaoDe(lista(Pontuacao::Periodo::Mes, hoje), e->chave))}
                      .join(QLatin1Char(' ')));
}

// An empty string accepts the upload. The checks run in the order team, captaincy, size, so a
// player without a team hears "qeqp_s" even for an oversized file, and a size of zero is refused
// as too large.
QString ModuloEquipes::recusa(const Sessao &sessao, qint64 tamanho) const
{
    const auto chave = m_equipes.equipeDe(sessao.chave());
    const auto e = chave ? m_equipes.equipe(*chave) : std::nullopt;
    if (!e)
        return QStringLiteral("E qeqp_s");
    if (e->capitao != sessao.chave())
        return QStringLiteral("E qeqp_ncapitao");
    if (tamanho <= 0 || tamanho > kTamanhoBandeira)
        return QStringLiteral("E arq :Arquivo grande demais.");
    return {};
}

void ModuloEquipes::gravar(const Sessao &sessao, const QByteArray &dados)
{
    // The captaincy is checked again: it may have passed during the upload.
    const auto chave = m_equipes.equipeDe(sessao.chave());
    const auto e = chave ? m_equipes.equipe(*chave) : std::nullopt;
    if (e && e->capitao == sessao.chave())
        m_equipes.setBandeira(e->chave, dados);
}

void ModuloEquipes::apagar(const Sessao &sessao)
{
    // An empty flag is stored in place of the old one, under the same captaincy check as an
    // upload.
    gravar(sessao, QByteArray());
}

QByteArray ModuloEquipes::bandeira(const QString &chave) const
{
    return m_equipes.bandeira(chave);
}

} // namespace marapa::servidor
