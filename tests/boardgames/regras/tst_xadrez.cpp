/*
 * Tests chess squares and their codes, draughts square numbering, FEN checks, move legality and
 * move entry notation. It also covers the chess room's logic driving a board model, and ends with
 * the rules factory. The Sala fixture builds a ModeloTabuleiro with a LogicaXadrez hosted on it.
 * jogar plays as the local player by pressing two squares and releasing, and servidor sends a move
 * as the server would through Movimentar. Effects are read back from the board's images, tags and
 * marks, from the logic's move list and state, and from its signals caught by QSignalSpy.
 */
#include "boardgames/regras/casa.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/regras/notacaoxadrez.h"
#include "boardgames/regras/regras.h"

#include <QtTest>

using namespace marapa::regras;

/// Squares, notation, and the chess room's logic on a board model.
class TstXadrez : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codigos_data();
    void codigos();
    void numerosDamas();
    void fenInvalido_data();
    void fenInvalido();
    void lances_data();
    void lances();
    void notacao_data();
    void notacao();
    void listaEmDuasColunas();
    void roqueDireitoPerdidoNoCantoOposto();
    void enPassantNaSala();
    void enPassantSemPassoDuplo();
    void lanceQueExpoeReiNaoMudaNada();
    void xequeMarcaEAnota();
    void empate_data();
    void empate();
    void promocaoLocal();
    void promocaoDoServidorNaoLigaObservador();
    void servidorSempreAplicado();
    void fabrica();
};

// Fixture: a board model with the logic as its host, local player light.
struct Sala
{
    // tabuleiro is declared before logica, so it already exists when logica is built with its
    // address; swapping the two would hand logica a board not yet constructed.
    ModeloTabuleiro tabuleiro;
    LogicaXadrez logica{&tabuleiro};

    // A FEN that definirFen refuses records a test failure and returns from the constructor before
    // the player or the position is set.
    explicit Sala(const QString &fen = PosicaoXadrez::FenInicial, Lado jogador = Lado::Claro)
    {
        PosicaoXadrez p;
        QVERIFY(p.definirFen(fen));
        logica.setJogador(jogador);
        logica.definirPosicao(p);
    }
    // Converts a square name to the 0–63 index that the board model takes, where a1 is 0 and h8 is
    // 63.
    static int c(const char *nome) { return Casa::deNome(QString::fromLatin1(nome)).indice(); }
    // Presses the origin, then the destination, and releases, as a click-click move. Success is
    // read as the origin square having no image left, so a refused move returns false.
    bool jogar(const char *de, const char *para)
    {
        tabuleiro.pressionar(c(de));
        tabuleiro.pressionar(c(para)); // click-click
        tabuleiro.soltar();
        return tabuleiro.PecaImg(c(de)) == 0;
    }
    // Moves from the server use the chess code, not the board index. peca defaults to 0; the one
    // promotion sent from the server passes 4, and the board then shows a queen.
    void servidor(const char *de, const char *para, int peca = 0)
    {
        logica.Movimentar(Casa::deNome(QString::fromLatin1(de)).codigoXadrez(),
                          Casa::deNome(QString::fromLatin1(para)).codigoXadrez(), peca);
    }
};

void TstXadrez::codigos_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("indice");
    // The code is 10 × row + column, with rows 0–7 and columns 1–8: e2 is 10 + 5 = 15 and maps to
    // index 8 + 4 = 12.
    QTest::newRow("a1") << 1 << 0;
    QTest::newRow("h1") << 8 << 7;
    QTest::newRow("e2") << 15 << 12;
    QTest::newRow("a8") << 71 << 56;
    QTest::newRow("h8") << 78 << 63;
    // Codes whose column digit is 0 or 9, codes beyond 78 and negative codes map to index -1 and
    // an invalid square.
    QTest::newRow("zero") << 0 << -1;
    QTest::newRow("coluna 9") << 9 << -1;
    QTest::newRow("coluna 0") << 10 << -1;
    QTest::newRow("79") << 79 << -1;
    QTest::newRow("80") << 80 << -1;
    QTest::newRow("negativo") << -11 << -1;
}

