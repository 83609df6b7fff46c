// Download throughput over loopback against a server that answers every acknowledgement at
// once: the whole client (framer, dispatcher, transfers, file writing and the move into place)
// next to the bare exchange of the same chunks and acknowledgements between plain sockets.
#include "../comum/comparacao.h"
#include "apoio/clienteteste.h"
#include "core/transferencias/transferencias.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <vector>

using namespace marapa;

namespace {

// Payload bytes per chunk frame: 1 MiB (1048576 bytes) gives 263 frames, the last carrying 1048576
// - 262*4000 = 576 bytes.
constexpr int kCarga = 4000;
const QByteArray kNome("bench.bin");

/// Serves one file to its newest client: the header when told to start, then the next chunk
/// for each "aR n", then "aF " once everything was acknowledged. The download starts from the
/// server's side so that the request's pacing by the send throttle stays out of the figure.
class ServidorDeFragmentos : public QObject
{
public:
    explicit ServidorDeFragmentos(qsizetype tamanho) : m_tamanho(tamanho)
    {
        // The payload holds only letters, so the triple-newline terminator never appears inside a
        // chunk.
        QByteArray carga(kCarga, '\0');
        for (int i = 0; i < kCarga; ++i)
            carga[i] = static_cast<char>('A' + i % 26);
        // Every frame is built once, ahead of the timed loop, as "aX", the payload and "\n\n\n".
        for (qsizetype feito = 0; feito < tamanho; feito += kCarga)
            m_quadros.push_back("aX" + carga.left(std::min<qsizetype>(kCarga, tamanho - feito)) +
                                "\n\n\n");
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { ler(s); });
                // Each new connection replaces m_cliente, so iniciar always writes to the newest
                // one.
                m_cliente = s;
            }
        });
        // Port 0 lets the system pick a free port, which porta() reads back.
        m_servidor.listen(QHostAddress::LocalHost, 0);
    }
    quint16 porta() const { return m_servidor.serverPort(); }
    bool conectado() const { return m_cliente != nullptr; }

    void iniciar()
    {
        // Resetting the cursor makes each benchmark iteration resend the file from its first
        // chunk.
        m_proximo = 0;
        m_cliente->write("aImagem " + QByteArray::number(m_tamanho) + " :" + kNome + '\n');
    }

private:
    void ler(QTcpSocket *s)
    {
        m_parcial += s->readAll();
        qsizetype fim;
        while ((fim = m_parcial.indexOf('\n')) >= 0) {
            const QByteArray linha = m_parcial.left(fim);
            m_parcial.remove(0, fim + 1);
            // Each "aR" releases exactly one chunk, whatever its number; once every chunk has been
            // sent, the next acknowledgement gets "aF ".
            if (linha.startsWith("aR ")) {
                if (m_proximo < m_quadros.size())
                    s->write(m_quadros[m_proximo++]);
                else
                    s->write("aF \n");
            }
        }
    }

    QTcpServer m_servidor;
    qsizetype m_tamanho;
    std::vector<QByteArray> m_quadros;
    size_t m_proximo = 0;
    QTcpSocket *m_cliente = nullptr;
    QByteArray m_parcial;
};

void BM_DownloadPeloCliente(benchmark::State &state)
{
    const qsizetype tamanho = state.range(0);
    ServidorDeFragmentos servidor(tamanho);
    teste::ClienteTeste t;
    t.cliente.pastas().criarPastasTemporarias();
    t.apontar(servidor.porta());
    t.cliente.conexao.ConectarServidor();
    t.cliente.jogador.Apelido = QStringLiteral("eu");
    t.cliente.conexao.setFase(QStringLiteral("0"));
    transferencias::Transferencias transf(t.cliente);
    // iniciar writes through m_cliente, so the server must have accepted the connection first.
    while (!servidor.conectado())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QString destino = t.cliente.pastas().naTemporaria(QStringLiteral("Temp/bench.bin"));

    QEventLoop laco;
    QObject::connect(&transf, &transferencias::Transferencias::arquivoRecebido, &laco,
                     &QEventLoop::quit);
    for (auto _ : state) {
        servidor.iniciar();
        // The loop runs until arquivoRecebido quits it, which ends the iteration.
        laco.exec();
    }
    // Only the file written by the last iteration is checked.
    if (QFileInfo(destino).size() != tamanho)
        state.SkipWithError("the file did not arrive whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * tamanho);
}

void BM_LimiteDoProtocolo(benchmark::State &state)
{
    const qsizetype tamanho = state.range(0);
    ServidorDeFragmentos servidor(tamanho);
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, servidor.porta());
    cliente.waitForConnected();
    cliente.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    while (!servidor.conectado())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    QEventLoop laco;
    QByteArray recebido;
    qint64 bytes = 0;
    QObject::connect(&cliente, &QTcpSocket::readyRead, &laco, [&] {
        recebido += cliente.readAll();
        for (;;) {
            // Chunk frames run from "aX" to a triple newline, and every other message ends at one
            // newline.
            if (recebido.startsWith("aX")) {
                const qsizetype fim = recebido.indexOf("\n\n\n", 2);
                if (fim < 0)
                    return;
                // The payload follows the two-byte "aX": a 4000-byte chunk gives fim 4002, adds
                // 4000 to bytes and removes 4005 bytes.
                bytes += fim - 2;
                recebido.remove(0, fim + 3);
                cliente.write("aR " + QByteArray::number(bytes) + '\n');
                continue;
            }
            const qsizetype fim = recebido.indexOf('\n');
            if (fim < 0)
                return;
            const QByteArray linha = recebido.left(fim);
            recebido.remove(0, fim + 1);
            // Answering the header with "aR 0" draws the first chunk, and "aF" ends the iteration.
            if (linha.startsWith("aImagem "))
                cliente.write("aR 0\n");
            else if (linha.startsWith("aF"))
                laco.quit();
        }
    });
    for (auto _ : state) {
        // Reset per iteration, so the check after the loop sees the last transfer's count.
        bytes = 0;
        servidor.iniciar();
        laco.exec();
    }
    if (bytes != tamanho)
        state.SkipWithError("the file did not arrive whole");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * tamanho);
}

} // namespace

BENCHMARK(BM_DownloadPeloCliente)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LimiteDoProtocolo)
    ->Arg(1 << 20)
    ->Arg(8 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    // The offscreen platform lets the benchmark run with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::executarComparando(
        {{"BM_DownloadPeloCliente", "BM_LimiteDoProtocolo", "bytes_per_second"}});
    benchmark::Shutdown();
    return 0;
}
