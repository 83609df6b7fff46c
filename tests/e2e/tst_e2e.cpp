/*
 * End-to-end tests that run real clients against one real local server, started once in
 * initTestCase and stopped in cleanupTestCase, so every slot shares its accounts and rooms. For
 * that reason each slot registers its own nicknames. Each slot drives the client the way a user
 * would, through menu items, room windows and key clicks. It then polls with QTRY_* until the
 * server's answer has reached the client, and it checks the server's own record of received lines
 * through controlar("recebidas ...").
 */
#include "apoio/clientecompleto.h"
#include "apoio/servidor_local.h"
#include "mainwindow/canais.h"
#include "mainwindow/itens.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QtTest>

using namespace marapa;
using teste::ClienteCompleto;

/// The real client against the real local server on a free loopback port.
class TstE2e : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void contaSalasConversaPrivadaAmigosESaida();
    void desconectarEConectarDeNovo();
    void fotoEnviadaPorUmRecebidaPorOutro();

private:
    // Created in initTestCase; every slot needs it running, and cleanupTestCase stops it.
    std::unique_ptr<teste::ServidorLocal> m_servidor;

    // Null until the client has the window for this room id, which is why callers poll it with
    // QTRY_VERIFY after entering.
    static janelas::JanelaSala *sala(ClienteCompleto &c, int canal)
    {
        return c.mdi.salas().janela(canal);
    }
    static void entrar(ClienteCompleto &c, int canal)
    {
        // Rooms are picked by list position, so the id is converted first; the window opens later,
        // asynchronously.
        c.mdi.Canal_Escolhido(c.mdi.canais()->posicaoDoCanal(canal));
    }
};

void TstE2e::initTestCase()
{
    m_servidor = std::make_unique<teste::ServidorLocal>();
    QVERIFY(m_servidor->iniciar());
}

void TstE2e::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2e::contaSalasConversaPrivadaAmigosESaida()
{
    // Ana has Bia among her friends: the login asks the server to watch her.
    ClienteCompleto ana(m_servidor->porta());
    QVERIFY(ana.cadastrar("ana", "segredo1"));
    // The friend is stored after the first login, so the connection is dropped and ana logs in
    // again for the list to take effect.
    ana.base.config.gravar("Amigos", "bia", "");
    ana.cliente.conexao.DesconectarServidor();
    QVERIFY(ana.identificar("ana", "segredo1"));
    QTRY_COMPARE(ana.mdi.canais()->nSalas(), 12);
    QCOMPARE(ana.mdi.canais()->nomeNaPosicao(1), QString("Bate-papo"));
    // Spying starts before bia exists, so the first signal is her arrival ("bia", true) and the
    // second, later, her disconnection.
    QSignalSpy amigos(&ana.mdi, &janelas::Mdi::amigoMudou);

    ClienteCompleto bia(m_servidor->porta());
    QVERIFY(bia.cadastrar("bia", "segredo2"));
    QTRY_COMPARE(amigos.count(), 1);
    QCOMPARE(amigos.first(), QVariantList({"bia", true}));
    QTRY_COMPARE(bia.mdi.canais()->nSalas(), 12);

    entrar(ana, 1);
    QTRY_VERIFY(sala(ana, 1));
    entrar(bia, 1);
    QTRY_VERIFY(sala(bia, 1));
    QTRY_VERIFY(sala(ana, 1)->linhas().contains("bia entrou nesta sala"));
    QCOMPARE(ana.mdi.itens()->legendaDaEntrada(1), QString("Bate-papo"));

    sala(ana, 1)->txt()->setText("Olá, Bia!");
    QTest::keyClick(sala(ana, 1)->txt(), Qt::Key_Return);
    QTRY_VERIFY(sala(bia, 1)->linhas().contains("ana: Olá, Bia!"));
    // Shown once on Ana's side: at once, and not echoed back.
    QTest::qWait(200);
    QCOMPARE(sala(ana, 1)->linhas().count("ana: Olá, Bia!"), 1);

    QSignalSpy privadas(&ana.mdi, &janelas::Mdi::mensagemPrivada);
    // A raw protocol line, not the UI: only ana's side of the private message is checked here.
    bia.cliente.EnviarLinha("m !ana :Oi, só para você");
    QTRY_COMPARE(privadas.count(), 1);
    QCOMPARE(privadas.first(), QVariantList({"bia", "Oi, só para você"}));

    // Ana closes the room window: it hides, the server confirms, the window goes.
    sala(ana, 1)->moldura()->close();
    QTRY_VERIFY(!ana.mdi.salas().janela(1));
    QCOMPARE(ana.mdi.itens()->nAbertas(), 0);
    QTRY_VERIFY(sala(bia, 1)->linhas().contains("ana deixou esta sala"));

    // Disconnecting bia is what yields the second friend signal checked below.
    bia.mdi.item("mnu_Desconectar")->trigger();
    QTRY_COMPARE(amigos.count(), 2);
    QCOMPARE(amigos.last(), QVariantList({"bia", false}));
}

