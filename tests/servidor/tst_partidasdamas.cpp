/*
 * Tests the checkers side of the game server by driving raw line clients against one test server
 * shared by all slots, so ratings, players and table numbers carry over from one slot to the next
 * in declaration order. A game opens with a challenge and a join, and moves go out one jump per
 * line. Each test then checks the relayed lines, the forfeits, the rating lines and the closing of
 * the table. Longer games are not written by hand: partidaAleatoria replays a fixed-seed random
 * game through PosicaoDamas, and reproduzir sends it jump by jump while checking what the opponent
 * and a watcher receive.
 */
#include "boardgames/regras/posicaodamas.h"
#include "core/protocolo/verificacao.h"
#include "servidor/partidasteste.h"

#include <QRandomGenerator>

using marapa::protocolo::LinhaLanceDamas;
using marapa::regras::LanceDamas;
using marapa::regras::PosicaoDamas;
using marapa::teste::ClienteBruto;
using marapa::teste::ServidorDePartidas;
using Cliente = std::unique_ptr<ClienteBruto>;

namespace {

constexpr int kSala8 = ServidorDePartidas::SalaDamas8;
constexpr int kSala10 = ServidorDePartidas::SalaDamas10;

// Sends a single jump from origem to destino at table mesa. A capture of several pieces is sent as
// several calls, one per landing square, as reproduzir does.
void passo(ClienteBruto &c, int mesa, int origem, int destino)
{
    c.enviar(LinhaLanceDamas(QString::number(mesa), 20, origem, destino));
}

/// The moves of a game played at random from the start (the same on every run): up to the
/// first capture of at least `saltos` pieces, that capture last; with `saltos` 0, to the end.
QVector<LanceDamas> partidaAleatoria(int saltos)
{
    // The seeds are fixed and tried in order, so every run returns the same game. A seed whose
    // game ends, or runs 300 plies, without the wanted capture is dropped for the next one. If all
    // 499 seeds fail, the result is empty, which the callers reject.
    for (quint32 semente = 1; semente < 500; ++semente) {
        QRandomGenerator g(semente);
        PosicaoDamas p = PosicaoDamas::inicial(8);
        QVector<LanceDamas> lances;
        for (int meio = 0; meio < 300; ++meio) {
            const QVector<LanceDamas> legais = p.lancesLegais(false);
            // No legal move means the side to play has lost. With saltos 0 that is the complete
            // game wanted. Otherwise this seed never reached a big enough capture.
            if (legais.isEmpty()) {
                if (saltos == 0)
                    return lances;
                break;
            }
            // The capture check comes before the random pick, so the game stops at the first
            // position where such a capture is legal. With saltos 0 the condition never holds.
            for (const LanceDamas &l : legais) {
                if (saltos > 0 && l.nCapturas >= saltos)
                    return lances << l;
            }
            // bounded(n) gives an index in [0, n), so any legal move may be chosen.
            const LanceDamas l = legais[g.bounded(int(legais.size()))];
            lances << l;
            p.fazer(l);
        }
    }
    return {};
}

} // namespace

// The slots run in declaration order on the same server. damasCemCasasTemPontuacaoPropria reuses
// the ana and bia of the first slot and relies on ana's earlier 8x8 win.
class TstPartidasDamas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void partidaComCapturaObrigatoriaEDesistencia();
    void capturaMultiplaPassoAPasso();
    void partidaAteOFim();
    void saltoForaDaCapturaPerde();
    void recusaNasDuasFormas_data();
    void recusaNasDuasFormas();
    void damasCemCasasTemPontuacaoPropria();
    void adiamentoERestauracao();

private:
    int comecar(ClienteBruto &a, ClienteBruto &b, int sala);
    /// Plays the moves jump by jump at table n of the 8x8 room, checking that each jump
    /// reaches the opponent and the watcher on its own and that the turn does not pass in the
    /// middle of the last move.
    void reproduzir(const QVector<LanceDamas> &lances, ClienteBruto &claras, ClienteBruto &escuras,
                    ClienteBruto &observador, int n);

    // One server for every slot, started in initTestCase.
    ServidorDePartidas m_servidor;
};

void TstPartidasDamas::initTestCase()
{
    QVERIFY(m_servidor.iniciar());
}

