/*
 * Registers the checkers command handlers with the client's dispatcher. The commands shared with
 * chess go through registrarComandosComuns with prefix "d" and one argument before the table, the
 * room id, which salaDe turns into an open window. The checkers-only commands use the local
 * Registro, whose handlers find the window from argument 1 and do nothing when no open window has
 * that room id. "dcmd" and "dA" carry no room, so they scan every window and act on the first that
 * matches.
 */
#include "boardgames/comandosdamas.h"

#include "boardgames/canal03.h"
#include "boardgames/comandostabuleiro.h"
#include "boardgames/regras/tempojogo.h"
#include "boardgames/tabuleiro.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"

namespace marapa::boardgames {

namespace {

const QString kMarapa = QStringLiteral("Marapa");

int inteiro(const QString &texto)
{
    return static_cast<int>(protocolo::Val(texto));
}

using Acao = std::function<void(Canal03 &sala, const core::Comando &c)>;

/// The open window of a checkers room, or null.
Canal03 *salaDe(const SalasDamas &salas, int sala)
{
    // A linear scan that returns the first window whose room id matches and skips null entries.
    for (Canal03 *janela : salas())
        if (janela && janela->canal() == sala)
            return janela;
    return nullptr;
}

/// Registers handlers that run on the window of the room named by argument 1.
class Registro
{
public:
    // SalasDamas is a function, and each handler calls it again at dispatch time, so windows
    // opened after registration are found too.
    Registro(core::Cliente &cliente, SalasDamas salas)
        : m_cliente(cliente), m_salas(std::move(salas))
    {
    }
    void operator()(const char *token, Acao acao)
    {
        m_cliente.despachante.registrar(
            QString::fromLatin1(token),
            [salas = m_salas, acao = std::move(acao)](const core::Comando &c) {
                // A command for a room with no open window is dropped.
                if (Canal03 *janela = salaDe(salas, inteiro(c.args[1])))
                    acao(*janela, c);
            });
    }
    /// A handler for a command without a room.
    void semSala(const char *token, std::function<void(const core::Comando &c)> acao)
    {
        m_cliente.despachante.registrar(QString::fromLatin1(token), std::move(acao));
    }
    const SalasDamas &salas() const { return m_salas; }

private:
    core::Cliente &m_cliente;
    SalasDamas m_salas;
};

// A negative table number never matches, even for a window that is watching.
bool observandoMesa(const Canal03 &sala, int n)
{
    return n >= 0 && sala.relacao().observando() && sala.relacao().mesa() == n;
}

/// A step of a watched or restored game: the mover's remaining time only.
void passoComRestante(Canal03 &sala, const core::Comando &c)
{
    // The board is switched off before the step is applied.
    sala.tabuleiro()->setLigado(false);
    sala.MovimentarComRestante(inteiro(c.args[3]), inteiro(c.args[4]), protocolo::Val(c.args[5]));
}

void registrarMesas(Registro &r, core::Cliente &cliente)
{
    // Arguments: 2 table, 3 proposer, 4 opponent ("-" shown as "?", "+" as the own nickname), 5
    // "1" when the proposer takes white, 6 to 9 numbers passed on, 10 "1" for a rated game. The
    // move count goes in as 0.
    r("dC", [&cliente](Canal03 &s, const core::Comando &c) {
        const QString proponente = c.args[3];
        QString oponente = c.args[4];
        if (oponente == QLatin1String("-"))
            oponente = QStringLiteral("?");
        else if (oponente == QLatin1String("+"))
            oponente = cliente.jogador.Apelido;
        // Names are swapped so white always comes first: with argument 5 "0" the proposer is
        // placed as black.
        const bool proponenteBrancas = c.args[5] == QLatin1String("1");
        s.NovaMesa(inteiro(c.args[2]), proponenteBrancas ? proponente : oponente,
                   proponenteBrancas ? oponente : proponente, inteiro(c.args[6]),
                   inteiro(c.args[7]), inteiro(c.args[8]), inteiro(c.args[9]), 0,
                   c.args[10] == QLatin1String("1"));
    });
}

void registrarInicio(Registro &r)
{
    r("dJ", [](Canal03 &s, const core::Comando &c) {
        s.aoIniciar(inteiro(c.args[2]), inteiro(c.args[3]), c.args[4], c.args[5],
                    inteiro(c.args[6]), inteiro(c.args[7]), inteiro(c.args[8]), inteiro(c.args[9]),
                    0, c.args[10] == QLatin1String("1"));
    });
    // The ratings carry no table: they are those of the game the room is starting.
    r("dNR", [](Canal03 &s, const core::Comando &c) {
        // The rating line is applied to whatever table the room currently holds.
        s.aoPontuacoes(s.relacao().mesa(), c.args[2], c.args[3], c.args[4]);
    });
}

void registrarJogo(Registro &r)
{
    // Steps for another table, or that arrive while not playing, are ignored.
    r("d!", [](Canal03 &s, const core::Comando &c) {
        // Only steps of the own game, while it runs.
        if (!s.relacao().jogando() || s.relacao().mesa() != inteiro(c.args[2]))
            return;
        s.tocarSom(QStringLiteral("xmov.wav"));
        s.Movimentar(inteiro(c.args[3]), inteiro(c.args[4]), protocolo::Val(c.args[5]),
                     protocolo::Val(c.args[6]));
    });
    r.semSala("dcmd", [salas = r.salas()](const core::Comando &c) {
        // "dcmd f" puts a plain end notice on the first seated window only, and sets no winner or
        // draw.
        if (c.args[1] == QLatin1String("f")) {
            for (Canal03 *s : salas())
                if (s && s->relacao().sentado()) {
                    s->avisarFim(QStringLiteral("Fim de jogo!"));
                    return;
                }
            return;
        }
        const int n = inteiro(c.args[1]);
        // Only "fb" (white wins) and "fp" (black wins) go on; any other second argument is
        // ignored.
        const bool brancas = c.args[2] == QLatin1String("fb");
        if (!brancas && c.args[2] != QLatin1String("fp"))
            return;
        for (Canal03 *s : salas()) {
            if (!s || !s->relacao().da(n))
                continue;
            const bool sentado = s->relacao().sentado();
            s->aoTerminar();
            // Only a seated player gets a result, and Jogador 0 is white. Example: Jogador 1 with
            // "fp" gives brancas false and (Jogador == 0) false, so the comparison is true and
            // counts as a victory.
            if (sentado)
                s->definirVitoria(brancas == (s->Jogador() == 0));
            s->avisarFim(brancas ? QStringLiteral("Fim de jogo! Vitória das brancas!")
                                 : QStringLiteral("Fim de jogo! Vitória das pretas!"));
            return;
        }
    });
    // The adjournment notice goes to the first window that is playing; if none is, nothing
    // happens.
    r.semSala("dA", [salas = r.salas()](const core::Comando &) {
        for (Canal03 *s : salas())
            if (s && s->relacao().jogando()) {
                s->aoTerminar();
                s->caixa(QStringLiteral("Sua partida de damas foi adiada, devido à falha de "
                                        "leitura da conexão de seu oponente"),
                         0, kMarapa);
                return;
            }
    });
}

/// Steps of a watched game ("dO!") and of a restored one ("dRe!").
void registrarPassos(Registro &r)
{
    r("dO!", [](Canal03 &s, const core::Comando &c) {
        if (observandoMesa(s, inteiro(c.args[2])))
            passoComRestante(s, c);
    });
    // A restored step is accepted whenever the room belongs to that table, whether it is seated or
    // watching.
    r("dRe!", [](Canal03 &s, const core::Comando &c) {
        if (s.relacao().da(inteiro(c.args[2])))
            passoComRestante(s, c);
    });
}

} // namespace

void registrarComandosDamas(core::Cliente &cliente, SalasDamas salas)
{
    registrarComandosComuns(
        cliente,
        {QStringLiteral("d"), 1, QStringLiteral("nas damas"), QStringLiteral("de damas")},
        [salas](const core::Comando &c) -> SalaTabuleiro * {
            return salaDe(salas, inteiro(c.args[1]));
        });
    Registro r(cliente, std::move(salas));
    registrarMesas(r, cliente);
    registrarInicio(r);
    registrarJogo(r);
    registrarPassos(r);
}

} // namespace marapa::boardgames
