/*
 * Runs rated checkers games between real clients on the real server, using the room helpers of
 * SalaDamasE2e. comecar proposes a game through the dialog's defaults, and the opponent takes the
 * seat and both players get ready. Each slot then plays moves by dragging pieces and checks that
 * every client sees the same move list. The 64-square game has a watcher and ends with a
 * resignation, new ratings and a saved PDN. The 100-square game plays one numbered move and then
 * ends by resignation after a draw offer.
 */
#include "boardgames/regras/casa.h"
#include "boardgames/regras/pdn.h"
#include "e2e/saladamase2e.h"
#include "mainwindow/capturas.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

using namespace marapa;
using boardgames::Canal03;
using teste::ClienteCompleto;

/// Two new players play a rated checkers game on the real server while a third watches.
class TstE2eDamas : public QObject, private teste::SalaDamasE2e
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { iniciarServidor(); }
    void cleanupTestCase() { encerrar(); }
    void partidaNaSalaDe64Casas();
    void primeiroLanceNaSalaDe100Casas();

private:
    /// The proposer's game with the dialog's defaults, taken by the other player; both ready.
    void comecar(ClienteCompleto &proponente, ClienteCompleto &oponente);
    // Counts the squares whose piece image equals codigo over the whole board, for example 8x8
    // gives 64 squares. Codes 1 and 3 are the two sides' men, with 12 each at the start on 8x8 and
    // 20 each on 10x10.
    static int pecas(Canal03 &s, int codigo)
    {
        const int n = s.tabuleiro()->Tamanho();
        int total = 0;
        for (int i = 0; i < n * n; ++i)
            total += s.tabuleiro()->PecaImg(i) == codigo;
        return total;
    }
};

void TstE2eDamas::comecar(ClienteCompleto &proponente, ClienteCompleto &oponente)
{
    const QString eu = proponente.cliente.jogador.Apelido;
    sala(proponente)->findChild<QPushButton *>("cmd_Propor")->click();
    auto *propor = proponente.mdi.findChild<boardgames::XPropor *>();
    QVERIFY(propor);
    QCOMPARE(propor->windowTitle(), "Propor nova partida de " + nomeSala().toLower());
    propor->findChild<QPushButton *>("cmd_Ok")->click();
    // The server must have received the proposal with the dialog's default values for this room's
    // channel.
    QTRY_VERIFY(recebidas(eu).contains(QString("> dC - 1 15 15 0 0 1 %1").arg(canal())));
    QTRY_COMPARE(sala(oponente)->listaMesas().size(), 1);
    const int mesa = sala(oponente)->listaMesas().first();
    QVERIFY(sala(oponente)->linhas().contains(
        QString("Tabuleiro %1: %2 (T:15 A:0) X ? (T:15 A:0)  R: +").arg(mesa).arg(eu)));

    // The other player takes the free seat; both see the points at stake and get ready.
    QTest::mouseClick(sala(oponente)->mesa(mesa), Qt::LeftButton, {}, QPoint(175, 70));
    const QString caixas = "Iniciar partida de " + nomeSala();
    for (ClienteCompleto *c : {&proponente, &oponente}) {
        QTRY_VERIFY(sala(*c)->iniciar() && sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
        QCOMPARE(sala(*c)->iniciar()->windowTitle(), caixas);
        QVERIFY(sala(*c)->iniciar()->texto().startsWith("Ganhando você ficará com "));
    }
    PASSO(ficarProntos(proponente, oponente));
    // The opponent's board is drawn turned around.
    QVERIFY(sala(oponente)->tabuleiro()->Invertido());
}

void TstE2eDamas::partidaNaSalaDe64Casas()
{
    PASSO(entrarAmbas());
    ClienteCompleto &ana = *m_ana;
    ClienteCompleto &bia = *m_bia;
    const int pontosAntes = sala(ana)->pontosDe("ana").toInt();
    QCOMPARE(sala(ana)->tabuleiro()->Tamanho(), 8);

    comecar(ana, bia);
    // A failed check inside comecar returns only from comecar, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pecas(*sala(ana), 1), 12);
    QCOMPARE(pecas(*sala(ana), 3), 12);
    QCOMPARE(sala(ana)->tabuleiro()->CorEscura(), QColor(0, 128, 0));

    // Caio clicks the running table and watches.
    const auto caioCliente = jogador("caio");
    PASSO();
    ClienteCompleto &caio = *caioCliente;
    QTRY_VERIFY(sala(caio)->mesa(1));
    QTest::mouseClick(sala(caio)->mesa(1), Qt::LeftButton, {}, QPoint(175, 70));
    // The watcher relation for table 1 carries the tag "o1".
    QTRY_COMPARE(sala(caio)->relacao().tag(), QString("o1"));
    QTRY_VERIFY(sala(ana)->l_observadores()->text().contains("caio"));

    const QStringList partida{"c3d4", "f6e5", "d4f6", "g7e5"};
    for (int i = 0; i < partida.size(); ++i) {
        ClienteCompleto &vez = i % 2 == 0 ? ana : bia;
        QTRY_VERIFY(sala(vez)->tabuleiro()->Ligado());
        if (i == 2) {
            // The capture is due: a plain move is refused on the board.
            teste::arrastarPeca(*sala(ana)->tabuleiro(), "a3", "b4");
            QCOMPARE(sala(ana)->tabuleiro()->PecaImg(16), 1);
            QCOMPARE(lances(ana), 2);
            QVERIFY(sala(ana)->tabuleiro()->Ligado());
        }
        teste::arrastarPeca(*sala(vez)->tabuleiro(), partida[i].left(2), partida[i].mid(2));
        for (ClienteCompleto *c : {&ana, &bia, &caio})
            QTRY_COMPARE_WITH_TIMEOUT(lances(*c), i + 1, 15000);
        // The watcher's board is never switched on for moving.
        QVERIFY(!sala(caio)->tabuleiro()->Ligado());
        if (i == 2) {
            sala(bia)->botao("Notação")->trigger();
            teste::salvarCaptura(*sala(bia)->window(), "damas-64-partida.png");
        }
    }
    for (ClienteCompleto *c : {&ana, &bia, &caio}) {
        QListWidget *lista = sala(*c)->movimentos();
        // Each row pairs both sides' moves, so four moves fill two rows.
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->item(0)->text(), QString("1. c3-d4   f6-e5"));
        QCOMPARE(lista->item(1)->text(), QString("2. d4xf6   g7xe5"));
    }

    // Bia resigns; the new ratings reach the room.
    PASSO(desistir(bia));
    PASSO(mostrouResultado(ana, "Você venceu!", "bia desistiu. Vitória de ana."));
    for (ClienteCompleto *c : {&ana, &bia}) {
        QTRY_VERIFY(sala(*c)->linhas().contains("Tabuleiro 1: Mesa desfeita!"));
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Livre);
    }
    // Ratings reach the other clients later than the result does, so this first check waits.
    QTRY_VERIFY(sala(bia)->pontosDe("ana").toInt() > pontosAntes);
    QVERIFY(sala(ana)->pontosDe("ana").toInt() > pontosAntes);
    QVERIFY(sala(ana)->pontosDe("bia").toInt() < pontosAntes);
    QTRY_COMPARE(sala(caio)->relacao().estado(), Estado::Livre);

    // The game as saved, read back by the rules.
    const auto pdn = regras::pdn::importar(sala(ana)->partidaPdn());
    QVERIFY(pdn.has_value());
    QCOMPARE(pdn->tags.value("Result"), QString("2-0"));
    // The PDN read back must match the watcher's move history and bia's final position.
    QCOMPARE(pdn->lances, sala(caio)->logica()->historico());
    QVERIFY(pdn->final == sala(bia)->logica()->posicao());
}

