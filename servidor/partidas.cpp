/*
 * Runs the proposal and start-up phase of chess and draughts tables, along with the line building
 * and lookups the rest of Partidas shares. Tables live in m_mesas keyed by numbers from
 * m_proximaMesa, which abrir raises past every adjourned table it reloads. propor announces a
 * table to its room in state Proposta. iniciar moves it to Iniciando and sends each seat a "J"
 * line. It becomes Jogando once both players have confirmed ("CU") and then said ready ("P"),
 * while a refusal during Iniciando removes it. The handlers are registered once for each prefix,
 * "x" and "d".
 */
#include "partidas.h"

#include "core/protocolo/numeros.h"
#include "despachante.h"
#include "jogadores.h"
#include "nomes.h"
#include "registro.h"
#include "sala.h"
#include "salas.h"
#include "sessao.h"

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;
using protocolo::Val;

// Val's result is clamped to ±1000000 before the cast, so "99999999999" becomes 1000000, which the
// range checks then refuse instead of a wrapped value.
int inteiro(const QString &texto)
{
    return static_cast<int>(std::clamp<qint64>(Val(texto), -1000000, 1000000));
}

bool entre(int valor, int minimo, int maximo)
{
    return valor >= minimo && valor <= maximo;
}

} // namespace

Partidas::Partidas(Contexto &contexto, Salas &salas, std::function<qint64()> relogio,
                   QObject *parent)
    : QObject(parent), m_ctx(contexto), m_salas(salas), m_relogio(std::move(relogio)),
      m_pontuacoes(contexto.contas), m_adiadas(contexto.contas)
{
    // Room ids run from 1 to quantidade(), and each sala(id) is used without a null check.
    for (int id = 1; id <= m_salas.quantidade(); ++id) {
        Sala *sala = m_salas.sala(id);
        if (sala->tipo() == 2 || sala->tipo() == 5)
            sala->setComportamento(std::make_unique<ComportamentoPartidas>(*this));
    }
    // Single-shot: each arming gives one verificarTempos call.
    m_tempos.setSingleShot(true);
    connect(&m_tempos, &QTimer::timeout, this, &Partidas::verificarTempos);
}

bool Partidas::abrir(QString *erro)
{
    // The second table is not opened when the first fails, and `erro` then holds the first
    // failure.
    if (!m_pontuacoes.abrir(erro) || !m_adiadas.abrir(erro))
        return false;
    for (Mesa &m : m_adiadas.carregar()) {
        // New numbers stay above every reloaded one: tables 7 and 12 reloaded leave the next
        // number at 13.
        m_proximaMesa = std::max(m_proximaMesa, m.numero + 1);
        const int numero = m.numero;
        m_mesas.emplace(numero, std::move(m));
    }
    return true;
}

