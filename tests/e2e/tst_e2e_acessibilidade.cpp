#include "e2e/salaxadreze2e.h"
#include "mainwindow/anunciador.h"
#include "quiz/barrajogadores.h"
#include "quiz/canal01.h"
#include "quiz/ztmsg.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>

using namespace marapa;
using teste::ClienteCompleto;
using Estado = boardgames::RelacaoMesa::Estado;

/// The rooms of the real local server as a screen reader gets them: a question read from the
/// quiz strip, and a whole chess game played with the keyboard alone by both players.
///
/// With MARAPA_DESPEJO_ATSPI naming a folder, the test stops at the quiz question and after the
/// fourth move: it writes "quiz" (then "xadrez") there and goes on once "quiz.feito" (then
/// "xadrez.feito") appears, so that a dump of the AT-SPI tree can be taken meanwhile
/// (bench/acessibilidade/despejo-atspi).
class TstE2eAcessibilidade : public QObject, private teste::SalaXadrezE2e
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { iniciarServidor(); }
    void cleanupTestCase() { pararServidor(); }
    void perguntaLidaNaFaixa();
    void partidaSoComTeclado();

private:
    /// Waits for the AT-SPI dump of `estado` when one is asked for.
    static void aguardarDespejo(const QString &estado);
    /// Tab from the chat input until the board has the keyboard.
    void chegarAoTabuleiro(ClienteCompleto &c);
    /// `vez` plays `lance` ("e2e4") with the keyboard; all clients see it.
    void jogarComTeclado(ClienteCompleto &vez, const QString &lance,
                         std::initializer_list<ClienteCompleto *> todos);
};

void TstE2eAcessibilidade::aguardarDespejo(const QString &estado)
{
    const QString pasta = qEnvironmentVariable("MARAPA_DESPEJO_ATSPI");
    if (pasta.isEmpty())
        return;
    QFile marca(QDir(pasta).filePath(estado));
    QVERIFY(marca.open(QIODevice::WriteOnly));
    marca.close();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(pasta).filePath(estado + ".feito")), 120000);
}

void TstE2eAcessibilidade::perguntaLidaNaFaixa()
{
    ClienteCompleto caio(servidor().porta());
    QVERIFY(caio.cadastrar("caio", "segredo-caio"));
    int canal = 0;
    QTRY_VERIFY([&] {
        for (int c = 1; c <= caio.mdi.salas().nSalas(); ++c)
            if (caio.mdi.canais()->nomeDoCanal(c) == "Quiz Geral")
                canal = c;
        return canal > 0;
    }());
    caio.mdi.Canal_Escolhido(caio.mdi.canais()->posicaoDoCanal(canal));
    const auto sala = [&] { return qobject_cast<quiz::Canal01 *>(caio.mdi.salas().janela(canal)); };
    QTRY_VERIFY(sala());
    caio.mdi.resize(1100, 760);
    sala()->moldura()->showMaximized();
    QTRY_COMPARE(sala()->jogadores().nJogadores(), 1);
    QSignalSpy ouvinte(sala()->anunciador(), &janelas::Anunciador::anunciado);

    const QStringList resposta = servidor().controlar(QString("perguntar %1 1").arg(canal));
    QVERIFY2(resposta.value(0).startsWith("ok :"), qPrintable(resposta.join('|')));
    const QString pergunta = resposta.first().mid(4).section('|', 0, 0);
    QTRY_COMPARE(sala()->l_perg()->texto(), QString(QChar(1)) + pergunta);

    // The strip reads the question and its time; the chat ends with the question line, which
    // was announced; the bar names the player's own row.
    QAccessibleInterface *faixa = QAccessible::queryAccessibleInterface(sala()->l_perg());
    QCOMPARE(faixa->text(QAccessible::Name), pergunta);
    QVERIFY2(faixa->text(QAccessible::Description).startsWith("Restam "),
             qPrintable(faixa->text(QAccessible::Description)));
    QAccessibleTextInterface *chat =
        QAccessible::queryAccessibleInterface(sala()->area())->textInterface();
    const QString texto = chat->text(0, chat->characterCount());
    QVERIFY2(texto.section('\n', -1).startsWith("pergunta: " + pergunta), qPrintable(texto));
    QVERIFY(sala()->anunciador()->ultimo().startsWith("pergunta: " + pergunta));
    QAccessibleTableInterface *barra =
        QAccessible::queryAccessibleInterface(sala()->barra())->tableInterface();
    QCOMPARE(barra->cellAt(0, 0)->text(QAccessible::Name), QString("caio, você"));
    aguardarDespejo("quiz");
}