void TstXadrez::codigos()
{
    QFETCH(int, codigo);
    QFETCH(int, indice);
    QCOMPARE(Casa::indiceDeCodigo(codigo), indice);
    QCOMPARE(Casa::deCodigoXadrez(codigo).valida(), indice >= 0);
    // The way back from index to code is checked only for valid squares.
    if (indice >= 0) {
        QCOMPARE(Casa::codigoDeIndice(indice), codigo);
        QCOMPARE(Casa::deCodigoXadrez(codigo).indice(), indice);
    }
}

void TstXadrez::numerosDamas()
{
    // On 10x10, the 50 dark squares are numbered from the top row down, five per row. So a1 (index
    // 0) is 46, index 8 is 50, index 91 in the top row is 1, and index 33 is 32.
    QCOMPARE(Casa::deIndice(0, 10).numeroDamas(), 46);
    QCOMPARE(Casa::deIndice(8, 10).numeroDamas(), 50);
    QCOMPARE(Casa::deIndice(91, 10).numeroDamas(), 1);
    QCOMPARE(Casa::deIndice(33, 10).numeroDamas(), 32);
    QCOMPARE(Casa::deIndice(1, 10).numeroDamas(), 0); // light square: no number
    for (int n = 1; n <= 50; ++n)
        QCOMPARE(Casa::deNumeroDamas(n).numeroDamas(), n);
    QVERIFY(!Casa::deNumeroDamas(0).valida());
    QVERIFY(!Casa::deNumeroDamas(51).valida());
    QVERIFY(!Casa::deIndice(100, 10).valida());
    QVERIFY(!Casa::deIndice(64, 8).valida());
    // Size 9 is refused even for index 0.
    QVERIFY(!Casa::deIndice(0, 9).valida());
    // nomeDamas names a square by letter and digit on 8x8, but by its two-digit number on 10x10.
    QCOMPARE(Casa::deIndice(18, 8).nomeDamas(), QStringLiteral("c3"));
    QCOMPARE(Casa::deIndice(91, 10).nomeDamas(), QStringLiteral("01"));
    // Names with a column past h, a row past 8 or a stray character are invalid.
    QVERIFY(!Casa::deNome(u"i1", 8).valida());
    QVERIFY(!Casa::deNome(u"a9", 8).valida());
    QVERIFY(!Casa::deNome(u"e+4", 8).valida());
}

void TstXadrez::fenInvalido_data()
{
    QTest::addColumn<QString>("fen");
    QTest::newRow("vazio") << QString();
    QTest::newRow("sete fileiras") << "8/8/8/8/8/8/4K2k w - -";
    QTest::newRow("sem rei preto") << "8/8/8/8/8/8/8/4K3 w - -";
    QTest::newRow("dois reis") << "kk6/8/8/8/8/8/8/4K3 w - -";
    QTest::newRow("peao na oitava") << "P3k3/8/8/8/8/8/8/4K3 w - -";
    QTest::newRow("fileira longa") << "9/8/8/8/8/8/8/4K2k w - -";
    QTest::newRow("vez") << "4k3/8/8/8/8/8/8/4K3 x - -";
    QTest::newRow("en passant fora") << "4k3/8/8/8/8/8/8/4K3 w - e4";
    // The dark king on e8 is in check from the rook on e1 while light is to move.
    QTest::newRow("lado sem vez em xeque") << "4k3/8/8/8/8/8/8/4R1K1 w - -";
}

void TstXadrez::fenInvalido()
{
    QFETCH(QString, fen);
    PosicaoXadrez p = PosicaoXadrez::inicial();
    QVERIFY(!p.definirFen(fen));
    // A refused FEN must leave the position exactly as it was.
    QCOMPARE(p, PosicaoXadrez::inicial());
}