void Partidas::registrar(Despachante &d)
{
    using A = Despachante::Acesso;
    const auto tabela = [](const Argumentos &a) { return inteiro(a[1]); };
    // The same handlers serve both prefixes. `p` is captured so "xJ" or "dJ" only acts on a table
    // of its own variant.
    for (const QChar p : {QLatin1Char('x'), QLatin1Char('d')}) {
        const auto token = [p](const char *sufixo) { return QString(p) + QLatin1String(sufixo); };
        d.registrar(token("J"), A::Identificado,
                    [this, p, tabela](Sessao &s, const QString &, const Argumentos &a) {
                        Mesa *m = mesa(tabela(a));
                        // A table of the other variant is refused just like a missing one.
                        if (!m || m->variante->prefixo != p)
                            s.enviar(QStringLiteral("E mesa"));
                        else
                            clicar(s, *m->variante, m->numero);
                    });
        d.registrar(token("CU"), A::Identificado,
                    [this, tabela](Sessao &s, const QString &, const Argumentos &a) {
                        confirmar(s, tabela(a));
                    });
        d.registrar(token("P"), A::Identificado,
                    [this, tabela](Sessao &s, const QString &, const Argumentos &a) {
                        prontoPara(s, tabela(a));
                    });
        // "dX n" and "dX room n" (a refusal while busy names the room too).
        d.registrar(token("X"), A::Identificado,
                    [this](Sessao &s, const QString &, const Argumentos &a) {
                        // When quantidade() is at least 2 the number is read from a[2], else from
                        // a[1].
                        recusar(s, inteiro(a[a.quantidade() >= 2 ? 2 : 1]));
                    });
        d.registrar(token("O-"), A::Identificado,
                    [this, tabela](Sessao &s, const QString &, const Argumentos &a) {
                        if (Mesa *m = mesa(tabela(a)))
                            deixarDeObservar(s.chave(), *m);
                    });
        d.registrar(
            token("E"), A::Identificado,
            [this, p](Sessao &s, const QString &, const Argumentos &a) { empate(s, p, a[1]); });
        d.registrar(
            token("D"), A::Identificado,
            [this, p](Sessao &s, const QString &, const Argumentos &a) { desistir(s, p, a[1]); });
        d.registrar(token("T-"), A::Identificado,
                    [this, p](Sessao &s, const QString &, const Argumentos &a) {
                        tempoEsgotado(s, p, a[1]);
                    });
        d.registrar(token("!"), A::Identificado,
                    [this, p](Sessao &s, const QString &, const Argumentos &a) { lance(s, p, a); });
    }
    // "xC opponent colour lightMin darkMin lightSec darkSec limit rated" in the player's
    // chess room; "dC opponent colour lightMin darkMin lightSec darkSec rated room".
    d.registrar(QStringLiteral("xC"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // A chess proposal names no room, so the first of the sender's rooms with the
                    // chess room type is used. With none the line is ignored without an answer.
                    for (int id : s.salas) {
                        const Sala *sala = m_salas.sala(id);
                        if (sala && sala->tipo() == VarianteJogo::xadrez().tipoSala) {
                            propor(s, VarianteJogo::xadrez(), id, a, 1);
                            return;
                        }
                    }
                });
    d.registrar(QStringLiteral("dC"), A::Identificado,
                [this](Sessao &s, const QString &, const Argumentos &a) {
                    // The draughts room comes from a[8]. It must exist, hold the sender and have
                    // type 5, which makes varianteDaSala non-null below.
                    const int id = inteiro(a[8]);
                    const Sala *sala = m_salas.sala(id);
                    if (!sala || !sala->contem(&s) || sala->tipo() != 5)
                        return;
                    propor(s, *varianteDaSala(*sala), id, a, 1);
                });
}

const VarianteJogo *Partidas::varianteDaSala(const Sala &sala) const
{
    if (sala.tipo() == VarianteJogo::xadrez().tipoSala)
        return &VarianteJogo::xadrez();
    // The draughts variant is chosen by the room's name alone.
    if (sala.tipo() == 5)
        return &VarianteJogo::damas(sala.nome().contains(QLatin1String("64")) ? 8 : 10);
    return nullptr;
}

const VarianteJogo *Partidas::varianteDaSala(int sala) const
{
    const Sala *s = m_salas.sala(sala);
    return s ? varianteDaSala(*s) : nullptr;
}

QString Partidas::linha(const Mesa &mesa, const QString &sufixo, const QString &resto,
                        bool comSala) const
{
    // The line is built as prefix, suffix, then the room when both the variant's comSala and
    // `comSala` allow it, then `resto`. For prefix 'd' with comSala in room 3, linha(m, "-", "12")
    // gives "d- 3 12".
    QString l = mesa.variante->prefixo + sufixo;
    if (mesa.variante->comSala && comSala)
        l += QLatin1Char(' ') + QString::number(mesa.sala);
    if (!resto.isEmpty())
        l += QLatin1Char(' ') + resto;
    // A line without arguments still carries the blank after its token: clients drop a line
    // of two or more characters that has none.
    if (!l.contains(QLatin1Char(' ')))
        l += QLatin1Char(' ');
    return l;
}

void Partidas::enviar(const QString &chave, const QString &texto) const
{
    // An empty key is an empty seat. Empty seats and offline players are skipped without notice.
    if (Sessao *s = chave.isEmpty() ? nullptr : m_ctx.jogadores.online(chave))
        s->enviar(texto);
}

