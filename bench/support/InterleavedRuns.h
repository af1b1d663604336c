// Starts Google Benchmark with its repetitions interleaved: the runs of ours
// and the peers' take turns, so that a passing load on the machine meets all
// alike. The command line's own flags still apply.
#pragma once

#include <benchmark/benchmark.h>

#include <vector>

namespace BenchRuns {

inline void vInitializeInterleaved(int argc, char** argv)
{
    std::vector<char*> apszArguments(argv, argv + argc);
    static char s_szInterleave[] = "--benchmark_enable_random_interleaving=true";
    apszArguments.insert(apszArguments.begin() + 1, s_szInterleave);
    int iArguments = int(apszArguments.size());
    benchmark::Initialize(&iArguments, apszArguments.data());
}

} // namespace BenchRuns
