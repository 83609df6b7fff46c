// Prints, after the usual table, each project figure next to its anchor's and their ratio, so
// one run shows how far the project is from the bare exchange measured on the same machine.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace marapa::bench {

/// A project benchmark and the anchor it is compared with, by a rate counter both report
/// ("items_per_second" or "bytes_per_second"). Runs are paired by their arguments.
struct Par
{
    std::string projeto;
    std::string ancora;
    std::string contador;
};

class RelatorioComparado : public benchmark::ConsoleReporter
{
public:
    explicit RelatorioComparado(std::vector<Par> pares) : m_pares(std::move(pares)) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // With repetitions, only the median stands for the run.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            auto &taxas = m_taxas[r.run_name.function_name][r.run_name.args];
            for (const auto &[nome, contador] : r.counters)
                taxas[nome] = contador.value;
            // Paired runs do the same work per iteration, so CPU time per iteration compares
            // them even when a loaded machine stretches the wall-clock figures.
            taxas[kCpu] = r.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %-10s %14s %14s %8s %12s\n", "project / anchor", "args", "project",
                    "anchor", "ratio", "CPU ratio");
        for (const Par &p : m_pares) {
            for (const auto &[args, contadores] : m_taxas[p.projeto]) {
                const double projeto = valor(p.projeto, args, p.contador);
                const double ancora = valor(p.ancora, args, p.contador);
                if (projeto <= 0 || ancora <= 0)
                    continue;
                const double cpuProjeto = valor(p.projeto, args, kCpu);
                const double cpuAncora = valor(p.ancora, args, kCpu);
                std::printf("%-28s %-10s %14s %14s %8.3f %12.3f\n",
                            (p.projeto + " / " + p.ancora).c_str(), args.c_str(),
                            legivel(projeto, p.contador).c_str(),
                            legivel(ancora, p.contador).c_str(), projeto / ancora,
                            cpuProjeto > 0 ? cpuAncora / cpuProjeto : 0.0);
            }
        }
        std::fflush(stdout);
    }

private:
    static constexpr const char *kCpu = "cpu_time_per_iteration";

    double valor(const std::string &funcao, const std::string &args, const std::string &contador)
    {
        const auto &porArgs = m_taxas[funcao];
        const auto a = porArgs.find(args);
        if (a == porArgs.end())
            return 0;
        const auto c = a->second.find(contador);
        return c == a->second.end() ? 0 : c->second;
    }

    static std::string legivel(double taxa, const std::string &contador)
    {
        char texto[32];
        if (contador == "bytes_per_second")
            std::snprintf(texto, sizeof texto, "%.1f MiB/s", taxa / (1024.0 * 1024.0));
        else if (taxa >= 1e5)
            std::snprintf(texto, sizeof texto, "%.2f M/s", taxa / 1e6);
        else
            std::snprintf(texto, sizeof texto, "%.0f /s", taxa);
        return texto;
    }

    std::vector<Par> m_pares;
    std::map<std::string, std::map<std::string, std::map<std::string, double>>> m_taxas;
};

/// Runs the benchmarks chosen on the command line and prints the comparison of the pairs.
inline void executarComparando(std::vector<Par> pares)
{
    RelatorioComparado relatorio(std::move(pares));
    benchmark::RunSpecifiedBenchmarks(&relatorio);
}

} // namespace marapa::bench
