#include "apoio/clientecompleto.h"
#include "apoio/servidor_local.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>

using namespace marapa;
using teste::ClienteCompleto;
using teste::ServidorLocal;

/// The real client against the real server through outages and long dialogs.
class TstE2eConexao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void voltaDepoisQueOServidorVolta();
    void caixaAbertaAlemDaToleranciaNaoDerrubaASessao();
};

namespace {

const QString kAviso = QStringLiteral("Não foi possível conectar ao servidor principal!");

/// A free loopback port above the ports the connection steps through.
quint16 portaLivreForaDosPadroes()
{
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        return 0;
    return s.serverPort() > 8004 ? s.serverPort() : 0;
}

bool logado(ServidorLocal &servidor, const QString &apelido)
{
    return servidor.controlar(QStringLiteral("conectados"))
        .contains(QStringLiteral("* ") + apelido);
}

void religarLogin(ClienteCompleto &c)
{
    c.cliente.conexao.setIdentificar([&c](const QString &apelido, const QString &senha) {
        return c.login.Identificar(apelido, senha);
    });
}

} // namespace

void TstE2eConexao::voltaDepoisQueOServidorVolta()
{
    // The server is killed and comes back on the same port 8 s later (MARAPA_QUEDA_S seconds
    // when set, with the program's own reconnection pauses: bench/conexao/quedas.sh). The
    // failure box stays open the whole time; the client must get back by itself.
    const int quedaS = qEnvironmentVariableIsSet("MARAPA_QUEDA_S")
                           ? qEnvironmentVariableIntValue("MARAPA_QUEDA_S")
                           : 8;
    const quint16 porta = portaLivreForaDosPadroes();
    if (porta == 0)
        QSKIP("no free port above 8004");
    QTemporaryDir dados;
    const QStringList argumentos{QStringLiteral("--porta"), QString::number(porta)};
    auto servidor = std::make_unique<ServidorLocal>(argumentos);
    servidor->setPastaDados(dados.path());
    QVERIFY(servidor->iniciar());

    ClienteCompleto ana(porta);
    religarLogin(ana);
    if (qEnvironmentVariableIsSet("MARAPA_QUEDA_S"))
        ana.cliente.conexao.setPausaReconexao(core::Conexao::kPausaReconexaoPadrao);
    ana.base.dialogos.manterAberta.insert(kAviso, (quedaS + 120) * 1000);
    QVERIFY(ana.cadastrar("ana", "segredo1"));
    QSignalSpy aberturas(&ana.cliente.conexao, &core::Conexao::conexaoAberta);

    servidor->processo().kill();
    QVERIFY(servidor->processo().waitForFinished(5000));
    QElapsedTimer desdeAVolta;
    QTimer::singleShot(quedaS * 1000, this, [&] {
        servidor = std::make_unique<ServidorLocal>(argumentos);
        servidor->setPastaDados(dados.path());
        if (servidor->iniciar())
            desdeAVolta.start();
    });

    QTRY_VERIFY_WITH_TIMEOUT(desdeAVolta.isValid() && ana.cliente.conexao.fase() == "0",
                             (quedaS + 30) * 1000);
    qInfo("logged in again %lld ms after the server returned", desdeAVolta.elapsed());
    QVERIFY(logado(*servidor, "ana"));
    QCOMPARE(ana.base.dialogos.textos(), QStringList{kAviso});
    QCOMPARE(ana.base.dialogos.fechadasPeloPrograma, QStringList{kAviso});
    QCOMPARE(ana.cliente.conexao.portaConfigurada(), int(porta));
    QCOMPARE(ana.cliente.conexao.sck().RemotePort, int(porta));
    QCOMPARE(aberturas.count(), 1);
    QVERIFY(servidor->parar());
}

void TstE2eConexao::caixaAbertaAlemDaToleranciaNaoDerrubaASessao()
{
    // Keep-alives every 200 ms, dropped after 2 unanswered: a server message left on screen
    // for 3 s is many times that.
    ServidorLocal servidor({QStringLiteral("--intervalo-ping"), QStringLiteral("200"),
                            QStringLiteral("--tolerancia-ping"), QStringLiteral("2")});
    QVERIFY(servidor.iniciar());
    ClienteCompleto ana(servidor.porta());
    religarLogin(ana);
    ana.base.dialogos.manterAberta.insert(QStringLiteral("Manutenção às 22h"), 3000);
    QVERIFY(ana.cadastrar("ana", "segredo1"));
    QSignalSpy fechamentos(&ana.cliente.conexao, &core::Conexao::conexaoFechada);

    QCOMPARE(servidor.controlar(QStringLiteral("injetar ana :mb :Manutenção às 22h")),
             QStringList{"ok"});
    QTRY_COMPARE(ana.base.dialogos.textos(), QStringList{"Manutenção às 22h"});
    // The box has closed by now: the session is the same one, never dropped.
    QCOMPARE(fechamentos.count(), 0);
    QVERIFY(ana.cliente.conexao.conectado());
    QVERIFY(logado(servidor, "ana"));
    const QStringList enviadas = servidor.controlar(QStringLiteral("recebidas ana"));
    QVERIFY2(enviadas.filter(QRegularExpression("^> P \\d+$")).size() >= 10,
             qPrintable(enviadas.join('\n')));
    QVERIFY(servidor.parar());
}

QTEST_MAIN(TstE2eConexao)
#include "tst_e2e_conexao.moc"
