#include "boardgames/regras/casa.h"
#include "boardgames/regras/logicadamas.h"

#include <QtTest>

using namespace marapa::regras;

/// The checkers room's logic on a board model.
class TstDamas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inicio_data();
    void inicio();
    void fen();
    void capturaObrigatoria();
    void regraDaMaioria();
    void pedraNaoDaVoltaNaBorda();
    void damaVoa();
    void sequenciaPassoAPasso();
    void lista10x10();
    void laco();
    void capturaMaisCurtaRecusada();
    void pedraPassaPelaUltimaFileira();
    void observadorNuncaLigado();
    void passoForcadoDoServidor();
};

struct Sala
{
    ModeloTabuleiro tabuleiro;
    LogicaDamas logica{&tabuleiro};

    Sala(int tamanho, const QString &fen = QString(), Lado jogador = Lado::Claro)
    {
        tabuleiro.setTamanho(tamanho);
        logica.setJogador(jogador);
        PosicaoDamas p = PosicaoDamas::inicial(tamanho);
        if (!fen.isEmpty())
            QVERIFY(p.definirFen(fen));
        logica.definirPosicao(p);
        tabuleiro.setLigado(true);
    }
    int c(const char *nome) const
    {
        return Casa::deNome(QString::fromLatin1(nome), tabuleiro.Tamanho()).indice();
    }
    bool pega(const char *de)
    {
        tabuleiro.pressionar(c(de));
        return tabuleiro.selecionada() == c(de);
    }
    /// Drags the selected piece to `para`; true when it moved.
    bool arrasta(const char *para)
    {
        const int de = tabuleiro.selecionada();
        tabuleiro.apontar(c(para));
        tabuleiro.soltar();
        return de >= 0 && tabuleiro.PecaImg(de) == 0 && tabuleiro.PecaImg(c(para)) > 0;
    }
};

void TstDamas::inicio_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("pedras");
    QTest::newRow("64") << 8 << 12;
    QTest::newRow("100") << 10 << 20;
}

void TstDamas::inicio()
{
    QFETCH(int, tamanho);
    QFETCH(int, pedras);
    Sala sala(tamanho);
    int claras = 0, escuras = 0;
    for (int i = 0; i < tamanho * tamanho; ++i) {
        claras += sala.tabuleiro.PecaImg(i) == 1;
        escuras += sala.tabuleiro.PecaImg(i) == 3;
    }
    QCOMPARE(claras, pedras);
    QCOMPARE(escuras, pedras);
    QCOMPARE(sala.tabuleiro.PecaImg(0), 1);
    QCOMPARE(sala.tabuleiro.vez(), 0);
}

void TstDamas::fen()
{
    PosicaoDamas p(10);
    QVERIFY(p.definirFen(QStringLiteral("B:W32,K28:B18,19")));
    QCOMPARE(p.fen(), QStringLiteral("B:W32,K28:B18,19"));
    PosicaoDamas copia(10);
    QVERIFY(copia.definirFen(p.fen()));
    QCOMPARE(copia, p);
    QVERIFY(!p.definirFen(QStringLiteral("W:W51")));
    QVERIFY(!p.definirFen(QStringLiteral("W:W32,32")));
    PosicaoDamas q(8);
    QVERIFY(!q.definirFen(QStringLiteral("W:Wb3"))); // a light square
    QVERIFY(q.definirFen(QStringLiteral("W:Wc3:Bd4")));
}

void TstDamas::capturaObrigatoria()
{
    Sala sala(8, QStringLiteral("W:Wc3,g3:Bd4"));
    QVERIFY(sala.logica.capturaObrigatoria());
    QVERIFY(!sala.pega("g3")); // only the capturing man may move
    QVERIFY(sala.pega("c3"));
    QVERIFY(!sala.arrasta("b4"));
    QVERIFY(sala.pega("c3"));
    QVERIFY(sala.arrasta("e5"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("d4")), 0);
}

void TstDamas::regraDaMaioria()
{
    // a1 can take two pieces, e3 only one: e3 may not be picked up.
    Sala sala(8, QStringLiteral("W:Wa1,e3:Bb2,b4,f4,h8"));
    QVERIFY(!sala.pega("e3"));
    QVERIFY(sala.pega("a1"));
}

void TstDamas::pedraNaoDaVoltaNaBorda()
{
    PosicaoDamas p(8);
    QVERIFY(p.definirFen(QStringLiteral("W:Wa3,h2:Bh8")));
    QVector<int> destinos;
    for (const LanceDamas &l : p.lancesLegais())
        destinos << l.destino;
    std::sort(destinos.begin(), destinos.end());
    QCOMPARE(destinos, (QVector<int>{Casa::deNome(u"g3").indice(), Casa::deNome(u"b4").indice()}));
}

void TstDamas::damaVoa()
{
    Sala sala(10, QStringLiteral("W:WK46:B28,5"));
    // From 46 along the long diagonal: 41, 37, 32 empty, 28 dark, then 23, 19, 14, 10 free.
    QVERIFY(sala.pega("46"));
    QVERIFY(sala.arrasta("14"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("28")), 0);
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. 46x14"));

    // A second piece before the landing square makes the target refused.
    Sala outra(10, QStringLiteral("W:WK46:B28,19"));
    QVERIFY(outra.pega("46"));
    QVERIFY(!outra.arrasta("14"));
    QVERIFY(outra.pega("46"));
    QVERIFY(outra.arrasta("23"));
}

