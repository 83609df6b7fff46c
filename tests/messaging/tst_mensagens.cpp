/*
 * Drives the messaging windows inside a whole client, connected over loopback to a scripted
 * server. Server lines are fed straight to the client's dispatcher, and the tests check both the
 * windows and the lines the server receives. init builds a fresh server, client and Mensageiro for
 * each test, and cleanup tears them down, so configuration, the message queue and open windows
 * start empty every time. Modal dialogs and menus are driven from zero-time single-shot timers,
 * which run inside the modal loop while the call that opened it is still blocked. Sounds played
 * and boxes shown are read back from counters on the client's base object.
 */
#include "apoio/clientecompleto.h"
#include "apoio/parroteirizado.h"
#include "mainwindow/capturas.h"
#include "mainwindow/itens.h"
#include "mainwindow/menuapelido.h"
#include "messaging/chat.h"
#include "messaging/fnl.h"
#include "messaging/info.h"
#include "messaging/lista.h"
#include "messaging/lstignore.h"
#include "messaging/mensageiro.h"
#include "messaging/notifylist.h"
#include "messaging/pvt.h"
#include "messaging/pvtrec.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace marapa;
using namespace marapa::mensagens;

/// The messaging windows in the whole client, against a scripted server over loopback.
class TstMensagens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void mensagensEnfileiradasEEnvelope();
    void ignoradoNaoChegaAteSairDaLista();
    void envio_data();
    void envio();
    void destinosRecentes();
    void falarComOperador();
    void naoLidasAoFechar_data();
    void naoLidasAoFechar();
    void painelDeAmigos();
    void editorDeAmigos();
    void itensDoMenuDoJogador();
    void listaDeUsuarios();
    void statusDaConexao();

private:
    // Scripted server on a loopback port; linhas holds every line it has received.
    std::unique_ptr<teste::ParRoteirizado> m_par;
    std::unique_ptr<teste::ClienteCompleto> m_c;
    // Messaging windows under test, built on the client's connection, login, MDI window and
    // transfers.
    std::unique_ptr<Mensageiro> m_m;

    // Hands the client a line as if the server had sent it, without going through the socket.
    void tratar(const QString &linha) { m_c->cliente.despachante.tratar(linha); }
    plataforma::Configuracoes &config() { return m_c->base.config; }
    bool aguardarLinha(const QString &linha) { return m_par->aguardarLinha(linha); }
    // Absence cannot be awaited, so this gives the client 100 ms to send and then checks that the
    // exact line never arrived.
    bool nenhumaLinha(const QString &linha)
    {
        QTest::qWait(100);
        return !m_par->linhas.contains(linha);
    }
};

void TstMensagens::init()
{
    // The server comes first because the client is built with its port.
    m_par = std::make_unique<teste::ParRoteirizado>();
    m_c = std::make_unique<teste::ClienteCompleto>(m_par->porta());
    m_m = std::make_unique<Mensageiro>(m_c->cliente, m_c->login, m_c->mdi, &m_c->transferencias);
    // Waits until the server has accepted the connection, then sets phase "0" and the own nickname
    // "eu" that the tests rely on.
    m_c->cliente.conexao.ConectarServidor();
    QVERIFY(m_par->aguardarConexoes(1));
    m_c->cliente.conexao.setFase("0");
    m_c->cliente.jogador.Apelido = "eu";
}

void TstMensagens::cleanup()
{
    // Freed in reverse order of creation: the messenger before the client it was built from, and
    // the client before the server it connects to.
    m_m.reset();
    m_c.reset();
    m_par.reset();
}