void TstE2e::desconectarEConectarDeNovo()
{
    ClienteCompleto caio(m_servidor->porta());
    QVERIFY(caio.cadastrar("caio", "segredo3"));
    QTRY_COMPARE(caio.mdi.canais()->nSalas(), 12);

    caio.mdi.item("mnu_Desconectar")->trigger();
    // Checked at once without polling: the disconnect takes effect within the trigger call.
    QVERIFY(!caio.cliente.conexao.conectado());
    QCOMPARE(caio.mdi.canais()->nSalas(), 0);
    QVERIFY(caio.mdi.item("mnu_Conectar")->isVisible());

    // "&Conectar" logs in again with the same nickname and password, without asking.
    caio.mdi.item("mnu_Conectar")->trigger();
    QVERIFY(caio.cliente.conexao.conectado());
    QCOMPARE(caio.cliente.jogador.Apelido, QString("caio"));
    QTRY_COMPARE(caio.mdi.canais()->nSalas(), 12);
    // No dialog request was recorded, so the stored nickname and password were reused.
    QVERIFY(caio.base.dialogos.pedidos.isEmpty());
    QCOMPARE(caio.mdi.itens()->usuario(), QString("caio"));
}

void TstE2e::fotoEnviadaPorUmRecebidaPorOutro()
{
    ClienteCompleto dani(m_servidor->porta());
    QVERIFY(dani.cadastrar("dani", "segredo4"));
    QImage imagem(64, 48, QImage::Format_RGB32);
    imagem.fill(QColor(40, 120, 200));
    const QString arquivo = dani.base.dir.filePath("minha.png");
    QVERIFY(imagem.save(arquivo));
    QFile origem(arquivo);
    QVERIFY(origem.open(QIODevice::ReadOnly));
    const QByteArray bytes = origem.readAll();

    dani.transferencias.enviarFoto(arquivo);
    // ArquivoFoto changes only once the upload finished; uploads get up to 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(dani.cliente.jogador.ArquivoFoto, arquivo, 10000);
    // "aF +" waits in the send queue for a moment: the photo is the server's once it arrived.
    QTRY_VERIFY(m_servidor->controlar("recebidas dani").contains("> aF +"));

    ClienteCompleto edu(m_servidor->porta());
    QVERIFY(edu.cadastrar("edu", "segredo5"));
    // Asking with true starts a download and gives a null image now; the file shows up in the
    // temporary folder later.
    QVERIFY(edu.transferencias.PedirFoto("dani", true, nullptr).isNull());
    const QString foto = edu.cliente.pastas().naTemporaria("Fotos/dani.foto");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(foto), 10000);
    QFile recebida(foto);
    QVERIFY(recebida.open(QIODevice::ReadOnly));
    // A byte-for-byte match proves the server passed the PNG through unchanged.
    QCOMPARE(recebida.readAll(), bytes);
    // With false the already downloaded file is read, so its size is the first image's 64x48.
    QCOMPARE(edu.transferencias.PedirFoto("dani", false, nullptr).size(), QSize(64, 48));

    // A new photo replaces the old one by its upload alone; the removal is never sent.
    imagem = QImage(30, 20, QImage::Format_RGB32);
    imagem.fill(QColor(250, 200, 0));
    const QString outro = dani.base.dir.filePath("outra.png");
    QVERIFY(imagem.save(outro));
    dani.transferencias.enviarFoto(outro);
    QTRY_COMPARE_WITH_TIMEOUT(dani.cliente.jogador.ArquivoFoto, outro, 10000);
    // One "aF +" line per upload, so two after the second photo.
    QTRY_COMPARE(m_servidor->controlar("recebidas dani").filter("> aF +").size(), 2);
    QVERIFY(!m_servidor->controlar("recebidas dani").contains("> foto -"));
    // A client that never fetched the old photo, so the 30x20 it gets can only be the replacement.
    ClienteCompleto fabi(m_servidor->porta());
    QVERIFY(fabi.cadastrar("fabi", "segredo6"));
    fabi.transferencias.PedirFoto("dani", true, nullptr);
    const QString nova = fabi.cliente.pastas().naTemporaria("Fotos/dani.foto");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(nova), 10000);
    QTRY_COMPARE(fabi.transferencias.PedirFoto("dani", false, nullptr).size(), QSize(30, 20));
}

QTEST_MAIN(TstE2e)
#include "tst_e2e.moc"
