// A photo goes up from one client to the local game server and comes down to another, byte
// for byte, also when it holds the chunk terminators.
#include "apoio/clienteteste.h"
#include "apoio/servidor_local.h"
#include "core/login.h"
#include "core/transferencias/transferencias.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace marapa;

namespace {

/// A logged-in client of the local server with its transfers.
struct Jogador
{
    teste::ClienteTeste t;
    core::Login login{t.cliente};
    transferencias::Transferencias transf{t.cliente};

    bool entrar(quint16 porta, const QString &apelido)
    {
        t.cliente.pastas().criarPastasTemporarias();
        t.apontar(porta);
        t.cliente.conexao.ConectarServidor();
        t.cliente.despachante.registrar("E", [this](const core::Comando &c) {
            if (c.args[1] == "iarq")
                transf.ErroIarq();
            else if (c.args[1] == "arq")
                transf.ErroArq(c.args[2]);
        });
        transf.env_foto().setInterval(10);
        return login.Cadastrar(apelido, QStringLiteral("s3nha-longa"));
    }
};

QByteArray fotoComTerminadores()
{
    QRandomGenerator gerador(11);
    QByteArray b(3000, '\0');
    for (char &c : b)
        c = static_cast<char>(gerador.bounded(256));
    const QByteArray fimZ("\n\n\n\x1a\x1a\x1a");
    b.replace(0, 6, fimZ);   // at the start of the first chunk
    b.replace(997, 6, fimZ); // across the first 1000-byte slice
    b.replace(1500, 3, "\n\n\n");
    b.replace(2994, 6, fimZ); // at the very end
    return b;
}

} // namespace

class TstTransferenciasServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fotoSobeEDesceInteira();
};

void TstTransferenciasServidor::fotoSobeEDesceInteira()
{
    teste::ServidorLocal servidor;
    QVERIFY(servidor.iniciar());
    Jogador ana, bia;
    QVERIFY(ana.entrar(servidor.porta(), "ana"));
    QVERIFY(bia.entrar(servidor.porta(), "bia"));

    const QByteArray foto = fotoComTerminadores();
    const QString caminho = ana.t.dir.filePath("minha.foto");
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(foto);
    arquivo.close();

    ana.transf.enviarFoto(caminho);
    QTRY_COMPARE_WITH_TIMEOUT(ana.t.cliente.jogador.ArquivoFoto, caminho, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(servidor.controlar("recebidas ana").contains("> aF +"), 10000);

    bia.transf.PedirFoto("ana", true, nullptr);
    QVERIFY(bia.transf.ocupado());
    const QString baixada = bia.t.cliente.pastas().naTemporaria("Fotos/ana.foto");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(baixada), 10000);
    QTRY_VERIFY(!bia.transf.ocupado());
    QFile recebido(baixada);
    QVERIFY(recebido.open(QIODevice::ReadOnly));
    QCOMPARE(recebido.readAll(), foto);
    QVERIFY(ana.t.dialogos.pedidos.isEmpty());
    QVERIFY(!bia.transf.faltando("ana.foto"));
}

QTEST_MAIN(TstTransferenciasServidor)
#include "tst_transferenciasservidor.moc"
