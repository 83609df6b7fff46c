/*
 * Qt Test cases for the direct-chat window Chat, each run with fresh alice and bob clients from
 * init, and with windows and clients deleted in cleanup. Connected tests go through conectar.
 * There, alice's window listens with EsperarPor, the proposal text makes a round trip through
 * textoProposta and lerProposta, and bob's window dials it with ConectarEm. Other tests act as the
 * peer with raw QTcpSocket objects, checking that extra callers are refused, that oversized blocks
 * are cut to kMaxBloco, and that an unreachable port fails. Recording tests check the file's
 * place, appended format and permissions, and refusal of names carrying path parts, using dialog
 * answers queued on the test client.
 */
#include "apoio/clienteteste.h"
#include "mainwindow/capturas.h"
#include "messaging/chat.h"
#include "messaging/conversadireta.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QThread>
#include <QtTest>
#include <sys/stat.h>

using namespace marapa;
using namespace marapa::mensagens;

/// Two direct-chat windows talking over loopback, each with a client of its own.
class TstChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void conversaNosDoisSentidos();
    void segundoChamadorRecusado();
    void blocoGrandeCortado();
    void gravacaoAcrescentaEmArquivoPrivado();
    void gravacaoRecusaNomeComCaminho();
    void semRespostaFalhaComAviso();

private:
    std::unique_ptr<teste::ClienteTeste> m_alice;
    std::unique_ptr<teste::ClienteTeste> m_bob;
    // QPointer turns the delete in cleanup into a no-op when a window has already deleted itself,
    // as in semRespostaFalhaComAviso.
    QPointer<Chat> m_proponente;
    QPointer<Chat> m_aceitante;
    /// alice proposes to bob; bob accepts.
    void conectar();
};

void TstChat::init()
{
    m_alice = std::make_unique<teste::ClienteTeste>();
    m_bob = std::make_unique<teste::ClienteTeste>();
    m_alice->cliente.jogador.Apelido = "alice";
    m_bob->cliente.jogador.Apelido = "bob";
}

void TstChat::cleanup()
{
    // Windows are deleted before the clients passed to their constructors, so no window outlives
    // its client.
    delete m_proponente;
    delete m_aceitante;
    m_alice.reset();
    m_bob.reset();
}

void TstChat::conectar()
{
    m_proponente = new Chat(m_alice->cliente, nullptr);
    const quint16 porta = m_proponente->EsperarPor("bob", QHostAddress::LocalHost);
    // A nonzero port is required before the proposal can be built from it.
    QVERIFY(porta > 0);
    QCOMPARE(m_proponente->windowTitle(), QString("Aguardando conexão de bob"));
    QVERIFY(m_proponente->isMinimized());
    // While waiting, the window stays minimized and its input stays disabled until a peer
    // connects.
    QVERIFY(!m_proponente->txt()->isEnabled());
    // The proposal as it travels in the private message, read back by the receiver.
    const auto proposta = lerProposta(textoProposta(QHostAddress::LocalHost, porta));
    QVERIFY(proposta);
    m_aceitante = new Chat(m_bob->cliente, nullptr);
    m_aceitante->ConectarEm(proposta->endereco, proposta->porta, "alice");
    QCOMPARE(m_aceitante->windowTitle(), QString("Conectando-se ao bate-papo proposto por alice"));
    // Polled, because both ends only report a connection once the event loop has handled the
    // handshake.
    QTRY_VERIFY(m_proponente->conectado() && m_aceitante->conectado());
}

void TstChat::conversaNosDoisSentidos()
{
    conectar();
    for (Chat *c : {m_proponente.data(), m_aceitante.data()}) {
        QCOMPARE(c->windowTitle(), QString("Conversa com ") + c->peer());
        QVERIFY(c->txt()->isEnabled());
        // The first line is a system line with no sender, which is why one message brings the
        // other side to two lines.
        QCOMPARE(c->linhas().first().texto, QString("Conectado"));
        QVERIFY(c->linhas().first().remetente.isEmpty());
    }
    QVERIFY(!m_aceitante->isMinimized());

    // The ampersand and accented letters check that the text arrives unchanged, both in linhas()
    // and in the plain text of area().
    m_aceitante->txt()->setText("olá & até já");
    QTest::keyClick(m_aceitante->txt(), Qt::Key_Return);
    // Return sends and clears the input, and the sender's own line is added locally under its own
    // nickname.
    QVERIFY(m_aceitante->txt()->text().isEmpty());
    QCOMPARE(m_aceitante->linhas().last().remetente, QString("bob"));
    QTRY_COMPARE(m_proponente->linhas().size(), 2);
    QCOMPARE(m_proponente->linhas().last().remetente, QString("bob"));
    QCOMPARE(m_proponente->linhas().last().texto, QString("olá & até já"));
    QVERIFY(m_proponente->area()->toPlainText().contains("olá & até já"));

    QTest::keyClicks(m_proponente->txt(), "tchau");
    QTest::keyClick(m_proponente->txt(), Qt::Key_Return);
    QTRY_COMPARE(m_aceitante->linhas().last().texto, QString("tchau"));
    m_aceitante->showNormal();
    teste::salvarCaptura(*m_aceitante, "conversa-direta.png");

    m_proponente->close();
    // Closing one end shows "Desconectado" on the other and disables its input.
    QTRY_COMPARE(m_aceitante->linhas().last().texto, QString("Desconectado"));
    QVERIFY(!m_aceitante->txt()->isEnabled());
}

