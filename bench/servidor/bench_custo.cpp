// What one player costs the server, side by side with a common IRC server (ngircd) under the
// same load from the same generator:
//  - memory: resident memory of the server process after N idle players logged in, minus
//    before, divided by N (KiB per player);
//  - CPU: the server's user + system time while the players chat in a few rooms at a fixed
//    rate, divided by the chat lines delivered to clients (microseconds per delivered line).
// The IRC part is skipped with a message when ngircd is not installed.
//
// Environment: MARAPA_BENCH_JOGADORES (1000), MARAPA_BENCH_SALAS (10),
// MARAPA_BENCH_LINHAS_S (chat lines sent a second in all, 200), MARAPA_BENCH_SEGUNDOS (15),
// MARAPA_BENCH_ANCORA (the ngircd executable; searched for when unset).

#include "apoio/servidor_local.h"
#include "gerador.h"
#include "processo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

using marapa::bench::ambiente;
using marapa::bench::Dialeto;
using marapa::bench::DialetoIrc;
using marapa::bench::DialetoMarapa;
using marapa::bench::Gerador;
using marapa::bench::statusKiB;

namespace {

/// Players connected and logged in before the first reading, so that what any server sets up
/// once (threads, caches) is not counted per player.
constexpr int kAquecimento = 20;

/// User + system CPU time of a process in seconds, from /proc/PID/stat.
double cpuSegundos(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray texto = f.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13)
        return -1;
    const double ticks = campos[11].toDouble() + campos[12].toDouble(); // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

quint16 portaLivre()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

bool aceitaConexoes(quint16 porta, int esperaMs)
{
    for (int passou = 0; passou < esperaMs; passou += 50) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, porta);
        if (s.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

/// A server process under test.
struct Servidor
{
    QTemporaryDir pasta;
    QProcess processo;
    quint16 porta = 0;

    qint64 pid() const { return processo.processId(); }
    ~Servidor()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            if (!processo.waitForFinished(5000))
                processo.kill();
            processo.waitForFinished(1000);
        }
    }
};