void TstXadrez::lances_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("para");
    QTest::addColumn<bool>("legal");
    const QString roque = QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    QTest::newRow("e2-e3") << PosicaoXadrez::FenInicial << "e2"
                           << "e3" << true;
    QTest::newRow("e2-e4") << PosicaoXadrez::FenInicial << "e2"
                           << "e4" << true;
    QTest::newRow("e2-e4 por e3 ocupada") << "4k3/8/8/8/8/4n3/4P3/4K3 w - -"
                                          << "e2"
                                          << "e4" << false;
    QTest::newRow("e2-e4 ocupada") << "4k3/8/8/8/4n3/8/4P3/4K3 w - -"
                                   << "e2"
                                   << "e4" << false;
    QTest::newRow("O-O") << roque << "e1"
                         << "g1" << true;
    QTest::newRow("O-O-O") << roque << "e1"
                           << "c1" << true;
    // Castling never lands on or passes an occupied square, even a capturable one.
    QTest::newRow("roque sobre peca em g1") << "4k3/8/8/8/8/8/8/4K1nR w K -"
                                            << "e1"
                                            << "g1" << false;
    QTest::newRow("roque sobre peca em c1") << "4k3/8/8/8/8/8/8/R1n1K3 w Q -"
                                            << "e1"
                                            << "c1" << false;
    // The long castle also needs b1 empty, even though the king never crosses it.
    QTest::newRow("roque com b1 ocupada") << "4k3/8/8/8/8/8/8/Rn2K3 w Q -"
                                          << "e1"
                                          << "c1" << false;
    // A pawn's attack counts although a pawn cannot move onto an empty square diagonally.
    QTest::newRow("roque por f1 atacada de peao") << "4k3/8/8/8/8/8/6p1/4K2R w K -"
                                                  << "e1"
                                                  << "g1" << false;
    QTest::newRow("roque por d1 atacada de peao") << "4k3/8/8/8/8/8/4p3/R3K3 w Q -"
                                                  << "e1"
                                                  << "c1" << false;
    // A king in check cannot castle; here the check comes from the rook on a1 along the first row.
    QTest::newRow("roque em xeque") << "4k3/8/8/8/8/8/8/r3K2R w K -"
                                    << "e1"
                                    << "g1" << false;
    QTest::newRow("roque para g1 atacada") << "4k3/8/8/8/8/8/7n/4K2R w K -"
                                           << "e1"
                                           << "g1" << false;
    QTest::newRow("roque sem direito") << "4k3/8/8/8/8/8/8/4K2R w - -"
                                       << "e1"
                                       << "g1" << false;
    // Without an en passant square in the FEN, the capture is refused even with the pawns in
    // place.
    QTest::newRow("en passant sem casa") << "4k3/8/8/3pP3/8/8/8/4K3 w - -"
                                         << "e5"
                                         << "d6" << false;
    QTest::newRow("en passant com casa") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6"
                                         << "e5"
                                         << "d6" << true;
    // Taking c5 en passant would empty the fifth row between the king on a5 and the rook on h5.
    QTest::newRow("en passant expoe rei") << "4k3/8/8/KPp4r/8/8/8/8 w - c6"
                                          << "b5"
                                          << "c6" << false;
    QTest::newRow("cavalo a1 nao vai para h3") << "4k3/8/8/8/8/8/8/N3K3 w - -"
                                               << "a1"
                                               << "h2" << false;
}

void TstXadrez::lances()
{
    QFETCH(QString, fen);
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(bool, legal);
    PosicaoXadrez p;
    QVERIFY(p.definirFen(fen));
    // temLance works on board indices, so both names are converted first.
    QCOMPARE(p.temLance(Casa::deNome(de).indice(), Casa::deNome(para).indice()), legal);
}

