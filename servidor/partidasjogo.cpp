// Playing a game: moves, draw offers, resignation, time, results and ratings.
#include "arbitro.h"
#include "boardgames/regras/pontuacao.h"
#include "core/protocolo/numeros.h"
#include "jogadores.h"
#include "partidas.h"
#include "registro.h"
#include "sessao.h"

#include <QDate>

namespace marapa::servidor {
namespace {

using regras::Lado;
using regras::Resultado;

/// Longest wait between two looks at the running clocks.
constexpr int kVerificacaoMaximaMs = 1000;

// Gives the lower-case state name used by listarMesas. The empty return is reached only for a
// value outside the four enumerators.
QString nomeEstado(Mesa::Estado e)
{
    switch (e) {
    case Mesa::Estado::Proposta:
        return QStringLiteral("proposta");
    case Mesa::Estado::Iniciando:
        return QStringLiteral("iniciando");
    case Mesa::Estado::Jogando:
        return QStringLiteral("jogando");
    case Mesa::Estado::Adiada:
        return QStringLiteral("adiada");
    }
    return {};
}

/// The side that won, or -1 for a draw.
int vencedor(const Resultado &r)
{
    // Any type other than a win for one side gives -1, so every caller treats it as a draw.
    switch (r.tipo()) {
    case Resultado::Tipo::VitoriaClaras:
        return 0;
    case Resultado::Tipo::VitoriaEscuras:
        return 1;
    default:
        return -1;
    }
}

} // namespace

Mesa *Partidas::mesaJogando(Sessao &s, QChar prefixo, const QString &tabela)
{
    // The number is clamped to 0 through 2^30 before the int cast, so huge or negative text cannot
    // wrap. The table is returned only if its variant prefix matches, it is in play and the sender
    // is seated.
    Mesa *m = mesa(static_cast<int>(std::clamp<qint64>(protocolo::Val(tabela), 0, 1 << 30)));
    if (!m || m->variante->prefixo != prefixo || m->estado != Mesa::Estado::Jogando ||
        !m->sentado(s.chave()))
        return nullptr;
    return m;
}

qint64 Partidas::decorrido(const Mesa &mesa) const
{
    // This gives tenths of a second since the turn began: milliseconds divided by 100, so 2350 ms
    // gives 23. If the clock goes backwards, the result is 0, never negative.
    return std::max<qint64>(agora() - mesa.inicioVez, 0) / 100;
}

void Partidas::lance(Sessao &s, QChar prefixo, const protocolo::Argumentos &a)
{
    Mesa *m = mesaJogando(s, prefixo, a[1]);
    // A move from the side that is not to move is ignored, not punished.
    if (!m || m->lado(s.chave()) != regras::numero(m->regras->vez()))
        return; // not this player's turn at a game being played
    const int lado = m->lado(s.chave());
    const Lado outro = regras::oposto(m->regras->vez());
    const arbitro::LinhaLance l = arbitro::ler(*m, a);
    // When the line parsed, the client's own figure is passed to TempoGasto; otherwise the
    // server's measure is used. The server's measure and ToleranciaDecimos are passed in either
    // case.
    const qint64 gasto =
        regras::TempoGasto(l.valida ? l.tempo : decorrido(*m), decorrido(*m), ToleranciaDecimos);
    // Running out of time is checked before legality, so a late move loses on time even if it was
    // also illegal.
    if (m->relogio.esgotado(m->regras->vez(), gasto)) {
        terminar(*m, Resultado::vitoria(outro, Resultado::Razao::Tempo));
        return;
    }
    const arbitro::Veredito v =
        l.valida ? arbitro::julgar(*m, l.origem, l.destino, l.peca) : arbitro::Veredito::Invalido;
    // A line that did not parse or a move the arbiter rejects forfeits the game.
    if (v == arbitro::Veredito::Invalido) {
        qCInfo(lcServidor).noquote()
            << s.apelido() << "enviou um lance inválido na mesa" << m->numero;
        terminar(*m, Resultado::vitoria(outro, Resultado::Razao::LanceIlegal));
        return;
    }
    // Only a complete move charges the clock and hands over the turn. After a partial step, the
    // same side keeps the turn and its time keeps running.
    if (v == arbitro::Veredito::Completo) {
        m->relogio.registrarLance(lado == 0 ? Lado::Claro : Lado::Escuro, gasto);
        m->inicioVez = agora();
        m->ofereceuEmpate = {false, false}; // offers lapse at the next move
    }
    std::array<qint64, 2> restante{
        {m->relogio.restante(Lado::Claro), m->relogio.restante(Lado::Escuro)}};
    // The mover's clock is not yet charged for a partial step, so the spent time is subtracted
    // here for reporting. For example, 3000 left with 45 spent reports 2955.
    if (v == arbitro::Veredito::Parcial)
        restante[lado] -= gasto;
    // Every step is logged with the mover's remaining time. restaurar and observar replay this
    // list.
    const Mesa::Passo passo{l.origem, l.destino, l.peca, restante[lado]};
    m->passos.append(passo);

    QString lanceTexto = QStringLiteral("%1 %2 %3").arg(m->numero).arg(l.origem).arg(l.destino);
    if (m->variante->comPeca)
        lanceTexto += QLatin1Char(' ') + QString::number(l.peca);
    // The opponent gets both clocks, while the watchers get only the mover's clock.
    enviar(m->chaves[1 - lado],
           linha(*m, QStringLiteral("!"),
                 lanceTexto + QStringLiteral(" %1 %2").arg(restante[0]).arg(restante[1])));
    enviarObservadores(*m, linha(*m, QStringLiteral("O!"),
                                 lanceTexto + QLatin1Char(' ') + QString::number(passo.restante)));
    // The end-of-game checks and the timer rearm happen only after a complete move.
    if (v != arbitro::Veredito::Completo)
        return;

    const Resultado r = m->regras->resultado();
    if (r.terminado())
        terminar(*m, r);
    else if (m->limite > 0 && m->regras->lancesJogados() >= 2 * m->limite)
        terminar(*m, Resultado(Resultado::Tipo::Empate, Resultado::Razao::Nenhuma));
    else
        agendarVerificacao();
}

void Partidas::empate(Sessao &s, QChar prefixo, const QString &tabela)
{
    Mesa *m = mesaJogando(s, prefixo, tabela);
    if (!m)
        return;
    const int lado = m->lado(s.chave());
    // If the opponent's offer is still standing, this offer ends the game as an agreed draw. A
    // repeated offer of one's own is ignored. Otherwise the offer is recorded and relayed. A
    // complete move clears both offers.
    if (m->ofereceuEmpate[1 - lado]) { // crossing offers agree
        terminar(*m, Resultado(Resultado::Tipo::Empate, Resultado::Razao::Acordo));
        return;
    }
    if (m->ofereceuEmpate[lado])
        return;
    m->ofereceuEmpate[lado] = true;
    enviar(m->chaves[1 - lado], linha(*m, QStringLiteral("E?")));
}

void Partidas::desistir(Sessao &s, QChar prefixo, const QString &tabela)
{
    if (Mesa *m = mesaJogando(s, prefixo, tabela)) {
        const Lado outro = m->lado(s.chave()) == 0 ? Lado::Escuro : Lado::Claro;
        terminar(*m, Resultado::vitoria(outro, Resultado::Razao::Desistencia));
    }
}

void Partidas::tempoEsgotado(Sessao &s, QChar prefixo, const QString &tabela)
{
    // The player says its own time ran out; only the side to move can lose on time.
    Mesa *m = mesaJogando(s, prefixo, tabela);
    if (m && m->lado(s.chave()) == regras::numero(m->regras->vez()))
        terminar(*m, Resultado::vitoria(regras::oposto(m->regras->vez()), Resultado::Razao::Tempo));
}

void Partidas::verificarTempos()
{
    std::vector<int> esgotadas;
    for (const auto &[numero, m] : m_mesas) {
        // ToleranciaDecimos is taken off the elapsed time, so a clock counts as run out only once
        // the side to move is past it by more than the tolerance.
        if (m.estado == Mesa::Estado::Jogando &&
            m.relogio.esgotado(m.regras->vez(), decorrido(m) - ToleranciaDecimos))
            esgotadas.push_back(numero);
    }
    // Numbers are gathered first because terminar removes tables from m_mesas.
    for (int numero : esgotadas) {
        if (Mesa *m = mesa(numero)) {
            terminar(*m,
                     Resultado::vitoria(regras::oposto(m->regras->vez()), Resultado::Razao::Tempo));
        }
    }
    agendarVerificacao();
}

// The timer is armed for the earliest moment any running clock could pass its tolerance, and
// stopped when nothing is in play. With 12 tenths left, 5 elapsed and a tolerance of 10, the wait
// is (12-5+10+1)*100 = 1800 ms, which is capped to 1000. The 50 ms floor keeps an overdue clock
// from re-arming at zero.
void Partidas::agendarVerificacao()
{
    qint64 proxima = -1;
    for (const auto &[numero, m] : m_mesas) {
        if (m.estado != Mesa::Estado::Jogando)
            continue;
        const qint64 decimos =
            m.relogio.restante(m.regras->vez()) - decorrido(m) + ToleranciaDecimos + 1;
        const qint64 ms = std::clamp<qint64>(decimos * 100, 50, kVerificacaoMaximaMs);
        proxima = proxima < 0 ? ms : std::min(proxima, ms);
    }
    if (proxima < 0)
        m_tempos.stop();
    else
        m_tempos.start(static_cast<int>(proxima));
}

void Partidas::calcularAposta(Mesa &m)
{
    for (int lado = 0; lado < 2; ++lado) {
        const auto eu = m_pontuacoes.registro(m.chaves[lado], m.variante->jogo);
        const auto ele = m_pontuacoes.registro(m.chaves[1 - lado], m.variante->jogo);
        for (int i = 0; i < 3; ++i) {
            // The score passed is 1 - i: a win (1) at index 0, a draw (0) at index 1 and a loss
            // (-1) at index 2. When NovaPontuacao returns nothing, the current rating is kept.
            // creditar later picks one of these by outcome.
            const QString p =
                regras::NovaPontuacao(eu.pontos, ele.pontos, eu.jogos, ele.jogos, 1 - i);
            m.aposta[lado][i] = p.isEmpty() ? QString::number(eu.pontos) : p;
        }
    }
}

Partidas::Variacoes Partidas::creditar(Mesa &m, const Resultado &r)
{
    const int v = vencedor(r);
    const QDate hoje = QDate::currentDate();
    Variacoes variacoes{};
    for (int lado = 0; lado < 2; ++lado) {
        // A side without a key is skipped and keeps its zeroed before/after pair from Variacoes{}.
        if (m.chaves[lado].isEmpty())
            continue;
        // i is 1 on a draw, 0 for the winner and 2 for the loser, which matches the indices filled
        // by calcularAposta.
        const int i = v < 0 ? 1 : v == lado ? 0 : 2;
        Pontuacoes::Registro reg = m_pontuacoes.registro(m.chaves[lado], m.variante->jogo);
        // The first field is the rating before the game and the second the rating after, which
        // anunciarFim turns into a signed change.
        variacoes[lado].first = reg.pontos;
        reg.pontos = m.aposta[lado][i].toInt();
        variacoes[lado].second = reg.pontos;
        ++reg.jogos;
        m_pontuacoes.gravar(m.chaves[lado], m.variante->jogo, reg);
        m_pontuacoes.anotar(m.chaves[lado], m.variante->jogo,
                            i == 0   ? Pontuacoes::Desfecho::Vitoria
                            : i == 1 ? Pontuacoes::Desfecho::Empate
                                     : Pontuacoes::Desfecho::Derrota,
                            reg.pontos, hoje);
        enviarSala(
            m,
            linha(m, QStringLiteral("R"),
                  QStringLiteral("%1 %2 %3").arg(m.apelidos[lado]).arg(reg.pontos).arg(reg.jogos)));
    }
    return variacoes;
}

void Partidas::anunciarFim(const Mesa &m, const Resultado &r,
                           const std::optional<Variacoes> &variacoes)
{
    const int v = vencedor(r);
    // The fields are the table number, then "b" for a side-0 win, "p" for a side-1 win or "e" for
    // a draw. Then come each side's new rating and its change, such as 1510 +10, or "-" "-" when
    // the game was not rated. The result text follows " :".
    QStringList campos{QString::number(m.numero), v == 0   ? QStringLiteral("b")
                                                  : v == 1 ? QStringLiteral("p")
                                                           : QStringLiteral("e")};
    for (int lado = 0; lado < 2; ++lado) {
        if (!variacoes) {
            campos << QStringLiteral("-") << QStringLiteral("-");
            continue;
        }
        const auto [antes, depois] = (*variacoes)[lado];
        const int diferenca = depois - antes;
        // Only positive changes get a "+". Negative numbers carry their own sign, and zero shows
        // as "0".
        campos << QString::number(depois)
               << (diferenca > 0 ? QStringLiteral("+") : QString()) + QString::number(diferenca);
    }
    const QString fim =
        linha(m, QStringLiteral("Fim"),
              campos.join(QLatin1Char(' ')) + QStringLiteral(" :") + textoFinal(m, r));
    enviarJogadores(m, fim);
    enviarObservadores(m, fim);
}

QString Partidas::textoFinal(const Mesa &m, const Resultado &r) const
{
    const int v = vencedor(r);
    if (v < 0) {
        if (r.razao() == Resultado::Razao::Acordo)
            return QStringLiteral("Empate por acordo entre %1 e %2.")
                .arg(m.apelidos[0], m.apelidos[1]);
        // A Nenhuma draw is the one lance produces when the move limit is reached.
        if (r.razao() == Resultado::Razao::Nenhuma)
            return QStringLiteral("Empate por limite de movimentos!");
        return r.texto();
    }
    const QString &w = m.apelidos[v];
    const QString &l = m.apelidos[1 - v];
    switch (r.razao()) {
    case Resultado::Razao::XequeMate:
        return QStringLiteral("%1 venceu %2 por xeque-mate.").arg(w, l);
    case Resultado::Razao::Desistencia:
        return QStringLiteral("%1 desistiu. Vitória de %2.").arg(l, w);
    case Resultado::Razao::Tempo:
        return QStringLiteral("%1 perdeu no tempo. Vitória de %2.").arg(l, w);
    case Resultado::Razao::LanceIlegal:
        return QStringLiteral("%1 fez um lance inválido. Vitória de %2.").arg(l, w);
    default:
        return QStringLiteral("%1 venceu %2.").arg(w, l);
    }
}

// The steps run in a fixed order. First come the signals for each reason, then the room message.
// Ratings, when valendo is set, are credited before anunciarFim because it reports them. Then the
// final line goes out, the watchers are released, the table is removed and the timer is rearmed.
// Last, each former player may have an adjourned game restored.
void Partidas::terminar(Mesa &m, const Resultado &r)
{
    const int v = vencedor(r);
    const QString n = QString::number(m.numero);
    switch (r.razao()) {
    case Resultado::Razao::XequeMate:
        enviarJogadores(m, linha(m, QStringLiteral("cmd"), QStringLiteral("m"), false));
        enviarObservadores(m, linha(m, QStringLiteral("cmd"), QStringLiteral("m"), false));
        break;
    case Resultado::Razao::SemLances: {
        const QString fim =
            linha(m, QStringLiteral("cmd"),
                  n + (v == 0 ? QStringLiteral(" fb") : QStringLiteral(" fp")), false);
        enviarJogadores(m, fim);
        enviarObservadores(m, fim);
        break;
    }
    case Resultado::Razao::Desistencia:
        enviar(m.chaves[v], linha(m, QStringLiteral("D+")));
        break;
    case Resultado::Razao::Tempo:
        enviar(m.chaves[v], linha(m, QStringLiteral("T+")));
        break;
    case Resultado::Razao::LanceIlegal:
        enviar(m.chaves[v], linha(m, QStringLiteral("D+")));
        // The loser also gets a plain message line along with the winner's "D+".
        enviar(m.chaves[1 - v], QStringLiteral("mb :Lance inválido. Você perdeu a partida."));
        break;
    case Resultado::Razao::Nenhuma: // the move limit
        if (m.variante->comLimite) {
            enviarJogadores(m, linha(m, QStringLiteral("EM"), n));
            enviarObservadores(m, linha(m, QStringLiteral("EM"), n));
        }
        break;
    default:
        break;
    }
    enviarSala(m, QStringLiteral("ms %1 %2 :%3").arg(m.sala).arg(n, textoFinal(m, r)));
    const std::optional<Variacoes> variacoes =
        m.valendo ? std::optional<Variacoes>(creditar(m, r)) : std::nullopt;
    anunciarFim(m, r, variacoes);
    enviarObservadores(m, linha(m, QStringLiteral("OF"), n));
    // The keys are copied because m is not read after remover.
    const std::array<QString, 2> jogadores = m.chaves;
    remover(m.numero);
    agendarVerificacao();
    // This runs after removal, so these players no longer sit at the finished table when a restore
    // is checked.
    for (const QString &c : jogadores)
        tentarRestaurar(c);
}

QStringList Partidas::listarMesas() const
{
    QStringList r;
    for (const auto &[numero, m] : m_mesas) {
        // A table without rules has not started, so 0 moves is listed, while the clocks are still
        // read.
        const bool jogo = m.regras != nullptr;
        r << QStringLiteral("# %1 %2 %3 %4 %5 %6 %7 %8 %9")
                 .arg(numero)
                 .arg(m.variante->jogo)
                 .arg(m.sala)
                 .arg(nomeEstado(m.estado), m.titulo(0), m.titulo(1))
                 .arg(jogo ? m.regras->lancesJogados() : 0)
                 .arg(m.relogio.restante(Lado::Claro))
                 .arg(m.relogio.restante(Lado::Escuro));
    }
    return r;
}

bool Partidas::definirRelogio(int numero, int lado, qint64 decimos)
{
    Mesa *m = mesa(numero);
    // The call fails for a missing table, a table whose rules do not exist yet, or a side other
    // than 0 or 1.
    if (!m || !m->regras || (lado != 0 && lado != 1))
        return false;
    // What the side has left from now on: the turn in progress is counted in.
    const bool vez = regras::numero(m->regras->vez()) == lado && m->estado == Mesa::Estado::Jogando;
    // decorrido is added back for the side on move, so a request for 600 with 40 elapsed stores
    // 640, leaving 600 from now.
    m->relogio.definirRestante(lado == 0 ? Lado::Claro : Lado::Escuro,
                               decimos + (vez ? decorrido(*m) : 0));
    // This applies the new clock at once, which can end the game, and it rearms the timer.
    verificarTempos();
    return true;
}

} // namespace marapa::servidor
