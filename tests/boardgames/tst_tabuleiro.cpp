/*
 * Exercises the Tabuleiro board widget with simulated mouse presses, moves and releases, using
 * fixtures that bind the chess or draughts logic to the board's model and show it. Squares are
 * addressed by name and turned into indices and screen points through Casa, so the same helpers
 * serve the 8-square chess board and the 10-square draughts board. Results are read back from the
 * board (piece image, tag, selection, refused square, marks) and from the logic (move list,
 * captures, capture sequence). Screen grabs can be saved to a folder, and they are used to measure
 * the contrast of move targets against their squares.
 */
#include "boardgames/regras/casa.h"
#include "boardgames/regras/logicadamas.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/tabuleiro.h"

#include <QtTest>
#include <cmath>

using namespace marapa::boardgames;
using namespace marapa::regras;

/// The board control driven by the mouse, with the chess and draughts logic as hosts.
class TstTabuleiro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coordenadasNaTela_data();
    void coordenadasNaTela();
    void rotulos();
    void arrastarEClicar();
    void lanceRecusadoVolta();
    void cliqueRecusadoEVazio();
    void simularIgnoraResposta();
    void capturaEmSequenciaComMouse();
    void capturas();
    void alvosVisiveisEmCadaCor_data();
    void alvosVisiveisEmCadaCor();
};

