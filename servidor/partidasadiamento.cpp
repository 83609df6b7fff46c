// Players who leave: dropped connections adjourn rated games (and cancel friendly ones),
// leaving the room resigns; adjourned games are restored when both players are back.
#include "boardgames/regras/casa.h"
#include "jogadores.h"
#include "partidas.h"
#include "registro.h"
#include "sala.h"
#include "salas.h"
#include "sessao.h"

namespace marapa::servidor {

using regras::Resultado;

// A replaced login is handled as a dropped connection in every room. Rated games that the old
// client was playing are adjourned, and friendly ones are cancelled.
void Partidas::jogadorEntrou(Sessao &sessao)
{
    // A new login that replaced a live connection: that client's games are gone with it.
    abandonar(sessao.chave(), true);
}

// This takes the same path as a replaced login: every room is checked and the exit counts as a
// lost connection, so no game is resigned here.
void Partidas::jogadorSaiu(Sessao &sessao)
{
    abandonar(sessao.chave(), true);
}

// Leaving a room is treated as a deliberate exit. Only that room's tables are checked, and a game
// in play there is lost by resignation instead of being adjourned.
void Partidas::saiuDaSala(Sala &sala, Sessao &sessao)
{
    abandonar(sessao.chave(), false, sala.id());
}

// The newcomer gets a card for each table in this room that is not adjourned. Membership of this
// room is one of the conditions tentarRestaurar checks, so a restore is tried only now.
void Partidas::entrouNaSala(Sala &sala, Sessao &sessao)
{
    for (const auto &[numero, m] : m_mesas) {
        if (m.sala == sala.id() && m.estado != Mesa::Estado::Adiada)
            sessao.enviar(anuncio(m));
    }
    tentarRestaurar(sessao.chave());
}

// A soNaSala of 0 means every room. Table numbers are collected first, and each table is looked up
// again, because the branches below can take tables out of m_mesas.
void Partidas::abandonar(const QString &chave, bool conexaoCaiu, int soNaSala)
{
    std::vector<int> numeros;
    for (const auto &[numero, m] : m_mesas) {
        if (soNaSala == 0 || m.sala == soNaSala)
            numeros.push_back(numero);
    }
    for (int numero : numeros) {
        Mesa *m = mesa(numero);
        if (!m)
            continue;
        // The key stops watching every table visited, including tables where it is not seated.
        deixarDeObservar(chave, *m);
        // Only a seated player changes a table's state. A key that was just watching is done at
        // this point.
        if (!m->sentado(chave))
            continue;
        switch (m->estado) {
        case Mesa::Estado::Proposta:
            remover(numero);
            break;
        case Mesa::Estado::Iniciando:
            cancelarInicio(*m, chave);
            break;
        case Mesa::Estado::Jogando: {
            // Side 0 is light, so the opponent is the other side. For example, if lado is 0,
            // Escuro is credited with the win.
            const regras::Lado outro =
                m->lado(chave) == 0 ? regras::Lado::Escuro : regras::Lado::Claro;
            // A deliberate exit resigns the game whatever the stakes. A dropped connection
            // adjourns only games where valendo is set and cancels the rest.
            if (!conexaoCaiu)
                terminar(*m, Resultado::vitoria(outro, Resultado::Razao::Desistencia));
            else if (m->valendo)
                adiar(*m, chave);
            else
                cancelar(*m, chave);
            break;
        }
        // An adjourned game stays stored until both players are back, whatever this key does now.
        case Mesa::Estado::Adiada:
            break;
        }
    }
}

void Partidas::cancelar(Mesa &m, const QString &quemCaiu)
{
    const QString n = QString::number(m.numero);
    // If lado is negative, std::max picks index 0, so the light player's name is used instead of
    // indexing before the array.
    const QString apelido = m.apelidos[std::max(m.lado(quemCaiu), 0)];
    enviarSala(m, QStringLiteral("ms %1 %2 :Partida cancelada: %3 saiu do servidor.")
                      .arg(m.sala)
                      .arg(n, apelido));
    enviarObservadores(m, linha(m, QStringLiteral("OF"), n));
    remover(m.numero);
    agendarVerificacao();
}

// The opponent is side 1 minus the leaver's side (clamped to 0), so it is the only player who gets
// "A". The room and the watchers are told as well, and the table is then written to m_adiadas so
// that restaurar can rebuild it.
void Partidas::adiar(Mesa &m, const QString &quemCaiu)
{
    const QString n = QString::number(m.numero);
    m.estado = Mesa::Estado::Adiada;
    // Pending draw offers do not survive an adjournment.
    m.ofereceuEmpate = {false, false};
    enviar(m.chaves[1 - std::max(m.lado(quemCaiu), 0)], linha(m, QStringLiteral("A"), {}, false));
    enviarSala(m, linha(m, QStringLiteral("Ad"), n));
    enviarObservadores(m, linha(m, QStringLiteral("OF"), n));
    // Watchers are released here and are not brought back when the game is restored.
    m.observadores.clear();
    // The card goes; the table keeps its number for the restore.
    enviarSala(m, linha(m, QStringLiteral("-"), n));
    m_adiadas.gravar(m);
    // agendarVerificacao skips tables that are not Jogando, so this game no longer drives the
    // timer.
    agendarVerificacao();
    qCInfo(lcServidor) << "partida da mesa" << m.numero << "adiada";
}

void Partidas::tentarRestaurar(const QString &chave)
{
    // An empty key would never be a valid seat to restore.
    if (chave.isEmpty())
        return;
    // This restores at most one game per call. It picks the first adjourned table of this key
    // whose room exists and where both seated keys are online, inside that room and not ocupado.
    for (auto &[numero, m] : m_mesas) {
        if (m.estado != Mesa::Estado::Adiada || !m.sentado(chave))
            continue;
        const Sala *sala = m_salas.sala(m.sala);
        bool presentes = sala != nullptr;
        for (const QString &c : m.chaves) {
            const Sessao *s = m_ctx.jogadores.online(c);
            // A null room or a null session makes presentes false, and short-circuiting then keeps
            // sala->contem from being reached.
            presentes = presentes && s && sala->contem(s) && !ocupado(c);
        }
        if (presentes) {
            restaurar(m);
            // Other adjourned tables of this key wait for a later call, such as the one terminar
            // makes for both players when this game ends.
            return;
        }
    }
}

void Partidas::restaurar(Mesa &m)
{
    const QString n = QString::number(m.numero);
    QString lances;
    // Each move in the rules history becomes its origin square name followed by its destination
    // square name, with moves separated by spaces. The trailing space is trimmed before sending.
    for (const regras::Lance &l : m.regras->historico()) {
        lances += regras::Casa::deIndice(l.origem, m.regras->tamanho()).nomeXadrez() +
                  regras::Casa::deIndice(l.destino, m.regras->tamanho()).nomeXadrez() +
                  QLatin1Char(' ');
    }
    // Each player gets the sequence with their own name replaced by "-": side 0 sees "- <dark
    // name>" and side 1 sees "<light name> -".
    for (int lado = 0; lado < 2; ++lado) {
        const QString &c = m.chaves[lado];
        const QString claro = lado == 0 ? QStringLiteral("-") : m.apelidos[0];
        const QString escuro = lado == 1 ? QStringLiteral("-") : m.apelidos[1];
        enviar(c, linha(m, QStringLiteral("Re"),
                        n + QLatin1Char(' ') + claro + QLatin1Char(' ') + escuro));
        enviar(c, linha(m, QStringLiteral("ReI")));
        enviar(c, linha(m, QStringLiteral("ReT"),
                        QStringLiteral("%1 %2 %3").arg(n).arg(m.minutos[0]).arg(m.minutos[1])));
        if (m.variante->comPeca)
            enviar(c, linha(m, QStringLiteral("ReM"), n + QStringLiteral(" :") + lances.trimmed()));
        // Each side gets its own three stakes figures, which calcularAposta computed when the game
        // began.
        const auto &a = m.aposta[lado];
        enviar(c, linha(m, QStringLiteral("ReNR"),
                        QStringLiteral("%1 %2 %3 %4").arg(n, a[0], a[1], a[2])));
        // Every recorded step, partial or complete, is replayed together with the clock that was
        // left after it.
        for (const Mesa::Passo &p : m.passos) {
            QString resto = QStringLiteral("%1 %2 %3").arg(n).arg(p.origem).arg(p.destino);
            if (m.variante->comPeca)
                resto += QLatin1Char(' ') + QString::number(p.peca);
            enviar(c, linha(m, QStringLiteral("Re!"),
                            resto + QLatin1Char(' ') + QString::number(p.restante)));
        }
        enviar(c, linha(m, QStringLiteral("ReX")));
    }
    m_adiadas.apagar(m.numero);
    m.estado = Mesa::Estado::Jogando;
    // The turn restarts from now, so the time spent adjourned is not charged to the side to move.
    m.inicioVez = agora();
    m.ofereceuEmpate = {false, false};
    // The others get the card back so they can watch; the players are shown the game itself
    // (a card naming them would read as a challenge to them).
    if (const Sala *sala = m_salas.sala(m.sala)) {
        // Seated players are skipped; they already got the Re… sequence above.
        for (Sessao *membro : sala->membros()) {
            if (!m.sentado(membro->chave()))
                membro->enviar(anuncio(m));
        }
    }
    agendarVerificacao();
    qCInfo(lcServidor) << "partida da mesa" << m.numero << "restaurada";
}

} // namespace marapa::servidor