void Partidas::enviarJogadores(const Mesa &mesa, const QString &texto) const
{
    for (const QString &c : mesa.chaves)
        enviar(c, texto);
}

void Partidas::enviarObservadores(const Mesa &mesa, const QString &texto) const
{
    for (const QString &c : mesa.observadores)
        enviar(c, texto);
}

void Partidas::enviarSala(const Mesa &mesa, const QString &texto) const
{
    if (const Sala *sala = m_salas.sala(mesa.sala))
        sala->difundir(texto);
}

QString Partidas::condicoes(const Mesa &mesa)
{
    // Minutes 5 and 10 with seconds 0 and 3 give "5 10 0 3", plus " 40" when the variant has a
    // limit of 40.
    QString texto = QStringLiteral("%1 %2 %3 %4")
                        .arg(mesa.minutos[0])
                        .arg(mesa.minutos[1])
                        .arg(mesa.segundos[0])
                        .arg(mesa.segundos[1]);
    if (mesa.variante->comLimite)
        texto += QLatin1Char(' ') + QString::number(mesa.limite);
    return texto;
}

QString Partidas::anuncio(const Mesa &mesa) const
{
    // A proposer without a seat (lado() below 0) is treated as side 0. The fourth field is "1"
    // when the proposer sits on side 0, and the last is the rated flag. Table 4 opened by Ana with
    // colour 1, no opponent, 5+5 minutes and a friendly game gives "4 Ana - 1 5 5 0 0 0".
    const int lado = std::max(mesa.lado(mesa.proponente), 0);
    const QString oponente = mesa.ocupada(1 - lado) ? mesa.apelidos[1 - lado] : QStringLiteral("-");
    const QString resto = QStringLiteral("%1 %2 %3 %4 ")
                              .arg(mesa.numero)
                              .arg(mesa.apelidos[lado], oponente,
                                   lado == 0 ? QStringLiteral("1") : QStringLiteral("0")) +
                          condicoes(mesa) +
                          (mesa.valendo ? QStringLiteral(" 1") : QStringLiteral(" 0"));
    return linha(mesa, QStringLiteral("C"), resto);
}

Mesa *Partidas::mesa(int numero)
{
    const auto it = m_mesas.find(numero);
    return it == m_mesas.end() ? nullptr : &it->second;
}

int Partidas::propostasAbertas(const QString &chave) const
{
    int n = 0;
    for (const auto &[numero, m] : m_mesas)
        n += m.estado == Mesa::Estado::Proposta && m.proponente == chave;
    return n;
}

bool Partidas::ocupado(const QString &chave) const
{
    for (const auto &[numero, m] : m_mesas) {
        // Busy means seated at any table whose emAndamento() is true.
        if (m.emAndamento() && m.sentado(chave))
            return true;
    }
    return false;
}

void Partidas::remover(int numero)
{
    const auto it = m_mesas.find(numero);
    if (it == m_mesas.end())
        return;
    // The removal line is built and sent to the room before erase, since linha reads the table.
    enviarSala(it->second, linha(it->second, QStringLiteral("-"), QString::number(numero)));
    m_mesas.erase(it);
}

