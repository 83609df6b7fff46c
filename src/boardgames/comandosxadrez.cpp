/*
 * Registers the chess command handlers. The single chess window is looked up through
 * LocalizarCanal02 on every command, and a null result drops the command. The shared commands go
 * through registrarComandosComuns with prefix "x" and no argument before the table. The chess-only
 * commands here read the table at argument 1.
 */
#include "boardgames/comandosxadrez.h"

#include "boardgames/canal02.h"
#include "boardgames/comandostabuleiro.h"
#include "boardgames/regras/tempojogo.h"
#include "boardgames/tabuleiro.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"

#include <QListWidget>

namespace marapa::boardgames {

namespace {

using Estado = RelacaoMesa::Estado;

const QString kMarapa = QStringLiteral("Marapa");

int inteiro(const QString &texto)
{
    return static_cast<int>(protocolo::Val(texto));
}

/// A handler that runs only while the chess window exists.
using Acao = std::function<void(Canal02 &sala, const core::Comando &c)>;

class Registro
{
public:
    Registro(core::Cliente &cliente, LocalizarCanal02 localizar)
        : m_cliente(cliente), m_localizar(std::move(localizar))
    {
    }
    void operator()(const char *token, Acao acao)
    {
        m_cliente.despachante.registrar(
            QString::fromLatin1(token),
            [localizar = m_localizar, acao = std::move(acao)](const core::Comando &c) {
                // Looked up again at each dispatch, so a window created after registration is
                // found.
                if (Canal02 *sala = localizar())
                    acao(*sala, c);
            });
    }

private:
    core::Cliente &m_cliente;
    LocalizarCanal02 m_localizar;
};

/// A move of a watched or restored game: the mover's remaining time only.
void movimentoComRestante(Canal02 &sala, const core::Comando &c)
{
    sala.tabuleiro()->setLigado(false);
    // Arguments: 2 origin, 3 destination, 4 promotion piece, 5 the mover's remaining time.
    sala.MovimentarComRestante(inteiro(c.args[2]), inteiro(c.args[3]), inteiro(c.args[4]),
                               protocolo::Val(c.args[5]));
}

bool observandoMesa(const Canal02 &sala, int n)
{
    return n >= 0 && sala.relacao().observando() && sala.relacao().mesa() == n;
}

void registrarMesas(Registro &r, core::Cliente &cliente)
{
    // Same layout as checkers shifted down by one: 1 table, 2 proposer, 3 opponent, 4 "1" when the
    // proposer takes white, 5 to 9 numbers including the move count, 10 rated.
    r("xC", [&cliente](Canal02 &s, const core::Comando &c) {
        const QString proponente = c.args[2];
        QString oponente = c.args[3];
        if (oponente == QLatin1String("-"))
            oponente = QStringLiteral("?");
        else if (oponente == QLatin1String("+"))
            oponente = cliente.jogador.Apelido;
        // With argument 4 "0" the proposer is placed as black, so white always comes first.
        const bool proponenteBrancas = c.args[4] == QLatin1String("1");
        s.NovaMesa(inteiro(c.args[1]), proponenteBrancas ? proponente : oponente,
                   proponenteBrancas ? oponente : proponente, inteiro(c.args[5]),
                   inteiro(c.args[6]), inteiro(c.args[7]), inteiro(c.args[8]), inteiro(c.args[9]),
                   c.args[10] == QLatin1String("1"));
    });
}

void registrarInicio(Registro &r)
{
    r("xJ", [](Canal02 &s, const core::Comando &c) {
        s.aoIniciar(inteiro(c.args[1]), inteiro(c.args[2]), c.args[3], c.args[4],
                    inteiro(c.args[5]), inteiro(c.args[6]), inteiro(c.args[7]), inteiro(c.args[8]),
                    inteiro(c.args[9]), c.args[10] == QLatin1String("1"));
    });
    r("xNR", [](Canal02 &s, const core::Comando &c) {
        s.aoPontuacoes(inteiro(c.args[1]), c.args[2], c.args[3], c.args[4]);
    });
}

void registrarJogo(Registro &r)
{
    r("x!", [](Canal02 &s, const core::Comando &c) {
        const int n = inteiro(c.args[1]);
        // Only moves of the own game, while it runs.
        if (!s.relacao().jogando() || s.relacao().mesa() != n)
            return;
        s.tocarSom(QStringLiteral("xmov.wav"));
        s.Movimentar(inteiro(c.args[2]), inteiro(c.args[3]), inteiro(c.args[4]),
                     protocolo::Val(c.args[5]), protocolo::Val(c.args[6]));
    });
    r("xcmd", [](Canal02 &s, const core::Comando &c) {
        // Only "m", mate, is handled; any other command word is ignored.
        if (c.args[1] != QLatin1String("m"))
            return;
        // Seated is read before aoTerminar is called.
        const bool sentado = s.relacao().sentado();
        s.setMate();
        s.aoTerminar();
        // The side to move is the one mated, so a seated player wins when the side to move is not
        // theirs.
        if (sentado)
            s.definirVitoria(s.vezAtual() != s.Jogador());
        s.avisarFim(QStringLiteral("Xeque mate!"));
    });
    r("xEM", [](Canal02 &s, const core::Comando &c) {
        // The game ends and is drawn only when the room belongs to that table; the notice shows in
        // either case.
        if (s.relacao().da(inteiro(c.args[1]))) {
            s.aoTerminar();
            s.definirEmpate();
        }
        s.avisarFim(QStringLiteral("Empate por limite de movimentos no tabuleiro ") + c.args[1] +
                    QLatin1Char('!'));
    });
    // No table check: this ends whatever game the window holds.
    r("xA", [](Canal02 &s, const core::Comando &) {
        s.aoTerminar();
        s.caixa(QStringLiteral("Sua partida de xadrez foi adiada, devido à falha de leitura da "
                               "conexão de seu oponente"),
                0, kMarapa);
    });
}

void registrarObservacao(Registro &r)
{
    r("xO!", [](Canal02 &s, const core::Comando &c) {
        if (observandoMesa(s, inteiro(c.args[1])))
            movimentoComRestante(s, c);
    });
}

void registrarRestauro(Registro &r)
{
    r("xReM", [](Canal02 &s, const core::Comando &c) {
        // Stores argument 2 as the move list's "Tag" property when the room belongs to the table.
        if (s.relacao().da(inteiro(c.args[1])))
            s.movimentos()->setProperty("Tag", c.args[2]);
    });
    r("xRe!", [](Canal02 &s, const core::Comando &c) {
        if (s.relacao().da(inteiro(c.args[1])))
            movimentoComRestante(s, c);
    });
}

} // namespace

void registrarComandosXadrez(core::Cliente &cliente, LocalizarCanal02 localizar)
{
    // The command is not looked at, since there is only one chess window.
    registrarComandosComuns(
        cliente,
        {QStringLiteral("x"), 0, QStringLiteral("no xadrez"), QStringLiteral("do xadrez")},
        [localizar](const core::Comando &) -> SalaTabuleiro * { return localizar(); });
    Registro r(cliente, std::move(localizar));
    registrarMesas(r, cliente);
    registrarInicio(r);
    registrarJogo(r);
    registrarObservacao(r);
    registrarRestauro(r);
}

} // namespace marapa::boardgames
