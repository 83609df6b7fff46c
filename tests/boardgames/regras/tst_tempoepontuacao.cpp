/*
 * Checks the rating update, its rounding, the clock text, the limits on a reported move time, and
 * a game clock with increment, mostly as tables of inputs and expected outputs. NovaPontuacao
 * returns the new rating as text. Rows with huge, NaN or infinite input, or with a result beyond
 * 16 bits, expect an empty string. The clock text comes from two calls, tenths to whole seconds
 * and then seconds to text. RelogioPartida keeps each side's time apart and adds the increment
 * only to a move made in time.
 */
#include "boardgames/regras/pontuacao.h"
#include "boardgames/regras/tempojogo.h"

#include <QtTest>
#include <limits>

using namespace marapa::regras;

class TstTempoEPontuacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void novaPontuacao_data();
    void novaPontuacao();
    void arredondar_data();
    void arredondar();
    void textoRelogio_data();
    void textoRelogio();
    void tempoGasto_data();
    void tempoGasto();
    void relogioComIncremento();
};

void TstTempoEPontuacao::novaPontuacao_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("ro");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("no");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("esperado");

    // Between two established players of equal rating, a win gains 16, a loss costs 16 and a draw
    // changes nothing.
    QTest::newRow("established, equal, win") << 1500.0 << 1500.0 << 30 << 30 << 1 << "1516";
    QTest::newRow("established, equal, draw") << 1500.0 << 1500.0 << 30 << 30 << 0 << "1500";
    QTest::newRow("established, equal, loss") << 1500.0 << 1500.0 << 30 << 30 << -1 << "1484";
    // A player with no games moves much further: 1500 beating an established 1600 becomes 1950,
    // and beating a provisional 1600 gives 1750.
    QTest::newRow("provisional vs established") << 1500.0 << 1600.0 << 0 << 30 << 1 << "1950";
    QTest::newRow("provisional vs provisional") << 1500.0 << 1600.0 << 0 << 10 << 1 << "1750";
    QTest::newRow("established vs provisional: less than a point")
        << 1500.0 << 1500.0 << 30 << 10 << 1 << "1500";
    QTest::newRow("provisional, several games") << 1500.0 << 1000.0 << 5 << 30 << 1 << "1525";
    // Against a rating 1000 below, a win still costs 17 points.
    QTest::newRow("much weaker opponent: a win loses points")
        << 1500.0 << 500.0 << 5 << 30 << 1 << "1483";
    // Games -1 would divide by zero: a negative count reads 0.
    QTest::newRow("negative games read 0") << 1500.0 << 1600.0 << -1 << 30 << 1 << "1950";
    QTest::newRow("negative opponent games read 0") << 1500.0 << 1500.0 << 30 << -5 << 1 << "1500";
    QTest::newRow("result beyond 16 bits") << 32600.0 << 32600.0 << 0 << 30 << 1 << "";
    QTest::newRow("huge input") << 1e30 << 1500.0 << 30 << 30 << 1 << "";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1500.0 << 30 << 30
                                  << 1 << "";
    QTest::newRow("infinite opponent")
        << 1500.0 << std::numeric_limits<double>::infinity() << 30 << 30 << 1 << "";
}

void TstTempoEPontuacao::novaPontuacao()
{
    QFETCH(double, r);
    QFETCH(double, ro);
    QFETCH(int, n);
    QFETCH(int, no);
    QFETCH(int, resultado);
    QFETCH(QString, esperado);
    QCOMPARE(NovaPontuacao(r, ro, n, no, resultado), esperado);
}

void TstTempoEPontuacao::arredondar_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("esperado");

    // The cut between rounding down and rounding up lies between .74 and .745 above the whole
    // number, not at .5; the negative row expects -11 for -10.5.
    QTest::newRow("1516.7 down") << 1516.7 << 1516;
    QTest::newRow("1516.8 up") << 1516.8 << 1517;
    QTest::newRow("whole number") << 1516.0 << 1516;
    QTest::newRow("just below the margin") << 1516.74 << 1516;
    QTest::newRow("just above the margin") << 1516.745 << 1517;
    QTest::newRow("negative") << -10.5 << -11;
    // Input that is not finite or does not fit 16 bits gives 0.
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << 0;
    QTest::newRow("beyond 16 bits") << 40000.0 << 0;
}