int TstPartidasDamas::comecar(ClienteBruto &a, ClienteBruto &b, int sala)
{
    // Opens a challenge in room sala and has b accept it. It returns the table number the server
    // assigned.
    return ServidorDePartidas::comecar(a, b, QStringLiteral("dC - 1 5 5 0 0 1 %1").arg(sala), sala);
}

void TstPartidasDamas::partidaComCapturaObrigatoriaEDesistencia()
{
    Cliente ana = m_servidor.jogador(QStringLiteral("ana"), kSala8);
    Cliente bia = m_servidor.jogador(QStringLiteral("bia"), kSala8);
    ana->enviar(QStringLiteral("dC - 1 5 5 0 0 1 %1").arg(kSala8));
    const QString anuncio = bia->esperar(QStringLiteral("dC "));
    // The table number is the third space-separated field of the announcement.
    const int n = anuncio.section(QLatin1Char(' '), 2, 2).toInt();
    QCOMPARE(anuncio, QStringLiteral("dC %1 %2 ana - 1 5 5 0 0 1").arg(kSala8).arg(n));
    bia->enviar(QStringLiteral("dJ %1").arg(n));
    QCOMPARE(ana->esperar(QStringLiteral("dJ ")),
             QStringLiteral("dJ %1 %2 0 ana bia 5 5 0 0 0").arg(kSala8).arg(n));
    // Both players send dCU and dP before the first move. The server answers ana's dCU with a dNR
    // line for the room.
    ana->enviar(QStringLiteral("dCU %1").arg(n));
    QCOMPARE(ana->esperar(QStringLiteral("dNR ")),
             QStringLiteral("dNR %1 1700 1500 1300").arg(kSala8));
    bia->enviar(QStringLiteral("dCU %1").arg(n));
    bia->enviar(QStringLiteral("dP %1").arg(n));
    ana->enviar(QStringLiteral("dP %1").arg(n));
    QCOMPARE(bia->esperar(QStringLiteral("dP")), QStringLiteral("dP %1").arg(kSala8));

    // c3-d4 f6-e5 d4xf6 g7xe5 on square indexes.
    const int linhas[][2] = {{18, 27}, {45, 36}, {27, 45}, {54, 36}};
    // Even steps are ana's (light pieces) and odd steps are bia's. The other player must get a d!
    // line whose first five fields are the room, the table and the two squares. The squares count
    // row by row: 18 = 2·8+2 is c3 and 27 = 3·8+3 is d4.
    for (int i = 0; i < 4; ++i) {
        passo(i % 2 ? *bia : *ana, n, linhas[i][0], linhas[i][1]);
        QCOMPARE(
            (i % 2 ? *ana : *bia).esperar(QStringLiteral("d! ")).section(QLatin1Char(' '), 0, 4),
            QStringLiteral("d! %1 %2 %3 %4")
                .arg(kSala8)
                .arg(n)
                .arg(linhas[i][0])
                .arg(linhas[i][1]));
    }
    // bia resigns. ana gets dD+, then her rating line (1700 after one game), then the table's d-
    // line.
    bia->enviar(QStringLiteral("dD %1").arg(n));
    QCOMPARE(ana->esperar(QStringLiteral("dD+")), QStringLiteral("dD+ %1").arg(kSala8));
    QCOMPARE(ana->esperar(QStringLiteral("dR %1 ana").arg(kSala8)),
             QStringLiteral("dR %1 ana 1700 1").arg(kSala8));
    QCOMPARE(ana->esperar(QStringLiteral("d- ")), QStringLiteral("d- %1 %2").arg(kSala8).arg(n));

    // A plain move while a capture is due loses the game.
    const int m = comecar(*ana, *bia, kSala8);
    passo(*ana, m, 18, 27);
    bia->esperar(QStringLiteral("d! "));
    passo(*bia, m, 45, 36);
    ana->esperar(QStringLiteral("d! "));
    passo(*ana, m, 16, 25); // a3-b4 instead of d4xf6
    QCOMPARE(bia->esperar(QStringLiteral("dD+")), QStringLiteral("dD+ %1").arg(kSala8));
    QVERIFY(!ana->esperar(QStringLiteral("mb ")).isEmpty());
}

