/*
 * Builds the window of one checkers room on top of the shared board room. The constructor sizes
 * the board, loads the piece pictures and names, and wires a LogicaDamas rules object over the
 * board's model: its signals send local steps to the server, rebuild the move list, report turn
 * changes, show forced-capture notices and play the crowning sound. Steps from the server enter
 * through Movimentar or MovimentarComRestante, which apply the step to the rules, set both clocks
 * and announce it. posicaoInicial gives the rules their side and watching flag before resetting
 * them, and partidaPdn exports a header plus the step history for saving.
 */
#include "boardgames/canal03.h"

#include "boardgames/regras/casa.h"
#include "boardgames/regras/logicadamas.h"
#include "boardgames/regras/pdn.h"
#include "boardgames/tabuleiro.h"
#include "core/cliente.h"
#include "core/protocolo/verificacao.h"

#include <QListWidget>

namespace marapa::boardgames {

namespace {

// The fixed description of a checkers room that the SalaTabuleiro constructor receives.
SalaTabuleiro::Tipo tipoDamas()
{
    return {Mesa::Jogo::Damas,
            QStringLiteral("damas"),
            QStringLiteral("Damas"),
            QStringLiteral("d"),
            QStringLiteral("Damas"),
            QStringLiteral("32768"),
            QStringLiteral("Aqui estão as partidas de damas propostas. Para jogar ou assistir a "
                           "uma partida já proposta, clique sobre a caixa da partida "
                           "correspondente."),
            QStringLiteral("Damas - Marapa")};
}

} // namespace

Canal03::Canal03(core::Cliente &cliente, int tamanho, QWidget *parent)
    : SalaTabuleiro(cliente, tipoDamas(), parent)
{
    setObjectName(QStringLiteral("canal_03"));
    // Any size other than 10 falls back to 8, so 12 or 0 both give an 8x8 board.
    m_tabuleiro->setTamanho(tamanho == 10 ? 10 : 8);
    for (const QString &figura : Tabuleiro::pecasDamas())
        m_tabuleiro->AdicionarImagem(figura);
    m_tabuleiro->setNomesPecas({QStringLiteral("pedra branca"), QStringLiteral("dama branca"),
                                QStringLiteral("pedra preta"), QStringLiteral("dama preta")});
    // A fixed-width font keeps the text columns of the move list aligned.
    QFont fonte(QStringLiteral("Courier New"), 9);
    fonte.setStyleHint(QFont::Monospace);
    movimentos()->setFont(fonte);

    // The rules object reads and changes the board's model, and the board asks it which squares a
    // picked square may reach through setAlvosDe.
    m_logica = new regras::LogicaDamas(m_tabuleiro->modelo(), this);
    m_tabuleiro->setAlvosDe([this](int casa) { return m_logica->alvosDe(casa); });
    // Every local step goes to enviarLance, which sends it only while this room is playing.
    connect(m_logica, &regras::LogicaDamas::lanceLocal, this, &Canal03::enviarLance);
    connect(m_logica, &regras::LogicaDamas::listaAlterada, this, &Canal03::atualizarLista);
    connect(m_logica, &regras::LogicaDamas::vezAlterada, this, [this] { vezMudou(); });
    connect(m_logica, &regras::LogicaDamas::capturaExigida, this, &Canal03::exigirCaptura);
    connect(m_logica, &regras::LogicaDamas::coroacao, this, [this] {
        // The crowning sound plays whatever the sound button says.
        this->cliente().som().tocar(
            this->cliente().pastas().naAplicacao(QStringLiteral("Sons/xcheque.wav")));
    });
    // Called last, once m_logica and all its connections exist.
    IniciarTabuleiro();
}

int Canal03::vezAtual() const
{
    // Reports 0 while m_logica is still null, as it is during the base constructor.
    return m_logica ? regras::numero(m_logica->vez()) : 0;
}

void Canal03::posicaoInicial()
{
    // Jogador 1 plays the dark side; any other value plays the light side. Both are set before the
    // rules reset, so the reset starts from them.
    m_logica->setJogador(Jogador() == 1 ? regras::Lado::Escuro : regras::Lado::Claro);
    m_logica->setObservando(!relacao().sentado());
    m_logica->IniciarTabuleiro();
}

// Example: "A", "B", 10, 10, 0, 0 with rating true gives "A (T:10 A:0) X B (T:10 A:0)  R: +"; with
// rating false it ends in "R:-". The move count is not shown.
QString Canal03::anuncioMesa(const QString &brancas, const QString &pretas, int bt, int pt, int ba,
                             int pa, int movimentos, bool rating) const
{
    Q_UNUSED(movimentos)
    return brancas + QStringLiteral(" (T:") + QString::number(bt) + QStringLiteral(" A:") +
           QString::number(ba) + QStringLiteral(") X ") + pretas + QStringLiteral(" (T:") +
           QString::number(pt) + QStringLiteral(" A:") + QString::number(pa) +
           QStringLiteral(")  R:") + (rating ? QStringLiteral(" +") : QStringLiteral("-"));
}

void Canal03::Movimentar(int origem, int destino, qint64 brancasRestante, qint64 pretasRestante)
{
    // The side is read before the step is applied, so the announcement names the side that moved
    // even when the step changes the turn.
    const int lado = vezAtual();
    m_logica->Movimentar(origem, destino);
    aoTempos(brancasRestante, pretasRestante);
    anunciarLance(lado, destino);
}

void Canal03::MovimentarComRestante(int origem, int destino, qint64 restante)
{
    // The mover's time came with the step; the other side's stays as the clock has it.
    const int mover = vezAtual();
    // Each side's remaining time is its total minus its time spent. Example: totals of 6000 and
    // 6000, spent 1200 and 900, with mover 1 sending 5000, give 4800 and 5000.
    qint64 restantes[2] = {FTTotal(1) - FTempo(1), FTTotal(2) - FTempo(2)};
    restantes[mover] = restante;
    Movimentar(origem, destino, restantes[0], restantes[1]);
}

void Canal03::exigirCaptura(const QVector<int> &pecas)
{
    QStringList nomes;
    // Each square index becomes its checkers name on a board of the current size.
    for (int casa : pecas)
        nomes << regras::Casa::deIndice(casa, m_tabuleiro->Tamanho()).nomeDamas();
    // The verb agrees with the count: one piece reads "pode capturar", two or more read "podem
    // capturar".
    avisarNoTabuleiro(QStringLiteral("Captura obrigatória: ") + nomes.join(QStringLiteral(", ")) +
                      (nomes.size() > 1 ? QStringLiteral(" podem capturar.")
                                        : QStringLiteral(" pode capturar.")));
}

void Canal03::enviarLance(int origem, int destino)
{
    // Steps made while not playing, such as while watching, are dropped and never reach the
    // server.
    if (!relacao().jogando())
        return;
    cliente().EnviarLinha(
        protocolo::LinhaLanceDamas(relacao().tag(), tempoGasto(), origem, destino));
}

void Canal03::atualizarLista()
{
    // The list is rebuilt whole from the rules, and the last row is selected so the newest step
    // stays in view.
    movimentos()->clear();
    movimentos()->addItems(m_logica->lista().linhas());
    movimentos()->setCurrentRow(movimentos()->count() - 1);
}

// Saving the game ---------------------------------------------------------------------------

QString Canal03::partidaPdn() const
{
    // The date comes from the game's start as yyyy.MM.dd; side 0 goes in as white and side 1 as
    // black.
    regras::pdn::Cabecalho c;
    c.evento = QStringLiteral("Partida de damas");
    c.local = QStringLiteral("Marapa");
    c.data = inicioDaPartida().toString(QStringLiteral("yyyy.MM.dd"));
    c.brancas = apelidoDoLado(0);
    c.pretas = apelidoDoLado(1);
    c.resultado = regras::pdn::resultadoPdn(resultadoDaPartida());
    // The export takes the starting position as well as the history, so a game that began from a
    // set position replays from that position.
    return regras::pdn::exportar(c, m_logica->posicaoDeInicio(), m_logica->historico());
}

bool Canal03::partidaComLances() const
{
    return !m_logica->historico().isEmpty();
}

} // namespace marapa::boardgames
