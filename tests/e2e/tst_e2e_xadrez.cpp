/*
 * Plays a full rated chess game between two new players while a third watches, using the
 * SalaXadrezE2e helpers to start the server, register players, seat them and move pieces. Before
 * the game it checks the nickname popup opened from the players list, and hiding and restoring the
 * room. Ana proposes with the dialog's defaults, bia sits down, both get ready, and caio joins the
 * running table. The seven moves of the shortest mate are then dragged on the boards in turn.
 * Afterwards both players see the result, the move list, the table undone and changed ratings, and
 * the PGN holds the mate.
 */
#include "e2e/salaxadreze2e.h"
#include "mainwindow/capturas.h"
#include "mainwindow/itens.h"
#include "mainwindow/menuapelido.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

using namespace marapa;
using teste::ClienteCompleto;
using Estado = boardgames::RelacaoMesa::Estado;

/// Two new players play a whole rated chess game on the real server while a third watches.
class TstE2eXadrez : public QObject, private teste::SalaXadrezE2e
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { iniciarServidor(); }
    void cleanupTestCase() { pararServidor(); }
    void mateDoPastorComObservador();
};

void TstE2eXadrez::mateDoPastorComObservador()
{
    auto ana = jogador("ana");
    PASSO();
    auto bia = jogador("bia");
    PASSO();
    // Bia's points appear in ana's list only once her entry reaches ana; ana's own value is kept
    // as the baseline for after the game.
    QTRY_VERIFY(!sala(*ana)->pontosDe("bia").isEmpty());
    const QString pontosAntes = sala(*ana)->pontosDe("ana");

    // The right button on bia's row opens the main window's nickname menu for this room.
    QTreeWidget *jogadores = sala(*ana)->jogadores();
    const QList<QTreeWidgetItem *> linhaBia = jogadores->findItems("bia", Qt::MatchExactly);
    QCOMPARE(linhaBia.size(), 1);
    // Releasing the right button at the centre of bia's row is what opens the popup.
    QTest::mouseRelease(jogadores->viewport(), Qt::RightButton, {},
                        jogadores->visualItemRect(linhaBia.first()).center());
    QTRY_VERIFY(ana->mdi.mnu_Apelido()->isVisible());
    // The Tag joins the nickname and the room's channel with a colon.
    QCOMPARE(ana->mdi.mnu_Apelido()->Tag, "bia:" + QString::number(sala(*ana)->canal()));
    ana->mdi.mnu_Apelido()->hide();

    // Escape in the chat input puts the room away, still joined; its entry brings it back.
    QTest::keyClick(sala(*ana)->txt(), Qt::Key_Escape);
    QTRY_VERIFY(sala(*ana)->moldura()->isHidden());
    // The room's entry in the main window's item list, found by channel, brings the hidden frame
    // back.
    ana->mdi.ativarEntrada(ana->mdi.itens()->entradaDoCanal(sala(*ana)->canal()));
    QTRY_VERIFY(sala(*ana)->moldura()->isVisible());
    sala(*ana)->moldura()->showMaximized();

    // Ana proposes a game with the dialog's defaults.
    PASSO(propor(*ana));
    // The server's record for ana holds the proposal line built from the dialog's defaults.
    QTRY_VERIFY(servidor().controlar("recebidas ana").contains("> xC - 1 15 15 0 0 0 1"));
    QTRY_VERIFY(sala(*bia)->mesa(1));
    QVERIFY(sala(*bia)->linhas().contains("Tabuleiro 1: ana (T:15 A:0) X ? (T:15 A:0) M:0 R: +"));
    teste::salvarCaptura(*sala(*ana)->window(), "xadrez-mesas.png");

    // Bia takes the free seat; both see the points at stake and get ready.
    PASSO(clicarMesa(*bia, 1));
    for (ClienteCompleto *c : {ana.get(), bia.get()}) {
        // Each seated player gets the start dialog, whose text gives the rating after a win, a
        // draw and a loss on lines split by CR LF.
        QTRY_VERIFY(sala(*c)->iniciar() && sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
        const QString texto = sala(*c)->iniciar()->texto();
        QVERIFY2(texto.startsWith("Ganhando você ficará com "), qPrintable(texto));
        QVERIFY(texto.contains("\r\nEmpatando, ") && texto.contains("\r\nPerdendo, "));
    }
    PASSO(ficarProntos(*ana, *bia));
    // Ana moves first, so only bia's board is drawn inverted.
    QVERIFY(sala(*bia)->tabuleiro()->Invertido());
    QVERIFY(!sala(*ana)->tabuleiro()->Invertido());

    // Caio clicks the running table and watches.
    auto caio = jogador("caio");
    PASSO();
    PASSO(clicarMesa(*caio, 1));
    QTRY_COMPARE(sala(*caio)->relacao().tag(), QString("o1"));
    // Caio's relation to table 1 becomes o1 rather than a seat, and the players see his name among
    // the observers.
    QTRY_VERIFY(sala(*ana)->l_observadores()->text().contains("caio"));

    // The shortest mate, played by dragging the pieces.
    const QStringList partida{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"};
    for (int i = 0; i < partida.size(); ++i) {
        // Even indexes are ana's moves and odd ones bia's, and each waits until the mover's board
        // is enabled.
        ClienteCompleto &vez = i % 2 == 0 ? *ana : *bia;
        QTRY_VERIFY(sala(vez)->tabuleiro()->Ligado());
        // At the queen's move, ana presses on d1 to see the target marks and releases on the same
        // square, so nothing moves. She clicks d1 once more, and the drag below then plays the
        // move.
        if (i == 4) {
            // A piece lifted shows where it may go.
            QTest::mousePress(sala(*ana)->tabuleiro(), Qt::LeftButton, {},
                              teste::centroDaCasa(*sala(*ana)->tabuleiro(), "d1"));
            QVERIFY(!sala(*ana)->tabuleiro()->alvosMarcados().isEmpty());
            teste::salvarCaptura(*sala(*ana)->window(), "xadrez-alvos.png");
            QTest::mouseRelease(sala(*ana)->tabuleiro(), Qt::LeftButton, {},
                                teste::centroDaCasa(*sala(*ana)->tabuleiro(), "d1"));
            QTest::mouseClick(sala(*ana)->tabuleiro(), Qt::LeftButton, {},
                              teste::centroDaCasa(*sala(*ana)->tabuleiro(), "d1"));
        }
        teste::arrastarPeca(*sala(vez)->tabuleiro(), partida[i].left(2), partida[i].mid(2));
        for (ClienteCompleto *c : {ana.get(), bia.get(), caio.get()})
            QTRY_COMPARE_WITH_TIMEOUT(lances(*c), i + 1, 15000);
        QVERIFY(!sala(*caio)->tabuleiro()->Ligado());
        if (i == 5)
            teste::salvarCaptura(*sala(*bia)->window(), "xadrez-partida.png");
    }

    for (ClienteCompleto *c : {ana.get(), bia.get()}) {
        PASSO(mostrouResultado(*c, c == ana.get() ? "Você venceu!" : "Você perdeu.",
                               "ana venceu bia por xeque-mate."));
        QListWidget *lista = sala(*c)->movimentos();
        // The move list uses the client's own notation, with D for the queen and ++ for mate,
        // while the PGN below uses Q and #.
        QCOMPARE(lista->item(0)->text(), QString("1. e4        e5"));
        QCOMPARE(lista->item(3)->text(), QString("4. Dxf7++"));
        QVERIFY(!sala(*c)->tabuleiro()->Ligado());
        QTRY_VERIFY(sala(*c)->linhas().contains("Tabuleiro 1: Mesa desfeita!"));
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Livre);
    }
    // Bia's view must change too; the winner ends above and the loser below the same starting
    // value, ana's points from before the game.
    QTRY_VERIFY(sala(*bia)->pontosDe("ana") != pontosAntes);
    QVERIFY(sala(*ana)->pontosDe("ana").toInt() > pontosAntes.toInt());
    QVERIFY(sala(*ana)->pontosDe("bia").toInt() < pontosAntes.toInt());
    QTRY_COMPARE(sala(*caio)->relacao().estado(), Estado::Livre);
    QVERIFY(sala(*ana)->partidaPgn().contains("4. Qxf7# 1-0"));
}

QTEST_MAIN(TstE2eXadrez)
#include "tst_e2e_xadrez.moc"
