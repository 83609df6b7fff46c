// Lines per second from a loopback socket through the framer, the splitter, the decoding and
// the dispatcher into a handler, next to a bare memchr splitter reading the same bytes from
// the same kind of socket.
#include "../comum/comparacao.h"
#include "apoio/clienteteste.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>

using namespace marapa;

namespace {

QByteArray blocoDeLinhas(int linhas)
{
    QByteArray bloco;
    for (int i = 0; i < linhas; ++i)
        bloco += "m jogador" + QByteArray::number(i % 50) + " 3 :uma linha de conversa comum\n";
    return bloco;
}

QTcpSocket *aceitar(QTcpServer &servidor)
{
    QTcpSocket *par = nullptr;
    while (!par) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        par = servidor.nextPendingConnection();
    }
    return par;
}

/// Each round writes one block of lines from the peer and runs `laco` until the side being
/// measured quits it, having counted the block's lines in `recebidas`.
void enviarRodadas(benchmark::State &state, QTcpSocket &par, QEventLoop &laco, qint64 &alvo,
                   const qint64 &recebidas)
{
    const int linhasPorRodada = static_cast<int>(state.range(0));
    const QByteArray bloco = blocoDeLinhas(linhasPorRodada);
    for (auto _ : state) {
        alvo += linhasPorRodada;
        par.write(bloco);
        laco.exec();
    }
    state.SetItemsProcessed(recebidas);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bloco.size());
}

void BM_LinhasPeloDespachante(benchmark::State &state)
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    teste::ClienteTeste t;
    t.apontar(servidor.serverPort());
    t.cliente.conexao.ConectarServidor();
    QTcpSocket *par = aceitar(servidor);
    qint64 recebidas = 0;
    qint64 alvo = 0;
    QEventLoop laco;
    t.cliente.despachante.registrar(QStringLiteral("m"), [&](const core::Comando &c) {
        benchmark::DoNotOptimize(c.args[3]);
        if (++recebidas == alvo)
            laco.quit();
    });
    t.cliente.conexao.setFase(QStringLiteral("0"));

    enviarRodadas(state, *par, laco, alvo, recebidas);
}

// The anchor: the same bytes read from a plain socket and cut at each line feed with memchr,
// keeping a partial line for the next read.
void BM_SeparadorMemchr(benchmark::State &state)
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, servidor.serverPort());
    QTcpSocket *par = aceitar(servidor);
    qint64 recebidas = 0;
    qint64 alvo = 0;
    QEventLoop laco;
    QByteArray pendente;
    QObject::connect(&cliente, &QTcpSocket::readyRead, &laco, [&] {
        pendente += cliente.readAll();
        const char *inicio = pendente.constData();
        const char *fim = inicio + pendente.size();
        while (const void *nl = std::memchr(inicio, '\n', static_cast<size_t>(fim - inicio))) {
            const char *quebra = static_cast<const char *>(nl);
            benchmark::DoNotOptimize(quebra - inicio);
            inicio = quebra + 1;
            ++recebidas;
        }
        pendente.remove(0, inicio - pendente.constData());
        if (recebidas == alvo)
            laco.quit();
    });

    enviarRodadas(state, *par, laco, alvo, recebidas);
}

} // namespace

BENCHMARK(BM_LinhasPeloDespachante)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SeparadorMemchr)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::executarComparando(
        {{"BM_LinhasPeloDespachante", "BM_SeparadorMemchr", "items_per_second"}});
    benchmark::Shutdown();
    return 0;
}
