/*
 * Measures leaf nodes per second of the chess and draughts move generators. Each benchmark runs
 * perft to a fixed depth from one position and sums the returned node counts over all iterations.
 * The sum is reported as a rate counter, which divides it by the elapsed time.
 */
#include "boardgames/regras/posicaodamas.h"
#include "boardgames/regras/posicaoxadrez.h"

#include <benchmark/benchmark.h>

using namespace marapa::regras;

// Leaf nodes per second of the legal-move generators.

static void xadrez(benchmark::State &estado, const char *fen, int profundidade)
{
    PosicaoXadrez p;
    // The FEN is parsed once, so only perft is timed.
    p.definirFen(QString::fromLatin1(fen));
    quint64 nos = 0;
    for (auto _ : estado)
        nos += p.perft(profundidade);
    estado.counters["nos/s"] = benchmark::Counter(double(nos), benchmark::Counter::kIsRate);
}

static void damas(benchmark::State &estado, int tamanho, int profundidade)
{
    // Board size 10 or 8, as passed by the captures below.
    const PosicaoDamas p = PosicaoDamas::inicial(tamanho);
    quint64 nos = 0;
    for (auto _ : estado)
        nos += p.perft(profundidade);
    estado.counters["nos/s"] = benchmark::Counter(double(nos), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(xadrez, inicial_4, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(xadrez, kiwipete_3,
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(damas, dez_6, 10, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(damas, oito_6, 8, 6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