void TstPartidasDamas::capturaMultiplaPassoAPasso()
{
    // A game whose last move captures three or more pieces, so that move is sent in at least three
    // jumps.
    const QVector<LanceDamas> lances = partidaAleatoria(3);
    QVERIFY(!lances.isEmpty());
    Cliente caio = m_servidor.jogador(QStringLiteral("caio"), kSala8);
    Cliente dani = m_servidor.jogador(QStringLiteral("dani"), kSala8);
    Cliente eli = m_servidor.jogador(QStringLiteral("eli"), kSala8);
    const int n = comecar(*caio, *dani, kSala8);
    // A third player joining a full table becomes a watcher, announced with dO.
    eli->enviar(QStringLiteral("dJ %1").arg(n));
    QCOMPARE(eli->esperar(QStringLiteral("dO ")),
             QStringLiteral("dO %1 %2 caio dani").arg(kSala8).arg(n));
    // Drops the lines received so far, so the watcher's next dO! wait can only match a jump of
    // this game.
    eli->linhas().clear();

    reproduzir(lances, *caio, *dani, *eli, n);
    // Applied once at the end: the opponent now plays any legal move of the new position.
    PosicaoDamas p = PosicaoDamas::inicial(8);
    for (const LanceDamas &l : lances)
        p.fazer(l);
    const LanceDamas resposta = p.lancesLegais(false).front();
    // An odd number of moves means the last one was by the light side (index 0, 2, …), so the dark
    // side answers. With 5 moves, index 4 was caio's and dani plays next.
    ClienteBruto &proximo = lances.size() % 2 ? *dani : *caio;
    ClienteBruto &outro = lances.size() % 2 ? *caio : *dani;
    // Only the first jump of a capture is sent. That is enough to show the turn really passed.
    passo(proximo, n, resposta.origem, resposta.captura() ? resposta.caminho[0] : resposta.destino);
    QVERIFY(!outro.esperar(QStringLiteral("d! ")).isEmpty());
    // No forfeit within 100 ms: the reply was accepted.
    QVERIFY(outro.nenhuma(QStringLiteral("dD+"), 100));
}

void TstPartidasDamas::reproduzir(const QVector<LanceDamas> &lances, ClienteBruto &claras,
                                  ClienteBruto &escuras, ClienteBruto &observador, int n)
{
    for (int i = 0; i < lances.size(); ++i) {
        const LanceDamas &l = lances[i];
        // Moves at even indexes are the light side's and moves at odd indexes the dark side's,
        // matching partidaAleatoria.
        ClienteBruto &mover = i % 2 ? escuras : claras;
        ClienteBruto &oponente = i % 2 ? claras : escuras;
        const bool ultimo = i == lances.size() - 1;
        int origem = l.origem;
        // A capture goes out as one jump per captured piece, caminho[j] being the j-th landing
        // square. A plain move is a single step.
        const int passos = l.captura() ? l.nCapturas : 1;
        for (int j = 0; j < passos; ++j) {
            const int destino = l.captura() ? l.caminho[j] : l.destino;
            passo(mover, n, origem, destino);
            const QString esperado =
                QStringLiteral("%1 %2 %3 %4").arg(kSala8).arg(n).arg(origem).arg(destino);
            // Each jump reaches the opponent and the watcher on its own.
            QCOMPARE(oponente.esperar(QStringLiteral("d! ")).section(QLatin1Char(' '), 1, 4),
                     esperado);
            QCOMPARE(observador.esperar(QStringLiteral("dO! ")).section(QLatin1Char(' '), 1, 4),
                     esperado);
            // Checked only on the last move, the one partidaAleatoria chose for its long capture,
            // and never after its final jump.
            if (ultimo && j + 1 < passos) {
                // Mid-chain the turn has not passed: the opponent cannot move yet.
                oponente.enviar(LinhaLanceDamas(QString::number(n), 5, 0, 9));
                QVERIFY(mover.nenhuma(QStringLiteral("d! "), 100));
                // The timeout is 0 because the previous check already waited 100 ms.
                QVERIFY(mover.nenhuma(QStringLiteral("dD+"), 0));
            }
            // The next jump starts where this one landed.
            origem = destino;
        }
    }
}