void TstDamas::sequenciaPassoAPasso()
{
    Sala sala(8, QStringLiteral("W:Wc3:Bd4,f6,a7"));
    QSignalSpy enviados(&sala.logica, &LogicaDamas::lanceLocal);
    QVERIFY(sala.pega("c3"));
    QVERIFY(sala.arrasta("e5"));
    // The piece stays selected, the jumped piece stays marked with a cross, the turn stays.
    QCOMPARE(sala.tabuleiro.selecionada(), sala.c("e5"));
    QCOMPARE(sala.tabuleiro.marca(sala.c("d4")), 7);
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("d4")), 3);
    QCOMPARE(sala.tabuleiro.vez(), 0);
    QVERIFY(sala.arrasta("g7"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("d4")), 0);
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("f6")), 0);
    QCOMPARE(sala.tabuleiro.marca(sala.c("d4")), -1);
    QCOMPARE(enviados.size(), 2);
    QCOMPARE(enviados.at(0), (QVariantList{18, 36}));
    QCOMPARE(enviados.at(1), (QVariantList{36, 54}));
    QCOMPARE(sala.logica.lista().linhas(), QStringList{QStringLiteral("1. c3xg7")});
    QCOMPARE(sala.tabuleiro.vez(), 1);
    QVERIFY(!sala.tabuleiro.Ligado());
}

void TstDamas::lista10x10()
{
    Sala sala(10);
    QVERIFY(sala.pega("32"));
    QVERIFY(sala.arrasta("28"));
    sala.logica.Movimentar(sala.c("19"), sala.c("23"));
    QCOMPARE(sala.logica.lista().linhas(), QStringList{QStringLiteral("1. 32-28   19-23")});
    QVERIFY(sala.tabuleiro.Ligado());
    QVERIFY(sala.pega("28"));
    QVERIFY(sala.arrasta("19"));
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("2. 28x19"));
}

void TstDamas::laco()
{
    // A man takes four pieces around a square and ends where it started (both ways round are
    // one move).
    Sala sala(8, QStringLiteral("W:Wc3:Bd4,d6,b6,b4,h8"));
    QCOMPARE(sala.logica.posicao().lancesLegais(true).size(), 1);
    QCOMPARE(sala.logica.posicao().lancesLegais(false).size(), 2);
    QVERIFY(sala.pega("c3"));
    for (const char *casa : {"e5", "c7", "a5", "c3"})
        QVERIFY(sala.arrasta(casa));
    for (const char *casa : {"d4", "d6", "b6", "b4"})
        QCOMPARE(sala.tabuleiro.PecaImg(sala.c(casa)), 0);
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("c3")), 1);
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. c3xc3"));
    QCOMPARE(sala.logica.vez(), Lado::Escuro);
}

void TstDamas::capturaMaisCurtaRecusada()
{
    // The king's only legal move takes four pieces by way of e1. Landing on d2 (or c3) after
    // b4 begins sequences of at most three and is refused, although with b4 already gone
    // (a trial that takes it off) d2 would seem to lead on to three more.
    Sala sala(8, QStringLiteral("W:WKa5:Bf2,b4,f4,c5,g7"));
    QVERIFY(sala.pega("a5"));
    QVERIFY(!sala.arrasta("d2"));
    QVERIFY(sala.pega("a5"));
    QVERIFY(!sala.arrasta("c3"));
    QVERIFY(sala.pega("a5"));
    for (const char *casa : {"e1", "g3", "e5", "h8"})
        QVERIFY(sala.arrasta(casa));
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. a5xh8"));
}

void TstDamas::pedraPassaPelaUltimaFileira()
{
    // d6 takes e7 landing on f8, then g7 landing on h6: no crowning on the way.
    Sala sala(8, QStringLiteral("W:Wd6:Be7,g7,h8"));
    QSignalSpy coroacoes(&sala.logica, &LogicaDamas::coroacao);
    QVERIFY(sala.pega("d6"));
    QVERIFY(sala.arrasta("f8"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("f8")), 1); // still a man mid-sequence
    QVERIFY(sala.arrasta("h6"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("h6")), 1);
    QCOMPARE(coroacoes.size(), 0);

    Sala outra(8, QStringLiteral("W:Wd6:Be7,h2"));
    QVERIFY(outra.pega("d6"));
    QVERIFY(outra.arrasta("f8"));
    QCOMPARE(outra.tabuleiro.PecaImg(outra.c("f8")), 2);
    QCOMPARE(coroacoes.size(), 0);
}

void TstDamas::observadorNuncaLigado()
{
    Sala sala(10, QString(), Lado::Claro);
    sala.logica.setObservando(true);
    sala.tabuleiro.setLigado(false);
    sala.logica.Movimentar(sala.c("32"), sala.c("28"));
    sala.logica.Movimentar(sala.c("19"), sala.c("23"));
    QVERIFY(!sala.tabuleiro.Ligado());
    QCOMPARE(sala.logica.lista().ultimaLinha(), QStringLiteral("1. 32-28   19-23"));
}

void TstDamas::passoForcadoDoServidor()
{
    // The server's step ignores a compulsory capture: it is carried out anyway and the game
    // goes on from the board as it stands.
    Sala sala(8, QStringLiteral("W:Wc3,g3:Bd4,a7"), Lado::Escuro);
    sala.logica.Movimentar(sala.c("g3"), sala.c("h4"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("h4")), 1);
    QCOMPARE(sala.logica.vez(), Lado::Escuro);
    QVERIFY(sala.tabuleiro.Ligado());
    QVERIFY(sala.pega("d4"));
    QVERIFY(sala.arrasta("b2"));
    QCOMPARE(sala.tabuleiro.PecaImg(sala.c("c3")), 0);
}

QTEST_GUILESS_MAIN(TstDamas)
#include "tst_damas.moc"
