#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"

#include <QtTest>

using namespace marapa;
using teste::ClienteTeste;
using teste::ParRoteirizado;

/// The connection over real loopback sockets with a scripted server.
class TstConexao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anunciaVersaoAoConectar();
    void passaParaAProximaPorta();
    void tentativasRecomecamDoServidorConfigurado_data();
    void tentativasRecomecamDoServidorConfigurado();
    void semServidorOfereceRepetirECancelar();
    void fechamentoPeloServidorReconectaEIdentifica();
    void desconectarAPedidoNaoReconecta();
    void enviarSemConexaoAvisaEDesconecta();
    void linhaComQuebraRecusada();
    void reconexaoContinuaAtrasDoAvisoEOFecha();
    void keepAliveRespondidoComODespachanteNumDialogo();
};

namespace {

/// A loopback port with nothing listening on it (0 when none was found).
quint16 portaLivre()
{
    QTcpServer s;
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

bool semNinguemEm(const QList<int> &portas)
{
    for (int porta : portas) {
        QTcpServer s;
        if (!s.listen(QHostAddress::LocalHost, quint16(porta)))
            return false;
    }
    return true;
}

} // namespace

void TstConexao::anunciaVersaoAoConectar()
{
    ParRoteirizado par;
    ClienteTeste t;
    t.apontar(par.porta());
    t.cliente.conexao.ConectarServidor();
    QVERIFY(t.cliente.conexao.conectado());
    QTRY_COMPARE(par.bytes, QByteArray("# 1 4 2\nP 0\n"));
    QCOMPARE(t.cliente.conexao.fase(), QString());
    QVERIFY(t.dialogos.pedidos.isEmpty());
}

void TstConexao::passaParaAProximaPorta()
{
    // Nothing on 8003, a server on 8004: the client ends up on 8004.
    QTcpServer ocupado;
    if (!ocupado.listen(QHostAddress::LocalHost, 8003))
        QSKIP("port 8003 is in use on this machine");
    ocupado.close();
    ParRoteirizado par(8004);
    if (!par.escutando())
        QSKIP("port 8004 is in use on this machine");
    ClienteTeste t;
    t.apontar(8003, 1); // the fallback must not be needed
    t.cliente.conexao.ConectarServidor();
    QVERIFY(t.cliente.conexao.conectado());
    QCOMPARE(t.cliente.conexao.sck().RemotePort, 8004);
    QVERIFY(par.aguardarLinha("# 1 4 2"));
}

void TstConexao::tentativasRecomecamDoServidorConfigurado_data()
{
    QTest::addColumn<int>("configurada");
    QTest::addColumn<bool>("padraoEhAConfigurada");
    QTest::addColumn<QList<int>>("umaRodada");

    // The stepping goes up to 8004 or five ports; the built-in server (elsewhere) is never
    // tried unless it is the configured one, and then only as the last attempt.
    QTest::newRow("8003 sobe até 8004") << 8003 << false << QList<int>{8003, 8004};
    QTest::newRow("7990 tenta cinco portas")
        << 7990 << false << QList<int>{7990, 7991, 7992, 7993, 7994};
    const int livre = portaLivre();
    QTest::newRow("o padrão configurado é tentado de novo por último")
        << livre << true << QList<int>{livre, livre};
}

void TstConexao::tentativasRecomecamDoServidorConfigurado()
{
    QFETCH(int, configurada);
    QFETCH(bool, padraoEhAConfigurada);
    QFETCH(QList<int>, umaRodada);
    const quint16 outroPadrao = portaLivre();
    if (!semNinguemEm(umaRodada))
        QSKIP("a port of the sequence is in use on this machine");

    ClienteTeste t;
    t.apontar(configurada, padraoEhAConfigurada ? configurada : outroPadrao);
    QList<int> tentadas;
    connect(&t.cliente.conexao, &core::Conexao::tentando, this,
            [&](const QString &, int porta) { tentadas << porta; });
    t.dialogos.respostas.enqueue(plataforma::Resposta::Repetir);
    t.cliente.conexao.ConectarServidor();

    // "Repetir" starts again from the configured server, not from where the stepping ended.
    QCOMPARE(tentadas, umaRodada + umaRodada);
    QCOMPARE(t.dialogos.textos(),
             QStringList(2, "Não foi possível conectar ao servidor principal!"));
    QCOMPARE(t.cliente.conexao.portaConfigurada(), configurada);

    tentadas.clear();
    t.cliente.conexao.ConectarServidor();
    QCOMPARE(tentadas, umaRodada);
}

void TstConexao::semServidorOfereceRepetirECancelar()
{
    ClienteTeste t;
    quint16 livre;
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        livre = s.serverPort();
    }
    t.apontar(8004, livre); // 8004 then the fallback, both without a server
    if (QTcpServer s; !s.listen(QHostAddress::LocalHost, 8004))
        QSKIP("port 8004 is in use on this machine");
    t.dialogos.respostas.enqueue(plataforma::Resposta::Repetir);
    t.dialogos.respostas.enqueue(plataforma::Resposta::Cancelar);
    t.cliente.jogador.Apelido = "ana";
    t.cliente.conexao.ConectarServidor();
    QCOMPARE(t.dialogos.textos(),
             QStringList(2, "Não foi possível conectar ao servidor principal!"));
    QCOMPARE(t.dialogos.pedidos.first().flags,
             plataforma::Botoes::RepetirCancelar + plataforma::Botoes::IconeErro);
    QCOMPARE(t.dialogos.pedidos.first().titulo, QString("Marapa"));
    QVERIFY(!t.cliente.conexao.conectado());
    QCOMPARE(t.cliente.jogador.Apelido, QString("ana")); // Cancel keeps the nickname
    QVERIFY(!t.cliente.conexao.reconexaoAgendada());
}