void TstXadrez::notacao_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("lance");
    QTest::addColumn<QString>("entrada");
    // Move entry uses C for the knight, T for the rook, D for the queen and R for the king, as the
    // rows show; en passant gets an ep suffix.
    QTest::newRow("peao") << PosicaoXadrez::FenInicial << "e2e4"
                          << "e4";
    QTest::newRow("cavalo") << PosicaoXadrez::FenInicial << "g1f3"
                            << "Cf3";
    QTest::newRow("captura de peao") << "4k3/8/8/3p4/4P3/8/8/4K3 w - -"
                                     << "e4d5"
                                     << "exd5";
    QTest::newRow("en passant") << "4k3/8/8/3pP3/8/8/8/4K3 w - d6"
                                << "e5d6"
                                << "exd6ep";
    QTest::newRow("bispo captura") << "4k3/8/2n5/8/4B3/8/8/4K3 w - -"
                                   << "e4c6"
                                   << "Bxc6+";
    QTest::newRow("cavalos na fileira") << "4k3/8/8/8/8/8/8/1N2KN2 w - -"
                                        << "b1d2"
                                        << "Cbd2";
    // Knights on c2 and c4 share a file, so the rank digit tells them apart.
    QTest::newRow("cavalos na coluna") << "4k3/8/8/8/2N5/8/2N5/4K3 w - -"
                                       << "c2e3"
                                       << "C2e3";
    // Rooks on a1 and f1 share a row, so the file letter is given.
    QTest::newRow("torres na fileira") << "4k3/8/8/8/8/8/8/R4RK1 w - -"
                                       << "a1d1"
                                       << "Tad1";
    QTest::newRow("torre sem outra") << "4k3/8/8/8/8/8/8/R3K3 w - -"
                                     << "a1a7"
                                     << "Ta7";
    QTest::newRow("roque menor") << "4k3/8/8/8/8/8/8/4K2R w K -"
                                 << "e1g1"
                                 << "O-O";
    QTest::newRow("roque maior com xeque") << "3k4/8/8/8/8/8/8/R3K3 w Q -"
                                           << "e1c1"
                                           << "O-O-O+";
    QTest::newRow("promocao") << "8/4P3/8/8/8/8/k7/4K3 w - -"
                              << "e7e8q"
                              << "e8=D";
    QTest::newRow("promocao com xeque") << "k7/4P3/8/8/8/8/8/4K3 w - -"
                                        << "e7e8r"
                                        << "e8=T+";
    QTest::newRow("rei") << "4k3/8/8/8/8/8/8/4K3 w - -"
                         << "e1e2"
                         << "Re2";
}

void TstXadrez::notacao()
{
    QFETCH(QString, fen);
    QFETCH(QString, lance);
    QFETCH(QString, entrada);
    PosicaoXadrez p;
    QVERIFY(p.definirFen(fen));
    const LanceXadrez *achado = nullptr;
    const QVector<LanceXadrez> legais = p.lancesLegais();
    // achado points into legais, which lives to the end of the slot, so the pointer stays valid
    // for the comparison.
    for (const LanceXadrez &l : legais)
        if (l.coordenadas() == lance)
            achado = &l;
    QVERIFY(achado);
    QCOMPARE(notacaoxadrez::entrada(p, *achado), entrada);
}

void TstXadrez::listaEmDuasColunas()
{
    Sala sala;
    QVERIFY(sala.jogar("e2", "e4"));
    sala.servidor("e7", "e5");
    QVERIFY(sala.jogar("g1", "f3"));
    // The list puts both sides' moves of one number on a single line, with dark's move padded into
    // a second column.
    QCOMPARE(sala.logica.lista().linhas(),
             QStringList({QStringLiteral("1. e4        e5"), QStringLiteral("2. Cf3")}));
    // ultimoLance gives a plain move as origin-destination coordinates, not in notation.
    QCOMPARE(sala.logica.ultimoLance(), QStringLiteral("g1-f3"));
}

