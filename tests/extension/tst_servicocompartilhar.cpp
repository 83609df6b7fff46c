/*
 * Exercises the extension's D-Bus object the way an extra program sees it. A Bancada builds a test
 * client connected to a scripted server, a Login, and an Extensao published on the session bus,
 * plus a second bus connection named chamador that places the calls. Each test builds its own
 * Bancada and calls methods through chamar, which waits on a signal spy so that this same thread
 * keeps answering the object's incoming calls. The tests then check the replies, the fake dialogs,
 * the lines the scripted server received, and the shutdown counter the Extensao bumps through its
 * callback.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "core/login.h"
#include "extension/extensao.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtTest>

using namespace marapa;
using extensao::Extensao;
using teste::ClienteTeste;
using teste::ParRoteirizado;

/// The extension object on a private session bus, called from a second bus connection as an
/// extra program would, with the client connected to a scripted server.
class TstServicoCompartilhar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void versaoEIntrospeccao();
    void lerDevolveTextoOuFalso();
    void avisosDeLoginEFechamento();
    void cEnviarRecusaQuebraDeLinha();
    void desligar_data();
    void desligar();
    void nomeOcupadoDeixaOClienteSemInterface();
};

namespace {

// Members are initialized in declaration order. The scripted server and the test client therefore
// exist before login and extensao take them, and desligamentos is zero before extensao receives
// the callback that increments it.
struct Bancada
{
    ParRoteirizado par;
    ClienteTeste t;
    core::Login login{t.cliente};
    int desligamentos = 0;
    Extensao extensao{t.cliente, login, [this] { ++desligamentos; }};
    // This connection is separate and named, so calls reach the object over the bus as another
    // program's would; the destructor closes it by that name.
    QDBusConnection chamador =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("chamador"));

    Bancada()
    {
        // The client is connected to the scripted server before the object is published, so every
        // test starts online.
        t.apontar(par.porta());
        t.cliente.conexao.ConectarServidor();
        QVERIFY(t.cliente.conexao.conectado());
        QVERIFY(extensao.publicar());
    }
    ~Bancada() { QDBusConnection::disconnectFromBus(QStringLiteral("chamador")); }

    /// Sends a call without asking for the object's interface first: introspecting an object
    /// this same thread serves would block until the bus times out.
    template <typename... Args> QDBusPendingCall enviar(const QString &metodo, Args &&...args)
    {
        QDBusMessage pedido = QDBusMessage::createMethodCall(
            Extensao::kServico, Extensao::kCaminho, QStringLiteral("org.marapa.Compartilhar"),
            metodo);
        // Each argument is turned into a QString, so every method is called with string arguments
        // only.
        pedido.setArguments({QVariant(QString(std::forward<Args>(args)))...});
        return chamador.asyncCall(pedido);
    }

    /// Calls a method and waits for its reply while this thread keeps serving the object.
    template <typename... Args> QDBusMessage chamar(const QString &metodo, Args &&...args)
    {
        QDBusPendingCall pendente = enviar(metodo, std::forward<Args>(args)...);
        QDBusPendingCallWatcher observador(pendente);
        QSignalSpy pronto(&observador, &QDBusPendingCallWatcher::finished);
        // Waiting is skipped when the reply is already in; otherwise the spy's event loop lets
        // this thread serve the call, for at most 10 seconds.
        if (!pendente.isFinished())
            pronto.wait(10000);
        return pendente.reply();
    }
};

// Gives an invalid QVariant for an error reply or a reply without arguments; otherwise it unwraps
// the first argument from its D-Bus variant. For example, Ler on an unknown name yields
// QVariant(false).
QVariant valor(const QDBusMessage &resposta)
{
    if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty())
        return {};
    return resposta.arguments().first().value<QDBusVariant>().variant();
}

} // namespace

void TstServicoCompartilhar::initTestCase()
{
    // Without a session bus, every test in the class is skipped.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus (run under dbus-run-session)");
}

void TstServicoCompartilhar::versaoEIntrospeccao()
{
    Bancada b;
    QCOMPARE(valor(b.chamar("versao")), QVariant(QStringLiteral("1.4.2")));

    QDBusMessage pedido =
        QDBusMessage::createMethodCall(Extensao::kServico, Extensao::kCaminho,
                                       "org.freedesktop.DBus.Introspectable", "Introspect");
    QDBusPendingCall pendente = b.chamador.asyncCall(pedido);
    QDBusPendingCallWatcher observador(pendente);
    // QTRY_VERIFY keeps processing events, so this thread can answer the introspection it sent to
    // itself.
    QTRY_VERIFY(pendente.isFinished());
    const QString xml = pendente.reply().arguments().value(0).toString();
    // Each of the nine method names must appear as a method element in the returned XML.
    for (const char *metodo : {"Descompartilhar", "Registrar", "DadoPendente", "Compartilhar",
                               "Desconectar", "CEnviar", "Ler", "Desligar", "versao"})
        QVERIFY2(xml.contains(QStringLiteral("<method name=\"%1\"").arg(metodo)), metodo);
    QVERIFY(xml.contains("<interface name=\"org.marapa.Compartilhar\""));
}

void TstServicoCompartilhar::lerDevolveTextoOuFalso()
{
    Bancada b;
    // Before the extras are announced a subscription is ignored: the line is unknown.
    b.chamar("Compartilhar", "chat", "zz");
    // With no entry taking the token, the dispatcher reports the line through a dialog, and Ler on
    // chat finds no entry.
    b.t.cliente.despachante.tratar("zz 0");
    QCOMPARE(b.t.dialogos.textos(), QStringList{"Mensagem desconhecida: zz 0"});
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant(false));

    b.extensao.tabela().ativar();
    b.chamar("Compartilhar", "chat", "zz");
    b.t.cliente.despachante.tratar("zz 1 2");
    // After activation the zz line goes to the chat entry instead, so the dialog list stays at its
    // one earlier text.
    QCOMPARE(b.t.dialogos.textos(), QStringList{"Mensagem desconhecida: zz 0"});
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant(QStringLiteral("zz 1 2")));
    // An entry with nothing waiting gives an empty string, while a name without an entry gives
    // false.
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant(QString()));
    QCOMPARE(valor(b.chamar("Ler", "outro")), QVariant(false));
    QCOMPARE(b.chamar("DadoPendente").arguments(), QVariantList{QString()});

    b.chamar("Descompartilhar", "chat");
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant(false));
}

void TstServicoCompartilhar::avisosDeLoginEFechamento()
{
    Bancada b;
    b.extensao.tabela().ativar();
    b.chamar("Compartilhar", "chat", "zz");
    // The server is scripted to accept ana's login. Identifying then queues a "registrar" notice
    // for the chat entry.
    b.par.responder("$ ana :x", "$ ana\n");
    b.t.config.gravar("Amigos", "bia", "");
    QVERIFY(b.login.Identificar("ana", "x"));
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant("registrar"));

    b.chamar("Registrar", "ana");
    // Registrar records the nickname in the table, and the notices that follow queue behind the
    // one already waiting, so reads return them in order.
    b.chamar("Desconectar");
    QCOMPARE(b.extensao.tabela().apelidoRegistrado(), QString("ana"));
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant("registrar"));
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant("desconectar"));

    // When the server drops the connection, one "desconectar" notice is queued; QTRY waits for the
    // close to be processed.
    b.par.fecharCliente();
    QTRY_COMPARE(b.extensao.tabela().pendentes("chat"), 1);
    QCOMPARE(valor(b.chamar("Ler", "chat")), QVariant("desconectar"));
}

void TstServicoCompartilhar::cEnviarRecusaQuebraDeLinha()
{
    Bancada b;
    // A line feed inside the text is refused with InvalidArgs, and neither half reaches the
    // server, as the final check on "outra" shows.
    const QDBusMessage recusa = b.chamar("CEnviar", "M 1 :oi\nM 1 :outra");
    QCOMPARE(recusa.type(), QDBusMessage::ErrorMessage);
    QCOMPARE(recusa.errorName(), QString("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(b.chamar("CEnviar", "M 1 :oi").type(), QDBusMessage::ReplyMessage);
    QVERIFY(b.par.aguardarLinha("M 1 :oi"));
    QVERIFY(!b.par.linhas.join('|').contains("outra"));
}

void TstServicoCompartilhar::desligar_data()
{
    QTest::addColumn<bool>("conectado");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("perguntas");
    QTest::addColumn<int>("desligamentos");
    QTest::newRow("connected, No: stays") << true << int(plataforma::Resposta::Nao) << 1 << 0;
    QTest::newRow("connected, Yes: ends") << true << int(plataforma::Resposta::Sim) << 1 << 1;
    // When disconnected, no question is asked and the queued answer is never read.
    QTest::newRow("disconnected: ends without asking") << false << 0 << 0 << 1;
}

void TstServicoCompartilhar::desligar()
{
    QFETCH(bool, conectado);
    QFETCH(int, resposta);
    QFETCH(int, perguntas);
    QFETCH(int, desligamentos);
    Bancada b;
    if (!conectado)
        b.t.cliente.conexao.DesconectarServidor();
    b.t.dialogos.respostas.enqueue(resposta);
    // A second call arrives while the question is open: both get the one answer.
    std::optional<QDBusPendingCall> segunda;
    // This runs while the question is open. No shutdown has happened yet, and a second Desligar is
    // sent; the wait lasts until the service holds both calls, which are both answered only after
    // the single reply.
    b.t.dialogos.aoMostrar = [&](const teste::DialogosFalsos::Pedido &) {
        QCOMPARE(b.desligamentos, 0);
        segunda.emplace(b.enviar(QStringLiteral("Desligar")));
        QTRY_COMPARE(b.extensao.servico().desligamentosEsperando(), 2);
    };
    const QDBusMessage primeira = b.chamar("Desligar");
    QCOMPARE(primeira.type(), QDBusMessage::ReplyMessage);
    // With Yes, the two calls still cause one shutdown only.
    QCOMPARE(b.desligamentos, desligamentos);
    QCOMPARE(b.t.dialogos.pedidos.size(), perguntas);
    if (perguntas) {
        const auto &p = b.t.dialogos.pedidos.first();
        QCOMPARE(p.texto, extensao::ServicoCompartilhar::kPerguntaDesligar);
        QCOMPARE(p.flags, plataforma::Botoes::SimNao | plataforma::Botoes::IconePergunta);
        QCOMPARE(p.titulo, QString("Marapa"));
        QVERIFY(segunda);
        QTRY_VERIFY(segunda->isFinished());
        QCOMPARE(segunda->reply().type(), QDBusMessage::ReplyMessage);
    }
}

void TstServicoCompartilhar::nomeOcupadoDeixaOClienteSemInterface()
{
    Bancada b;
    ClienteTeste outro;
    core::Login login{outro.cliente};
    // A second client and extension try to publish through their own connection. The service name
    // is already owned by the first, so publishing fails with the expected "is taken" warning.
    Extensao segunda(outro.cliente, login, [] {});
    // Another process: a bus connection of its own.
    const QDBusConnection barramento =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("outro"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is taken"));
    QVERIFY(!segunda.publicar(barramento));
    QVERIFY(!segunda.publicada());
    // The first client still answers.
    QCOMPARE(valor(b.chamar("versao")), QVariant(QStringLiteral("1.4.2")));
    QDBusConnection::disconnectFromBus(QStringLiteral("outro"));
}

QTEST_GUILESS_MAIN(TstServicoCompartilhar)
#include "tst_servicocompartilhar.moc"
