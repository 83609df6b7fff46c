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
    void sequenciaDePortasEPadrao();
    void semServidorOfereceRepetirECancelar();
    void fechamentoPeloServidorReconectaEIdentifica();
    void desconectarAPedidoNaoReconecta();
    void enviarSemConexaoAvisaEDesconecta();
    void linhaComQuebraRecusada();
};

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

void TstConexao::sequenciaDePortasEPadrao()
{
    struct Caso
    {
        int inicial;
        QList<int> esperadas;
    };
    // 8003 steps to 8004 and stops; 7990 stops after five ports.
    const QList<Caso> casos{{8003, {8003, 8004}}, {7990, {7990, 7991, 7992, 7993, 7994}}};
    for (const Caso &caso : casos) {
        ParRoteirizado padrao;
        ClienteTeste t;
        t.apontar(caso.inicial, padrao.porta());
        QList<int> tentadas;
        connect(&t.cliente.conexao, &core::Conexao::tentando, this,
                [&](const QString &, int porta) { tentadas << porta; });
        t.cliente.conexao.ConectarServidor();
        if (tentadas.first() != caso.inicial || tentadas.size() != caso.esperadas.size() + 1)
            QSKIP("a port of the sequence is in use on this machine");
        QCOMPARE(tentadas.mid(0, caso.esperadas.size()), caso.esperadas);
        QCOMPARE(tentadas.last(), int(padrao.porta()));
        QVERIFY(t.cliente.conexao.conectado());
    }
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

QTEST_GUILESS_MAIN(TstConexao)
#include "tst_conexao.moc"
