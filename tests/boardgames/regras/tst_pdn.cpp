/*
 * Checks that draughts games survive a trip through PDN text and that the importer still applies
 * the rules. idaEVolta plays a seeded random game and replays it to get the expected final
 * position. It then exports the game with a header, reads the text back, and demands the same
 * moves, tags and final position. notacao checks move text both ways on a forced double capture
 * and on a 10x10 fragment, and recusados lists texts for which importar must return no value at
 * all.
 */
#include "boardgames/regras/pdn.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace marapa::regras;

/// Draughts games written in PDN and read back by the rules.
class TstPdn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void idaEVolta_data();
    void idaEVolta();
    void notacao();
    void recusados_data();
    void recusados();
};

namespace {

/// A whole game played at random from the start (the same on every run), to its end.
QVector<LanceDamas> partidaAleatoria(int tamanho, quint32 semente)
{
    // A fixed seed gives the same game on each run, so each row's seed must keep producing a
    // capture of several pieces for the check in idaEVolta to pass.
    QRandomGenerator g(semente);
    PosicaoDamas p = PosicaoDamas::inicial(tamanho);
    QVector<LanceDamas> lances;
    // The 400 half-move cap ends a game that never runs out of moves; a side left with no legal
    // move stops it sooner.
    for (int meio = 0; meio < 400; ++meio) {
        const QVector<LanceDamas> legais = p.lancesLegais(false);
        if (legais.isEmpty())
            break;
        const LanceDamas l = legais[g.bounded(int(legais.size()))];
        lances << l;
        p.fazer(l);
    }
    return lances;
}

} // namespace

void TstPdn::idaEVolta_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<quint32>("semente");
    QTest::newRow("64, a") << 8 << 7u;
    QTest::newRow("64, b") << 8 << 11u;
    QTest::newRow("100") << 10 << 3u;
}

void TstPdn::idaEVolta()
{
    QFETCH(int, tamanho);
    QFETCH(quint32, semente);
    const QVector<LanceDamas> lances = partidaAleatoria(tamanho, semente);
    // The round trip must include a capture of several pieces, whose text names every landing
    // square; a seed that never yields one fails here instead of quietly testing less.
    bool capturaMultipla = false;
    for (const LanceDamas &l : lances)
        capturaMultipla = capturaMultipla || l.nCapturas > 1;
    QVERIFY2(capturaMultipla, "the game should hold a capture of several pieces");
    // The expected final position comes from replaying the moves directly, not from the importer
    // under test.
    PosicaoDamas final = PosicaoDamas::inicial(tamanho);
    for (const LanceDamas &l : lances)
        final.fazer(l);

    pdn::Cabecalho c;
    // The quote inside the name must be escaped on export and come back unchanged on import.
    c.brancas = QStringLiteral("ana \"a\"");
    c.pretas = QStringLiteral("bia");
    // The result goes in as 0-1, and after resultadoPdn both the text and the Result tag read 0-2.
    c.resultado = pdn::resultadoPdn(QStringLiteral("0-1"));
    const QString texto = pdn::exportar(c, PosicaoDamas::inicial(tamanho), lances);
    for (const QString &linha : texto.split('\n'))
        QVERIFY2(linha.size() <= 80, qPrintable(linha));
    // The GameType tag follows the board size: 10 gives "20", and 8 gives the longer 8x8 form.
    QVERIFY(texto.contains(tamanho == 10 ? "[GameType \"20\"]" : "[GameType \"26,W,8,8,A1,0\"]"));
    QVERIFY(texto.trimmed().endsWith(" 0-2"));

    const auto partida = pdn::importar(texto);
    QVERIFY(partida.has_value());
    QCOMPARE(partida->tags.value("White"), c.brancas);
    QCOMPARE(partida->tags.value("Result"), QString("0-2"));
    QCOMPARE(partida->lances, lances);
    QVERIFY(partida->final == final);
}

void TstPdn::notacao()
{
    PosicaoDamas p(8);
    QVERIFY(p.definirFen("W:Wc3:Bd4,f6,a7"));
    const QVector<LanceDamas> legais = p.lancesLegais();
    QCOMPARE(legais.size(), 1);
    QCOMPARE(pdn::lance(legais.first(), 8), QString("c3xe5xg7"));
    // With an empty header and a start position other than the initial one, the export carries a
    // FEN tag and still numbers the moves from 1.
    const QString texto = pdn::exportar({}, p, legais);
    QVERIFY(texto.contains("[FEN \"W:Wc3:Bd4,f6,a7\"]"));
    QVERIFY(texto.contains("\n1. c3xe5xg7 *"));
    // A capture may be given by its first and last squares only.
    const auto curta = pdn::importar("[GameType \"26\"]\n[FEN \"W:Wc3:Bd4,f6,a7\"]\n1. c3xg7 *");
    QVERIFY(curta.has_value());
    QCOMPARE(curta->lances, legais);

    // Moves on 10x10 are written as square numbers; the braced comment is skipped, which leaves
    // three half-moves.
    const auto cem = pdn::importar("[GameType \"20\"]\n\n1. 32-28 {opening} 19-23 2. 28x19 *\n");
    QVERIFY(cem.has_value());
    QCOMPARE(cem->lances.size(), 3);
    QCOMPARE(pdn::lance(cem->lances.last(), 10), QString("28x19"));
}

void TstPdn::recusados_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("illegal move") << "[GameType \"20\"]\n1. 32-23 *";
    // After c3-d4 f6-e5, light must capture, so the plain a3-b4 makes the whole text fail.
    QTest::newRow("plain move while a capture is due")
        << "[GameType \"26\"]\n1. c3-d4 f6-e5 2. a3-b4 *";
    QTest::newRow("not a square") << "[GameType \"26\"]\n1. c3-d9 *";
    QTest::newRow("jump that takes nothing") << "[GameType \"26\"]\n1. c3xe5 *";
    QTest::newRow("other game type") << "[GameType \"21\"]\n1. c3-d4 *";
    // Square 51 lies beyond the 50 numbered squares of the 10x10 board.
    QTest::newRow("bad position") << "[GameType \"20\"]\n[FEN \"W:W51\"]\n*";
}

void TstPdn::recusados()
{
    QFETCH(QString, texto);
    QVERIFY(!pdn::importar(texto).has_value());
}

QTEST_GUILESS_MAIN(TstPdn)
#include "tst_pdn.moc"
