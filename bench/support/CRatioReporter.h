// A console reporter that keeps the time per iteration of every benchmark
// run, so that a benchmark program can print "ratio" lines comparing itself
// with its peer after the run: the repetitions of each benchmark as a sample
// (its median, fastest run and spread), the first of them a warm-up that
// does not count, and which benchmarks failed. Of repeated benchmarks it
// shows the aggregates only.
#pragma once

#include "bench/support/AlternatingRuns.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& aclRuns) override
    {
        vShow(aclRuns);
        for (const Run& cl : aclRuns)
            if (cl.error_occurred) {
                m_clFailed.insert(strKey(cl));
            } else if (cl.run_type == Run::RT_Iteration && cl.iterations > 0) {
                m_clTimes[cl.run_name.function_name] = cl.GetAdjustedRealTime();
                m_clTimesByRun[cl.benchmark_name()] = cl.GetAdjustedRealTime();
                BenchRuns::CSample& clSample = m_clSamples[strKey(cl)];
                // The first of repeated runs warms up and does not count.
                if (cl.repetitions <= 1 || cl.repetition_index > 0)
                    clSample.vAdd(cl.real_accumulated_time / double(cl.iterations));
            } else if (cl.run_type == Run::RT_Aggregate && cl.aggregate_name == "median") {
                m_clMedians[cl.run_name.function_name] = cl.GetAdjustedRealTime();
            }
    }

    // The console's last colour reset gets a line of its own, so that the ratio lines start theirs.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        GetOutputStream() << '\n';
    }

    // The time per iteration of a benchmark by its function name; 0 when it did not run.
    double dTime(const std::string& strName) const
    {
        const auto it = m_clTimes.find(strName);
        return it == m_clTimes.end() ? 0.0 : it->second;
    }

    // The same by the run's full name, arguments included ("BM_X/100/iterations:3").
    double dRunTime(const std::string& strRun) const
    {
        const auto it = m_clTimesByRun.find(strRun);
        return it == m_clTimesByRun.end() ? 0.0 : it->second;
    }

    // The median time per iteration of a benchmark run with repetitions; 0 when it did not run.
    double dMedian(const std::string& strName) const
    {
        const auto it = m_clMedians.find(strName);
        return it == m_clMedians.end() ? 0.0 : it->second;
    }

    // The times per iteration of every repetition of a benchmark, by its name
    // and arguments ("BM_X", "BM_X/100", "BM_X/passive:1"), in seconds.
    BenchRuns::CSample clSample(const std::string& strName) const
    {
        const auto it = m_clSamples.find(strName);
        return it == m_clSamples.end() ? BenchRuns::CSample() : it->second;
    }

    // Whether the benchmark ran and did not fail.
    bool fMeasured(const std::string& strName) const { return m_clFailed.count(strName) == 0 && m_clSamples.count(strName) != 0; }

    // Two benchmarks side by side for BenchRuns::vPrintRatio; failed when
    // either failed or did not run.
    BenchRuns::SComparison clCompare(const std::string& strFirst, const std::string& strSecond) const
    {
        BenchRuns::SComparison cl{clSample(strFirst), clSample(strSecond)};
        cl.fFailed = !fMeasured(strFirst) || !fMeasured(strSecond);
        return cl;
    }

private:
    // Of repeated runs the aggregates and the failures are shown, every run is kept.
    void vShow(const std::vector<Run>& aclRuns)
    {
        std::vector<Run> aclShown;
        std::copy_if(aclRuns.begin(), aclRuns.end(), std::back_inserter(aclShown),
                     [](const Run& cl) { return cl.run_type == Run::RT_Aggregate || cl.error_occurred || cl.repetitions <= 1; });
        if (!aclShown.empty())
            ConsoleReporter::ReportRuns(aclShown);
    }

    static std::string strKey(const Run& cl)
    {
        return cl.run_name.args.empty() ? cl.run_name.function_name : cl.run_name.function_name + '/' + cl.run_name.args;
    }

    std::map<std::string, double> m_clTimes;
    std::map<std::string, double> m_clMedians;
    std::map<std::string, double> m_clTimesByRun;
    std::map<std::string, BenchRuns::CSample> m_clSamples;
    std::set<std::string> m_clFailed;
};
