#include "boardgames/comandosdamas.h"

#include "boardgames/canal03.h"
#include "boardgames/regras/tempojogo.h"
#include "boardgames/tabuleiro.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"

namespace marapa::boardgames {

namespace {

using plataforma::Botoes::IconeAviso;
using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;

const QString kMarapa = QStringLiteral("Marapa");

int inteiro(const QString &texto)
{
    return static_cast<int>(protocolo::Val(texto));
}

using Acao = std::function<void(Canal03 &sala, const core::Comando &c)>;

/// Registers handlers that run on the window of the room named by argument 1.
class Registro
{
public:
    Registro(core::Cliente &cliente, SalasDamas salas)
        : m_cliente(cliente), m_salas(std::move(salas))
    {
    }
    void operator()(const char *token, Acao acao)
    {
        m_cliente.despachante.registrar(
            QString::fromLatin1(token),
            [salas = m_salas, acao = std::move(acao)](const core::Comando &c) {
                const int sala = inteiro(c.args[1]);
                for (Canal03 *janela : salas())
                    if (janela && janela->canal() == sala) {
                        acao(*janela, c);
                        return;
                    }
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

bool observandoMesa(const Canal03 &sala, int n)
{
    return n >= 0 && sala.relacao().observando() && sala.relacao().mesa() == n;
}

/// A step of a watched or restored game: the mover's remaining time only.
void passoComRestante(Canal03 &sala, const core::Comando &c)
{
    sala.tabuleiro()->setLigado(false);
    sala.MovimentarComRestante(inteiro(c.args[3]), inteiro(c.args[4]), protocolo::Val(c.args[5]));
}

void registrarMesas(Registro &r, core::Cliente &cliente)
{
    r("d-", [](Canal03 &s, const core::Comando &c) { s.ExcluirMesa(inteiro(c.args[2])); });
    r("d+o",
      [](Canal03 &s, const core::Comando &c) { s.NovoObservador(inteiro(c.args[2]), c.args[3]); });
    r("d-o",
      [](Canal03 &s, const core::Comando &c) { s.MenosObservador(inteiro(c.args[2]), c.args[3]); });
    r("dC", [&cliente](Canal03 &s, const core::Comando &c) {
        const QString proponente = c.args[3];
        QString oponente = c.args[4];
        if (oponente == QLatin1String("-"))
            oponente = QStringLiteral("?");
        else if (oponente == QLatin1String("+"))
            oponente = cliente.jogador.Apelido;
        const bool proponenteBrancas = c.args[5] == QLatin1String("1");
        s.NovaMesa(inteiro(c.args[2]), proponenteBrancas ? proponente : oponente,
                   proponenteBrancas ? oponente : proponente, inteiro(c.args[6]),
                   inteiro(c.args[7]), inteiro(c.args[8]), inteiro(c.args[9]), 0,
                   c.args[10] == QLatin1String("1"));
    });
    r("dR", [](Canal03 &s, const core::Comando &c) {
        s.AtualizarPontos(c.args[2], inteiro(c.args[3]), inteiro(c.args[4]));
    });
    r("dAd", [](Canal03 &s, const core::Comando &c) {
        s.CH_Msg(QStringLiteral("Tabuleiro ") + c.args[2], QStringLiteral("Partida adiada"),
                 QColor(255, 0, 0));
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
        s.aoPontuacoes(s.relacao().mesa(), c.args[2], c.args[3], c.args[4]);
    });
    r("dP", [](Canal03 &s, const core::Comando &) { s.aoComecar(); });
    r("dX", [](Canal03 &s, const core::Comando &c) { s.aoRecusar(inteiro(c.args[2])); });
}

void registrarJogo(Registro &r, core::Cliente &cliente)
{
    r("d!", [](Canal03 &s, const core::Comando &c) {
        // Only steps of the own game, while it runs.
        if (!s.relacao().jogando() || s.relacao().mesa() != inteiro(c.args[2]))
            return;
        s.tocarSom(QStringLiteral("xmov.wav"));
        s.Movimentar(inteiro(c.args[3]), inteiro(c.args[4]), protocolo::Val(c.args[5]),
                     protocolo::Val(c.args[6]));
    });
    r.semSala("dcmd", [salas = r.salas()](const core::Comando &c) {
        if (c.args[1] == QLatin1String("f")) {
            for (Canal03 *s : salas())
                if (s && s->relacao().sentado()) {
                    s->caixa(QStringLiteral("Fim de jogo!"), IconeAviso, kMarapa);
                    return;
                }
            return;
        }
        const int n = inteiro(c.args[1]);
        const bool brancas = c.args[2] == QLatin1String("fb");
        if (!brancas && c.args[2] != QLatin1String("fp"))
            return;
        for (Canal03 *s : salas()) {
            if (!s || !s->relacao().da(n))
                continue;
            const bool sentado = s->relacao().sentado();
            s->aoTerminar();
            if (sentado)
                s->definirVitoria(brancas == (s->Jogador() == 0));
            s->caixa(brancas ? QStringLiteral("Fim de jogo! Vitória das brancas!")
                             : QStringLiteral("Fim de jogo! Vitória das pretas!"),
                     IconeAviso, QStringLiteral("Damas - Tabuleiro ") + c.args[1]);
            return;
        }
    });
    r("dD+", [](Canal03 &s, const core::Comando &) {
        s.aoTerminar();
        s.definirVitoria(true);
        s.caixa(QStringLiteral("Seu oponente nas damas desistiu da partida!"), IconeAviso, kMarapa);
    });
    r("dT+", [](Canal03 &s, const core::Comando &) {
        s.aoTerminar();
        s.definirVitoria(true);
        s.caixa(QStringLiteral("Seu oponente de damas perdeu no tempo!"), IconeAviso, kMarapa);
    });
    r("dE?", [&cliente](Canal03 &s, const core::Comando &) {
        if (!s.relacao().jogando())
            return;
        const int resposta =
            s.caixa(QStringLiteral("Seu oponente nas damas sugeriu um empate. Deseja aceitar?"),
                    SimNao + IconePergunta + 256);
        if (resposta == plataforma::Resposta::Sim && s.relacao().jogando()) {
            cliente.EnviarLinha(QStringLiteral("dE ") + s.relacao().tag());
            s.aoTerminar();
            s.definirEmpate();
        }
    });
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

void registrarObservacao(Registro &r)
{
    r("dO", [](Canal03 &s, const core::Comando &c) {
        s.Observar(inteiro(c.args[2]), c.args[3], c.args[4]);
    });
    r("dOI", [](Canal03 &, const core::Comando &) {});
    r("dOT", [](Canal03 &s, const core::Comando &c) {
        if (observandoMesa(s, inteiro(c.args[2])))
            s.AlterarTTotal(regras::DecimosDeMinutos(inteiro(c.args[3])),
                            regras::DecimosDeMinutos(inteiro(c.args[4])));
    });
    r("dO!", [](Canal03 &s, const core::Comando &c) {
        if (observandoMesa(s, inteiro(c.args[2])))
            passoComRestante(s, c);
    });
    r("dOF", [](Canal03 &s, const core::Comando &c) { s.aoFimObservado(inteiro(c.args[2])); });
}

void registrarRestauro(Registro &r, core::Cliente &cliente)
{
    r("dRe", [](Canal03 &s, const core::Comando &c) {
        s.aoRestaurar(inteiro(c.args[2]), c.args[3], c.args[4]);
    });
    r("dReI", [&cliente](Canal03 &, const core::Comando &) {
        cliente.conexao.setFase(QStringLiteral("1"));
        cliente.conexao.setFase(QStringLiteral("0"));
    });
    r("dReT", [](Canal03 &s, const core::Comando &c) {
        if (s.relacao().da(inteiro(c.args[2])))
            s.AlterarTTotal(regras::DecimosDeMinutos(inteiro(c.args[3])),
                            regras::DecimosDeMinutos(inteiro(c.args[4])));
    });
    r("dReNR", [](Canal03 &s, const core::Comando &c) {
        if (s.relacao().da(inteiro(c.args[2])))
            s.aoRestaurarPontuacoes(c.args[3], c.args[4], c.args[5]);
    });
    r("dRe!", [](Canal03 &s, const core::Comando &c) {
        if (s.relacao().da(inteiro(c.args[2])))
            passoComRestante(s, c);
    });
    r("dReX", [](Canal03 &s, const core::Comando &) { s.aoRestaurado(); });
}

} // namespace

void registrarComandosDamas(core::Cliente &cliente, SalasDamas salas)
{
    Registro r(cliente, std::move(salas));
    registrarMesas(r, cliente);
    registrarInicio(r);
    registrarJogo(r, cliente);
    registrarObservacao(r);
    registrarRestauro(r, cliente);
}

} // namespace marapa::boardgames
