#include "apoio/clientecompleto.h"
#include "apoio/maonotabuleiro.h"
#include "apoio/servidor_local.h"
#include "boardgames/canal03.h"
#include "boardgames/regras/logicadamas.h"
#include "boardgames/regras/pdn.h"
#include "boardgames/xiniciar.h"
#include "boardgames/xpropor.h"
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace marapa;
using boardgames::Canal03;
using teste::ClienteCompleto;
using Estado = boardgames::RelacaoMesa::Estado;

/// Two new players play a rated checkers game on the real server while a third watches.
class TstE2eDamas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void partidaNaSalaDe64Casas();

private:
    std::unique_ptr<teste::ServidorLocal> m_servidor;
    int m_sala64 = 0;

    Canal03 *sala(ClienteCompleto &c) const
    {
        return qobject_cast<Canal03 *>(c.mdi.salas().janela(m_sala64));
    }
    /// The id of the room with this name in the list.
    static int salaChamada(ClienteCompleto &c, const QString &nome)
    {
        for (int canal = 1; canal <= c.mdi.salas().nSalas(); ++canal)
            if (c.mdi.canais()->nomeDoCanal(canal) == nome)
                return canal;
        return 0;
    }
    void novoJogador(ClienteCompleto &c, const QString &apelido)
    {
        QVERIFY(c.cadastrar(apelido, "segredo-" + apelido));
        QTRY_VERIFY(c.mdi.salas().nSalas() > 0);
        if (m_sala64 == 0)
            m_sala64 = salaChamada(c, "Damas (64 casas)");
        QVERIFY(m_sala64 > 0);
        c.mdi.Canal_Escolhido(c.mdi.canais()->posicaoDoCanal(m_sala64));
        QTRY_VERIFY(sala(c));
        c.mdi.resize(1100, 760);
        sala(c)->moldura()->showMaximized();
    }
    int lances(ClienteCompleto &c) const { return sala(c)->logica()->historico().size(); }
};

void TstE2eDamas::initTestCase()
{
    m_servidor = std::make_unique<teste::ServidorLocal>();
    QVERIFY(m_servidor->iniciar());
}

void TstE2eDamas::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2eDamas::partidaNaSalaDe64Casas()
{
    ClienteCompleto ana(m_servidor->porta());
    novoJogador(ana, "ana");
    ClienteCompleto bia(m_servidor->porta());
    novoJogador(bia, "bia");
    QTRY_VERIFY(!sala(ana)->pontosDe("bia").isEmpty());
    const int pontosAntes = sala(ana)->pontosDe("ana").toInt();
    QCOMPARE(sala(ana)->tabuleiro()->Tamanho(), 8);

    // Ana proposes a game with the dialog's defaults.
    sala(ana)->findChild<QPushButton *>("cmd_Propor")->click();
    auto *propor = ana.mdi.findChild<boardgames::XPropor *>();
    QVERIFY(propor);
    QCOMPARE(propor->windowTitle(), QString("Propor nova partida de damas (64 casas)"));
    propor->findChild<QPushButton *>("cmd_Ok")->click();
    QTRY_VERIFY(m_servidor->controlar("recebidas ana")
                    .contains(QString("> dC - 1 15 15 0 0 1 %1").arg(m_sala64)));
    QTRY_VERIFY(sala(bia)->mesa(1));
    QVERIFY(sala(bia)->linhas().contains("Tabuleiro 1: ana (T:15 A:0) X ? (T:15 A:0)  R: +"));

    // Bia takes the free seat; both get ready.
    QTest::mouseClick(sala(bia)->mesa(1), Qt::LeftButton, {}, QPoint(175, 70));
    for (ClienteCompleto *c : {&ana, &bia}) {
        QTRY_VERIFY(sala(*c)->iniciar() && sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
        QCOMPARE(sala(*c)->iniciar()->windowTitle(), QString("Iniciar partida de Damas (64 casas)"));
        QVERIFY(sala(*c)->iniciar()->texto().startsWith("Ganhando você ficará com "));
    }
    sala(ana)->iniciar()->cmd_Pronto()->click();
    sala(bia)->iniciar()->cmd_Pronto()->click();
    QTRY_COMPARE(sala(ana)->relacao().estado(), Estado::Jogando);
    QTRY_COMPARE(sala(bia)->relacao().estado(), Estado::Jogando);
    QVERIFY(sala(bia)->tabuleiro()->Invertido());
    int homens[5] = {};
    for (int i = 0; i < 64; ++i)
        ++homens[qBound(0, sala(ana)->tabuleiro()->PecaImg(i), 4)];
    QCOMPARE(homens[1], 12);
    QCOMPARE(homens[3], 12);
    QCOMPARE(sala(ana)->tabuleiro()->CorEscura(), QColor(0, 128, 0));

    // Caio clicks the running table and watches.
    ClienteCompleto caio(m_servidor->porta());
    novoJogador(caio, "caio");
    QTRY_VERIFY(sala(caio)->mesa(1));
    QTest::mouseClick(sala(caio)->mesa(1), Qt::LeftButton, {}, QPoint(175, 70));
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
        QVERIFY(!sala(caio)->tabuleiro()->Ligado());
        if (i == 2)
            teste::salvarCaptura(*sala(bia)->window(), "damas-64-partida.png");
    }
    for (ClienteCompleto *c : {&ana, &bia, &caio}) {
        QListWidget *lista = sala(*c)->movimentos();
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->item(0)->text(), QString("1. c3-d4   f6-e5"));
        QCOMPARE(lista->item(1)->text(), QString("2. d4xf6   g7xe5"));
    }

    // Bia resigns; the new ratings reach the room.
    sala(bia)->findChild<QPushButton *>("cmd_Desistir")->click();
    QTRY_VERIFY(ana.base.dialogos.textos().contains("Seu oponente nas damas desistiu da partida!"));
    for (ClienteCompleto *c : {&ana, &bia}) {
        QTRY_VERIFY(sala(*c)->linhas().contains("Tabuleiro 1: Mesa desfeita!"));
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Livre);
    }
    QTRY_VERIFY(sala(bia)->pontosDe("ana").toInt() > pontosAntes);
    QVERIFY(sala(ana)->pontosDe("ana").toInt() > pontosAntes);
    QVERIFY(sala(ana)->pontosDe("bia").toInt() < pontosAntes);
    QTRY_COMPARE(sala(caio)->relacao().estado(), Estado::Livre);

    // The game as saved, read back by the rules.
    const auto pdn = regras::pdn::importar(sala(ana)->partidaPdn());
    QVERIFY(pdn.has_value());
    QCOMPARE(pdn->tags.value("Result"), QString("2-0"));
    QCOMPARE(pdn->lances, sala(caio)->logica()->historico());
    QVERIFY(pdn->final == sala(bia)->logica()->posicao());
}

QTEST_MAIN(TstE2eDamas)
#include "tst_e2e_damas.moc"
