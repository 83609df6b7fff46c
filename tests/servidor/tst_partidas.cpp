/*
 * Drives a game server end to end from raw clients, over chess and draughts rooms. One
 * ServidorDePartidas, started in initTestCase, is shared by every test method except the ranking
 * test, which starts its own. Since tables, accounts and ratings stay on the shared server between
 * methods, each method uses new player names and table numbers only grow. Each test sends protocol
 * lines from one client and waits for the expected lines on the others. m_servidor.avancar moves
 * the server's clock in tenths of a second, so the reported times are exact.
 */
#include "core/protocolo/verificacao.h"
#include "servidor/partidas.h"
#include "servidor/partidasteste.h"
#include "servidor/sonsjogo.h"

#include <QtEndian>

using marapa::protocolo::LinhaLanceXadrez;
using marapa::servidor::Partidas;
using marapa::teste::ClienteBruto;
using marapa::teste::ServidorDePartidas;
using Cliente = std::unique_ptr<ClienteBruto>;

namespace {

// The default room for every test here; other rooms are only entered where a test says so.
constexpr int kSala = ServidorDePartidas::SalaXadrez;

/// Scholar's mate in chess square codes.
const int kMate[][2] = {{15, 35}, {65, 45}, {6, 33}, {72, 53}, {4, 48}, {77, 56}, {48, 66}};

// Sends one chess move for table `mesa`. LinhaLanceXadrez also puts in the verification token that
// lanceRecusadoPerdeAPartida damages. The default time of 30 tenths matches the avancar(30) that
// most callers do first, so the move is believed as reported.
void lance(ClienteBruto &c, int mesa, int origem, int destino, qint64 tempo = 30, int peca = 0)
{
    c.enviar(LinhaLanceXadrez(QString::number(mesa), tempo, origem, destino, peca, 0));
}

} // namespace

// Each slot is one protocol area: proposals, moves, clocks, draws, challenges, adjournment,
// restarts, sounds and rankings. All but the last share m_servidor.
class TstPartidas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void partidaAteOMateComObservadorEPontos();
    void numeracaoPropostasEErros();
    void lanceRecusadoPerdeAPartida_data();
    void lanceRecusadoPerdeAPartida();
    void relogioIncrementoEQuedaDeBandeira();
    void controleListaMesasEAcertaRelogio();
    void empateDesistenciaESaidaDaSala();
    void desafios();
    void umaSalaDeXadrezPorJogador();
    void conexaoCaidaAdiaERestaura();
    void amistosaCaidaECancelada();
    void limiteDeMovimentos();
    void adiadaSobreviveAoReinicio();
    void sonsServidos_data();
    void sonsServidos();
    void rankingEFichaPorPontuacao();

private:
    /// Proposes with `proposta` from `a`, seats `b` and starts the game; the table number.
    int comecar(ClienteBruto &a, ClienteBruto &b,
                const QString &proposta = QStringLiteral("xC - 1 15 15 0 0 0 1"));

    // Shared server: state left by one test is still there for the next, so names must not repeat
    // across methods.
    ServidorDePartidas m_servidor;
    // Bumped once per data row of lanceRecusadoPerdeAPartida, so each row gets new players rather
    // than reusing ones whose previous game has ended.
    int m_rodada = 0;
};

// Started once; if it fails, every later test that uses m_servidor has no server to talk to.
void TstPartidas::initTestCase()
{
    QVERIFY(m_servidor.iniciar());
}

// Fixes the room to kSala so callers only give the two players and, at most, the proposal.
int TstPartidas::comecar(ClienteBruto &a, ClienteBruto &b, const QString &proposta)
{
    return ServidorDePartidas::comecar(a, b, proposta, kSala);
}

