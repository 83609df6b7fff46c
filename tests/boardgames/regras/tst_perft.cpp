/*
 * Compares perft counts, the number of leaves of the legal move tree at a given depth, with fixed
 * expected values. The chess positions are set by FEN, and the draughts cases use the initial
 * position on both board sizes. Each _data slot adds one row per depth and takes the count from an
 * array at index depth - 1. The test slot only sets up the position and compares.
 */
#include "boardgames/regras/posicaodamas.h"
#include "boardgames/regras/posicaoxadrez.h"

#include <QtTest>

using namespace marapa::regras;

/// Node counts of the legal move trees against published figures.
class TstPerft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xadrez_data();
    void xadrez();
    void damas_data();
    void damas();
};

void TstPerft::xadrez_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<int>("profundidade");
    QTest::addColumn<quint64>("nos");

    const QString inicial = PosicaoXadrez::FenInicial;
    const QString kiwipete =
        QStringLiteral("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    const QString pos3 = QStringLiteral("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -");
    const QString pos4 =
        QStringLiteral("r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1");
    const QString pos5 =
        QStringLiteral("rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8");

    // Depth 1 counts the legal moves, 20 from the start. Each deeper entry grows quickly, so rows
    // stop at depth 3 or 4.
    const quint64 nInicial[] = {20, 400, 8902, 197281};
    for (int d = 1; d <= 4; ++d)
        QTest::addRow("inicial-%d", d) << inicial << d << nInicial[d - 1];
    const quint64 nKiwi[] = {48, 2039, 97862};
    for (int d = 1; d <= 3; ++d)
        QTest::addRow("kiwipete-%d", d) << kiwipete << d << nKiwi[d - 1];
    const quint64 n3[] = {14, 191, 2812, 43238};
    for (int d = 1; d <= 4; ++d)
        QTest::addRow("posicao3-%d", d) << pos3 << d << n3[d - 1];
    const quint64 n4[] = {6, 264, 9467};
    for (int d = 1; d <= 3; ++d)
        QTest::addRow("posicao4-%d", d) << pos4 << d << n4[d - 1];
    const quint64 n5[] = {44, 1486, 62379};
    for (int d = 1; d <= 3; ++d)
        QTest::addRow("posicao5-%d", d) << pos5 << d << n5[d - 1];
}

void TstPerft::xadrez()
{
    QFETCH(QString, fen);
    QFETCH(int, profundidade);
    QFETCH(quint64, nos);
    PosicaoXadrez p;
    QVERIFY(p.definirFen(fen));
    // The expected counts are kept as quint64 so that QCOMPARE meets matching types.
    QCOMPARE(p.perft(profundidade), nos);
}

void TstPerft::damas_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("profundidade");
    QTest::addColumn<quint64>("nos");
    const quint64 dez[] = {9, 81, 658, 4265, 27117, 167140};
    const quint64 oito[] = {7, 49, 302, 1469, 7473, 37628};
    // One loop fills both sizes; for example, row "8x8-3" expects 302 and row "10x10-1" expects 9.
    for (int d = 1; d <= 6; ++d) {
        QTest::addRow("10x10-%d", d) << 10 << d << dez[d - 1];
        QTest::addRow("8x8-%d", d) << 8 << d << oito[d - 1];
    }
}

void TstPerft::damas()
{
    QFETCH(int, tamanho);
    QFETCH(int, profundidade);
    QFETCH(quint64, nos);
    // The position is built from the board size alone; sizes 10 and 8 give 9 and 7 moves at depth
    // 1.
    QCOMPARE(PosicaoDamas::inicial(tamanho).perft(profundidade), nos);
}

QTEST_GUILESS_MAIN(TstPerft)
#include "tst_perft.moc"