void TstTempoEPontuacao::arredondar()
{
    QFETCH(double, x);
    QFETCH(int, esperado);
    QCOMPARE(Arredondar(x), esperado);
}

void TstTempoEPontuacao::textoRelogio_data()
{
    QTest::addColumn<qint64>("decimos");
    QTest::addColumn<QString>("esperado");

    // Tenths become whole seconds, then minutes and seconds with a blank after the colon: 8450
    // tenths are 845 s, which is 14 min 5 s.
    QTest::newRow("845 seconds keep the blank") << qint64(8450) << "14: 05";
    QTest::newRow("599 tenths round to one minute") << qint64(599) << "01: 00";
    // Half a second rounds to the even neighbour: 0.5 s gives 0 and 1.5 s gives 2.
    QTest::newRow("half to even, down") << qint64(5) << "00: 00";
    QTest::newRow("half to even, up") << qint64(15) << "00: 02";
    QTest::newRow("fifteen minutes") << qint64(9000) << "15: 00";
    // Minutes are not capped at two digits: 6200 s are 103 min 20 s.
    QTest::newRow("over an hour") << qint64(62000) << "103: 20";
}

void TstTempoEPontuacao::textoRelogio()
{
    QFETCH(qint64, decimos);
    QFETCH(QString, esperado);
    QCOMPARE(TextoRelogio(SegundosRestantes(decimos)), esperado);
}

void TstTempoEPontuacao::tempoGasto_data()
{
    QTest::addColumn<qint64>("informado");
    QTest::addColumn<qint64>("medido");
    QTest::addColumn<qint64>("esperado");

    // With 20 as the last argument, the rows fit this rule: the claim is kept between measured -
    // 20 and measured, and never below 0. So a claim of 1 with 50 measured gives 30.
    QTest::newRow("within the trip time: believed") << qint64(48) << qint64(50) << qint64(48);
    QTest::newRow("claims more than measured") << qint64(90) << qint64(50) << qint64(50);
    QTest::newRow("claims far less than measured") << qint64(1) << qint64(50) << qint64(30);
    QTest::newRow("negative claim") << qint64(-40) << qint64(10) << qint64(0);
    QTest::newRow("nothing measured") << qint64(5) << qint64(0) << qint64(0);
}

void TstTempoEPontuacao::tempoGasto()
{
    QFETCH(qint64, informado);
    QFETCH(qint64, medido);
    QFETCH(qint64, esperado);
    QCOMPARE(TempoGasto(informado, medido, 20), esperado);
}

void TstTempoEPontuacao::relogioComIncremento()
{
    // Light starts with 600 and dark with 1200, so each side's time is tracked separately.
    RelogioPartida relogio(1, 2, 5, 0);
    QCOMPARE(relogio.restante(Lado::Claro), qint64(600));
    QCOMPARE(relogio.restante(Lado::Escuro), qint64(1200));
    QVERIFY(relogio.registrarLance(Lado::Claro, 100));
    QCOMPARE(relogio.restante(Lado::Claro), qint64(550)); // 600 - 100 + 50
    // esgotado counts a side as out only when the time spent exceeds what remains: 550 of 550 is
    // still in time, and 551 is not.
    QVERIFY(!relogio.esgotado(Lado::Claro, 550));
    QVERIFY(relogio.esgotado(Lado::Claro, 551));
    // Running out earns no increment.
    QVERIFY(!relogio.registrarLance(Lado::Claro, 560));
    QCOMPARE(relogio.restante(Lado::Claro), qint64(-10));
    // Without a time spent, esgotado sees the negative remainder left by the late move, and dark's
    // time is untouched.
    QVERIFY(relogio.esgotado(Lado::Claro));
    QCOMPARE(relogio.restante(Lado::Escuro), qint64(1200));
}

QTEST_APPLESS_MAIN(TstTempoEPontuacao)
#include "tst_tempoepontuacao.moc"
