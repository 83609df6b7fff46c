// The server on a local network address: players reach it there, the test control never.

#include "apoio/servidor_local.h"
#include "servidor/clientebruto.h"

#include <QNetworkInterface>
#include <QTcpSocket>
#include <QtTest>

using namespace marapa::teste;

namespace {

// An IPv4 address of this machine that is not loopback, or a null address.
QHostAddress enderecoDaRede()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entrada : interface.addressEntries()) {
            const QHostAddress endereco = entrada.ip();
            if (endereco.protocol() == QAbstractSocket::IPv4Protocol && !endereco.isLoopback())
                return endereco;
        }
    }
    return {};
}

bool alcanca(const QHostAddress &endereco, quint16 porta)
{
    QTcpSocket socket;
    socket.connectToHost(endereco, porta);
    return socket.waitForConnected(3000);
}

} // namespace

class TstServidorRede : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escutaNaRede_data();
    void escutaNaRede();
};

void TstServidorRede::escutaNaRede_data()
{
    QTest::addColumn<bool>("todas");
    QTest::newRow("the network address") << false;
    QTest::newRow("0.0.0.0") << true;
}

void TstServidorRede::escutaNaRede()
{
    QFETCH(bool, todas);
    const QHostAddress rede = enderecoDaRede();
    if (rede.isNull())
        QSKIP("this machine has no network address besides loopback");

    ServidorLocal servidor(
        {QStringLiteral("--endereco"), todas ? QStringLiteral("0.0.0.0") : rede.toString()});
    QVERIFY(servidor.iniciar());

    ClienteBruto jogador;
    jogador.setEndereco(rede);
    QCOMPARE(jogador.entrar(servidor.porta(), QStringLiteral("lan_ana"), QStringLiteral("x"), true),
             QStringLiteral("$ lan_ana"));
    QVERIFY(servidor.controlar(QStringLiteral("conectados")).contains(QStringLiteral("* lan_ana")));
    // Bound to the network address only, the game port is not on loopback.
    QCOMPARE(alcanca(QHostAddress::LocalHost, servidor.porta()), todas);
    // The test control stays on loopback whatever the game port listens on.
    QVERIFY(!alcanca(rede, servidor.portaControle()));
}

QTEST_GUILESS_MAIN(TstServidorRede)
#include "tst_servidor_rede.moc"