// Follows one rated game from proposal to checkmate: announcement, seating, both ready signals,
// moves, a watcher joining midway, the result, the rating changes and the stored ratings.
void TstPartidas::partidaAteOMateComObservadorEPontos()
{
    Cliente ana = m_servidor.jogador(QStringLiteral("ana"), kSala);
    Cliente bia = m_servidor.jogador(QStringLiteral("bia"), kSala);
    Cliente caio = m_servidor.jogador(QStringLiteral("caio"), kSala);

    // The caio sees the open proposal with the table number the server chose. That number is read
    // back from his copy rather than assumed.
    ana->enviar(QStringLiteral("xC - 1 15 15 0 0 0 1"));
    const QString anuncio = caio->esperar(QStringLiteral("xC "));
    const int n = anuncio.section(QLatin1Char(' '), 1, 1).toInt();
    QCOMPARE(anuncio, QStringLiteral("xC %1 ana - 1 15 15 0 0 0 1").arg(n));
    bia->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(ana->esperar(QStringLiteral("xJ ")),
             QStringLiteral("xJ %1 0 ana bia 15 15 0 0 0 0").arg(n));
    QCOMPARE(bia->esperar(QStringLiteral("xJ ")),
             QStringLiteral("xJ %1 1 ana bia 15 15 0 0 0 0").arg(n));
    // Two new players (provisional): the start shows what NovaPontuacao gives.
    for (ClienteBruto *c : {ana.get(), bia.get()}) {
        c->enviar(QStringLiteral("xCU %1").arg(n));
        // The three figures are the new rating after a win, a draw or a loss. This game later ends
        // 1700 for the winner and 1300 for the loser, and a draw elsewhere gives 1500.
        QCOMPARE(c->esperar(QStringLiteral("xNR ")),
                 QStringLiteral("xNR %1 1700 1500 1300").arg(n));
    }
    // Nobody watches a game that has not started.
    caio->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(caio->esperar(QStringLiteral("E ")), QStringLiteral("E xamistoso"));
    ana->enviar(QStringLiteral("xP %1").arg(n));
    // One ready signal is not enough: play starts only when both players have sent xP, so ana
    // hears nothing yet.
    QVERIFY(ana->nenhuma(QStringLiteral("xP"), 200));
    bia->enviar(QStringLiteral("xP %1").arg(n));
    QCOMPARE(ana->esperar(QStringLiteral("xP")), QStringLiteral("xP "));
    QCOMPARE(bia->esperar(QStringLiteral("xP")), QStringLiteral("xP "));
    // Once the table is full and started, the room hears it again with both names filled in.
    QCOMPARE(caio->esperar(QStringLiteral("xC ")),
             QStringLiteral("xC %1 ana bia 1 15 15 0 0 0 1").arg(n));

    // Two moves, then a watcher gets them replayed with the mover's time.
    for (int i = 0; i < 2; ++i) {
        // 15 minutes is 9000 tenths. After 30 tenths, ana's first move shows 8970 for her and 9000
        // for bia, and bia's reply leaves both at 8970.
        m_servidor.avancar(30);
        lance(i % 2 ? *bia : *ana, n, kMate[i][0], kMate[i][1]);
        ClienteBruto &oponente = i % 2 ? *ana : *bia;
        const QString esperado = i == 0 ? QStringLiteral("x! %1 15 35 0 8970 9000")
                                        : QStringLiteral("x! %1 65 45 0 8970 8970");
        QCOMPARE(oponente.esperar(QStringLiteral("x! ")), esperado.arg(n));
    }
    // A watcher who joins late gets the players, the clock settings, and each past move replayed
    // with only the mover's time. The players are told of the watcher with x+o.
    caio->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(caio->esperar(QStringLiteral("xO ")), QStringLiteral("xO %1 ana bia").arg(n));
    QCOMPARE(caio->esperar(QStringLiteral("xOT ")), QStringLiteral("xOT %1 15 15").arg(n));
    QCOMPARE(caio->esperar(QStringLiteral("xO! ")), QStringLiteral("xO! %1 15 35 0 8970").arg(n));
    QCOMPARE(caio->esperar(QStringLiteral("xO! ")), QStringLiteral("xO! %1 65 45 0 8970").arg(n));
    QCOMPARE(ana->esperar(QStringLiteral("x+o ")), QStringLiteral("x+o %1 caio").arg(n));
    QCOMPARE(bia->esperar(QStringLiteral("x+o ")), QStringLiteral("x+o %1 caio").arg(n));

    // Remaining moves of the mate at 10 tenths each; only the start of the watcher's relayed line
    // is checked, since the times change.
    for (int i = 2; i < 7; ++i) {
        m_servidor.avancar(10);
        lance(i % 2 ? *bia : *ana, n, kMate[i][0], kMate[i][1], 10);
        QVERIFY(!caio->esperar(
                         QStringLiteral("xO! %1 %2 %3 0 ").arg(n).arg(kMate[i][0]).arg(kMate[i][1]))
                     .isEmpty());
    }
    // All three, players and watcher, are told how the game ended before the result text and the
    // rating changes arrive.
    for (ClienteBruto *c : {ana.get(), bia.get(), caio.get()})
        QCOMPARE(c->esperar(QStringLiteral("xcmd")), QStringLiteral("xcmd m"));
    QCOMPARE(caio->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms %1 %2 :ana venceu bia por xeque-mate.").arg(kSala).arg(n));
    for (ClienteBruto *c : {ana.get(), bia.get(), caio.get()})
        QCOMPARE(
            c->esperar(QStringLiteral("xFim ")),
            QStringLiteral("xFim %1 b 1700 +200 1300 -200 :ana venceu bia por xeque-mate.").arg(n));
    QCOMPARE(caio->esperar(QStringLiteral("xOF ")), QStringLiteral("xOF %1").arg(n));
    // Each player's new rating with a game count of 1 goes to the room, then x- removes the table
    // from the list.
    QCOMPARE(caio->esperar(QStringLiteral("xR ana")), QStringLiteral("xR ana 1700 1"));
    QCOMPARE(caio->esperar(QStringLiteral("xR bia")), QStringLiteral("xR bia 1300 1"));
    QCOMPARE(caio->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));

    // The ratings are stored: the member lines of the room carry them.
    ClienteBruto &c = *caio;
    // Leaving with "s" and entering again with "C" makes the room send its member lines, which
    // must now carry ana's stored 1700 and one game.
    c.enviar(QStringLiteral("s %1").arg(kSala));
    c.esperar(QStringLiteral("s %1 caio").arg(kSala));
    c.enviar(QStringLiteral("C %1").arg(kSala));
    QCOMPARE(c.esperar(QStringLiteral("= %1 ana ").arg(kSala)),
             QStringLiteral("= %1 ana 1700 1").arg(kSala));
}