void TstXadrez::roqueDireitoPerdidoNoCantoOposto()
{
    // The light rook takes on h8: the dark side loses its king's-side right, the light side
    // keeps its queen's-side right.
    Sala sala(QStringLiteral("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -"));
    // h1xh8 takes the dark rook. Light loses its king's side right by moving that rook, and dark
    // loses its own because the rook it would castle with is gone.
    QVERIFY(sala.jogar("h1", "h8"));
    // Both sides are cast to int so that QCOMPARE compares like types.
    QCOMPARE(int(sala.logica.posicao().roques()),
             int(PosicaoXadrez::RoqueMaiorClaras | PosicaoXadrez::RoqueMaiorEscuras));
    sala.servidor("e8", "d7");
    // The long castle still works and moves the rook from a1 to d1.
    QVERIFY(sala.jogar("e1", "c1"));
    QCOMPARE(sala.tabuleiro.PecaTag(Sala::c("d1")), QStringLiteral("torre:branco"));
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("a1")), 0);
}

void TstXadrez::enPassantNaSala()
{
    Sala sala(QStringLiteral("4k3/3p4/8/4P3/8/8/8/4K3 b - -"));
    QSignalSpy capturas(&sala.logica, &LogicaXadrez::pecaCapturada);
    sala.servidor("d7", "d5");
    // The capture lands on the empty d6 and must also remove the pawn on d5, emitting
    // pecaCapturada once.
    QVERIFY(sala.jogar("e5", "d6"));
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("d5")), 0);
    QCOMPARE(capturas.size(), 1);
    QCOMPARE(capturas.at(0).at(0).toInt(), 7);
    QCOMPARE(sala.logica.lista().linhas(),
             QStringList({QStringLiteral("1. ...       d5"), QStringLiteral("2. exd6ep")}));
}

void TstXadrez::enPassantSemPassoDuplo()
{
    // The last move spans two rows in column d, but it is a rook's, not a double step.
    Sala sala(QStringLiteral("4k3/8/8/3pP3/3r4/8/8/4K3 b - -"));
    // The FEN sets no en passant square, and the rook's two-row move must not create one.
    sala.servidor("d4", "d2");
    QVERIFY(!sala.jogar("e5", "d6"));
    // The dark pawn on d5 keeps its image after the refused try.
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("d5")), 7);
}

void TstXadrez::lanceQueExpoeReiNaoMudaNada()
{
    // En passant would remove both pawns from the row and expose the king to the rook:
    // refused with a beep before anything on the board changes.
    Sala sala(QStringLiteral("4k3/8/8/KPp4r/8/8/8/8 w - c6"));
    QSignalSpy bipes(&sala.logica, &LogicaXadrez::bipe);
    QSignalSpy capturas(&sala.logica, &LogicaXadrez::pecaCapturada);
    QVERIFY(!sala.jogar("b5", "c6"));
    // There is exactly one beep and no capture signal; both pawns keep their images and light is
    // still to move.
    QCOMPARE(bipes.size(), 1);
    QCOMPARE(capturas.size(), 0);
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("c5")), 7);
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("b5")), 1);
    QCOMPARE(sala.logica.vez(), Lado::Claro);
}

void TstXadrez::xequeMarcaEAnota()
{
    Sala sala(QStringLiteral("4k3/8/8/8/8/8/8/R3K3 w - -"));
    QSignalSpy xeques(&sala.logica, &LogicaXadrez::xeque);
    QVERIFY(sala.jogar("a1", "a8"));
    // The check is signalled once, and a8's mark is set to 0 while the check stands.
    QCOMPARE(xeques.size(), 1);
    QCOMPARE(sala.tabuleiro.marca(Sala::c("a8")), 0);
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. Ta8+"));
    sala.servidor("e8", "e7");
    // After dark's reply, the mark on a8 goes back to -1.
    QCOMPARE(sala.tabuleiro.marca(Sala::c("a8")), -1);
}