void TstMensagens::mensagensEnfileiradasEEnvelope()
{
    janelas::Itens *itens = m_c->mdi.itens();
    // In a server line, carriage returns split one message into lines. Two arrivals queue two
    // messages and light the unread indicator. With no sound file they beep once each.
    tratar("m !alice :l1\rl2\rl3");
    tratar("m !bob :segunda");
    QCOMPARE(m_m->fila().quantidade(), 2);
    QVERIFY(itens->mensagensNaoLidas());
    // No sound file is installed: the desktop's own sound plays, once per message.
    QCOMPARE(m_c->base.som.bipes, 2);

    // Clicking the envelope shows the oldest message. "Próxima" appears because another message
    // waits, and the indicator stays lit until the last one is read.
    Q_EMIT itens->mensagemClicada();
    PvtRec *rec = m_m->pvtrec();
    QVERIFY(rec && rec->isVisible());
    QCOMPARE(rec->windowTitle(), QString("Mensagem Privada"));
    QCOMPARE(rec->Origem()->text(), QString("alice"));
    QCOMPARE(rec->txt()->toPlainText().split('\n'), QStringList({"l1", "l2", "l3"}));
    // The time shown is hh:mm:ss, five spaces, then dd/mm/yyyy, the same form as the queue's
    // stamp.
    QVERIFY(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d     \\d\\d/\\d\\d/\\d{4}$")
                .match(rec->Quando()->text())
                .hasMatch());
    QVERIFY(rec->cmd_Proxima()->isVisible());
    QVERIFY(!rec->frmChat()->isVisible());
    QVERIFY(itens->mensagensNaoLidas());
    teste::salvarCaptura(*rec, "mensagem-recebida.png");

    // Moving on shows bob's message. With none left, the button hides and the indicator goes out.
    QTest::mouseClick(rec->cmd_Proxima(), Qt::LeftButton);
    QCOMPARE(rec->Origem()->text(), QString("bob"));
    QVERIFY(!rec->cmd_Proxima()->isVisible());
    QVERIFY(!itens->mensagensNaoLidas());

    // A proposal shows the direct-chat frame; an invalid one fails with the box and no window.
    tratar("m !carl \x01"
           "localhost\x02"
           "40000");
    // This proposal carries a host name. The chat button is enabled, but the attempt ends in the
    // failure box naming the sender and adds no chat window.
    Q_EMIT itens->mensagemClicada();
    QVERIFY(rec->frmChat()->isVisible());
    QVERIFY(rec->cmdChat()->isEnabled());
    QTest::mouseClick(rec->cmdChat(), Qt::LeftButton);
    QCOMPARE(m_c->base.dialogos.textos().last(),
             QString("Não foi possível comunicar-se com carl."));
    QVERIFY(m_m->chats().isEmpty());

    // "&Responder" opens the send dialog for the sender and closes the received one.
    tratar("m !dora :oi");
    Q_EMIT itens->mensagemClicada();
    QTest::mouseClick(rec->cmd_Responder(), Qt::LeftButton);
    // The received dialog goes away only after the event loop runs, hence the retrying check. The
    // send dialog then has the sender as its destination.
    QTRY_VERIFY(!m_m->pvtrec());
    QVERIFY(m_m->pvt() && m_m->pvt()->isVisible());
    QCOMPARE(m_m->pvt()->Destino()->currentText(), QString("dora"));
}

void TstMensagens::ignoradoNaoChegaAteSairDaLista()
{
    // With alice on the ignore list, a text message, a direct-chat proposal and the "Ex" line all
    // leave no trace: nothing is queued, nothing is marked unread and no dialog is requested.
    config().gravar("Ignorar", "alice", "1");
    tratar("m !alice :oi");
    tratar("m !alice \x01"
           "127.0.0.1\x02"
           "40000");
    tratar("Ex alice chat");
    QCOMPARE(m_m->fila().quantidade(), 0);
    QVERIFY(!m_c->mdi.itens()->mensagensNaoLidas());
    QVERIFY(m_c->base.dialogos.pedidos.isEmpty());

    // Removing alice through the ignore window deletes her key from the configuration, so her next
    // message is queued.
    LstIgnore *lst = m_m->abrirIgnorar();
    QCOMPARE(lst->windowTitle(), QString("Lista de ignorar"));
    QCOMPARE(lst->lista()->count(), 1);
    // The current row is set and a click is emitted before Excluir is checked as enabled.
    lst->lista()->setCurrentRow(0);
    Q_EMIT lst->lista()->itemClicked(lst->lista()->item(0));
    QVERIFY(lst->cmd_Excluir()->isEnabled());
    QTest::mouseClick(lst->cmd_Excluir(), Qt::LeftButton);
    QVERIFY(!config().existe("Ignorar", "alice"));

    tratar("m !alice :de novo");
    QCOMPARE(m_m->fila().quantidade(), 1);

    // A new entry: a blank becomes character 160, an empty name is refused.
    QTest::mouseClick(lst->cmd_Novo(), Qt::LeftButton);
    // One backspace leaves the name box empty. Alterar stays enabled but stores nothing. Typing
    // "dona eva" then stores the key in its U+00A0 form with the value "1".
    QTest::keyClick(lst->txt_Jogador(), Qt::Key_Backspace);
    QVERIFY(lst->txt_Jogador()->text().isEmpty());
    QVERIFY(lst->cmd_Alterar()->isEnabled());
    QTest::mouseClick(lst->cmd_Alterar(), Qt::LeftButton);
    QVERIFY(config().lerSecao("Ignorar").isEmpty());
    QTest::keyClicks(lst->txt_Jogador(), "dona eva");
    QTest::mouseClick(lst->cmd_Alterar(), Qt::LeftButton);
    QCOMPARE(config().ler("Ignorar", "dona\u00a0eva"), QString("1"));
}