void TstConexao::fechamentoPeloServidorReconectaEIdentifica()
{
    ParRoteirizado par;
    ClienteTeste t;
    t.apontar(par.porta());
    QStringList logins;
    t.cliente.conexao.setIdentificar([&](const QString &apelido, const QString &senha) {
        logins << apelido + ":" + senha;
        return true;
    });
    int fechamentos = 0;
    connect(&t.cliente.conexao, &core::Conexao::conexaoFechada, this, [&] { ++fechamentos; });
    t.cliente.conexao.ConectarServidor();
    t.cliente.jogador.Apelido = "ana";
    t.cliente.jogador.Senha = "segredo";
    t.cliente.conexao.setFase("0");
    QVERIFY(par.aguardarLinha("P 0"));

    par.fecharCliente();
    QVERIFY(par.aguardarConexoes(2));
    QTRY_COMPARE(logins, QStringList{"ana:segredo"});
    QCOMPARE(fechamentos, 1);
    QVERIFY(t.cliente.conexao.conectado());
    QCOMPARE(t.cliente.conexao.fase(), QString("0"));
    QTRY_COMPARE(par.linhas.count("# 1 4 2"), 2);
    QVERIFY(t.dialogos.pedidos.isEmpty());
}

void TstConexao::desconectarAPedidoNaoReconecta()
{
    ParRoteirizado par;
    ClienteTeste t;
    t.apontar(par.porta());
    t.cliente.conexao.ConectarServidor();
    t.cliente.jogador.Apelido = "ana";
    t.cliente.conexao.setFase("0");
    t.cliente.conexao.DesconectarServidor();
    QVERIFY(par.aguardarLinha(". :Cliente requisitou desconexão"));
    QCOMPARE(t.cliente.jogador.Apelido, QString("ana"));
    QVERIFY(!t.cliente.conexao.conectado());
    QTest::qWait(300);
    QCOMPARE(par.conexoesAceitas, 1);
    QVERIFY(!t.cliente.conexao.reconexaoAgendada());
}

void TstConexao::enviarSemConexaoAvisaEDesconecta()
{
    ClienteTeste t;
    t.cliente.EnviarLinha("M 1 :oi");
    QCOMPARE(t.dialogos.textos(), QStringList{"A conexão foi perdida!"});
}

void TstConexao::linhaComQuebraRecusada()
{
    ParRoteirizado par;
    ClienteTeste t;
    t.apontar(par.porta());
    t.cliente.conexao.ConectarServidor();
    t.cliente.EnviarLinha("M 1 :a\nE term");
    t.cliente.EnviarLinha("M 1 :b");
    QVERIFY(par.aguardarLinha("M 1 :b"));
    QVERIFY(!par.linhas.contains("E term"));
}

