// Lines per second from a loopback socket through the framer, the splitter and the
// dispatcher into a handler.
#include "apoio/clienteteste.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace marapa;

static void BM_LinhasPeloDespachante(benchmark::State &state)
{
    const int linhasPorRodada = static_cast<int>(state.range(0));
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    teste::ClienteTeste t;
    t.apontar(servidor.serverPort());
    t.cliente.conexao.ConectarServidor();
    QTcpSocket *par = nullptr;
    while (!par) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        par = servidor.nextPendingConnection();
    }
    qint64 recebidas = 0;
    qint64 alvo = 0;
    QEventLoop laco;
    t.cliente.despachante.registrar(QStringLiteral("m"), [&](const core::Comando &c) {
        benchmark::DoNotOptimize(c.args[3]);
        if (++recebidas == alvo)
            laco.quit();
    });
    t.cliente.conexao.setFase(QStringLiteral("0"));

    QByteArray bloco;
    for (int i = 0; i < linhasPorRodada; ++i)
        bloco += "m jogador" + QByteArray::number(i % 50) + " 3 :uma linha de conversa comum\n";

    for (auto _ : state) {
        alvo += linhasPorRodada;
        par->write(bloco);
        laco.exec();
    }
    state.SetItemsProcessed(recebidas);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bloco.size());
}
BENCHMARK(BM_LinhasPeloDespachante)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