void TstMensagens::envio_data()
{
    // Each row gives a destination, a text that may span lines, whether the client stays
    // connected, and the line the server must get. That line is empty when nothing may be sent. A
    // space in the destination is sent as U+00A0, and newlines as carriage returns.
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("conectado");
    QTest::addColumn<QString>("linha");
    QTest::newRow("três linhas") << "bob"
                                 << "l1\nl2\nl3" << true << "m !bob :l1\rl2\rl3";
    QTest::newRow("espaço no apelido") << "dona maria"
                                       << "oi" << true << "m !dona\u00a0maria :oi";
    QTest::newRow("sem destino") << ""
                                 << "oi" << true << "";
    QTest::newRow("sem texto") << "bob"
                               << "" << true << "";
    QTest::newRow("desconectado") << "bob"
                                  << "oi" << false << "";
}

void TstMensagens::envio()
{
    QFETCH(QString, destino);
    QFETCH(QString, texto);
    QFETCH(bool, conectado);
    QFETCH(QString, linha);
    if (!conectado)
        m_c->cliente.conexao.DesconectarServidor();
    // An empty name opens the send dialog with no destination preset.
    Pvt *pvt = m_m->abrirPvt(QString());
    QTest::keyClicks(pvt->Destino()->lineEdit(), destino);
    // Return is pressed before each part that differs from the first line, so "l1\nl2\nl3" is
    // typed as three lines.
    for (const QString &parte : texto.split('\n')) {
        if (parte != texto.section('\n', 0, 0))
            QTest::keyClick(pvt->txt(), Qt::Key_Return);
        QTest::keyClicks(pvt->txt(), parte);
    }
    // Send is enabled only in rows that expect a line, so an empty destination, an empty text or a
    // closed connection disables it. The click is still made, to show it has no effect.
    QCOMPARE(pvt->cmd_Enviar()->isEnabled(), !linha.isEmpty());
    QTest::mouseClick(pvt->cmd_Enviar(), Qt::LeftButton);
    // When nothing is sent, the text box keeps the message and no recent destination is stored.
    if (linha.isEmpty()) {
        QVERIFY(nenhumaLinha(QStringLiteral("m !") + destino + " :" + texto));
        QCOMPARE(pvt->txt()->toPlainText(), texto); // nothing lost
        QVERIFY(config().ler("Pvt", "UltMsg0").isEmpty());
        return;
    }
    QVERIFY(aguardarLinha(linha));
    // The first recent destination is the addressee taken from the line: "m !bob :..." yields
    // "!bob", and dropping the "!" leaves "bob".
    QCOMPARE(config().ler("Pvt", "UltMsg0"), linha.section(' ', 1, 1).mid(1));
}

