#include "apoio/clientecompleto.h"
#include "apoio/maonotabuleiro.h"
#include "apoio/servidor_local.h"
#include "boardgames/canal02.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/xiniciar.h"
#include "boardgames/xpropor.h"
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace marapa;
using boardgames::Canal02;
using teste::ClienteCompleto;
using Estado = boardgames::RelacaoMesa::Estado;

/// Two new players play a whole rated chess game on the real server while a third watches.
class TstE2eXadrez : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mateDoPastorComObservador();

private:
    std::unique_ptr<teste::ServidorLocal> m_servidor;

    static Canal02 *sala(ClienteCompleto &c)
    {
        return qobject_cast<Canal02 *>(c.mdi.salas().canal02());
    }
    /// The id of the first chess room of the list.
    static int salaDeXadrez(ClienteCompleto &c)
    {
        for (int canal = 1; canal <= c.mdi.salas().nSalas(); ++canal)
            if (c.mdi.salas().tipo(canal) == janelas::RegistroSalas::kXadrez)
                return canal;
        return 0;
    }
    static void entrar(ClienteCompleto &c, int canal)
    {
        c.mdi.Canal_Escolhido(c.mdi.canais()->posicaoDoCanal(canal));
    }
    void novoJogador(ClienteCompleto &c, const QString &apelido, int canal)
    {
        QVERIFY(c.cadastrar(apelido, "segredo-" + apelido));
        QTRY_VERIFY(c.mdi.salas().nSalas() >= canal);
        entrar(c, canal);
        QTRY_VERIFY(sala(c));
        c.mdi.resize(1100, 760);
        sala(c)->moldura()->showMaximized();
    }
    /// The moves the room has seen, in order.
    static int lances(ClienteCompleto &c) { return sala(c)->logica()->historico().size(); }
};

void TstE2eXadrez::initTestCase()
{
    m_servidor = std::make_unique<teste::ServidorLocal>();
    QVERIFY(m_servidor->iniciar());
}

