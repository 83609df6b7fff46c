/*
 * Drives two full clients, and later a third, through the messaging features against one local
 * server. The features covered are the connected-users list, adding a friend from the nickname
 * popup, a three-line private message read from the queue, a direct chat proposed and accepted, an
 * injected invitation for the missing chat application, a message to the operators, and a
 * disconnect. Each ClienteMensagens pairs a ClienteCompleto with a Mensageiro built over its
 * parts, and every check reads the windows and models those objects expose. Server replies arrive
 * asynchronously, so most checks use QTRY macros, which keep the event loop turning until the
 * condition holds or the timeout passes.
 */
#include "apoio/clientecompleto.h"
#include "apoio/servidor_local.h"
#include "mainwindow/itens.h"
#include "mainwindow/menuapelido.h"
#include "messaging/chat.h"
#include "messaging/info.h"
#include "messaging/lista.h"
#include "messaging/mensageiro.h"
#include "messaging/notifylist.h"
#include "messaging/pvt.h"
#include "messaging/pvtrec.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

using namespace marapa;
using mensagens::Mensageiro;

namespace {

/// The whole client with its messaging windows.
struct ClienteMensagens
{
    teste::ClienteCompleto c;
    // Members are built in declaration order, so c exists before the Mensageiro is handed
    // references to its client, login, main window and transfers; swapping the two lines would
    // pass unconstructed objects.
    Mensageiro m{c.cliente, c.login, c.mdi, &c.transferencias};

    explicit ClienteMensagens(quint16 porta) : c(porta) {}
};

} // namespace

/// Two real clients against the real local server: private messages, friends, direct chat.
class TstE2eMensagens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void mensagemAmigoEConversaDireta();

private:
    // Created in initTestCase and stopped in cleanupTestCase, so a single server serves the whole
    // test class.
    std::unique_ptr<teste::ServidorLocal> m_servidor;
};

void TstE2eMensagens::initTestCase()
{
    m_servidor = std::make_unique<teste::ServidorLocal>();
    QVERIFY(m_servidor->iniciar());
}