void TstMensagens::destinosRecentes()
{
    // Ten stored recent destinations fill the combo box's ten entries.
    for (int i = 0; i < 10; ++i)
        config().gravar("Pvt", "UltMsg" + QString::number(i), "j" + QString::number(i));
    Pvt *pvt = m_m->abrirPvt("j3");
    QCOMPARE(pvt->Destino()->count(), 10);
    QTest::keyClicks(pvt->txt(), "oi");
    QTest::mouseClick(pvt->cmd_Enviar(), Qt::LeftButton);
    QVERIFY(aguardarLinha("m !j3 :oi"));
    // Already among the recent ones: nothing moves, and the dialog stays, hidden.
    QCOMPARE(config().ler("Pvt", "UltMsg0"), QString("j0"));
    QVERIFY(m_m->pvt() && m_m->pvt()->isHidden());

    // A new name takes slot 0 and shifts the rest down, so j9 falls out and j8 lands in slot 9.
    // After this send the dialog is gone, not just hidden.
    pvt = m_m->abrirPvt("novo");
    QTest::keyClicks(pvt->txt(), "oi");
    QTest::mouseClick(pvt->cmd_Enviar(), Qt::LeftButton);
    QVERIFY(aguardarLinha("m !novo :oi"));
    QCOMPARE(config().ler("Pvt", "UltMsg0"), QString("novo"));
    QCOMPARE(config().ler("Pvt", "UltMsg9"), QString("j8"));
    QTRY_VERIFY(!m_m->pvt());
}

void TstMensagens::falarComOperador()
{
    bool visto = false;
    // The menu item opens the dialog modally, so trigger blocks and this timer runs inside the
    // modal loop. It checks the preset state: Operador fixed as the destination, preselected text
    // that typing replaces, and Send disabled. Clicking Send then lets trigger return.
    QTimer::singleShot(0, this, [&] {
        Pvt *pvt = m_m->pvt();
        QVERIFY(pvt && pvt->isModal());
        QCOMPARE(pvt->Destino()->currentText(), QString("Operador"));
        QVERIFY(!pvt->Destino()->isEnabled());
        QVERIFY(pvt->txt()->textCursor().hasSelection());
        QVERIFY(!pvt->cmd_Enviar()->isEnabled());
        QTest::keyClicks(pvt->txt(), "socorro");
        QCOMPARE(pvt->txt()->toPlainText(), QString("socorro"));
        QVERIFY(pvt->cmd_Enviar()->isEnabled());
        visto = true;
        QTest::mouseClick(pvt->cmd_Enviar(), Qt::LeftButton);
    });
    m_c->mdi.item("mnu_FalarOperador")->trigger();
    // visto proves the checks ran while the dialog was open.
    QVERIFY(visto);
    QVERIFY(aguardarLinha("m !Operador :socorro"));
    // The server's answer is the help box.
    tratar("E opespera");
    QVERIFY(m_c->base.dialogos.textos().last().startsWith("A sua mensagem foi recebida"));
}

void TstMensagens::naoLidasAoFechar_data()
{
    // The two ways the main window closes: by the player, or by a signal from the system.
    QTest::addColumn<bool>("peloSistema");
    QTest::newRow("o jogador fecha") << false;
    QTest::newRow("sinal do sistema") << true;
}

void TstMensagens::naoLidasAoFechar()
{
    QFETCH(bool, peloSistema);
    // One unread message waits when the main window closes. If the player closes the window, the
    // message is shown modally over the hidden main window with reply disabled. If the system
    // closes it, nothing is shown.
    tratar("m !alice :não lida");
    bool mostrada = false;
    // If no dialog appeared, the timer finds none visible and returns, leaving mostrada false.
    QTimer::singleShot(0, this, [&] {
        PvtRec *rec = m_m->pvtrec();
        if (!rec || !rec->isVisible())
            return;
        mostrada = true;
        QVERIFY(rec->isModal());
        QVERIFY(m_c->mdi.isHidden());
        QCOMPARE(rec->Origem()->text(), QString("alice"));
        QVERIFY(!rec->cmd_Responder()->isEnabled());
        rec->close();
    });
    if (peloSistema)
        m_c->mdi.fecharPeloSistema();
    else
        m_c->mdi.close();
    // Lets the timer run when no modal loop was started.
    QTest::qWait(20);
    QCOMPARE(mostrada, !peloSistema);
}