void Partidas::propor(Sessao &s, const VarianteJogo &v, int sala, const Argumentos &a, int primeiro)
{
    // The layout is relative to `primeiro`: opponent or "-", colour, two minutes, two seconds, the
    // limit when comLimite, then the rated flag. Invalid values are only logged, and the sender
    // gets no answer.
    const int cor = inteiro(a[primeiro + 1]);
    const std::array<int, 2> minutos{{inteiro(a[primeiro + 2]), inteiro(a[primeiro + 3])}};
    const std::array<int, 2> segundos{{inteiro(a[primeiro + 4]), inteiro(a[primeiro + 5])}};
    const int limite = v.comLimite ? inteiro(a[primeiro + 6]) : 0;
    const int valendo = inteiro(a[primeiro + (v.comLimite ? 7 : 6)]);
    if (!entre(cor, 0, 1) || !entre(minutos[0], 1, 99) || !entre(minutos[1], 1, 99) ||
        !entre(segundos[0], 0, 99) || !entre(segundos[1], 0, 99) || !entre(limite, 0, 500) ||
        !entre(valendo, 0, 1)) {
        qCInfo(lcServidor).noquote() << s.apelido() << "propôs uma partida com valores inválidos";
        return;
    }
    // With MaxPropostas at 3, a fourth open proposal from one key is refused.
    if (propostasAbertas(s.chave()) >= MaxPropostas) {
        s.enviar(QStringLiteral("E xplimite"));
        return;
    }
    Mesa m;
    // A number is used up only once validation has passed.
    m.numero = m_proximaMesa++;
    m.sala = sala;
    m.variante = &v;
    m.proponente = s.chave();
    m.minutos = minutos;
    m.segundos = segundos;
    m.limite = limite;
    m.valendo = valendo == 1;
    // Colour 1 seats the proposer on side 0 and colour 0 on side 1.
    const int lado = cor == 1 ? 0 : 1;
    m.chaves[lado] = s.chave();
    m.apelidos[lado] = s.apelido();
    // A named opponent present in the room makes it a challenge.
    const QString chaveOponente = chaveDe(a[primeiro]);
    // "-" or the sender's own name makes an open proposal. A named opponent who is offline or not
    // in the room also leaves the proposal open, with the other seat and desafiado empty.
    Sessao *oponente = a[primeiro] == QLatin1String("-") || chaveOponente == s.chave()
                           ? nullptr
                           : m_ctx.jogadores.online(chaveOponente);
    const Sala *salaMesa = m_salas.sala(sala);
    if (oponente && salaMesa && salaMesa->contem(oponente)) {
        m.desafiado = chaveOponente;
        m.chaves[1 - lado] = chaveOponente;
        m.apelidos[1 - lado] = oponente->apelido();
    }
    // The room sees the card first. A challenge starts at once when neither player is busy;
    // otherwise it waits in Proposta for the challenged player's click.
    auto [it, novo] = m_mesas.emplace(m.numero, std::move(m));
    Mesa &mesa = it->second;
    enviarSala(mesa, anuncio(mesa));
    if (!mesa.desafiado.isEmpty() && !ocupado(mesa.chaves[0]) && !ocupado(mesa.chaves[1]))
        iniciar(mesa);
}

void Partidas::clicar(Sessao &s, const VarianteJogo &v, int numero)
{
    Mesa *m = mesa(numero);
    const Sala *sala = m ? m_salas.sala(m->sala) : nullptr;
    const QString amistoso = QString(v.prefixo) + QStringLiteral("amistoso");
    // Clicking requires being in the table's room.
    if (!m || !sala || !sala->contem(&s)) {
        s.enviar(QStringLiteral("E mesa"));
        return;
    }
    switch (m->estado) {
    case Mesa::Estado::Proposta: {
        if (m->proponente == s.chave()) { // one's own proposal: withdrawn
            remover(numero);
            return;
        }
        // A challenge can be taken only by the player named in it.
        if (!m->desafiado.isEmpty() && m->desafiado != s.chave()) {
            s.enviar(QStringLiteral("E ") + amistoso);
            return;
        }
        if (ocupado(s.chave()) || ocupado(m->proponente)) {
            s.enviar(QStringLiteral("E mesa"));
            return;
        }
        // Side 0 is taken unless someone else holds it. With the proposer on side 1, the clicker
        // gets side 0, and a challenged player keeps the seat already given.
        const int livre = m->ocupada(0) && m->chaves[0] != s.chave() ? 1 : 0;
        m->chaves[livre] = s.chave();
        m->apelidos[livre] = s.apelido();
        iniciar(*m);
        return;
    }
    case Mesa::Estado::Iniciando:
        s.enviar(QStringLiteral("E ") + amistoso);
        return;
    case Mesa::Estado::Jogando:
        // A player's click on their own running table is ignored. Friendly games refuse watchers,
        // and rated ones add the clicker as one.
        if (m->sentado(s.chave()))
            return;
        if (!m->valendo) {
            s.enviar(QStringLiteral("E ") + amistoso);
            return;
        }
        observar(s, *m);
        return;
    case Mesa::Estado::Adiada:
        s.enviar(QStringLiteral("E mesa"));
        return;
    }
}

