// Load on the local server: many scripted clients on loopback chat across the rooms for a
// bounded time. Reports relayed lines per second, relay latency percentiles and the server's
// peak memory, and fails when any line is lost.
//
// Environment: MARAPA_BENCH_CLIENTES (500), MARAPA_BENCH_SEGUNDOS (20),
// MARAPA_BENCH_TAXA (lines per client per second, 1).

#include "apoio/servidor_local.h"
#include "processo.h"
#include "servidor/clientebruto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using marapa::bench::ambiente;
using marapa::bench::statusKiB;
using marapa::teste::ClienteBruto;
using marapa::teste::ServidorLocal;

namespace {

constexpr int kSalas = 8;

/// Waits, running the event loop, until `pronto` holds or the time is up.
bool esperar(const std::function<bool()> &pronto, int esperaMs)
{
    // Checks pronto before each 5 ms slice of a nested event loop, so sockets and timers keep
    // running while waiting; the deadline is tested only between slices, so it can be overshot by
    // one slice.
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > esperaMs)
            return false;
        QEventLoop laco;
        QTimer::singleShot(5, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return true;
}

// Per-client state, updated only from that client's linhaRecebida handler; recebidas counts chat
// lines and is reset once every client is in its room.
struct Participante
{
    std::unique_ptr<ClienteBruto> cliente;
    int sala = 0;
    bool logado = false;
    bool naSala = false;
    qint64 recebidas = 0;
};

void BM_CargaDeChat(benchmark::State &state)
{
    const int nClientes = ambiente("MARAPA_BENCH_CLIENTES", 500);
    const int segundos = ambiente("MARAPA_BENCH_SEGUNDOS", 20);
    const int taxa = ambiente("MARAPA_BENCH_TAXA", 1);

    for (auto _ : state) {
        // Every client comes from one address and logs in at once.
        ServidorLocal servidor({QStringLiteral("--max-conexoes"), QString::number(nClientes + 50),
                                QStringLiteral("--sem-login-por-endereco"),
                                QString::number(nClientes + 50), QStringLiteral("--intervalo-ping"),
                                QStringLiteral("5000")});
        if (!servidor.iniciar()) {
            state.SkipWithError("server did not start");
            return;
        }
        QElapsedTimer relogio;
        relogio.start();
        // Sized once and not resized until the end, because the handlers hold references to its
        // elements.
        std::vector<Participante> ps(static_cast<size_t>(nClientes));
        std::vector<qint64> latencias;
        latencias.reserve(static_cast<size_t>(nClientes) * segundos * taxa * 80);
        // Indexed by room number 1 to kSalas; slot 0 is unused.
        std::vector<qint64> enviadasPorSala(kSalas + 1, 0);

        for (int i = 0; i < nClientes; ++i) {
            Participante &p = ps[static_cast<size_t>(i)];
            // Rooms are dealt round-robin, so with 500 clients rooms 1 to 4 get 63 members and
            // rooms 5 to 8 get 62.
            p.sala = 1 + i % kSalas;
            p.cliente = std::make_unique<ClienteBruto>();
            ClienteBruto *c = p.cliente.get();
            QObject::connect(c, &ClienteBruto::linhaRecebida, c, [&, c](const QString &linha) {
                c->linhas().clear();
                if (linha.startsWith(QLatin1String("m "))) {
                    // "m nick room :sent-at-ns"
                    const qsizetype dois = linha.indexOf(QLatin1String(" :"));
                    // Latency is the current reading of the same timer minus the send time carried
                    // after " :"; a line sent at 1,000,000 ns and received at 1,250,000 ns adds
                    // 250,000 ns.
                    latencias.push_back(relogio.nsecsElapsed() - linha.mid(dois + 2).toLongLong());
                    ++p.recebidas;
                } else if (linha.startsWith(QLatin1String("$ "))) {
                    p.logado = true;
                    // A login reply triggers the join to this client's room; the room reply then
                    // marks the client as seated.
                    c->enviar(QStringLiteral("C %1").arg(p.sala));
                } else if (linha.startsWith(QLatin1String("C "))) {
                    p.naSala = true;
                }
            });
            if (!c->conectar(servidor.porta())) {
                state.SkipWithError("connection failed");
                return;
            }
            c->anunciar();
            c->enviar(QStringLiteral("$ + carga%1 :x").arg(i));
        }
        const bool todosNaSala = esperar(
            [&]() { return std::all_of(ps.begin(), ps.end(), [](auto &p) { return p.naSala; }); },
            120000);
        if (!todosNaSala) {
            state.SkipWithError("not every client got into its room");
            return;
        }
        // Counts and latencies from the join phase are dropped, so only chat traffic is measured.
        for (Participante &p : ps)
            p.recebidas = 0;
        latencias.clear();

        // Chat phase: every 10 ms a slice of the clients sends one line each.
        const int porTique = std::max(1, nClientes * taxa / 100);
        int proximo = 0;
        qint64 enviadas = 0;
        QTimer tique;
        QObject::connect(&tique, &QTimer::timeout, [&]() {
            for (int k = 0; k < porTique; ++k) {
                Participante &p = ps[static_cast<size_t>(proximo)];
                // Senders are taken in turn, wrapping after the last client.
                proximo = (proximo + 1) % nClientes;
                p.cliente->enviar(
                    QStringLiteral("M %1 :%2").arg(p.sala).arg(relogio.nsecsElapsed()));
                ++enviadasPorSala[static_cast<size_t>(p.sala)];
                ++enviadas;
            }
        });
        QElapsedTimer fase;
        fase.start();
        tique.start(10);
        // Ends after segundos of chat; the one extra second only bounds the wait.
        esperar([&]() { return fase.elapsed() >= segundos * 1000LL; }, segundos * 1000 + 1000);
        tique.stop();
        // duracao covers the chat phase alone; total, read after the drain, is what
        // entregues_por_s divides by.
        const double duracao = fase.elapsed() / 1000.0;

        // Drain: every member must get every line sent to its room (the echo included).
        auto perdidas = [&]() {
            qint64 faltam = 0;
            for (const Participante &p : ps)
                faltam += enviadasPorSala[static_cast<size_t>(p.sala)] - p.recebidas;
            return faltam;
        };
        // The drain result is not checked here; any shortfall shows in the perdidas counter below.
        esperar([&]() { return perdidas() == 0; }, 30000);
        const double total = fase.elapsed() / 1000.0;

        qint64 entregues = 0;
        for (const Participante &p : ps)
            entregues += p.recebidas;
        std::sort(latencias.begin(), latencias.end());
        auto percentil = [&](double q) {
            if (latencias.empty())
                return 0.0;
            // Index q*(n-1), truncated: with 1001 samples p99 takes index 990; nanoseconds become
            // microseconds.
            return latencias[static_cast<size_t>(q * (latencias.size() - 1))] / 1000.0;
        };
        state.counters["clientes"] = nClientes;
        state.counters["linhas_enviadas"] = static_cast<double>(enviadas);
        state.counters["linhas_entregues"] = static_cast<double>(entregues);
        state.counters["entregues_por_s"] = entregues / total;
        state.counters["fase_chat_s"] = duracao;
        state.counters["latencia_p50_us"] = percentil(0.50);
        state.counters["latencia_p99_us"] = percentil(0.99);
        state.counters["memoria_pico_servidor_KiB"] =
            static_cast<double>(statusKiB(servidor.processo().processId(), "VmHWM"));
        state.counters["perdidas"] = static_cast<double>(perdidas());
        if (perdidas() != 0)
            state.SkipWithError("lines were lost");
        ps.clear();
        servidor.parar();
    }
}

} // namespace

// One iteration, timed in real time, since the work happens in the server process and across the
// event loop.
BENCHMARK(BM_CargaDeChat)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Needed for the event loops, timers and sockets used throughout.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