void TstMensagens::painelDeAmigos()
{
    QDockWidget *painel = m_m->painelAmigos();
    QVERIFY(painel->isHidden()); // "Lista de Amigos" is off by default
    // Triggering the menu item shows the panel and checks the item.
    QAction *menu = m_c->mdi.item("mnu_Amigos");
    QVERIFY(menu->isEnabled());
    menu->trigger();
    QVERIFY(painel->isVisible());
    QVERIFY(menu->isChecked());

    // Bob's sound file does not exist, yet his arrival still sounds once.
    config().gravar("Amigos", "bob", "/não/existe.wav");
    NotifyList *nl = m_m->notifyList();
    // NL lines arrive out of order, with bob twice. The panel keeps them sorted, with one row
    // each.
    for (const char *linha : {"NL +bob", "NL +carl", "NL +Ana", "NL +bob", "NL +Zed"})
        tratar(linha);
    QCOMPARE(nl->lista().apelidos(), QStringList({"Ana", "Zed", "bob", "carl"}));
    QCOMPARE(m_c->base.som.bipes, 4); // one per friend shown, none for the repeat

    // "aw -" marks bob away and "aw +" clears the mark. Bob is row 2, after Ana and Zed.
    tratar("aw -bob");
    QVERIFY(nl->lista().entrada(2).ausente);
    tratar("aw +bob");
    QVERIFY(!nl->lista().entrada(2).ausente);
    tratar("aw -bob");
    teste::salvarCaptura(m_c->mdi, "lista-de-amigos.png");
    // Removing an unknown name changes nothing.
    tratar("NL -bob");
    tratar("NL -ninguem");
    QCOMPARE(nl->lista().apelidos(), QStringList({"Ana", "Zed", "carl"}));

    // The menu on an entry offers neither friend item.
    auto *popup = m_c->mdi.mnu_Apelido();
    // The click at (20, 10) on the panel's picture opens the nickname menu for Ana. This timer
    // checks the menu's tag inside its loop and then closes it.
    QTimer::singleShot(0, this, [&] {
        QCOMPARE(popup->Tag, QString("Ana"));
        QVERIFY(!popup->item("mnu_aAmigos")->isVisible());
        QVERIFY(!popup->item("mnu_rAmigos")->isVisible());
        popup->close();
    });
    QTest::mouseClick(nl->pic_nl(), Qt::LeftButton, {}, QPoint(20, 10));
    QTRY_VERIFY(!popup->isVisible());

    // A new login empties the panel; "X" hides it.
    Q_EMIT m_c->login.identificado("eu", false);
    QCOMPARE(nl->lista().quantidade(), 0);
    QTest::mouseClick(nl->cmd_FecharNL(), Qt::LeftButton);
    QVERIFY(painel->isHidden());
    QVERIFY(!menu->isChecked());
}

void TstMensagens::editorDeAmigos()
{
    // Bob starts as a friend with an empty sound. The name box is disabled at first.
    config().gravar("Amigos", "bob", "");
    F_NL *f = m_m->editarAmigos();
    QCOMPARE(f->lista()->count(), 1);
    QVERIFY(!f->txt_Jogador()->isEnabled());

    // Novo inserts a "<Novo>" row at the top and selects the prompt text, so one backspace empties
    // the box. Alterar with an empty name writes nothing, leaving only bob.
    QTest::mouseClick(f->cmd_Novo(), Qt::LeftButton);
    QCOMPARE(f->lista()->item(0)->text(), QString("<Novo>"));
    QCOMPARE(f->txt_Jogador()->selectedText(), QString("<Digite o nome aqui>"));
    QTest::keyClick(f->txt_Jogador(), Qt::Key_Backspace);
    QVERIFY(f->txt_Jogador()->text().isEmpty());
    QVERIFY(f->cmd_Alterar()->isEnabled());
    QTest::mouseClick(f->cmd_Alterar(), Qt::LeftButton);
    QCOMPARE(config().lerSecao("Amigos").size(), 1); // an empty name is refused
    QTest::keyClicks(f->txt_Jogador(), "dona maria");
    // The sound chooser is replaced with one returning a fixed path, so Abrir sets the sound
    // without a dialog. Alterar then stores the U+00A0 form of the name and tells the server to
    // watch it.
    f->setEscolherSom([] { return QStringLiteral("/sons/sino.wav"); });
    QTest::mouseClick(f->cmd_Abrir(), Qt::LeftButton);
    QTest::mouseClick(f->cmd_Alterar(), Qt::LeftButton);
    QCOMPARE(config().ler("Amigos", "dona\u00a0maria"), QString("/sons/sino.wav"));
    QVERIFY(aguardarLinha("NL +dona\u00a0maria"));

    // "&Excluir" stops watching the entry removed, whatever the name box holds.
    const auto bob = f->lista()->findItems("bob", Qt::MatchExactly).first();
    f->lista()->setCurrentItem(bob);
    Q_EMIT f->lista()->itemClicked(bob);
    // The name box is changed after bob is selected, and the removal must still use the selected
    // entry's name.
    f->txt_Jogador()->setText("outro");
    QTest::mouseClick(f->cmd_Excluir(), Qt::LeftButton);
    QVERIFY(aguardarLinha("NL -bob"));
    QVERIFY(!m_par->linhas.contains("NL -outro"));
    QVERIFY(!config().existe("Amigos", "bob"));
}

