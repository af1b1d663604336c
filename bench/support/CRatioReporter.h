// A console reporter that keeps the time per iteration of every benchmark (and
// the median of repeated ones), so that a benchmark program can print "ratio"
// lines comparing itself with its peer after the run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& aclRuns) override
    {
        ConsoleReporter::ReportRuns(aclRuns);
        for (const Run& cl : aclRuns)
            if (cl.run_type == Run::RT_Iteration && cl.iterations > 0) {
                m_clTimes[cl.run_name.function_name] = cl.GetAdjustedRealTime();
                m_clTimesByRun[cl.benchmark_name()] = cl.GetAdjustedRealTime();
            } else if (cl.run_type == Run::RT_Aggregate && cl.aggregate_name == "median") {
                m_clMedians[cl.run_name.function_name] = cl.GetAdjustedRealTime();
            }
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

private:
    std::map<std::string, double> m_clTimes;
    std::map<std::string, double> m_clMedians;
    std::map<std::string, double> m_clTimesByRun;
};