void TstXadrez::empate_data()
{
    QTest::addColumn<QString>("fen");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("mensagem");
    // Kb6 leaves the dark king on a8 with no move and no other dark piece to move.
    QTest::newRow("afogado") << "k7/P7/8/1K6/8/8/8/8 w - -"
                             << "b5"
                             << "b6"
                             << "Empate por impossibilidade de movimentação!";
    // The dark king cannot move but its knight can: no stalemate.
    QTest::newRow("so o cavalo move") << "k7/P7/8/1K6/8/8/8/7n w - -"
                                      << "b5"
                                      << "b6" << QString();
    // The knight takes the last rook, leaving king and knight against king.
    QTest::newRow("rei e cavalo contra rei") << "k7/8/8/8/8/3n4/8/K1R5 b - -"
                                             << "d3"
                                             << "c1"
                                             << "Empate por ausência de peças para mate!";
    QTest::newRow("reis sozinhos") << "k7/8/8/8/8/8/1n6/K7 w - -"
                                   << "a1"
                                   << "b2"
                                   << "Empate por ausência de peças para mate!";
    // With the rook left on h1 there is enough material, so there is no draw.
    QTest::newRow("rei e torre contra rei") << "k7/8/8/8/8/8/1n6/K6R w - -"
                                            << "a1"
                                            << "b2" << QString();
}

void TstXadrez::empate()
{
    QFETCH(QString, fen);
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(QString, mensagem);
    PosicaoXadrez p;
    QVERIFY(p.definirFen(fen));
    // The local player is made the side to move in the FEN, so jogar can move either colour.
    Sala sala(fen, p.vez());
    QSignalSpy empates(&sala.logica, &LogicaXadrez::empateDetectado);
    // qPrintable's buffers live until the end of the full expression, which is long enough for
    // jogar to read them.
    QVERIFY(sala.jogar(qPrintable(de), qPrintable(para)));
    QCOMPARE(sala.logica.empate(), !mensagem.isEmpty());
    QCOMPARE(empates.size(), mensagem.isEmpty() ? 0 : 1);
    if (!mensagem.isEmpty())
        QCOMPARE(empates.at(0).at(0).toString(), mensagem);
}

void TstXadrez::promocaoLocal()
{
    Sala sala(QStringLiteral("8/P7/8/8/8/2K5/7k/8 w - -"));
    QSignalSpy pedidos(&sala.logica, &LogicaXadrez::promocaoPedida);
    QSignalSpy enviados(&sala.logica, &LogicaXadrez::lanceLocal);
    QSignalSpy empates(&sala.logica, &LogicaXadrez::empateDetectado);
    // The pawn reaches a8, so jogar succeeds, but the move waits for the choice: a request is
    // emitted and nothing is sent yet.
    QVERIFY(sala.jogar("a7", "a8"));
    QCOMPARE(pedidos.size(), 1);
    QVERIFY(sala.logica.promocaoPendente());
    QCOMPARE(enviados.size(), 0);
    sala.tabuleiro.pressionar(Sala::c("c3")); // no moves while the choice is pending
    QCOMPARE(sala.tabuleiro.selecionada(), -1);
    sala.logica.EscolherPromocao(1); // bishop: king and bishop against king
    QCOMPARE(sala.tabuleiro.PecaTag(Sala::c("a8")), QStringLiteral("bispo:branco"));
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("a8")), 4);
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. a8=B"));
    QCOMPARE(enviados.size(), 1);
    QCOMPARE(enviados.at(0),
             (QVariantList{71 - 10 + 0, 71, 2, 1})); // a7 = 61, a8 = 71, bishop, draw flag
    QCOMPARE(empates.at(0).at(0).toString(),
             QStringLiteral("Empate por ausência de peças para mate!"));
    QVERIFY(!sala.tabuleiro.Ligado()); // the opponent's turn now
}