void Partidas::iniciar(Mesa &m)
{
    // Both flag pairs are reset, and calcularAposta fills the per-side values that confirmar
    // sends.
    m.estado = Mesa::Estado::Iniciando;
    m.confirmou = {false, false};
    m.pronto = {false, false};
    calcularAposta(m);
    // Players who were watching another game leave it.
    for (auto &[numero, outra] : m_mesas) {
        if (&outra != &m) {
            for (const QString &c : m.chaves)
                deixarDeObservar(c, outra);
        }
    }
    // Each seat gets its own side index, and the last field inverts valendo, so a friendly game
    // ends in "1" here but "0" in its card.
    for (int lado = 0; lado < 2; ++lado) {
        // The last field is "1" for a friendly game here.
        const QString resto = QStringLiteral("%1 %2 %3 %4 ")
                                  .arg(m.numero)
                                  .arg(lado)
                                  .arg(m.apelidos[0], m.apelidos[1]) +
                              condicoes(m) +
                              (m.valendo ? QStringLiteral(" 0") : QStringLiteral(" 1"));
        enviar(m.chaves[lado], linha(m, QStringLiteral("J"), resto));
    }
}

void Partidas::confirmar(Sessao &s, int numero)
{
    Mesa *m = mesa(numero);
    const int lado = m ? m->lado(s.chave()) : -1;
    // A confirmation counts only from a seated player while Iniciando, and a repeat is ignored.
    if (!m || lado < 0 || m->estado != Mesa::Estado::Iniciando || m->confirmou[lado])
        return;
    m->confirmou[lado] = true;
    const auto &a = m->aposta[lado];
    // A rated game sends that side's three aposta values, and a friendly one sends "- - -".
    const QString valores = m->valendo ? a[0] + QLatin1Char(' ') + a[1] + QLatin1Char(' ') + a[2]
                                       : QStringLiteral("- - -");
    // Chess names the table; draughts names only the room.
    s.enviar(m->variante->comSala ? linha(*m, QStringLiteral("NR"), valores)
                                  : linha(*m, QStringLiteral("NR"),
                                          QString::number(numero) + QLatin1Char(' ') + valores));
}

void Partidas::prontoPara(Sessao &s, int numero)
{
    Mesa *m = mesa(numero);
    const int lado = m ? m->lado(s.chave()) : -1;
    // Readiness counts only after the player's own confirmation, and play begins only when both
    // sides are ready.
    if (!m || lado < 0 || m->estado != Mesa::Estado::Iniciando || !m->confirmou[lado])
        return;
    m->pronto[lado] = true;
    if (!m->pronto[0] || !m->pronto[1])
        return;
    m->estado = Mesa::Estado::Jogando;
    // The rules and starting position, the clock built from each side's minutes and seconds, the
    // turn start and cleared draw offers are all set before anyone hears "P".
    m->regras = regras::Regras::criar(m->variante->jogo);
    m->regras->posicaoInicial();
    m->relogio =
        regras::RelogioPartida(m->minutos[0], m->minutos[1], m->segundos[0], m->segundos[1]);
    m->inicioVez = agora();
    m->ofereceuEmpate = {false, false};
    enviarJogadores(*m, linha(*m, QStringLiteral("P")));
    enviarSala(*m, anuncio(*m)); // the card now shows both players
    agendarVerificacao();
}

void Partidas::recusar(Sessao &s, int numero)
{
    Mesa *m = mesa(numero);
    // Only a seated player can refuse, and only during Iniciando; any other "X" is ignored.
    if (m && m->estado == Mesa::Estado::Iniciando && m->sentado(s.chave()))
        cancelarInicio(*m, s.chave());
}

void Partidas::cancelarInicio(Mesa &m, const QString &quemRecusou)
{
    // Every seat but the refuser's gets the "X" line, and remove then tells the room.
    for (const QString &c : m.chaves) {
        if (c != quemRecusou)
            enviar(c, linha(m, QStringLiteral("X"), QString::number(m.numero)));
    }
    remover(m.numero);
}

} // namespace marapa::servidor