namespace {

// A host that counts Movimento calls and sets selecionar to -2. The tests show that, under that
// answer, the board keeps a move made through Simular but leaves a mouse move undone.
struct Recusa : EventosTabuleiro
{
    int movimentos = 0;
    void Movimento(int, int, int &, int &selecionar) override
    {
        ++movimentos;
        selecionar = -2;
    }
};

// Turns a square name into the centre of its rectangle on screen, using the board's size so the
// same name resolves on 8-square and 10-square boards.
QPoint centro(const Tabuleiro &t, const char *nome)
{
    return t.retanguloDaCasa(Casa::deNome(QString::fromLatin1(nome), t.Tamanho()).indice())
        .center()
        .toPoint();
}

int casa(const Tabuleiro &t, const char *nome)
{
    return Casa::deNome(QString::fromLatin1(nome), t.Tamanho()).indice();
}

// The halfway move puts a motion event with the button down between press and release, so the
// gesture reaches the board as a drag from one square to the other.
void arrastar(Tabuleiro &t, const char *de, const char *para)
{
    QTest::mousePress(&t, Qt::LeftButton, {}, centro(t, de));
    QTest::mouseMove(&t, (centro(t, de) + centro(t, para)) / 2);
    QTest::mouseMove(&t, centro(t, para));
    QTest::mouseRelease(&t, Qt::LeftButton, {}, centro(t, para));
}

void clicar(Tabuleiro &t, const char *nome)
{
    QTest::mouseClick(&t, Qt::LeftButton, {}, centro(t, nome));
}

// Chess fixture: a 480 by 480 board with wood colours and chess piece images, the logic set to the
// start position, then shown. logica is declared after tabuleiro because members are built in
// declaration order and it takes tabuleiro.modelo().
struct Xadrez
{
    Tabuleiro tabuleiro;
    LogicaXadrez logica{tabuleiro.modelo()};
    Xadrez()
    {
        tabuleiro.resize(480, 480);
        tabuleiro.setCorClara(QColor(240, 217, 181));
        tabuleiro.setCorEscura(QColor(181, 136, 99));
        tabuleiro.setCorMovimentado(QColor(230, 160, 30));
        for (const QString &f : Tabuleiro::pecasXadrez())
            tabuleiro.AdicionarImagem(f);
        logica.IniciarTabuleiro();
        tabuleiro.show();
    }
};

// Draughts fixture on a 10 by 10 board. An empty FEN keeps the start position from
// PosicaoDamas::inicial; otherwise the FEN replaces it before the logic takes the position.
struct Damas
{
    Tabuleiro tabuleiro;
    LogicaDamas logica{tabuleiro.modelo()};
    explicit Damas(const QString &fen = QString())
    {
        tabuleiro.setTamanho(10);
        tabuleiro.resize(500, 500);
        tabuleiro.setCorClara(QColor(238, 230, 205));
        tabuleiro.setCorEscura(QColor(58, 118, 74));
        for (const QString &f : Tabuleiro::pecasDamas())
            tabuleiro.AdicionarImagem(f);
        PosicaoDamas p = PosicaoDamas::inicial(10);
        if (!fen.isEmpty())
            p.definirFen(fen);
        logica.definirPosicao(p);
        tabuleiro.show();
    }
};

/// The contrast ratio of two colours (1 to 21): 3 or more reads as a clear mark.
double contraste(const QColor &a, const QColor &b)
{
    // Each channel is scaled to 0..1 and linearised, then the channels are weighted into a
    // relative luminance, and the ratio adds 0.05 to both sides. Black on white gives 1.05 / 0.05
    // = 21. Grey 128 has a luminance of about 0.216, so against white it gives 1.05 / 0.266, about
    // 3.9.
    const auto luminancia = [](const QColor &c) {
        const auto canal = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The grab is checked on every run; the image is written only when MARAPA_CAPTURAS names a folder.
void salvar(QWidget &w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("MARAPA_CAPTURAS");
    const QImage imagem = w.grab().toImage();
    QVERIFY(!imagem.isNull());
    if (!pasta.isEmpty())
        QVERIFY(imagem.save(QDir(pasta).filePath(nome)));
}

} // namespace

// On a 480-pixel board each square is 60 pixels, so (10, 470) lies in the bottom-left square and
// (470, 10) in the top-right one.
void TstTabuleiro::coordenadasNaTela_data()
{
    QTest::addColumn<bool>("invertido");
    QTest::addColumn<QPoint>("canto");
    QTest::newRow("normal: casa 0 embaixo a esquerda") << false << QPoint(10, 470);
    QTest::newRow("invertido: casa 0 em cima a direita") << true << QPoint(470, 10);
}

void TstTabuleiro::coordenadasNaTela()
{
    QFETCH(bool, invertido);
    QFETCH(QPoint, canto);
    Tabuleiro t;
    t.resize(480, 480);
    t.setInvertido(invertido);
    QCOMPARE(t.casaEm(canto), 0);
    QVERIFY(Casa::deIndice(0).escura());
    // x = -1 and x = 480 lie outside the board and give -1. After that, every square's centre must
    // map back to its own index.
    QCOMPARE(t.casaEm(QPoint(-1, 5)), -1);
    QCOMPARE(t.casaEm(QPoint(480, 5)), -1);
    for (int c = 0; c < 64; ++c)
        QCOMPARE(t.casaEm(t.retanguloDaCasa(c).center().toPoint()), c);
}

void TstTabuleiro::rotulos()
{
    Tabuleiro t;
    t.resize(500, 500);
    // On 8 squares only edge squares carry a coordinate: 0 is A1, 63 is H8, and the inner square
    // 27 has none.
    QCOMPARE(t.rotulo(0), QStringLiteral("A1"));
    QCOMPARE(t.rotulo(63), QStringLiteral("H8"));
    QCOMPARE(t.rotulo(27), QString());
    QVERIFY(t.accessibleDescription().contains(QStringLiteral("colunas A a H")));
    t.setTamanho(10);
    // On 10 squares the dark squares of the bottom row, indices 0, 2, 4, 6 and 8, carry 46 to 50,
    // and the top-right square 99 carries 5.
    QCOMPARE(t.rotulo(0), QStringLiteral("46"));
    QCOMPARE(t.rotulo(99), QStringLiteral("5"));
    QCOMPARE(t.rotulo(1), QString()); // light squares carry no number
    QCOMPARE(t.rotulo(8), QStringLiteral("50"));
    QCOMPARE(t.rotulo(55), QString()); // not on an edge
    QVERIFY(t.accessibleDescription().contains(QStringLiteral("1 a 50")));
}

void TstTabuleiro::arrastarEClicar()
{
    Xadrez x;
    // lanceLocal is emitted once, for the move made with the mouse.
    QSignalSpy enviados(&x.logica, &LogicaXadrez::lanceLocal);
    arrastar(x.tabuleiro, "e2", "e4");
    QCOMPARE(x.tabuleiro.PecaImg(casa(x.tabuleiro, "e4")), 1);
    QCOMPARE(x.tabuleiro.PecaImg(casa(x.tabuleiro, "e2")), 0);
    QCOMPARE(enviados.size(), 1);
    x.logica.Movimentar(65, 45, 0); // e7-e5 from the server
    // Two clicks move a piece as a drag does: the first click selects g1, and the second moves the
    // knight to f3.
    clicar(x.tabuleiro, "g1");
    QCOMPARE(x.tabuleiro.modelo()->selecionada(), casa(x.tabuleiro, "g1"));
    clicar(x.tabuleiro, "f3");
    QCOMPARE(x.tabuleiro.PecaTag(casa(x.tabuleiro, "f3")), QStringLiteral("cavalo:branco"));
    QCOMPARE(x.logica.lista().linhas(),
             QStringList({QStringLiteral("1. e4        e5"), QStringLiteral("2. Cf3")}));
    x.logica.Movimentar(72, 53, 0); // b8-c6
    arrastar(x.tabuleiro, "f1", "b5");
    x.logica.Movimentar(61, 51, 0); // a7-a6
    arrastar(x.tabuleiro, "b5", "c6");
    x.logica.Movimentar(64, 53, 0);    // d7xc6
    arrastar(x.tabuleiro, "e1", "g1"); // castling moves the rook too
    QCOMPARE(x.tabuleiro.PecaTag(casa(x.tabuleiro, "f1")), QStringLiteral("torre:branco"));
    x.logica.Movimentar(73, 37, 0); // Bc8-g4
    QCOMPARE(x.logica.capturadas(), (QVector<int>{9, 4}));
    salvar(x.tabuleiro, QStringLiteral("tabuleiro-xadrez.png"));
}

void TstTabuleiro::lanceRecusadoVolta()
{
    Xadrez x;
    // An illegal drag puts the king back on e1, clears the selection and records e5 as the refused
    // square.
    arrastar(x.tabuleiro, "e1", "e5");
    QCOMPARE(x.tabuleiro.PecaImg(casa(x.tabuleiro, "e1")), 6);
    QCOMPARE(x.tabuleiro.PecaImg(casa(x.tabuleiro, "e5")), 0);
    QCOMPARE(x.tabuleiro.modelo()->selecionada(), -1);
    QCOMPARE(x.tabuleiro.modelo()->recusada(), casa(x.tabuleiro, "e5"));
    // Releasing on the piece's own square leaves it selected.
    QTest::mousePress(&x.tabuleiro, Qt::LeftButton, {}, centro(x.tabuleiro, "d2"));
    QTest::mouseRelease(&x.tabuleiro, Qt::LeftButton, {}, centro(x.tabuleiro, "d2"));
    QCOMPARE(x.tabuleiro.modelo()->selecionada(), casa(x.tabuleiro, "d2"));
    QCOMPARE(x.tabuleiro.modelo()->recusada(), -1);
    // Pressing it again drops it.
    clicar(x.tabuleiro, "d2");
    QCOMPARE(x.tabuleiro.modelo()->selecionada(), -1);
}

void TstTabuleiro::cliqueRecusadoEVazio()
{
    Xadrez x;
    clicar(x.tabuleiro, "e7"); // the opponent's piece
    QCOMPARE(x.tabuleiro.modelo()->selecionada(), -1);
    QCOMPARE(x.tabuleiro.modelo()->recusada(), casa(x.tabuleiro, "e7"));
    // A click on an empty square, with nothing selected, clears the refused mark as well.
    clicar(x.tabuleiro, "e4"); // empty
    QCOMPARE(x.tabuleiro.modelo()->selecionada(), -1);
    QCOMPARE(x.tabuleiro.modelo()->recusada(), -1);
    // Switched off, the board takes no moves; the widget stays enabled so that the keyboard
    // stays on it through the opponent's turn.
    x.tabuleiro.setLigado(false);
    QVERIFY(x.tabuleiro.isEnabled());
    // With the board switched off, a drag leaves the pawn on e2.
    arrastar(x.tabuleiro, "e2", "e4");
    QCOMPARE(x.tabuleiro.PecaImg(casa(x.tabuleiro, "e2")), 1);
}

void TstTabuleiro::simularIgnoraResposta()
{
    // Simular is called before the board is sized or shown. The move is applied even though the
    // host answers -2, and it is recorded as the last origin and destination.
    Tabuleiro t;
    Recusa recusa;
    t.setAnfitriao(&recusa);
    t.ColocarNaCasa(12, 1, QStringLiteral("peão:branco"));
    t.Simular(12, 28, true);
    QCOMPARE(recusa.movimentos, 1);
    QCOMPARE(t.PecaImg(28), 1);
    QCOMPARE(t.PecaTag(28), QStringLiteral("peão:branco"));
    QCOMPARE(t.PecaImg(12), 0);
    QCOMPARE(t.modelo()->ultimaOrigem(), 12);
    QCOMPARE(t.modelo()->ultimoDestino(), 28);
    // The same host refuses the mouse: the board does not change.
    t.resize(400, 400);
    t.show();
    QTest::mousePress(&t, Qt::LeftButton, {}, t.retanguloDaCasa(28).center().toPoint());
    QTest::mouseMove(&t, t.retanguloDaCasa(36).center().toPoint());
    QTest::mouseRelease(&t, Qt::LeftButton, {}, t.retanguloDaCasa(36).center().toPoint());
    // The host is asked again; with its answer the piece stays on 28.
    QCOMPARE(recusa.movimentos, 2);
    QCOMPARE(t.PecaImg(28), 1);
    QCOMPARE(t.PecaImg(36), 0);
}

void TstTabuleiro::capturaEmSequenciaComMouse()
{
    Damas d(QStringLiteral(
        "W:W31,32,33,34,35,36,37,38,39,40,43,44,K47:B28,19,6,7,8,11,12,13,15,16,17,18,20"));
    // The position makes capture compulsory, and a drag that captures fewer pieces than another
    // available capture is refused.
    QVERIFY(d.logica.capturaObrigatoria());
    arrastar(d.tabuleiro, "33", "22"); // takes one where 32 takes two: refused
    QCOMPARE(d.tabuleiro.PecaImg(casa(d.tabuleiro, "33")), 1);
    arrastar(d.tabuleiro, "32", "23");
    // After the first jump of the two-piece capture, the taken square 28 is in the sequence and
    // the capturing piece stays selected on 23 to go on. marca reports 7 for square 28.
    QCOMPARE(d.logica.sequencia(), QVector<int>{casa(d.tabuleiro, "28")});
    QCOMPARE(d.tabuleiro.modelo()->selecionada(), casa(d.tabuleiro, "23"));
    QCOMPARE(d.tabuleiro.modelo()->marca(casa(d.tabuleiro, "28")), 7);
    salvar(d.tabuleiro, QStringLiteral("tabuleiro-damas.png"));
}

void TstTabuleiro::capturas()
{
    Xadrez x;
    // PecaImagem gives the image of an occupied square and a null image for an empty one.
    QImage img = x.tabuleiro.PecaImagem(casa(x.tabuleiro, "e1"));
    QVERIFY(!img.isNull());
    QVERIFY(x.tabuleiro.PecaImagem(casa(x.tabuleiro, "e4")).isNull());
}

void TstTabuleiro::alvosVisiveisEmCadaCor_data()
{
    QTest::addColumn<QColor>("clara");
    QTest::addColumn<QColor>("escura");
    // The rooms' default colours: grey and white for chess, green and white for checkers.
    QTest::newRow("chess") << QColor(255, 255, 255) << QColor(128, 128, 128);
    QTest::newRow("checkers") << QColor(255, 255, 255) << QColor(0, 128, 0);
    // The wood row uses the same colours as the Xadrez fixture.
    QTest::newRow("wood") << QColor(240, 217, 181) << QColor(181, 136, 99);
}

void TstTabuleiro::alvosVisiveisEmCadaCor()
{
    QFETCH(QColor, clara);
    QFETCH(QColor, escura);
    Tabuleiro t;
    t.resize(400, 400);
    t.setCorClara(clara);
    t.setCorEscura(escura);
    for (const QString &f : Tabuleiro::pecasXadrez())
        t.AdicionarImagem(f);
    // A rook on a1 whose targets are a dark (c3) and a light (d3) empty square.
    t.ColocarNaCasa(casa(t, "a1"), 2);
    const QVector<int> alvos{casa(t, "c3"), casa(t, "d3")};
    // The targets function ignores the square and always returns the same two, so the marks depend
    // only on that list.
    t.setAlvosDe([alvos](int) { return alvos; });
    t.setLigado(true);
    t.show();
    clicar(t, "a1");
    QCOMPARE(t.alvosMarcados(), alvos);
    const QImage imagem = t.grab().toImage();
    for (int alvo : alvos) {
        const QRectF r = t.retanguloDaCasa(alvo);
        // A square is light when row plus column is odd. c3 is index 18: 2 + 2 is even, so it is
        // dark. d3 is 19: 2 + 3 is odd, so it is light.
        const QColor fundo = (alvo / 8 + alvo % 8) % 2 ? clara : escura;
        // The clearest pixel of the mark against its square.
        double melhor = 1;
        // melhor starts at 1, the lowest possible ratio. The loops scan a window of 20% of the
        // square's size each way around its centre and keep the highest contrast against the
        // square's colour.
        for (int dy = -int(r.height() * 0.2); dy <= int(r.height() * 0.2); ++dy)
            for (int dx = -int(r.width() * 0.2); dx <= int(r.width() * 0.2); ++dx)
                melhor =
                    qMax(melhor, contraste(imagem.pixelColor(r.center().toPoint() + QPoint(dx, dy)),
                                           fundo));
        // A mark passes if any pixel in that window reaches a ratio of 3.
        QVERIFY2(melhor >= 3, qPrintable(QString("%1 on %2: contrast %3")
                                             .arg(Casa::deIndice(alvo).nomeXadrez(), fundo.name())
                                             .arg(melhor)));
    }
}

QTEST_MAIN(TstTabuleiro)
#include "tst_tabuleiro.moc"
