/*
 * Registers the commands both board games share. Each token is the game's prefix plus a suffix,
 * and each handler reads its arguments through a(i), which skips the token and antesDaMesa leading
 * arguments. The same lambdas therefore serve chess (0 skipped) and checkers (1 skipped, the room
 * id). The locate function picks the window, and a command it cannot place does nothing.
 */
#include "boardgames/comandostabuleiro.h"

#include "boardgames/regras/tempojogo.h"
#include "boardgames/salatabuleiro.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"

namespace marapa::boardgames {

namespace {

using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;

int inteiro(const QString &texto)
{
    return static_cast<int>(protocolo::Val(texto));
}

/// Handlers with the command's arguments counted from the table number (a(0) is the table).
class Registro
{
public:
    using Argumento = std::function<QString(int i)>;
    using Acao = std::function<void(SalaTabuleiro &s, const Argumento &a)>;

    Registro(core::Cliente &cliente, const FormaComandos &forma, LocalizarSalaTabuleiro localizar)
        : m_cliente(cliente), m_forma(forma), m_localizar(std::move(localizar))
    {
    }
    void operator()(const char *sufixo, Acao acao)
    {
        m_cliente.despachante.registrar(
            m_forma.prefixo + QLatin1String(sufixo),
            [localizar = m_localizar, k = m_forma.antesDaMesa,
             acao = std::move(acao)](const core::Comando &c) {
                if (SalaTabuleiro *sala = localizar(c))
                    acao(*sala, [&c, k](int i) { return c.args[1 + k + i]; });
            });
    }

private:
    core::Cliente &m_cliente;
    // A reference, so the FormaComandos must outlive this Registro; the handlers copy only the
    // prefix text and antesDaMesa.
    const FormaComandos &m_forma;
    LocalizarSalaTabuleiro m_localizar;
};

bool observandoMesa(const SalaTabuleiro &sala, int n)
{
    return n >= 0 && sala.relacao().observando() && sala.relacao().mesa() == n;
}

void registrarMesas(Registro &r)
{
    using A = Registro::Argumento;
    r("-", [](SalaTabuleiro &s, const A &a) { s.ExcluirMesa(inteiro(a(0))); });
    r("+o", [](SalaTabuleiro &s, const A &a) { s.NovoObservador(inteiro(a(0)), a(1)); });
    r("-o", [](SalaTabuleiro &s, const A &a) { s.MenosObservador(inteiro(a(0)), a(1)); });
    // The ratings line names a player where the others name the table.
    r("R", [](SalaTabuleiro &s, const A &a) {
        // a(0) is a player name here, and a(1) and a(2) are numbers.
        s.AtualizarPontos(a(0), inteiro(a(1)), inteiro(a(2)));
    });
    r("Ad", [](SalaTabuleiro &s, const A &a) {
        s.CH_Msg(QStringLiteral("Tabuleiro ") + a(0), QStringLiteral("Partida adiada"),
                 QColor(255, 0, 0));
    });
    r("P", [](SalaTabuleiro &s, const A &) { s.aoComecar(); });
    r("X", [](SalaTabuleiro &s, const A &a) { s.aoRecusar(inteiro(a(0))); });
}

void registrarFins(Registro &r, core::Cliente &cliente, const FormaComandos &forma)
{
    using A = Registro::Argumento;
    // The end shows on the result panel over the board; the server's "Fim" completes it.
    r("D+", [texto = QStringLiteral("Seu oponente ") + forma.noJogo +
                     QStringLiteral(" desistiu da partida!")](SalaTabuleiro &s, const A &) {
        // The game is ended first, then marked as won, then the text is shown.
        s.aoTerminar();
        s.definirVitoria(true);
        s.avisarFim(texto);
    });
    r("T+", [texto = QStringLiteral("Seu oponente ") + forma.doJogo +
                     QStringLiteral(" perdeu no tempo!")](SalaTabuleiro &s, const A &) {
        s.aoTerminar();
        s.definirVitoria(true);
        s.avisarFim(texto);
    });
    r("Fim", [](SalaTabuleiro &s, const A &a) {
        // a(2) with a(4) and a(3) with a(5) are passed as two pairs, and a(6) last.
        s.aoFim(inteiro(a(0)), a(1), {a(2), a(4)}, {a(3), a(5)}, a(6));
    });
    r("E?", [&cliente, prefixo = forma.prefixo,
             texto = QStringLiteral("Seu oponente ") + forma.noJogo +
                     QStringLiteral(" sugeriu um empate. Deseja aceitar?")](SalaTabuleiro &s,
                                                                             const A &) {
        if (!s.relacao().jogando())
            return;
        // The box waits for an answer, so playing is checked again afterwards: the acceptance is
        // sent and the draw recorded only if the game is still on.
        const int resposta = s.caixa(texto, SimNao + IconePergunta + 256);
        if (resposta == plataforma::Resposta::Sim && s.relacao().jogando()) {
            cliente.EnviarLinha(prefixo + QStringLiteral("E ") + s.relacao().tag());
            s.aoTerminar();
            s.definirEmpate();
        }
    });
}

void registrarObservacao(Registro &r)
{
    using A = Registro::Argumento;
    r("O", [](SalaTabuleiro &s, const A &a) { s.Observar(inteiro(a(0)), a(1), a(2)); });
    // Registered with an empty handler, so this token is accepted and does nothing.
    r("OI", [](SalaTabuleiro &, const A &) {});
    r("OT", [](SalaTabuleiro &s, const A &a) {
        // The new totals apply only to the table being watched, each passed through
        // DecimosDeMinutos.
        if (observandoMesa(s, inteiro(a(0))))
            s.AlterarTTotal(regras::DecimosDeMinutos(inteiro(a(1))),
                            regras::DecimosDeMinutos(inteiro(a(2))));
    });
    r("OF", [](SalaTabuleiro &s, const A &a) { s.aoFimObservado(inteiro(a(0))); });
}

void registrarRestauro(Registro &r, core::Cliente &cliente)
{
    using A = Registro::Argumento;
    r("Re", [](SalaTabuleiro &s, const A &a) { s.aoRestaurar(inteiro(a(0)), a(1), a(2)); });
    r("ReI", [&cliente](SalaTabuleiro &, const A &) {
        // The connection phase is set to "1" and straight back to "0".
        cliente.conexao.setFase(QStringLiteral("1"));
        cliente.conexao.setFase(QStringLiteral("0"));
    });
    r("ReT", [](SalaTabuleiro &s, const A &a) {
        // Restore lines take effect only when the room belongs to the named table.
        if (s.relacao().da(inteiro(a(0))))
            s.AlterarTTotal(regras::DecimosDeMinutos(inteiro(a(1))),
                            regras::DecimosDeMinutos(inteiro(a(2))));
    });
    r("ReNR", [](SalaTabuleiro &s, const A &a) {
        if (s.relacao().da(inteiro(a(0))))
            s.aoRestaurarPontuacoes(a(1), a(2), a(3));
    });
    r("ReX", [](SalaTabuleiro &s, const A &) { s.aoRestaurado(); });
}

} // namespace

void registrarComandosComuns(core::Cliente &cliente, const FormaComandos &forma,
                             LocalizarSalaTabuleiro localizar)
{
    Registro r(cliente, forma, std::move(localizar));
    registrarMesas(r);
    registrarFins(r, cliente, forma);
    registrarObservacao(r);
    registrarRestauro(r, cliente);
}

} // namespace marapa::boardgames