void TstChat::segundoChamadorRecusado()
{
    m_proponente = new Chat(m_alice->cliente, nullptr);
    const quint16 porta = m_proponente->EsperarPor("bob", QHostAddress::LocalHost);
    QTcpSocket primeiro;
    QTcpSocket segundo;
    primeiro.connectToHost(QHostAddress::LocalHost, porta);
    QVERIFY(primeiro.waitForConnected(5000));
    // The first caller is fully connected before the second one tries.
    segundo.connectToHost(QHostAddress::LocalHost, porta);
    QTRY_VERIFY(m_proponente->conectado());
    // The second caller is refused or dropped; it never reaches the window.
    QTRY_VERIFY(segundo.state() == QAbstractSocket::UnconnectedState);
    primeiro.write("primeiro");
    // Raw bytes with no framing arrive as one line holding exactly that text.
    QTRY_COMPARE(m_proponente->linhas().last().texto, QString("primeiro"));
    QTcpSocket terceiro;
    terceiro.connectToHost(QHostAddress::LocalHost, porta);
    // Once one caller is accepted, the port takes no new connection within two seconds.
    QVERIFY(!terceiro.waitForConnected(2000));
}

void TstChat::blocoGrandeCortado()
{
    m_proponente = new Chat(m_alice->cliente, nullptr);
    const quint16 porta = m_proponente->EsperarPor("bob", QHostAddress::LocalHost);
    QTcpSocket par;
    par.connectToHost(QHostAddress::LocalHost, porta);
    QVERIFY(par.waitForConnected(5000));
    QTRY_VERIFY(m_proponente->conectado());
    // Everything reaches the window's socket before it reads: one block of 6000 bytes.
    par.write(QByteArray(3000, 'a') + QByteArray(3000, 'b'));
    QVERIFY(par.waitForBytesWritten(5000));
    // The pause lets all 6000 bytes land in the window's socket before its event loop reads them.
    QThread::msleep(300);
    QTRY_COMPARE(m_proponente->linhas().size(), 2);
    // Only the first kMaxBloco bytes are kept: all 3000 'a' bytes, then kMaxBloco-3000 'b' bytes,
    // which holds only when kMaxBloco lies between 3000 and 6000.
    QCOMPARE(m_proponente->linhas().last().texto,
             QString(3000, 'a') + QString(kMaxBloco - 3000, 'b'));
}

void TstChat::gravacaoAcrescentaEmArquivoPrivado()
{
    conectar();
    // Each uncheck writes one "--- Gravação interrompida" line, so two rounds give a count of 2,
    // and both message lines must survive in the one file.
    for (int vez = 0; vez < 2; ++vez) {
        m_aceitante->chk_Gravar()->setChecked(true);
        QVERIFY(m_aceitante->chk_Gravar()->isChecked());
        QTest::keyClicks(m_proponente->txt(), "linha " + QString::number(vez));
        QTest::keyClick(m_proponente->txt(), Qt::Key_Return);
        QTRY_COMPARE(m_aceitante->linhas().last().texto, "linha " + QString::number(vez));
        m_aceitante->chk_Gravar()->setChecked(false);
    }
    QFile arquivo(m_aceitante->arquivoGravacao());
    // The file is named after the peer's nickname and lives under "Conversas Gravadas" in bob's
    // application folder.
    QCOMPARE(QFileInfo(arquivo).fileName(), QString("alice.txt"));
    QCOMPARE(QFileInfo(arquivo).absoluteFilePath(),
             QFileInfo(
                 QDir(m_bob->cliente.pastas().aplicacao()).filePath("Conversas Gravadas/alice.txt"))
                 .absoluteFilePath());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split('\n');
    QCOMPARE(linhas.count("--- Gravação interrompida"), 2);
    const QRegularExpression formato("^\\[\\d\\d:\\d\\d:\\d\\d\\] <alice> linha [01]$");
    QCOMPARE(linhas.filter(formato).size(), 2);
    struct stat st = {};
    QCOMPARE(::stat(QFile::encodeName(arquivo.fileName()).constData(), &st), 0);
    // Only the owner may read or write the file.
    QCOMPARE(int(st.st_mode & 0777), 0600);
}

void TstChat::gravacaoRecusaNomeComCaminho()
{
    auto *chat = new Chat(m_bob->cliente, nullptr);
    m_aceitante = chat;
    // Used as a file name, this peer name would lead out of the recordings folder.
    chat->EsperarPor("../../fora", QHostAddress::LocalHost);
    // The queued Abortar answers the single error box that the refused name raises.
    m_bob->dialogos.respostas.enqueue(plataforma::Resposta::Abortar);
    chat->chk_Gravar()->setChecked(true);
    QVERIFY(!chat->chk_Gravar()->isChecked());
    QCOMPARE(m_bob->dialogos.textos(),
             QStringList({"Ocorreu um erro tentando abrir arquivo para gravação"}));
    // Nothing may be created where the path traversal would have led.
    QVERIFY(!QFileInfo::exists(m_bob->dir.filePath("fora.txt")));
}

void TstChat::semRespostaFalhaComAviso()
{
    // A port nobody listens on: the attempt fails, with the box, and the window goes.
    QTcpServer ocupado;
    QVERIFY(ocupado.listen(QHostAddress::LocalHost));
    const quint16 porta = ocupado.serverPort();
    // Listening and then closing yields a port that was free a moment ago, so the connection is
    // refused.
    ocupado.close();
    m_aceitante = new Chat(m_bob->cliente, nullptr);
    m_aceitante->ConectarEm(QHostAddress::LocalHost, porta, "alice");
    // After the error box, the window deletes itself, and the QPointer goes null.
    QTRY_VERIFY(!m_aceitante);
    QCOMPARE(m_bob->dialogos.textos(), QStringList({"Não foi possível comunicar-se com alice."}));
    QCOMPARE(m_bob->dialogos.pedidos.first().titulo,
             QString("Erro comunicando-se com outro jogador"));
}

QTEST_MAIN(TstChat)
#include "tst_chat.moc"
