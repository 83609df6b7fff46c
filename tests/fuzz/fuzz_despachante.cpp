// Fuzz target: the dispatcher with the real command handlers of a headless client (main
// window, rooms, games, messaging, transfers), fed the input as the bytes the server sent.
//
// Each input gets a fresh client, logged in as far as the client can tell and connected to a
// sink on loopback that swallows whatever it sends back. Message boxes are the fakes of the
// tests; any modal window a handler opens is closed again at once.
#include "apoio/clientecompleto.h"
#include "messaging/mensageiro.h"

#include <QApplication>
#include <QPixmapCache>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdint>
#include <memory>

using namespace marapa;

namespace {

struct Ambiente
{
    Ambiente()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
        aplicacao = std::make_unique<QApplication>(argc, argv);
        QObject::connect(&sumidouro, &QTcpServer::newConnection, &sumidouro, [this] {
            while (QTcpSocket *s = sumidouro.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        sumidouro.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&fechaModais, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        fechaModais.start(10);
        // Icons are drawn through the process-wide pixmap cache, keyed by icon instance. Every
        // run builds a new client with new icons, so their cached pixmaps would pile up from run
        // to run (clearing the cache after each run still leaves its string keys behind). Caching
        // nothing keeps memory flat and each run independent of the ones before it.
        QPixmapCache::setCacheLimit(0);
    }

    int argc = 1;
    char nome[8] = "fuzz";
    char *argv[2] = {nome, nullptr};
    std::unique_ptr<QApplication> aplicacao;
    QTcpServer sumidouro;
    QTimer fechaModais;
};

Ambiente &ambiente()
{
    // Never destroyed: the application object must not outlive Qt's own globals at exit.
    static Ambiente *a = new Ambiente;
    return *a;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Ambiente &a = ambiente();
    teste::ClienteCompleto c(a.sumidouro.serverPort());
    mensagens::Mensageiro mensageiro(c.cliente, c.login, c.mdi, &c.transferencias);
    core::Conexao &conexao = c.cliente.conexao;
    conexao.ConectarServidor();
    if (!conexao.conectado())
        return 0;
    c.cliente.jogador.Apelido = QStringLiteral("fuzz");
    c.cliente.jogador.Senha = QStringLiteral("senha");
    conexao.entregar(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    conexao.setFase(QStringLiteral("0"));
    c.cliente.ProcessarComandos();
    QCoreApplication::processEvents();
    // Leaving: no reconnection, nothing left to run.
    c.cliente.jogador.Apelido.clear();
    conexao.sck().Close();
    // Outside an event loop, objects handed to deleteLater() (closed windows, the sink's
    // sockets) would pile up from run to run: delete them now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