void TstPartidasDamas::partidaAteOFim()
{
    // A random game played until one side has no legal move.
    const QVector<LanceDamas> lances = partidaAleatoria(0);
    QVERIFY(!lances.isEmpty());
    Cliente luz = m_servidor.jogador(QStringLiteral("luz"), kSala8);
    Cliente mel = m_servidor.jogador(QStringLiteral("mel"), kSala8);
    Cliente nina = m_servidor.jogador(QStringLiteral("nina"), kSala8);
    const int n = comecar(*luz, *mel, kSala8);
    nina->enviar(QStringLiteral("dJ %1").arg(n));
    nina->esperar(QStringLiteral("dO "));
    reproduzir(lances, *luz, *mel, *nina, n);
    // The side left without a move loses.
    const bool claras = lances.size() % 2 == 1;
    const QString fim = QStringLiteral("dcmd %1 %2").arg(n).arg(claras ? "fb" : "fp");
    const QString vencedor = claras ? QStringLiteral("luz") : QStringLiteral("mel");
    const QString perdedor = claras ? QStringLiteral("mel") : QStringLiteral("luz");
    // Players and watcher get the result with both new ratings and their change.
    const QString resultado =
        QStringLiteral("dFim %1 %2 %3 ").arg(kSala8).arg(n).arg(claras ? "b" : "p") +
        (claras ? QStringLiteral("1700 +200 1300 -200") : QStringLiteral("1300 -200 1700 +200")) +
        QStringLiteral(" :%1 venceu %2.").arg(vencedor, perdedor);
    // Both players and the watcher get the same dcmd line and then the same dFim line.
    for (ClienteBruto *c : {luz.get(), mel.get(), nina.get()}) {
        QCOMPARE(c->esperar(QStringLiteral("dcmd ")), fim);
        QCOMPARE(c->esperar(QStringLiteral("dFim ")), resultado);
    }
    // Only the watcher is checked for dOF, the winner's rating line and the table's removal.
    QCOMPARE(nina->esperar(QStringLiteral("dOF ")), QStringLiteral("dOF %1 %2").arg(kSala8).arg(n));
    QCOMPARE(nina->esperar(QStringLiteral("dR %1 %2 ").arg(kSala8).arg(vencedor)),
             QStringLiteral("dR %1 %2 1700 1").arg(kSala8).arg(vencedor));
    QCOMPARE(nina->esperar(QStringLiteral("d- ")), QStringLiteral("d- %1 %2").arg(kSala8).arg(n));
}

void TstPartidasDamas::saltoForaDaCapturaPerde()
{
    Cliente fe = m_servidor.jogador(QStringLiteral("fe"), kSala8);
    Cliente gui = m_servidor.jogador(QStringLiteral("gui"), kSala8);
    const int n = comecar(*fe, *gui, kSala8);
    passo(*fe, n, 18, 27);
    gui->esperar(QStringLiteral("d! "));
    passo(*gui, n, 45, 36);
    fe->esperar(QStringLiteral("d! "));
    // 27 to 9 lands two rows away from d4, but nothing is captured, so the move is illegal and
    // loses at once.
    passo(*fe, n, 27, 9); // a jump that captures nothing
    QCOMPARE(gui->esperar(QStringLiteral("dD+")), QStringLiteral("dD+ %1").arg(kSala8));
    // The illegal jump is not relayed to the opponent.
    QVERIFY(gui->nenhuma(QStringLiteral("d! "), 50));
}

void TstPartidasDamas::recusaNasDuasFormas_data()
{
    QTest::addColumn<bool>("comSala");
    QTest::newRow("dX n") << false;
    QTest::newRow("dX room n") << true;
}

void TstPartidasDamas::recusaNasDuasFormas()
{
    QFETCH(bool, comSala);
    // The row flag becomes "0" or "1" in the nicknames, so each data row uses players of its own.
    const QString rodada = QString::number(comSala);
    Cliente hei = m_servidor.jogador(QStringLiteral("hei") + rodada, kSala8);
    Cliente ivo = m_servidor.jogador(QStringLiteral("ivo") + rodada, kSala8);
    // A challenge addressed to ivoN. The invited player receives it as dJ, with the table number
    // in the third field.
    hei->enviar(QStringLiteral("dC ivo%1 1 5 5 0 0 1 %2").arg(rodada).arg(kSala8));
    const QString j = ivo->esperar(QStringLiteral("dJ "));
    const int n = j.section(QLatin1Char(' '), 2, 2).toInt();
    QVERIFY(n > 0);
    // Both the short and the room-qualified refusal must reach the challenger as the same
    // room-qualified dX, followed by the table's removal.
    ivo->enviar(comSala ? QStringLiteral("dX %1 %2").arg(kSala8).arg(n)
                        : QStringLiteral("dX %1").arg(n));
    QCOMPARE(hei->esperar(QStringLiteral("dX ")), QStringLiteral("dX %1 %2").arg(kSala8).arg(n));
    QCOMPARE(hei->esperar(QStringLiteral("d- ")), QStringLiteral("d- %1 %2").arg(kSala8).arg(n));
}