void TstConexao::reconexaoContinuaAtrasDoAvisoEOFecha()
{
    // The server goes away while the player is logged in and comes back while the box is
    // open: attempts go on behind it, and the one that succeeds closes it and logs in.
    auto par = std::make_unique<ParRoteirizado>();
    const quint16 porta = par->porta();
    ClienteTeste t;
    t.apontar(porta, portaLivre());
    QStringList logins;
    t.cliente.conexao.setIdentificar([&](const QString &apelido, const QString &senha) {
        logins << apelido + ":" + senha;
        return true;
    });
    const QString aviso = "Não foi possível conectar ao servidor principal!";
    t.dialogos.manterAberta.insert(aviso, 20000);
    t.cliente.conexao.ConectarServidor();
    t.cliente.jogador.Apelido = "ana";
    t.cliente.jogador.Senha = "segredo";
    t.cliente.conexao.setFase("0");
    QVERIFY(par->aguardarLinha("P 0"));

    // The server stops (the connection closes, nothing listens) and returns a second later,
    // while the box shown after the first failed attempt is still open.
    par.reset();
    QTimer::singleShot(1000, this, [&] { par = std::make_unique<ParRoteirizado>(porta); });

    QTRY_COMPARE_WITH_TIMEOUT(logins, QStringList{"ana:segredo"}, 8000);
    QVERIFY(par->escutando());
    QTRY_COMPARE(t.dialogos.fechadasPeloPrograma, QStringList{aviso});
    QVERIFY(t.cliente.conexao.conectado());
    QCOMPARE(t.cliente.conexao.fase(), QString("0"));
    QCOMPARE(t.dialogos.textos(), QStringList{aviso}); // one box, never a second one
    QVERIFY(par->aguardarLinha("# 1 4 2"));
}

void TstConexao::keepAliveRespondidoComODespachanteNumDialogo()
{
    ParRoteirizado par;
    ClienteTeste t;
    t.apontar(par.porta());
    QStringList tratadas;
    t.cliente.despachante.registrar("mb", [&](const core::Comando &c) {
        tratadas << c.linha;
        t.dialogos.Mensagem(c.args[1], 0, "Marapa");
    });
    t.cliente.despachante.registrar("ms", [&](const core::Comando &c) { tratadas << c.linha; });
    t.cliente.despachante.registrar("P", [&](const core::Comando &c) { tratadas << c.linha; });
    t.dialogos.manterAberta.insert("Ola", 1500);
    t.cliente.conexao.ConectarServidor();
    t.cliente.jogador.Apelido = "ana";
    t.cliente.conexao.setFase("0");
    QVERIFY(par.aguardarLinha("P 0"));

    // While the box is open a keep-alive arrives in a block of its own and one in the middle
    // of other lines: both are answered at once, before the dispatcher gets out of the box.
    QStringList tratadasAoResponder;
    connect(&par, &ParRoteirizado::linhaRecebida, this, [&](const QString &linha) {
        if (linha == "P 43")
            tratadasAoResponder = tratadas;
    });
    // The one that came with the line opening the box is answered before anything else comes.
    QStringList respondidasAntesDoSegundo;
    t.dialogos.aoMostrar = [&](const teste::DialogosFalsos::Pedido &) {
        QTimer::singleShot(200, &par, [&] {
            respondidasAntesDoSegundo = par.linhas;
            par.enviar("P 42\nms 1 :dois\nP 43\nms 1 :tres\n");
        });
    };
    par.enviar("mb :Ola\nms 1 :um\nP 41\n");

    // The other lines reach their handlers in order once the box closes; keep-alives do not.
    QTRY_COMPARE(tratadas, (QStringList{"mb :Ola", "ms 1 :um", "ms 1 :dois", "ms 1 :tres"}));
    QCOMPARE(tratadasAoResponder, QStringList{"mb :Ola"});
    QVERIFY(respondidasAntesDoSegundo.contains("P 41"));
    QCOMPARE(par.linhas.mid(par.linhas.indexOf("P 0") + 1), (QStringList{"P 41", "P 42", "P 43"}));
}

QTEST_GUILESS_MAIN(TstConexao)
#include "tst_conexao.moc"