void TstE2eAcessibilidade::chegarAoTabuleiro(ClienteCompleto &c)
{
    boardgames::Tabuleiro *tabuleiro = sala(c)->tabuleiro();
    sala(c)->txt()->setFocus();
    for (int i = 0; i < 40 && tabuleiro->window()->focusWidget() != tabuleiro; ++i)
        QTest::keyClick(tabuleiro->window()->focusWidget(), Qt::Key_Tab);
    QCOMPARE(tabuleiro->window()->focusWidget(), tabuleiro);
}

void TstE2eAcessibilidade::jogarComTeclado(ClienteCompleto &vez, const QString &lance,
                                           std::initializer_list<ClienteCompleto *> todos)
{
    QTRY_VERIFY(sala(vez)->tabuleiro()->Ligado());
    const int antes = lances(vez);
    PASSO(teste::jogarComTeclado(*sala(vez)->tabuleiro(), lance.left(2), lance.mid(2)));
    for (ClienteCompleto *c : todos)
        QTRY_COMPARE_WITH_TIMEOUT(lances(*c), antes + 1, 15000);
}

void TstE2eAcessibilidade::partidaSoComTeclado()
{
    PASSO(entrarAmbas());
    PASSO(propor(*m_ana));
    // Bia takes the free seat as a screen reader does: the table's item in the list, pressed.
    QTRY_VERIFY(sala(*m_bia)->mesa(1));
    QAccessibleInterface *mesa = QAccessible::queryAccessibleInterface(sala(*m_bia)->mesa(1));
    QVERIFY2(mesa->text(QAccessible::Name).startsWith("Mesa 1: brancas ana, pretas lugar livre"),
             qPrintable(mesa->text(QAccessible::Name)));
    mesa->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // "Estou pronto" with the space bar.
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()})
        QTRY_VERIFY(sala(*c)->iniciar() && sala(*c)->iniciar()->isVisible() &&
                    sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()})
        QTest::keyClick(sala(*c)->iniciar()->cmd_Pronto(), Qt::Key_Space);
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Jogando);
        PASSO(chegarAoTabuleiro(*c));
    }
    // Each listens as a screen reader would.
    QSignalSpy ouvinteAna(sala(*m_ana)->anunciador(), &janelas::Anunciador::anunciado);
    QSignalSpy ouvinteBia(sala(*m_bia)->anunciador(), &janelas::Anunciador::anunciado);

    const QStringList partida{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"};
    const QStringList ouvidos{"ana jogou peão e4",       "bia jogou peão e5", "ana jogou bispo c4",
                              "bia jogou cavalo c6",     "ana jogou dama h5", "bia jogou cavalo f6",
                              "ana jogou dama f7, xeque"};
    for (int i = 0; i < partida.size(); ++i) {
        ClienteCompleto &vez = i % 2 == 0 ? *m_ana : *m_bia;
        ClienteCompleto &outro = i % 2 == 0 ? *m_bia : *m_ana;
        PASSO(jogarComTeclado(vez, partida[i], {m_ana.get(), m_bia.get()}));
        QTRY_COMPARE(sala(outro)->anunciador()->ultimo(), ouvidos[i]);
        if (i == 3) {
            // Bia sees the board upside down: her first row of cells is the first rank.
            QAccessibleTableInterface *casas =
                QAccessible::queryAccessibleInterface(sala(*m_bia)->tabuleiro())->tableInterface();
            QCOMPARE(casas->cellAt(0, 0)->text(QAccessible::Name), QString("h1, torre branca"));
            QCOMPARE(casas->cellAt(3, 2)->text(QAccessible::Name), QString("f4, vazia"));
            QCOMPARE(casas->cellAt(4, 3)->text(QAccessible::Name), QString("e5, peão preto"));
            QCOMPARE(casas->cellAt(5, 5)->text(QAccessible::Name), QString("c6, cavalo preto"));
            m_ana->mdi.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m_ana->mdi));
            sala(*m_ana)->tabuleiro()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(sala(*m_ana)->tabuleiro(), Qt::Key_Left);
            teste::salvarCaptura(*sala(*m_ana)->window(), "xadrez-teclado.png");
            aguardarDespejo("xadrez");
        }
    }
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QTRY_VERIFY(sala(*c)->pic_resultado()->isVisible());
        QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Livre);
        QCOMPARE(sala(*c)->movimentos()->item(3)->text(), QString("4. Dxf7++"));
    }
    m_ana.reset();
    m_bia.reset();
}

QTEST_MAIN(TstE2eAcessibilidade)
#include "tst_e2e_acessibilidade.moc"
