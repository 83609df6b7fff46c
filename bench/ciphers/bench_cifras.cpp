/*
 * Times the cipher routines with Google Benchmark: Crypt::Cifrar over random text and key buffers
 * of set lengths, Crypt::EncodeFile over a 1 MiB temporary file, and DecodificarLetras over a
 * string encoded once by CodificarLetras. Each input is built before the timing loop, so only the
 * call is measured, and the byte or item counters turn time per iteration into throughput.
 */
#include "ciphers/crypt.h"
#include "ciphers/letras.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace marapa::cifras;

namespace {

QByteArray Aleatorio(int tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    // Fixed seed 1, so every call returns the same bytes for a given size and runs can be
    // compared.
    QRandomGenerator gerador(1);
    for (char &c : bytes)
        c = static_cast<char>(gerador.bounded(256));
    return bytes;
}

// Arguments: text length, key length.
void Cifrar(benchmark::State &estado)
{
    const QByteArray texto = Aleatorio(static_cast<int>(estado.range(0)));
    const QByteArray chave = Aleatorio(static_cast<int>(estado.range(1)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(Crypt::Cifrar(texto, chave, true, true));
    // Only text bytes count: {32767, 8} reports 32767 bytes per iteration, whatever the key
    // length.
    estado.SetBytesProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(Cifrar)->Args({15, 12})->Args({32767, 8})->Args({32767, 127});

// Argument: file size in bytes.
void CifrarArquivo(benchmark::State &estado)
{
    QTemporaryDir pasta;
    const QString origem = pasta.filePath(QStringLiteral("origem.bin"));
    QFile arquivo(origem);
    if (!arquivo.open(QIODevice::WriteOnly) ||
        arquivo.write(Aleatorio(static_cast<int>(estado.range(0)))) != estado.range(0)) {
        estado.SkipWithError("cannot write the sample file");
        return;
    }
    arquivo.close();
    const Crypt crypt;
    for (auto _ : estado)
        benchmark::DoNotOptimize(crypt.EncodeFile(origem, QStringLiteral("chave do arquivo")));
    estado.SetBytesProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(CifrarArquivo)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void DecodificarLetras(benchmark::State &estado)
{
    const QString texto(2000, QLatin1Char('q'));
    const QString letras = *CodificarLetras(texto, QStringLiteral("\u0001\u0002"));
    for (auto _ : estado)
        benchmark::DoNotOptimize(
            marapa::cifras::DecodificarLetras(letras, QStringLiteral("\u0001\u0002")));
    estado.SetItemsProcessed(estado.iterations() * texto.size());
}
BENCHMARK(DecodificarLetras);

} // namespace

BENCHMARK_MAIN();