void TstE2eMensagens::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2eMensagens::mensagemAmigoEConversaDireta()
{
    ClienteMensagens alice(m_servidor->porta());
    QVERIFY(alice.c.cadastrar("alice", "segredo1"));
    ClienteMensagens bob(m_servidor->porta());
    QVERIFY(bob.c.cadastrar("bob", "segredo2"));

    // The users list: both, with their times, and then it closes.
    alice.m.listarConectados("*");
    mensagens::Lista *lista = alice.m.lista();
    // The status line is what shows that the list reply has arrived; the row count and the time
    // column are read only after it.
    QTRY_COMPARE(lista->stat()->currentMessage(), QString("2 usuários conectados"));
    QCOMPARE(lista->modelo()->rowCount(), 2);
    // Both users have just connected, so the first row's time column still begins with zero hours
    // and zero minutes.
    QVERIFY(lista->modelo()->item(0, mensagens::Lista::Tempo)->text().startsWith("0h 0m "));
    lista->close();
    QVERIFY(lista->isHidden());

    // Alice adds Bob from the player popup: the server reports him on line.
    alice.c.mdi.mnu_Apelido()->Tag = "bob";
    // The Tag assigned just above names the player this popup action applies to.
    alice.c.mdi.mnu_Apelido()->item("mnu_aAmigos")->trigger();
    QTRY_COMPARE(alice.m.notifyList()->lista().apelidos(), QStringList({"bob"}));
    // Besides the panel entry, the friend is stored under the Amigos section of alice's
    // configuration.
    QVERIFY(alice.c.base.config.existe("Amigos", "bob"));
    // Minimizing bob's main window must show him as absent in alice's panel, and restoring it must
    // clear the mark; both changes reach alice through the server.
    bob.c.mdi.showMinimized();
    QTRY_VERIFY(alice.m.notifyList()->lista().entrada(0).ausente);
    bob.c.mdi.showNormal();
    QTRY_VERIFY(!alice.m.notifyList()->lista().entrada(0).ausente);

    // A private message of three lines.
    mensagens::Pvt *pvt = alice.m.abrirPvt("bob");
    QTest::keyClicks(pvt->txt(), "l1");
    // Return inside the text box adds a line instead of sending; only the Enviar button sends,
    // which is why bob receives the three lines joined by newlines.
    QTest::keyClick(pvt->txt(), Qt::Key_Return);
    QTest::keyClicks(pvt->txt(), "l2");
    QTest::keyClick(pvt->txt(), Qt::Key_Return);
    QTest::keyClicks(pvt->txt(), "l3");
    QTest::mouseClick(pvt->cmd_Enviar(), Qt::LeftButton);
    // The message waits in bob's queue, and the unread mark and the beep are already raised before
    // he opens it.
    QTRY_COMPARE(bob.m.fila().quantidade(), 1);
    QVERIFY(bob.c.mdi.itens()->mensagensNaoLidas());
    QVERIFY(bob.c.base.som.bipes > 0);
    // Emitting the signal does what a click on the unread-messages item does: it opens the queued
    // message in the PvtRec window and clears the unread mark.
    Q_EMIT bob.c.mdi.itens()->mensagemClicada();
    mensagens::PvtRec *rec = bob.m.pvtrec();
    QCOMPARE(rec->Origem()->text(), QString("alice"));
    QCOMPARE(rec->txt()->toPlainText(), QString("l1\nl2\nl3"));
    QVERIFY(!bob.c.mdi.itens()->mensagensNaoLidas());
    rec->close();

    // A direct chat: Alice proposes, Bob accepts from the message that carries it.
    mensagens::Chat *chatAlice = alice.m.proporChat("bob");
    // proporChat returns alice's chat window at once, while bob learns of the proposal as a queued
    // message.
    QVERIFY(chatAlice);
    QTRY_COMPARE(bob.m.fila().quantidade(), 1);
    Q_EMIT bob.c.mdi.itens()->mensagemClicada();
    rec = bob.m.pvtrec();
    // The chat button of the received message shows up only for a message carrying a chat
    // proposal.
    QTRY_VERIFY(rec->cmdChat()->isVisible());
    QTest::mouseClick(rec->cmdChat(), Qt::LeftButton);
    // Accepting opens exactly one chat on bob's side, and both ends must report conectado before
    // any text is typed.
    QCOMPARE(bob.m.chats().size(), 1);
    mensagens::Chat *chatBob = bob.m.chats().first();
    QTRY_VERIFY(chatAlice->conectado() && chatBob->conectado());
    QCOMPARE(chatBob->windowTitle(), QString("Conversa com alice"));
    QCOMPARE(chatAlice->windowTitle(), QString("Conversa com bob"));
    QTest::keyClicks(chatAlice->txt(), "oi, Bob");
    QTest::keyClick(chatAlice->txt(), Qt::Key_Return);
    QTRY_COMPARE(chatBob->linhas().last().texto, QString("oi, Bob"));
    QTest::keyClicks(chatBob->txt(), "oi, Alice");
    QTest::keyClick(chatBob->txt(), Qt::Key_Return);
    QTRY_COMPARE(chatAlice->linhas().last().texto, QString("oi, Alice"));
    chatBob->close();
    // Closing one end appears on the other end as a last line reading Desconectado.
    QTRY_COMPARE(chatAlice->linhas().last().texto, QString("Desconectado"));

    // An invitation to the extra chat application asks whether to fetch it.
    QCOMPARE(m_servidor->controlar("injetar bob :Ex alice chat"), QStringList({"ok"}));
    QTRY_VERIFY(bob.c.base.dialogos.textos().contains(
        "Você recebeu uma proposta de bate papo direto de alice. Entretanto, você não possui o "
        "aplicativo extra de chat (bate papo). Deseja baixá-lo automaticamente do servidor?"));

    // Writing to the operators reaches the operator's queue; his status window lists them.
    ClienteMensagens admin(m_servidor->porta());
    QVERIFY(admin.c.cadastrar("admin", "segredo3"));
    // Queued on a zero-delay timer, the typing and the click run only once the event loop turns
    // after falarComOperador below has opened the Pvt window they act on.
    QTimer::singleShot(0, &alice.c.mdi, [&alice] {
        QTest::keyClicks(alice.m.pvt()->txt(), "ajuda");
        QTest::mouseClick(alice.m.pvt()->cmd_Enviar(), Qt::LeftButton);
    });
    alice.m.falarComOperador();
    QTRY_COMPARE(admin.m.fila().quantidade(), 1);
    QTRY_VERIFY(alice.c.base.dialogos.textos().last().startsWith("A sua mensagem foi recebida"));
    mensagens::Info *info = admin.m.abrirInfo();
    // The window fills in asynchronously, so the frame and the wait label are awaited; the first
    // operator listed is admin itself.
    QTRY_VERIFY(info->frameOperadores()->isVisible());
    QCOMPARE(info->lst_Operadores()->topLevelItem(0)->text(0), QString("admin"));
    QTRY_VERIFY(info->lbl_Espera()->text().contains("segundos"));

    // Bob leaves: his entry goes from Alice's panel.
    bob.c.mdi.item("mnu_Desconectar")->trigger();
    // Disconnecting from the menu drops bob from the server, and alice's friend list then becomes
    // empty.
    QTRY_VERIFY(alice.m.notifyList()->lista().apelidos().isEmpty());
}

// QTEST_MAIN builds the application object and runs each private slot as a test; the moc include
// is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstE2eMensagens)
#include "tst_e2e_mensagens.moc"