void TstMensagens::itensDoMenuDoJogador()
{
    // Tag is the nickname the menu acts on. exec blocks, so a zero-time timer closes the menu and
    // lets exec return with the items set for that tag.
    auto *popup = m_c->mdi.mnu_Apelido();
    const auto abrir = [&](const QString &tag) {
        popup->Tag = tag;
        QTimer::singleShot(0, popup, &QMenu::close);
        popup->exec(QPoint(0, 0));
    };
    // A tag with a suffix after a colon still acts on "ana", as the NL line shows. For someone who
    // is not a friend, only the add item shows and Ignorar is unchecked. Triggering Ignorar writes
    // "1".
    abrir("ana:3");
    QVERIFY(popup->item("mnu_aAmigos")->isVisible());
    QVERIFY(!popup->item("mnu_rAmigos")->isVisible());
    QVERIFY(!popup->item("mnu_Ignorar")->isChecked());
    popup->item("mnu_aAmigos")->trigger();
    QVERIFY(aguardarLinha("NL +ana"));
    QVERIFY(config().existe("Amigos", "ana"));
    popup->item("mnu_Ignorar")->trigger();
    QCOMPARE(config().ler("Ignorar", "ana"), QString("1"));

    // Once ana is a friend and ignored, the menu shows the remove item and a checked Ignorar.
    // Triggering both undoes the two entries.
    abrir("ana");
    QVERIFY(!popup->item("mnu_aAmigos")->isVisible());
    QVERIFY(popup->item("mnu_rAmigos")->isVisible());
    QVERIFY(popup->item("mnu_Ignorar")->isChecked());
    popup->item("mnu_rAmigos")->trigger();
    QVERIFY(aguardarLinha("NL -ana"));
    QVERIFY(!config().existe("Amigos", "ana"));
    popup->item("mnu_Ignorar")->trigger();
    QVERIFY(!config().existe("Ignorar", "ana"));
}