void TstPartidasDamas::damasCemCasasTemPontuacaoPropria()
{
    Cliente ana = m_servidor.jogador(QStringLiteral("ana"), kSala10, false);
    Cliente bia = m_servidor.jogador(QStringLiteral("bia"), kSala10, false);
    const int n = comecar(*ana, *bia, kSala10);
    passo(*ana, n, 33, 44); // 32-28
    QVERIFY(!bia->esperar(QStringLiteral("d! %1 %2 33 44 ").arg(kSala10).arg(n)).isEmpty());
    // Repeats the light side's squares, which no dark piece can play, so ana wins by forfeit.
    passo(*bia, n, 33, 44); // not a dark piece's move
    QCOMPARE(ana->esperar(QStringLiteral("dD+")), QStringLiteral("dD+ %1").arg(kSala10));
    // ana won at 8x8 before (1700, one game); at 10x10 she starts again from 1500.
    QCOMPARE(ana->esperar(QStringLiteral("dR %1 ana").arg(kSala10)),
             QStringLiteral("dR %1 ana 1700 1").arg(kSala10));
    QCOMPARE(ana->esperar(QStringLiteral("dR %1 bia").arg(kSala10)),
             QStringLiteral("dR %1 bia 1300 1").arg(kSala10));
}

void TstPartidasDamas::adiamentoERestauracao()
{
    Cliente jo = m_servidor.jogador(QStringLiteral("jo"), kSala8);
    Cliente kai = m_servidor.jogador(QStringLiteral("kai"), kSala8);
    const int n = comecar(*jo, *kai, kSala8);
    // avancar(20) runs before the first move. The dRe! line replayed later for that move carries
    // 2980.
    m_servidor.avancar(20);
    passo(*jo, n, 18, 27);
    kai->esperar(QStringLiteral("d! "));
    // kai drops mid-game, after one move. jo is told with dA and then dAd, and the table is kept.
    kai->socket().disconnectFromHost();
    QCOMPARE(jo->esperar(QStringLiteral("dA")), QStringLiteral("dA "));
    QCOMPARE(jo->esperar(QStringLiteral("dAd ")), QStringLiteral("dAd %1 %2").arg(kSala8).arg(n));

    // A fresh connection logs in again as kai. The login reply must start with "$ kai".
    kai = std::make_unique<ClienteBruto>();
    QVERIFY(
        kai->entrar(m_servidor.porta(), QStringLiteral("kai"), QStringLiteral("senha-kai"), false)
            .startsWith(QStringLiteral("$ kai")));
    // Entering the 8x8 room again offers the adjourned game with dRe, naming jo as the light
    // player and "-" for the free seat.
    kai->enviar(QStringLiteral("C %1").arg(kSala8));
    QCOMPARE(kai->esperar(QStringLiteral("dRe ")),
             QStringLiteral("dRe %1 %2 jo -").arg(kSala8).arg(n));
    const QStringList esperado{
        QStringLiteral("dReI %1").arg(kSala8),
        QStringLiteral("dReT %1 %2 5 5").arg(kSala8).arg(n),
        QStringLiteral("dReNR %1 %2 1700 1500 1300").arg(kSala8).arg(n),
        QStringLiteral("dRe! %1 %2 18 27 2980").arg(kSala8).arg(n),
        QStringLiteral("dReX %1").arg(kSala8),
    };
    // The restore lines must arrive in this order: the opening dReI, the dRe* lines for the
    // position and the move 18–27, and dReX last.
    for (const QString &l : esperado)
        QCOMPARE(kai->esperar(QStringLiteral("dRe")), l);
    // jo sees the same table with kai back in the dark seat.
    QCOMPARE(jo->esperar(QStringLiteral("dRe ")),
             QStringLiteral("dRe %1 %2 - kai").arg(kSala8).arg(n));
    // kai plays the dark side's reply, which shows the game resumed at the position where it
    // stopped.
    passo(*kai, n, 45, 36);
    QVERIFY(!jo->esperar(QStringLiteral("d! %1 %2 45 36 ").arg(kSala8).arg(n)).isEmpty());
}

QTEST_MAIN(TstPartidasDamas)
#include "tst_partidasdamas.moc"