void TstE2eXadrez::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2eXadrez::mateDoPastorComObservador()
{
    ClienteCompleto ana(m_servidor->porta());
    QVERIFY(ana.cadastrar("ana", "segredo-ana"));
    QTRY_VERIFY(ana.mdi.salas().nSalas() > 0);
    const int xadrez = salaDeXadrez(ana);
    QVERIFY(xadrez > 0);
    entrar(ana, xadrez);
    QTRY_VERIFY(sala(ana));
    ana.mdi.resize(1100, 760);
    sala(ana)->moldura()->showMaximized();
    ClienteCompleto bia(m_servidor->porta());
    novoJogador(bia, "bia", xadrez);
    QTRY_VERIFY(!sala(ana)->pontosDe("bia").isEmpty());
    const QString pontosAntes = sala(ana)->pontosDe("ana");

    // Ana proposes a game with the dialog's defaults.
    sala(ana)->findChild<QPushButton *>("cmd_Propor")->click();
    auto *propor = ana.mdi.findChild<boardgames::XPropor *>();
    QVERIFY(propor);
    propor->findChild<QPushButton *>("cmd_Ok")->click();
    QTRY_VERIFY(m_servidor->controlar("recebidas ana").contains("> xC - 1 15 15 0 0 0 1"));
    QTRY_VERIFY(sala(bia)->mesa(1));
    QVERIFY(sala(bia)->linhas().contains("Tabuleiro 1: ana (T:15 A:0) X ? (T:15 A:0) M:0 R: +"));
    teste::salvarCaptura(*sala(ana)->window(), "xadrez-mesas.png");

    // Bia takes the free seat; both see the points at stake and get ready.
    QTest::mouseClick(sala(bia)->mesa(1), Qt::LeftButton, {}, QPoint(175, 70));
    for (ClienteCompleto *c : {&ana, &bia}) {
        QTRY_VERIFY(sala(*c)->iniciar() && sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
        const QString texto = sala(*c)->iniciar()->texto();
        QVERIFY2(texto.startsWith("Ganhando você ficará com "), qPrintable(texto));
        QVERIFY(texto.contains("\r\nEmpatando, ") && texto.contains("\r\nPerdendo, "));
    }
    sala(ana)->iniciar()->cmd_Pronto()->click();
    sala(bia)->iniciar()->cmd_Pronto()->click();
    QTRY_COMPARE(sala(ana)->relacao().estado(), Estado::Jogando);
    QTRY_COMPARE(sala(bia)->relacao().estado(), Estado::Jogando);
    QVERIFY(sala(bia)->tabuleiro()->Invertido());
    QVERIFY(!sala(ana)->tabuleiro()->Invertido());

    // Caio clicks the running table and watches.
    ClienteCompleto caio(m_servidor->porta());
    novoJogador(caio, "caio", xadrez);
    QTRY_VERIFY(sala(caio)->mesa(1));
    QTest::mouseClick(sala(caio)->mesa(1), Qt::LeftButton, {}, QPoint(175, 70));
    QTRY_COMPARE(sala(caio)->relacao().tag(), QString("o1"));
    QTRY_VERIFY(sala(ana)->l_observadores()->text().contains("caio"));

    // The shortest mate, played by dragging the pieces.
    const QStringList partida{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"};
    for (int i = 0; i < partida.size(); ++i) {
        ClienteCompleto &vez = i % 2 == 0 ? ana : bia;
        QTRY_VERIFY(sala(vez)->tabuleiro()->Ligado());
        if (i == 4) {
            // A piece lifted shows where it may go.
            QTest::mousePress(sala(ana)->tabuleiro(), Qt::LeftButton, {},
                              teste::centroDaCasa(*sala(ana)->tabuleiro(), "d1"));
            QVERIFY(!sala(ana)->tabuleiro()->alvosMarcados().isEmpty());
            teste::salvarCaptura(*sala(ana)->window(), "xadrez-alvos.png");
            QTest::mouseRelease(sala(ana)->tabuleiro(), Qt::LeftButton, {},
                                teste::centroDaCasa(*sala(ana)->tabuleiro(), "d1"));
            QTest::mouseClick(sala(ana)->tabuleiro(), Qt::LeftButton, {},
                              teste::centroDaCasa(*sala(ana)->tabuleiro(), "d1"));
        }
        teste::arrastarPeca(*sala(vez)->tabuleiro(), partida[i].left(2), partida[i].mid(2));
        for (ClienteCompleto *c : {&ana, &bia, &caio})
            QTRY_COMPARE_WITH_TIMEOUT(lances(*c), i + 1, 15000);
        QVERIFY(!sala(caio)->tabuleiro()->Ligado());
        if (i == 5)
            teste::salvarCaptura(*sala(bia)->window(), "xadrez-partida.png");
    }

    for (ClienteCompleto *c : {&ana, &bia}) {
        QTRY_VERIFY(c->base.dialogos.textos().contains("Xeque mate!"));
        QListWidget *lista = sala(*c)->movimentos();
        QCOMPARE(lista->item(0)->text(), QString("1. e4        e5"));
        QCOMPARE(lista->item(3)->text(), QString("4. Dxf7++"));
        QVERIFY(!sala(*c)->tabuleiro()->Ligado());
        QTRY_VERIFY(sala(*c)->linhas().contains("Tabuleiro 1: Mesa desfeita!"));
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Livre);
    }
    QTRY_VERIFY(sala(bia)->pontosDe("ana") != pontosAntes);
    QVERIFY(sala(ana)->pontosDe("ana").toInt() > pontosAntes.toInt());
    QVERIFY(sala(ana)->pontosDe("bia").toInt() < pontosAntes.toInt());
    QTRY_COMPARE(sala(caio)->relacao().estado(), Estado::Livre);
    QVERIFY(sala(ana)->partidaPgn().contains("4. Qxf7# 1-0"));
}

QTEST_MAIN(TstE2eXadrez)
#include "tst_e2e_xadrez.moc"