void TstMensagens::listaDeUsuarios()
{
    // The filter prompt is answered in advance with "*", which comes out as the "l *" request.
    m_c->base.dialogos.entradas.enqueue("*");
    m_c->mdi.acionarBotao("Lista de conectados");
    QVERIFY(aguardarLinha("l *"));
    // "l +" starts a list, and each "l" line adds a row: nickname, a number, seconds connected and
    // full name. "l -" ends the list.
    tratar("l +");
    Lista *lista = m_m->lista();
    QVERIFY(lista && lista->isVisible());
    QCOMPARE(lista->windowTitle(), QString("Usuários Conectados"));
    QCOMPARE(lista->stat()->currentMessage(), QString("Recebendo dados..."));
    tratar("l ana 1 7322 :Ana Maria da Silva");
    tratar("l bob 0 59 :Bob");
    // A repeated nickname updates its row, so 7323 s shows as 2h 2m 3s and the count stays at two.
    tratar("l ana 1 7323 :Ana Maria da Silva");
    // Closing waits for the end of the list.
    lista->close();
    QVERIFY(lista->isVisible());
    tratar("l -");
    QCOMPARE(lista->stat()->currentMessage(), QString("2 usuários conectados"));
    QStandardItemModel *m = lista->modelo();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->item(0, Lista::Jogador)->text(), QString("ana"));
    QCOMPARE(m->item(0, Lista::Nome)->text(), QString("Ana Maria da Silva"));
    QCOMPARE(m->item(0, Lista::Tempo)->text(), QString("2h 2m 3s"));
    QCOMPARE(m->item(1, Lista::Tempo)->text(), QString("0h 0m 59s"));
    // Ordering by the player column here puts bob first.
    lista->ordenarPor(Lista::Jogador);
    QCOMPARE(m->item(0, Lista::Jogador)->text(), QString("bob"));
    teste::salvarCaptura(*lista, "usuarios-conectados.png");
    lista->close();
    QVERIFY(lista->isHidden());

    // A list cut short by the connection closing does not hold the window open.
    tratar("l +");
    // A disconnect in the middle of a list ends the receiving, so the window can be closed.
    m_c->cliente.conexao.DesconectarServidor();
    QVERIFY(!lista->recebendo());
    lista->close();
    QVERIFY(lista->isHidden());
}

void TstMensagens::statusDaConexao()
{
    auto &cliente = m_c->cliente;
    // Opening the information window sends "O l" and runs one tick. Its timer is stopped below, so
    // later ticks happen only by hand.
    Info *info = m_m->abrirInfo();
    info->tmr()->stop(); // the test ticks by hand
    QVERIFY(aguardarLinha("O l"));
    QCOMPARE(info->windowTitle(), QString("Informações"));
    QVERIFY(!info->frameOperadores()->isVisible());
    QVERIFY(info->lbl_Conectado()->text().contains(':'));
    // Showing ran one tick; the probe goes with the next one.
    QVERIFY(nenhumaLinha("x"));
    info->tique();
    QVERIFY(aguardarLinha("x"));
    // sondaAtraso is non-zero while a probe awaits its answer. It returns to 0 once the "x" reply
    // arrives, and the wait label then ends in "segundos", sometimes followed by "(LAG)".
    QVERIFY(cliente.sondaAtraso != 0);
    for (int i = 0; i < 12; ++i)
        info->tique();
    QCOMPARE(m_par->linhas.count("x"), 1); // none while one is unanswered
    tratar("x");
    QVERIFY(info->lbl_Espera()->text().endsWith("segundos (LAG)") ||
            info->lbl_Espera()->text().endsWith("segundos"));
    QCOMPARE(cliente.sondaAtraso, 0.0);

    // A probe outstanding when the connection closes does not block the next ones.
    for (int i = 0; i < 6 && cliente.sondaAtraso == 0; ++i)
        info->tique();
    // Within six ticks a new probe has gone out, since probes go at most every sixth tick.
    QVERIFY(cliente.sondaAtraso != 0);
    // Closing the connection clears the outstanding probe, and the next tick shows "desconectado".
    m_c->cliente.conexao.DesconectarServidor();
    QCOMPARE(cliente.sondaAtraso, 0.0);
    info->tique();
    QCOMPARE(info->lbl_Conectado()->text(), QString("desconectado"));

    // Each LiO line names an operator and a sign. "+" rows are checked and "-" rows unchecked, and
    // the box cannot be changed by the user. The operators frame, hidden before, is shown now.
    tratar("LiO admin +");
    tratar("LiO zeca -");
    QVERIFY(info->frameOperadores()->isVisible());
    QTreeWidget *ops = info->lst_Operadores();
    QCOMPARE(ops->topLevelItemCount(), 2);
    QCOMPARE(ops->topLevelItem(0)->checkState(0), Qt::Checked);
    QCOMPARE(ops->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QVERIFY(!(ops->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable));

    // Sent again, an operator keeps one row with the latest state.
    tratar("LiO admin -");
    QCOMPARE(ops->topLevelItemCount(), 2);
    QCOMPARE(ops->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

QTEST_MAIN(TstMensagens)
#include "tst_mensagens.moc"