void TstXadrez::promocaoDoServidorNaoLigaObservador()
{
    Sala sala(QStringLiteral("4k3/8/8/8/8/8/p7/4K3 b - -"));
    // Observing with the board off: a server move, even a promotion, must not switch the board on,
    // so pressing e1 afterwards selects nothing.
    sala.logica.setObservando(true);
    sala.tabuleiro.setLigado(false);
    sala.servidor("a2", "a1", 4);
    QCOMPARE(sala.tabuleiro.PecaTag(Sala::c("a1")), QStringLiteral("rainha:preto"));
    // The dark move opens the list, so light's column holds the "..." placeholder.
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. ...       a1=D+"));
    QVERIFY(!sala.tabuleiro.Ligado());
    sala.tabuleiro.pressionar(Sala::c("e1"));
    QCOMPARE(sala.tabuleiro.selecionada(), -1);
}

void TstXadrez::servidorSempreAplicado()
{
    // Castling out of check is illegal, but a move from the server is carried out whole.
    Sala sala(QStringLiteral("4k2r/8/8/8/8/8/8/4R1K1 b k -"), Lado::Claro);
    // The castle is applied despite the check from e1, and the tags on g8, f8 and h8 show king and
    // rook moved.
    sala.servidor("e8", "g8");
    QCOMPARE(sala.tabuleiro.PecaTag(Sala::c("g8")), QStringLiteral("rei:preto"));
    QCOMPARE(sala.tabuleiro.PecaTag(Sala::c("f8")), QStringLiteral("torre:preto"));
    QCOMPARE(sala.tabuleiro.PecaImg(Sala::c("h8")), 0);
    // Turn passes to light, the king square is updated, and ultimoLance reports the castle as O-O
    // rather than in coordinates.
    QCOMPARE(sala.logica.vez(), Lado::Claro);
    QCOMPARE(sala.logica.ultimoLance(), QStringLiteral("O-O"));
    QCOMPARE(sala.logica.posicao().casaRei(Lado::Escuro), Sala::c("g8"));
    // The game goes on from there.
    QVERIFY(sala.jogar("e1", "e7"));
}

void TstXadrez::fabrica()
{
    // The factory lists three game names in this order and returns a null object for "go".
    QCOMPARE(Regras::jogos(), QStringList({"xadrez", "damas8", "damas10"}));
    QVERIFY(!Regras::criar(QStringLiteral("go")));
    auto xadrez = Regras::criar(QStringLiteral("xadrez"));
    QCOMPARE(xadrez->lancesLegais().size(), 20);
    Lance e4;
    // Lance uses board indices: 12 is e2 and 28 is e4.
    e4.origem = 12;
    e4.destino = 28;
    QVERIFY(xadrez->fazerLance(e4));
    QCOMPARE(xadrez->vez(), Lado::Escuro);
    // The same move is refused once dark is to move.
    QVERIFY(!xadrez->fazerLance(e4));
    xadrez->desfazerLance();
    // posicao() reports FEN text, so undoing the move gives back the initial FEN.
    QCOMPARE(xadrez->posicao(), PosicaoXadrez::FenInicial);
    QVERIFY(!xadrez->definirPosicao(QStringLiteral("x")));
    QVERIFY(xadrez->definirPosicao(QStringLiteral("k7/8/1K6/8/8/8/8/7R w - -")));
    Lance mate;
    // Rook h1 (index 7) to h8 (index 63) mates the king on a8, whose escape squares are covered by
    // the king on b6.
    mate.origem = 7;
    mate.destino = 63;
    QVERIFY(xadrez->fazerLance(mate));
    QCOMPARE(xadrez->resultado().razao(), Resultado::Razao::XequeMate);
    QCOMPARE(xadrez->resultado().tipo(), Resultado::Tipo::VitoriaClaras);
    auto damas = Regras::criar(QStringLiteral("damas10"));
    QCOMPARE(damas->tamanho(), 10);
    // Depth 2 from the 10x10 start gives 81, the same count TstPerft expects.
    QCOMPARE(damas->perft(2), quint64(81));
}

QTEST_GUILESS_MAIN(TstXadrez)
#include "tst_xadrez.moc"