// Checks one table counter for all board rooms, the limit on open proposals, refusal of values out
// of range, withdrawal, wrong-room tokens, unwatchable friendly games and busy players.
void TstPartidas::numeracaoPropostasEErros()
{
    Cliente dora = m_servidor.jogador(QStringLiteral("dora"), kSala);
    Cliente eva = m_servidor.jogador(QStringLiteral("eva"), kSala);
    ServidorDePartidas::entrar(*dora, ServidorDePartidas::SalaDamas8);
    ServidorDePartidas::entrar(*dora, ServidorDePartidas::SalaDamas10);
    // Lines from entering the draughts rooms are dropped so that the waits below match only
    // replies to the new proposals.
    dora->linhas().clear();

    // One counter for every board room.
    dora->enviar(QStringLiteral("xC - 1 15 15 0 0 0 1"));
    const int n = ServidorDePartidas::numeroAnunciado(*dora, QStringLiteral("xC "));
    // The chess proposal took n, so the draughts tables get n+1 and n+2 from the same counter.
    dora->enviar(QStringLiteral("dC - 0 5 5 0 0 1 %1").arg(ServidorDePartidas::SalaDamas8));
    QCOMPARE(dora->esperar(QStringLiteral("dC ")), QStringLiteral("dC %1 %2 dora - 0 5 5 0 0 1")
                                                       .arg(ServidorDePartidas::SalaDamas8)
                                                       .arg(n + 1));
    dora->enviar(QStringLiteral("dC - 1 5 5 0 0 0 %1").arg(ServidorDePartidas::SalaDamas10));
    QCOMPARE(dora->esperar(QStringLiteral("dC ")), QStringLiteral("dC %1 %2 dora - 1 5 5 0 0 0")
                                                       .arg(ServidorDePartidas::SalaDamas10)
                                                       .arg(n + 2));
    // A fourth open proposal is refused; values outside the dialog's ranges are ignored.
    dora->enviar(QStringLiteral("xC - 1 15 15 0 0 0 1"));
    QCOMPARE(dora->esperar(QStringLiteral("E ")), QStringLiteral("E xplimite"));
    // Pause first, then clear eva's lines, so that the xC announcements already on their way
    // cannot satisfy the "nothing" checks below.
    QTest::qWait(50);
    eva->linhas().clear();
    // Each line has exactly one field out of range: a zero time, a negative increment, or too high
    // a value in one of the next two fields. None may lead to an announcement within 150 ms.
    for (const char *ruim : {"xC - 1 0 15 0 0 0 1", "xC - 1 15 15 -5 0 0 1",
                             "xC - 1 15 15 0 100 0 1", "xC - 1 15 15 0 0 501 1"}) {
        eva->enviar(QString::fromLatin1(ruim));
        QVERIFY2(eva->nenhuma(QStringLiteral("xC "), 150), ruim);
    }
    // Clicking one's own proposal withdraws it; a table that is gone is "E mesa".
    dora->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(eva->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
    eva->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(eva->esperar(QStringLiteral("E ")), QStringLiteral("E mesa"));
    // A draughts table is not reached with a chess token.
    eva->enviar(QStringLiteral("xJ %1").arg(n + 1));
    QCOMPARE(eva->esperar(QStringLiteral("E ")), QStringLiteral("E mesa"));

    // A friendly game cannot be watched.
    Cliente fabio = m_servidor.jogador(QStringLiteral("fabio"), kSala);
    const int amistosa = comecar(*eva, *fabio, QStringLiteral("xC - 1 15 15 0 0 0 0"));
    QVERIFY(amistosa > n + 2);
    dora->enviar(QStringLiteral("xJ %1").arg(amistosa));
    QCOMPARE(dora->esperar(QStringLiteral("E ")), QStringLiteral("E xamistoso"));
    // A busy player cannot be started: eva's open proposal waits.
    Cliente gil = m_servidor.jogador(QStringLiteral("gil"), kSala);
    // eva is still seated at the friendly game, so her proposal is announced but nobody can be
    // seated against her; gil is refused and eva is sent no xJ.
    eva->enviar(QStringLiteral("xC - 1 15 15 0 0 0 1"));
    const int deEva = ServidorDePartidas::numeroAnunciado(*gil, QStringLiteral("xC "));
    gil->enviar(QStringLiteral("xJ %1").arg(deEva));
    QCOMPARE(gil->esperar(QStringLiteral("E ")), QStringLiteral("E mesa"));
    QVERIFY(eva->nenhuma(QStringLiteral("xJ %1 ").arg(deEva), 150));
    // eva resigns the friendly game so that she is not left seated for later tests.
    eva->enviar(QStringLiteral("xD %1").arg(amistosa));
    QVERIFY(!fabio->esperar(QStringLiteral("xD+")).isEmpty());
}

// Each row starts from a well-made move line and damages it in one way; "illegal move" keeps the
// line whole but moves 15 to 45.
void TstPartidas::lanceRecusadoPerdeAPartida_data()
{
    QTest::addColumn<int>("origem");
    QTest::addColumn<int>("destino");
    QTest::addColumn<QString>("estrago"); // what is done to a well-made line

    QTest::newRow("illegal move") << 15 << 45 << "";
    QTest::newRow("token of another move") << 15 << 35 << "outro lance";
    QTest::newRow("negative time") << 15 << 35 << "tempo negativo";
    QTest::newRow("token led by a colon") << 15 << 35 << "dois pontos";
    QTest::newRow("missing field") << 15 << 35 << "campo faltando";
}

void TstPartidas::lanceRecusadoPerdeAPartida()
{
    using namespace marapa::protocolo;
    QFETCH(int, origem);
    QFETCH(int, destino);
    QFETCH(QString, estrago);
    // Fresh names per row: the shared server keeps players whose earlier row's game was lost.
    Cliente hugo = m_servidor.jogador(QStringLiteral("hugo") + QString::number(++m_rodada), kSala);
    Cliente iris = m_servidor.jogador(QStringLiteral("iris") + QString::number(m_rodada), kSala);
    const int n = comecar(*hugo, *iris);
    QVERIFY(n > 0);
    const QString t = QString::number(n);
    // Well-formed line for the row's move and 5 tenths, before any damage.
    QString linha = LinhaLanceXadrez(t, 5, origem, destino, 0, 0);
    if (estrago == QLatin1String("outro lance")) {
        // Only the move fields change, so the token no longer matches the move that is sent.
        linha.replace(QStringLiteral(" 15 35 "), QStringLiteral(" 14 34 "));
    } else if (estrago == QLatin1String("tempo negativo")) {
        // The token is recomputed for the time -5, so it matches and only the negative time is
        // wrong.
        linha = QStringLiteral("x! %1 %2 -5 15 35 0 0")
                    .arg(t, MontarVerificacao(ValorVerificacao(n, -5, 15, 35)));
    } else if (estrago == QLatin1String("dois pontos")) {
        // A shifted token value is sent with a colon in front of it, a form the move parser must
        // refuse.
        linha = QStringLiteral("x! %1 :%2 5 15 35 0 0")
                    .arg(t, MontarVerificacao(ValorVerificacao(n, 5, 15, 35) - 58));
    } else if (estrago == QLatin1String("campo faltando")) {
        // Dropping the last two characters removes the final field, so the line is one field
        // short.
        linha.chop(2);
    }
    hugo->enviar(linha);
    // A refused move loses the game for its sender. The opponent sees it as a resignation, and the
    // sender gets the message box line.
    QCOMPARE(iris->esperar(QStringLiteral("xD+")), QStringLiteral("xD+ "));
    QCOMPARE(hugo->esperar(QStringLiteral("mb ")),
             QStringLiteral("mb :Lance inválido. Você perdeu a partida."));
    // The refused move must not be passed on to the opponent.
    QVERIFY(iris->nenhuma(QStringLiteral("x! "), 50));
    QVERIFY(!iris->esperar(QStringLiteral("xR iris")).isEmpty());
    QCOMPARE(iris->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
    // The game is over: nothing more is taken from it.
    iris->enviar(LinhaLanceXadrez(t, 5, 65, 45, 0, 0));
    QVERIFY(hugo->nenhuma(QStringLiteral("x! "), 150));
}

// One minute against two with a 5 s increment: 600 and 1200 tenths. joao is charged 95 tenths and
// gets 50 back: 600 - 95 + 50 = 555.
void TstPartidas::relogioIncrementoEQuedaDeBandeira()
{
    Cliente joao = m_servidor.jogador(QStringLiteral("joao"), kSala);
    Cliente lia = m_servidor.jogador(QStringLiteral("lia"), kSala);
    const int n = comecar(*joao, *lia, QStringLiteral("xC - 1 1 2 5 0 0 1"));
    QVERIFY(n > 0);
    // 100 tenths measured, 95 reported: believed; the increment of 5 s follows.
    m_servidor.avancar(100);
    lance(*joao, n, 15, 35, 95);
    QCOMPARE(lia->esperar(QStringLiteral("x! ")), QStringLiteral("x! %1 15 35 0 555 1200").arg(n));
    // Reporting far less than measured counts the measured time less the trip allowance.
    m_servidor.avancar(100);
    lance(*lia, n, 65, 45, 1);
    QCOMPARE(joao->esperar(QStringLiteral("x! ")), QStringLiteral("x! %1 65 45 0 555 1120").arg(n));
    // joao lets his time run out: the server sees the flag fall by itself.
    m_servidor.avancar(580);
    QCOMPARE(lia->esperar(QStringLiteral("xT+"), 3000), QStringLiteral("xT+ "));
    QVERIFY(!lia->esperar(QStringLiteral("ms %1 %2 :joao perdeu no tempo").arg(kSala).arg(n))
                 .isEmpty());
    QVERIFY(!lia->esperar(QStringLiteral("x- %1").arg(n)).isEmpty());

    // A player may say his own time ran out.
    const int m = comecar(*lia, *joao);
    m_servidor.avancar(50);
    lance(*lia, m, 15, 35, 50);
    joao->esperar(QStringLiteral("x! "));
    joao->enviar(QStringLiteral("xT- %1").arg(m));
    QCOMPARE(lia->esperar(QStringLiteral("xT+")), QStringLiteral("xT+ "));
}

void TstPartidas::controleListaMesasEAcertaRelogio()
{
    Cliente lu = m_servidor.jogador(QStringLiteral("lu"), kSala);
    Cliente max = m_servidor.jogador(QStringLiteral("max"), kSala);
    // Three and four minutes are 1800 and 2400 tenths in the control listing.
    const int n = comecar(*lu, *max, QStringLiteral("xC - 0 3 4 0 0 0 1"));
    QVERIFY(m_servidor.controlar(QStringLiteral("mesas"))
                .contains(
                    QStringLiteral("# %1 xadrez %2 jogando max lu 0 1800 2400").arg(n).arg(kSala)));
    // Sets one side's clock to 5 tenths. A side number of 2 does not exist and is answered "erro
    // mesa".
    QCOMPARE(m_servidor.controlar(QStringLiteral("relogio %1 0 5").arg(n)),
             QStringList{QStringLiteral("ok")});
    QCOMPARE(m_servidor.controlar(QStringLiteral("relogio %1 2 5").arg(n)),
             QStringList{QStringLiteral("erro mesa")});
    // The clock just set must not run out at once, nor within the tolerance.
    QVERIFY(lu->nenhuma(QStringLiteral("xT+"), 100));
    // Moving past the 5 tenths plus Partidas::ToleranciaDecimos by one makes the flag fall.
    m_servidor.avancar(5 + Partidas::ToleranciaDecimos + 1);
    QCOMPARE(lu->esperar(QStringLiteral("xT+"), 3000), QStringLiteral("xT+ "));
    const QStringList mesas = m_servidor.controlar(QStringLiteral("mesas"));
    // The listing still ends with "fim" but no longer has a line for the finished table.
    QCOMPARE(mesas.back(), QStringLiteral("fim"));
    QVERIFY(mesas.filter(QRegularExpression(QStringLiteral("^# %1 ").arg(n))).isEmpty());
}

// Covers the draw offer lapsing after a move, two offers that cross becoming a draw, plain
// resignation, and leaving the room as resignation.
void TstPartidas::empateDesistenciaESaidaDaSala()
{
    Cliente mia = m_servidor.jogador(QStringLiteral("mia"), kSala);
    Cliente nei = m_servidor.jogador(QStringLiteral("nei"), kSala);
    int n = comecar(*mia, *nei);
    mia->enviar(QStringLiteral("xE %1").arg(n));
    QCOMPARE(nei->esperar(QStringLiteral("xE?")), QStringLiteral("xE? "));
    // The offer lapses at the next move: nei's offer is a new one.
    lance(*mia, n, 15, 35);
    nei->esperar(QStringLiteral("x! "));
    nei->enviar(QStringLiteral("xE %1").arg(n));
    QCOMPARE(mia->esperar(QStringLiteral("xE?")), QStringLiteral("xE? "));
    QVERIFY(mia->nenhuma(QStringLiteral("ms "), 100));
    // Crossing offers agree.
    mia->enviar(QStringLiteral("xE %1").arg(n));
    QCOMPARE(nei->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms %1 %2 :Empate por acordo entre mia e nei.").arg(kSala).arg(n));
    // A draw between two new players leaves each at 1500, the middle figure of the start line.
    QCOMPARE(nei->esperar(QStringLiteral("xR mia ")), QStringLiteral("xR mia 1500 1"));

    n = comecar(*nei, *mia);
    nei->enviar(QStringLiteral("xD %1").arg(n));
    QCOMPARE(mia->esperar(QStringLiteral("xD+")), QStringLiteral("xD+ "));
    QVERIFY(!mia->esperar(QStringLiteral("ms %1 %2 :nei desistiu").arg(kSala).arg(n)).isEmpty());

    // Leaving the room during a game resigns it.
    n = comecar(*mia, *nei);
    nei->enviar(QStringLiteral("s %1").arg(kSala));
    QCOMPARE(mia->esperar(QStringLiteral("xD+")), QStringLiteral("xD+ "));
    QCOMPARE(mia->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
}

// Naming an opponent in the proposal: present in the room, it is a challenge; absent, the seat
// stays open.
void TstPartidas::desafios()
{
    Cliente olga = m_servidor.jogador(QStringLiteral("olga"), kSala);
    Cliente paulo = m_servidor.jogador(QStringLiteral("paulo"), kSala);
    // A named opponent in the room is a challenge: the start begins at once.
    olga->enviar(QStringLiteral("xC PAULO 0 10 10 0 0 0 1"));
    const QString anuncio = paulo->esperar(QStringLiteral("xC "));
    const int n = anuncio.section(QLatin1Char(' '), 1, 1).toInt();
    QCOMPARE(anuncio, QStringLiteral("xC %1 olga paulo 0 10 10 0 0 0 1").arg(n));
    QCOMPARE(paulo->esperar(QStringLiteral("xJ ")),
             QStringLiteral("xJ %1 0 paulo olga 10 10 0 0 0 0").arg(n));
    // A refusal reaches the challenger and undoes the table.
    paulo->enviar(QStringLiteral("xX %1").arg(n));
    QCOMPARE(olga->esperar(QStringLiteral("xX ")), QStringLiteral("xX %1").arg(n));
    QCOMPARE(olga->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
    // A named opponent who is not in the room leaves the seat open.
    olga->enviar(QStringLiteral("xC ninguem 1 10 10 0 0 0 1"));
    // The next table gets n+1 and is announced with "-" for the opponent, like an ordinary open
    // proposal.
    QVERIFY(!paulo->esperar(QStringLiteral("xC %1 olga - 1 ").arg(n + 1)).isEmpty());
}

void TstPartidas::umaSalaDeXadrezPorJogador()
{
    Cliente quim = m_servidor.jogador(QStringLiteral("quim"), kSala);
    Cliente rosa = m_servidor.jogador(QStringLiteral("rosa"), kSala);
    const int n = comecar(*quim, *rosa);
    // Entering another chess room leaves the first, which resigns the game there.
    rosa->enviar(QStringLiteral("C %1").arg(ServidorDePartidas::SalaXadrez2));
    QCOMPARE(rosa->esperar(QStringLiteral("s ")), QStringLiteral("s %1 rosa").arg(kSala));
    QVERIFY(!rosa->esperar(QStringLiteral("C %1 ").arg(ServidorDePartidas::SalaXadrez2)).isEmpty());
    QCOMPARE(quim->esperar(QStringLiteral("xD+")), QStringLiteral("xD+ "));
    QCOMPARE(quim->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
}

// A dropped connection in a rated game adjourns it. The room loses the table, and entering the
// room again restores it for both players.
void TstPartidas::conexaoCaidaAdiaERestaura()
{
    Cliente rui = m_servidor.jogador(QStringLiteral("rui"), kSala);
    Cliente sara = m_servidor.jogador(QStringLiteral("sara"), kSala);
    Cliente tito = m_servidor.jogador(QStringLiteral("tito"), kSala);
    const int n = comecar(*rui, *sara);
    m_servidor.avancar(30);
    lance(*rui, n, 15, 35);
    sara->esperar(QStringLiteral("x! "));
    m_servidor.avancar(30);
    lance(*sara, n, 65, 45);
    rui->esperar(QStringLiteral("x! "));

    // Two moves were made first, so the restore below has moves and clocks to replay.
    sara->socket().disconnectFromHost();
    QCOMPARE(rui->esperar(QStringLiteral("xA")), QStringLiteral("xA "));
    // Others in the room are told of the adjournment and the table leaves their list, so watching
    // it is refused.
    QCOMPARE(tito->esperar(QStringLiteral("xAd ")), QStringLiteral("xAd %1").arg(n));
    QCOMPARE(tito->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
    tito->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(tito->esperar(QStringLiteral("E ")), QStringLiteral("E mesa"));

    // Back in the room: both get the game again, moves and times included.
    sara = std::make_unique<ClienteBruto>();
    QVERIFY(sara->entrar(m_servidor.porta(), QStringLiteral("sara"), QStringLiteral("senha-sara"),
                         false)
                .startsWith(QStringLiteral("$ sara")));
    sara->enviar(QStringLiteral("C %1").arg(kSala));
    // Every player gets this sequence in order when the game is restored. xReM lists the moves as
    // text, the codes 15 35 and 65 45 standing as e2e4 and e7e5, and each xRe! carries the mover's
    // time.
    const QStringList esperado{
        QStringLiteral("xReI "),
        QStringLiteral("xReT %1 15 15").arg(n),
        QStringLiteral("xReM %1 :e2e4 e7e5").arg(n),
        QStringLiteral("xReNR %1 1700 1500 1300").arg(n),
        QStringLiteral("xRe! %1 15 35 0 8970").arg(n),
        QStringLiteral("xRe! %1 65 45 0 8970").arg(n),
        QStringLiteral("xReX "),
    };
    // Each player sees the other's name and "-" in their own seat.
    QCOMPARE(rui->esperar(QStringLiteral("xRe ")), QStringLiteral("xRe %1 - sara").arg(n));
    QCOMPARE(sara->esperar(QStringLiteral("xRe ")), QStringLiteral("xRe %1 rui -").arg(n));
    for (ClienteBruto *c : {rui.get(), sara.get()}) {
        for (const QString &l : esperado)
            QCOMPARE(c->esperar(QStringLiteral("xRe")), l);
    }
    // Play goes on, and the table can be watched again.
    QVERIFY(!tito->esperar(QStringLiteral("xC %1 rui sara 1 ").arg(n)).isEmpty());
    // rui, seated at the table, gets no announcement of it, unlike tito.
    QVERIFY(rui->nenhuma(QStringLiteral("xC %1 ").arg(n), 0));
    lance(*rui, n, 6, 33);
    // Only the token, table and squares are compared, since the times depend on real elapsed time.
    QCOMPARE(sara->esperar(QStringLiteral("x! ")).section(QLatin1Char(' '), 0, 3),
             QStringLiteral("x! %1 6 33").arg(n));
    tito->enviar(QStringLiteral("xJ %1").arg(n));
    QCOMPARE(tito->esperar(QStringLiteral("xO ")), QStringLiteral("xO %1 rui sara").arg(n));
}

// A friendly game has nothing to adjourn: the drop cancels it, and xA must not follow.
void TstPartidas::amistosaCaidaECancelada()
{
    Cliente vera = m_servidor.jogador(QStringLiteral("vera"), kSala);
    Cliente ze = m_servidor.jogador(QStringLiteral("ze"), kSala);
    const int n = comecar(*vera, *ze, QStringLiteral("xC - 1 15 15 0 0 0 0"));
    ze->socket().disconnectFromHost();
    QCOMPARE(vera->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms %1 %2 :Partida cancelada: ze saiu do servidor.").arg(kSala).arg(n));
    QCOMPARE(vera->esperar(QStringLiteral("x- ")), QStringLiteral("x- %1").arg(n));
    QVERIFY(vera->nenhuma(QStringLiteral("xA"), 100));
}

void TstPartidas::limiteDeMovimentos()
{
    Cliente ari = m_servidor.jogador(QStringLiteral("ari"), kSala);
    Cliente bel = m_servidor.jogador(QStringLiteral("bel"), kSala);
    // The seventh field of 2 sets the limit at two moves each, reached after the fourth move.
    const int n = comecar(*ari, *bel, QStringLiteral("xC - 1 15 15 0 0 2 1"));
    for (int i = 0; i < 4; ++i) {
        // No limit notice may come early; only moves already received are checked, with no wait.
        QVERIFY(ari->nenhuma(QStringLiteral("xEM"), 0));
        lance(i % 2 ? *bel : *ari, n, kMate[i][0], kMate[i][1]);
        (i % 2 ? *ari : *bel).esperar(QStringLiteral("x! "));
    }
    // Two moves each: a draw.
    for (ClienteBruto *c : {ari.get(), bel.get()})
        QCOMPARE(c->esperar(QStringLiteral("xEM")), QStringLiteral("xEM %1").arg(n));
    QCOMPARE(ari->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms %1 %2 :Empate por limite de movimentos!").arg(kSala).arg(n));
    // Ending at the move limit counts as a draw, and the rating of a new player stays at 1500.
    QCOMPARE(ari->esperar(QStringLiteral("xR ari ")), QStringLiteral("xR ari 1500 1"));
}

// Adjourns a game, restarts the server, and checks that the game and the table counter come back
// from what the server keeps.
void TstPartidas::adiadaSobreviveAoReinicio()
{
    Cliente uli = m_servidor.jogador(QStringLiteral("uli"), kSala);
    Cliente vic = m_servidor.jogador(QStringLiteral("vic"), kSala);
    const int n = comecar(*uli, *vic);
    m_servidor.avancar(30);
    lance(*uli, n, 15, 35);
    vic->esperar(QStringLiteral("x! "));
    vic->socket().disconnectFromHost();
    QCOMPARE(uli->esperar(QStringLiteral("xA")), QStringLiteral("xA "));
    // The old clients are dropped before the restart so that nothing waits on sockets to the old
    // server.
    uli.reset();
    vic.reset();

    QVERIFY(m_servidor.reiniciar());
    uli = m_servidor.jogador(QStringLiteral("uli"), kSala, false);
    vic = std::make_unique<ClienteBruto>();
    QVERIFY(
        vic->entrar(m_servidor.porta(), QStringLiteral("vic"), QStringLiteral("senha-vic"), false)
            .startsWith(QStringLiteral("$ vic")));
    vic->enviar(QStringLiteral("C %1").arg(kSala));
    QCOMPARE(vic->esperar(QStringLiteral("xRe ")), QStringLiteral("xRe %1 uli -").arg(n));
    QCOMPARE(vic->esperar(QStringLiteral("xRe! ")), QStringLiteral("xRe! %1 15 35 0 8970").arg(n));
    QCOMPARE(uli->esperar(QStringLiteral("xRe ")), QStringLiteral("xRe %1 - vic").arg(n));
    lance(*vic, n, 65, 45);
    QVERIFY(!uli->esperar(QStringLiteral("x! %1 65 45 0 ").arg(n)).isEmpty());
    // New tables are numbered after the game kept over the restart.
    uli->enviar(QStringLiteral("xC - 1 15 15 0 0 0 1"));
    // The table counter resumes past the adjourned game, so a new proposal cannot reuse its
    // number.
    QVERIFY(ServidorDePartidas::numeroAnunciado(*vic, QStringLiteral("xC ")) > n);
}

void TstPartidas::sonsServidos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("som");
    QTest::newRow("move") << "xmov.wav" << marapa::servidor::somLance();
    QTest::newRow("check") << "xcheque.wav" << marapa::servidor::somXeque();
    QTest::newRow("restored game") << "xre.wav" << marapa::servidor::somRestauracao();
}

void TstPartidas::sonsServidos()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, som);
    // The sound must be a RIFF/WAVE file with the data chunk tag at byte 36. The size at byte 40,
    // read little-endian, must equal everything after the 44-byte header.
    QVERIFY(som.startsWith("RIFF") && som.mid(8, 4) == "WAVE");
    // A PCM header of 44 bytes whose data chunk holds the rest of the file.
    QCOMPARE(som.mid(36, 4), QByteArray("data"));
    QCOMPARE(qsizetype(qFromLittleEndian<quint32>(som.constData() + 40)), som.size() - 44);
    // The sound's size makes the player name different for each data row.
    Cliente c = m_servidor.jogador(QStringLiteral("som") + QString::number(som.size()), kSala);
    c->enviar(QStringLiteral("aI 4 ") + nome);
    // The server answers the sound request with its byte count and the requested name.
    QCOMPARE(c->esperar(QStringLiteral("aSom ")),
             QStringLiteral("aSom %1 :%2").arg(som.size()).arg(nome));
}

// Three results set the ratings. rui wins at 1700, sol loses at 1300. A draw then moves tia from
// 1500 by +100 to 1600 and rui by -50 to 1650. vera's friendly game changes nothing.
void TstPartidas::rankingEFichaPorPontuacao()
{
    // A server of its own: the rankings hold exactly these players.
    ServidorDePartidas servidor;
    QVERIFY(servidor.iniciar());
    Cliente rui = servidor.jogador(QStringLiteral("rui"), kSala);
    Cliente sol = servidor.jogador(QStringLiteral("sol"), kSala);
    Cliente tia = servidor.jogador(QStringLiteral("tia"), kSala);
    Cliente vera = servidor.jogador(QStringLiteral("vera"), kSala);

    // Sol resigns to rui; rui and tia agree a draw; a friendly game counts for nothing.
    int n = ServidorDePartidas::comecar(*rui, *sol, QStringLiteral("xC - 1 15 15 0 0 0 1"), kSala);
    sol->enviar(QStringLiteral("xD %1").arg(n));
    QCOMPARE(sol->esperar(QStringLiteral("xFim ")),
             QStringLiteral("xFim %1 b 1700 +200 1300 -200 :sol desistiu. Vitória de rui.").arg(n));
    n = ServidorDePartidas::comecar(*tia, *rui, QStringLiteral("xC - 1 15 15 0 0 0 1"), kSala);
    tia->enviar(QStringLiteral("xE %1").arg(n));
    rui->esperar(QStringLiteral("xE?"));
    rui->enviar(QStringLiteral("xE %1").arg(n));
    QCOMPARE(
        tia->esperar(QStringLiteral("xFim ")),
        QStringLiteral("xFim %1 e 1600 +100 1650 -50 :Empate por acordo entre tia e rui.").arg(n));
    // The friendly game ends with "-" in every rating field, so vera is left out of the rankings.
    n = ServidorDePartidas::comecar(*vera, *sol, QStringLiteral("xC - 1 15 15 0 0 0 0"), kSala);
    vera->enviar(QStringLiteral("xD %1").arg(n));
    QCOMPARE(sol->esperar(QStringLiteral("xFim ")),
             QStringLiteral("xFim %1 p - - - - :vera desistiu. Vitória de sol.").arg(n));

    // The chess room's ranking, all time and this month, also asked through the second chess
    // room and page by page; the draughts rooms have none yet.
    struct Pedido
    {
        // The request line vera sends.
        QString linha;
        // The replies expected, in order. Only the start of each reply is matched, so the rest of
        // the line is what is compared.
        QStringList resposta;
    };
    // "R room first count" pages the ranking: starting at 2 with count 3 on the second chess room
    // gives tia and sol. Player names in "fia" are matched without regard to case.
    const QList<Pedido> pedidos{
        {QStringLiteral("R 6 1 10"),
         {QStringLiteral("nJ 3"), QStringLiteral("R 6 1 rui 1650"),
          QStringLiteral("R 6 2 tia 1600"), QStringLiteral("R 6 3 sol 1300")}},
        {QStringLiteral("R 13 2 3"),
         {QStringLiteral("nJ 3"), QStringLiteral("R 13 2 tia 1600"),
          QStringLiteral("R 13 3 sol 1300")}},
        {QStringLiteral("R 2006 1 10"),
         {QStringLiteral("nJ 3"), QStringLiteral("R 2006 1 rui 1650"),
          QStringLiteral("R 2006 2 tia 1600"), QStringLiteral("R 2006 3 sol 1300")}},
        {QStringLiteral("R 7 1 10"), {QStringLiteral("nJ 0")}},
        {QStringLiteral("R 2008 1 10"), {QStringLiteral("nJ 0")}},
        {QStringLiteral("fia rui 6"),
         {QStringLiteral("fia rui 1650 - 2 1"), QStringLiteral("fib rui 1 1 0")}},
        {QStringLiteral("fia SOL 13"),
         {QStringLiteral("fia sol 1300 - 1 3"), QStringLiteral("fib sol 0 0 1")}},
        {QStringLiteral("fia vera 6"),
         {QStringLiteral("fia vera 1500 - 0 0"), QStringLiteral("fib vera 0 0 0")}},
        {QStringLiteral("fia rui 7"),
         {QStringLiteral("fia rui 1500 - 0 0"), QStringLiteral("fib rui 0 0 0")}},
    };
    // vera asks for every reply, since she appears in no ranking and so cannot be confused with
    // the players listed.
    for (const Pedido &p : pedidos) {
        // vera's lines are cleared before each request so that a reply to an earlier one cannot
        // match.
        ServidorDePartidas::esquecer(*vera, *vera);
        vera->enviar(p.linha);
        for (const QString &esperada : p.resposta) {
            // Matched on the token and the first fields: what follows must be as expected.
            const int campos = esperada.startsWith(QLatin1String("R "))   ? 2
                               : esperada.startsWith(QLatin1String("nJ")) ? 0
                                                                          : 1;
            const QString inicio = esperada.section(QLatin1Char(' '), 0, campos) + QLatin1Char(' ');
            QCOMPARE(vera->esperar(inicio), esperada);
        }
    }
}

QTEST_MAIN(TstPartidas)
#include "tst_partidas.moc"