void TstE2eDamas::primeiroLanceNaSalaDe100Casas()
{
    mudarDeSala("Damas (100 casas)");
    const auto daniCliente = jogador("dani");
    PASSO();
    ClienteCompleto &dani = *daniCliente;
    const auto eliCliente = jogador("eli");
    PASSO();
    ClienteCompleto &eli = *eliCliente;
    // Waits until eli shows up in dani's ranking, which means both players are in this room.
    QTRY_VERIFY(!sala(dani)->pontosDe("eli").isEmpty());
    QCOMPARE(sala(dani)->tabuleiro()->Tamanho(), 10);
    comecar(dani, eli);
    if (QTest::currentTestFailed())
        return;
    for (ClienteCompleto *c : {&dani, &eli}) {
        QCOMPARE(pecas(*sala(*c), 1), 20);
        QCOMPARE(pecas(*sala(*c), 3), 20);
    }
    // 32-28, dragged on the numbered board.
    boardgames::Tabuleiro &t = *sala(dani)->tabuleiro();
    // Turns a checkers square number into the pixel centre of that square on dani's board.
    const auto centro = [&t](int numero) {
        return t.retanguloDaCasa(regras::Casa::deNumeroDamas(numero).indice()).center().toPoint();
    };
    QTRY_VERIFY(t.Ligado());
    QTest::mousePress(&t, Qt::LeftButton, {}, centro(32));
    // The move event is built by hand with the left button held, so the board sees a drag between
    // the press and the release.
    QMouseEvent mover(QEvent::MouseMove, centro(28), t.mapToGlobal(centro(28)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&t, &mover);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, centro(28));
    for (ClienteCompleto *c : {&dani, &eli}) {
        QTRY_COMPARE_WITH_TIMEOUT(lances(*c), 1, 15000);
        QCOMPARE(sala(*c)->movimentos()->item(0)->text(), QString("1. 32-28"));
    }
    sala(eli)->botao("Notação")->trigger();
    teste::salvarCaptura(*sala(eli)->window(), "damas-100-partida.png");

    // Eli offers a draw; dani declines and eli resigns.
    auto *empate = sala(eli)->findChild<QPushButton *>("cmd_Empate");
    empate->click();
    // The draw button goes disabled as soon as the offer is sent.
    QVERIFY(!empate->isEnabled());
    QTRY_VERIFY(dani.base.dialogos.textos().contains(
        "Seu oponente nas damas sugeriu um empate. Deseja aceitar?"));
    teste::salvarCaptura(*sala(eli)->window(), "damas-100-empate-proposto.png");
    QCOMPARE(sala(dani)->relacao().estado(), Estado::Jogando);
    PASSO(desistir(eli));
    PASSO(mostrouResultado(dani, "Você venceu!", "eli desistiu. Vitória de dani."));
    QTRY_COMPARE(sala(dani)->relacao().estado(), Estado::Livre);
}

QTEST_MAIN(TstE2eDamas)
#include "tst_e2e_damas.moc"