/// Our server as players run it (no test control), with chat rooms only and the connection
/// limits opened for one address.
std::unique_ptr<Servidor> iniciarMarapa(int jogadores, int salas)
{
    auto s = std::make_unique<Servidor>();
    QFile conf(s->pasta.filePath(QStringLiteral("servidor.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return nullptr;
    for (int i = 1; i <= salas; ++i)
        conf.write(QStringLiteral("sala 0 :Sala %1\n").arg(i).toUtf8());
    conf.close();
    const QString limite = QString::number(jogadores + kAquecimento + 50);
    s->processo.setStandardErrorFile(QProcess::nullDevice());
    s->processo.start(marapa::teste::ServidorLocal::executavel(),
                      {QStringLiteral("--endereco"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--dados"),
                       s->pasta.path(), QStringLiteral("--senha-rapida"),
                       QStringLiteral("--max-conexoes"), limite,
                       QStringLiteral("--sem-login-por-endereco"), limite});
    if (!s->processo.waitForStarted(10000))
        return nullptr;
    for (int i = 0; i < 100 && s->porta == 0; ++i) {
        if (!s->processo.canReadLine())
            s->processo.waitForReadyRead(100);
        while (s->processo.canReadLine()) {
            const QByteArray linha = s->processo.readLine().trimmed();
            if (linha.startsWith("porta "))
                s->porta = static_cast<quint16>(linha.mid(6).toUInt());
        }
    }
    return s->porta != 0 ? std::move(s) : nullptr;
}

/// ngircd: MARAPA_BENCH_ANCORA when set, else from PATH or the system folders.
QString executavelAncora()
{
    const QString escolhido = qEnvironmentVariable("MARAPA_BENCH_ANCORA");
    if (!escolhido.isEmpty())
        return QFileInfo(escolhido).isExecutable() ? escolhido : QString();
    QString e = QStandardPaths::findExecutable(QStringLiteral("ngircd"));
    if (e.isEmpty())
        e = QStandardPaths::findExecutable(QStringLiteral("ngircd"),
                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return e;
}

/// ngircd in the foreground on a free port, with a configuration that lifts its per-address
/// and per-client limits and skips DNS and ident lookups.
std::unique_ptr<Servidor> iniciarAncora()
{
    auto s = std::make_unique<Servidor>();
    s->porta = portaLivre();
    const QString caminho = s->pasta.filePath(QStringLiteral("ngircd.conf"));
    QFile conf(caminho);
    if (!conf.open(QIODevice::WriteOnly))
        return nullptr;
    conf.write(QStringLiteral("[Global]\n"
                              "Name = carga.local\n"
                              "Info = carga\n"
                              "Listen = 127.0.0.1\n"
                              "Ports = %1\n"
                              "MotdPhrase = carga\n"
                              "PidFile = %2\n"
                              "[Limits]\n"
                              "MaxConnections = 0\n"
                              "MaxConnectionsIP = 0\n"
                              "MaxJoins = 0\n"
                              "[Options]\n"
                              "DNS = no\n"
                              "Ident = no\n"
                              "PAM = no\n")
                   .arg(s->porta)
                   .arg(s->pasta.filePath(QStringLiteral("ngircd.pid")))
                   .toUtf8());
    conf.close();
    s->processo.setStandardOutputFile(QProcess::nullDevice());
    s->processo.setStandardErrorFile(QProcess::nullDevice());
    s->processo.start(executavelAncora(), {QStringLiteral("-n"), QStringLiteral("-f"), caminho});
    if (!s->processo.waitForStarted(10000) || !aceitaConexoes(s->porta, 10000))
        return nullptr;
    return s;
}

struct Medida
{
    double kibPorJogador = 0;
    double usPorLinha = 0;
    qint64 entregues = 0;
};

std::optional<Medida> medir(Servidor &servidor, const Dialeto &dialeto, benchmark::State &state)
{
    const int jogadores = ambiente("MARAPA_BENCH_JOGADORES", 1000);
    const int salas = ambiente("MARAPA_BENCH_SALAS", 10);
    const int linhasPorSegundo = ambiente("MARAPA_BENCH_LINHAS_S", 200);
    const int segundos = ambiente("MARAPA_BENCH_SEGUNDOS", 15);

    Gerador gerador(dialeto, servidor.porta);
    if (!gerador.conectar(kAquecimento, 60000)) {
        state.SkipWithError(gerador.erro().c_str());
        return std::nullopt;
    }
    gerador.esperar(1000);
    const qint64 antes = statusKiB(servidor.pid(), "VmRSS");
    if (!gerador.conectar(jogadores, 300000)) {
        state.SkipWithError(gerador.erro().c_str());
        return std::nullopt;
    }
    gerador.esperar(1000); // let the server flush what the logins sent
    const qint64 depois = statusKiB(servidor.pid(), "VmRSS");

    Medida m;
    m.kibPorJogador = static_cast<double>(depois - antes) / jogadores;
    if (!gerador.juntar(salas, 120000)) {
        state.SkipWithError(gerador.erro().c_str());
        return std::nullopt;
    }
    gerador.esperar(1000);
    const double cpuAntes = cpuSegundos(servidor.pid());
    const Gerador::Conversa c = gerador.conversar(linhasPorSegundo, segundos, 30000);
    const double cpu = cpuSegundos(servidor.pid()) - cpuAntes;
    if (!gerador.erro().empty() || c.entregues != c.esperadas) {
        const std::string erro = gerador.erro().empty()
                                     ? "lines were lost: " + std::to_string(c.entregues) + " of " +
                                           std::to_string(c.esperadas)
                                     : gerador.erro();
        state.SkipWithError(erro.c_str());
        return std::nullopt;
    }
    m.entregues = c.entregues;
    m.usPorLinha = cpu * 1e6 / static_cast<double>(c.entregues);
    return m;
}

void BM_CustoPorJogador(benchmark::State &state)
{
    for (auto _ : state) {
        auto marapa = iniciarMarapa(ambiente("MARAPA_BENCH_JOGADORES", 1000) + kAquecimento,
                                    ambiente("MARAPA_BENCH_SALAS", 10));
        if (!marapa) {
            state.SkipWithError("marapa-servidor did not start");
            return;
        }
        const std::optional<Medida> nosso = medir(*marapa, DialetoMarapa(), state);
        if (!nosso)
            return;
        marapa.reset();
        state.counters["memoria_KiB_por_jogador"] = nosso->kibPorJogador;
        state.counters["cpu_us_por_linha"] = nosso->usPorLinha;
        state.counters["linhas_entregues"] = static_cast<double>(nosso->entregues);

        std::optional<Medida> ancora;
        if (executavelAncora().isEmpty()) {
            std::fprintf(stderr, "ngircd was not found: the IRC anchor is skipped "
                                 "(see bench/README.md)\n");
        } else if (auto irc = iniciarAncora(); !irc) {
            state.SkipWithError("ngircd did not start");
            return;
        } else if (ancora = medir(*irc, DialetoIrc(), state); !ancora) {
            return;
        }
        std::printf("\n%-28s %10s %10s %8s\n", "", "marapa", "ngircd", "razao");
        auto imprimir = [&](const char *nome, double nossa, std::optional<double> dela) {
            if (dela)
                std::printf("%-28s %10.2f %10.2f %8.2f\n", nome, nossa, *dela, nossa / *dela);
            else
                std::printf("%-28s %10.2f %10s %8s\n", nome, nossa, "-", "-");
        };
        imprimir("memoria KiB por jogador", nosso->kibPorJogador,
                 ancora ? std::optional(ancora->kibPorJogador) : std::nullopt);
        imprimir("CPU us por linha entregue", nosso->usPorLinha,
                 ancora ? std::optional(ancora->usPorLinha) : std::nullopt);
        if (ancora) {
            state.counters["ancora_memoria_KiB_por_jogador"] = ancora->kibPorJogador;
            state.counters["ancora_cpu_us_por_linha"] = ancora->usPorLinha;
            state.counters["razao_memoria"] = nosso->kibPorJogador / ancora->kibPorJogador;
            state.counters["razao_cpu"] = nosso->usPorLinha / ancora->usPorLinha;
        }
    }
}

} // namespace

BENCHMARK(BM_CustoPorJogador)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
