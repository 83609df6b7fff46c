/*
 * Checks chess move text in SAN and whole games in the PGN export format. san sets a FEN, finds
 * the legal move with the given coordinates and compares pgn::san. exportaEReleAPartida plays a
 * short mate through jogar, exports it, and checks tag order, escaping and movetext. It then
 * imports the text and compares the moves, final position, a tag and the result reason, while
 * recusaLanceIlegal checks that one illegal or impossible move makes importar return no value.
 */
#include "boardgames/regras/pgn.h"

#include <QtTest>

using namespace marapa::regras;

/// Games written in the export format and read back with the rules.
class TstPgn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void san_data();
    void san();
    void exportaEReleAPartida();
    void recusaLanceIlegal();
};

namespace {

/// Plays moves given in coordinates ("e2e4", "e7e8q") from the initial position.
QVector<LanceXadrez> jogar(const QStringList &coordenadas, PosicaoXadrez *final = nullptr)
{
    // Each coordinate string is matched against the legal moves of the current position. The first
    // string with no match returns an empty vector and leaves *final untouched, so callers check
    // the size.
    PosicaoXadrez p = PosicaoXadrez::inicial();
    QVector<LanceXadrez> lances;
    for (const QString &c : coordenadas) {
        // A default LanceXadrez is nulo and stays so when nothing matches.
        LanceXadrez achado;
        for (const LanceXadrez &l : p.lancesLegais())
            if (l.coordenadas() == c)
                achado = l;
        if (achado.nulo())
            return {};
        lances << achado;
        p.fazer(achado);
    }
    if (final)
        *final = p;
    return lances;
}

} // namespace

void TstPgn::san_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("lance");
    QTest::addColumn<QString>("esperado");
    // SAN here uses English piece letters, such as N for the knight and Q for the queen.
    QTest::newRow("peão") << PosicaoXadrez::FenInicial << "e2e4"
                          << "e4";
    QTest::newRow("cavalo") << PosicaoXadrez::FenInicial << "g1f3"
                            << "Nf3";
    QTest::newRow("roque menor") << "4k3/8/8/8/8/8/8/4K2R w K - 0 1"
                                 << "e1g1"
                                 << "O-O";
    QTest::newRow("roque maior") << "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"
                                 << "e1c1"
                                 << "O-O-O";
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"
                                << "e5d6"
                                << "exd6";
    QTest::newRow("promoção com xeque") << "8/4P3/8/8/8/8/k7/4K3 w - - 0 1"
                                        << "e7e8q"
                                        << "e8=Q";
    // Knights on b1 and f1 both reach d2, so the file letter tells them apart; the rooks in the
    // next row share a file, so the rank digit does.
    QTest::newRow("cavalos na mesma fileira") << "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1"
                                              << "b1d2"
                                              << "Nbd2";
    QTest::newRow("torres na mesma coluna") << "4k3/R7/8/8/8/8/8/R3K3 w - - 0 1"
                                            << "a1a4"
                                            << "R1a4";
    // The dark king on g8 is shut in by its own pawns, so the rook's check is mate and takes #.
    QTest::newRow("mate") << "6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1"
                          << "a1a8"
                          << "Ra8#";
}

void TstPgn::san()
{
    QFETCH(QString, fen);
    QFETCH(QString, lance);
    QFETCH(QString, esperado);
    PosicaoXadrez p;
    QVERIFY(p.definirFen(fen));
    const auto legais = p.lancesLegais();
    // The first legal move with matching coordinates is used; if none matches, the QVERIFY that
    // follows fails.
    const auto it = std::find_if(legais.begin(), legais.end(),
                                 [&](const LanceXadrez &l) { return l.coordenadas() == lance; });
    QVERIFY(it != legais.end());
    QCOMPARE(pgn::san(p, *it), esperado);
}

void TstPgn::exportaEReleAPartida()
{
    PosicaoXadrez final;
    const auto lances = jogar({"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}, &final);
    QCOMPARE(lances.size(), 7);
    pgn::Cabecalho c;
    c.evento = "Partida de xadrez";
    c.local = "Marapa";
    c.data = "2026.12.13";
    c.brancas = "ana";
    c.pretas = "bia \"b\"";
    c.resultado = "1-0";
    c.controle = "900+0";
    const QString texto = pgn::exportar(c, PosicaoXadrez::inicial(), lances);
    // Tags come in a fixed order and end with a blank line. Round is never set in the header and
    // is written as "-", and the quotes in the Black name are escaped.
    QVERIFY(texto.startsWith("[Event \"Partida de xadrez\"]\n[Site \"Marapa\"]\n"
                             "[Date \"2026.12.13\"]\n[Round \"-\"]\n[White \"ana\"]\n"
                             "[Black \"bia \\\"b\\\"\"]\n[Result \"1-0\"]\n"
                             "[TimeControl \"900+0\"]\n\n"));
    QVERIFY(texto.endsWith("1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n"));

    const auto lida = pgn::importar(texto);
    QVERIFY(lida.has_value());
    QCOMPARE(lida->lances, lances);
    QVERIFY(lida->final == final);
    QCOMPARE(lida->tags.value("Black"), QString("bia \"b\""));
    QCOMPARE(lida->final.resultado().razao(), Resultado::Razao::XequeMate);
}

void TstPgn::recusaLanceIlegal()
{
    // After 1. e4 e5 the king cannot reach e3 in one move, and 1. e5 is no pawn move from the
    // start. Either one makes the whole import fail.
    QVERIFY(!pgn::importar("[Event \"x\"]\n\n1. e4 e5 2. Ke3 *\n").has_value());
    QVERIFY(!pgn::importar("1. e5 *\n").has_value());
    // A braced comment between moves is skipped, so this text imports.
    QVERIFY(pgn::importar("1. e4 {abertura} e5 2. Nf3 *\n").has_value());
}

QTEST_MAIN(TstPgn)
#include "tst_pgn.moc"
