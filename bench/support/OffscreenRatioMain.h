// The main of a benchmark that compares workloads with a peer on Qt's
// offscreen platform: the repetitions of all benchmarks run interleaved,
// then the ratio lines are printed; the exit code is non-zero when one of
// them was not measured.
#pragma once

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"
#include "bench/support/RatioLines.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>

inline int iRunOffscreenRatioBenchmarks(int argc, char** argv, const char* pszTitle,
                                        std::initializer_list<SRatioLine> aclLines, const char* pszMeasure,
                                        bool fPeerOverOurs, const char* pszTarget)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication clApplication(argc, argv);
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("%s\n", pszTitle);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatioLines(clReporter, aclLines, pszMeasure, fPeerOverOurs, pszTarget);
    return BenchRuns::iExitCode();
}
