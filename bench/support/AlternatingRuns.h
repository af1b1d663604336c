// One way to compare two sides of a benchmark: after a warm-up run of each,
// the two are timed in turns (first, second, first, …), so that a change of
// the machine's load meets both alike. The median counts; the ratio of the
// fastest runs, the spread of each side and the number of runs are printed
// beside it, so that a reader can judge the figure. A figure that could not
// be measured says so, and the program's exit code (iExitCode) tells it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace BenchRuns {

// The times of one side, in seconds.
class CSample {
public:
    void vAdd(double dSeconds) { m_adSeconds.push_back(dSeconds); }
    int iRuns() const { return int(m_adSeconds.size()); }

    double dMedian() const { return dQuantile(0.5); }
    double dFastest() const { return m_adSeconds.empty() ? 0 : *std::min_element(m_adSeconds.begin(), m_adSeconds.end()); }

    // The interquartile range in percent of the median: how far the middle half of the runs lie apart.
    double dSpreadPercent() const
    {
        const double dMid = dMedian();
        return dMid > 0 ? 100 * (dQuantile(0.75) - dQuantile(0.25)) / dMid : 0;
    }

private:
    double dQuantile(double dAt) const
    {
        if (m_adSeconds.empty())
            return 0;
        std::vector<double> ad = m_adSeconds;
        std::sort(ad.begin(), ad.end());
        const double dIndex = dAt * double(ad.size() - 1);
        const size_t uLow = size_t(dIndex);
        const size_t uHigh = std::min(uLow + 1, ad.size() - 1);
        return ad[uLow] + (ad[uHigh] - ad[uLow]) * (dIndex - double(uLow));
    }

    std::vector<double> m_adSeconds;
};

struct SComparison {
    CSample clFirst;
    CSample clSecond;
    bool fFailed = false; // a run answered a negative time
};

// A run answers its own time in seconds (so that it can leave its set-up
// out), or a negative value when it failed.
using RunFunction = std::function<double()>;

// The seconds one call of fn takes.
inline double dSecondsOf(const std::function<void()>& fn)
{
    const auto tStart = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
}

inline SComparison clAlternate(int iRuns, const RunFunction& fnFirst, const RunFunction& fnSecond)
{
    SComparison cl;
    cl.fFailed = fnFirst() < 0 || fnSecond() < 0;
    for (int i = 0; i < iRuns && !cl.fFailed; ++i) {
        const double dFirst = fnFirst();
        const double dSecond = fnSecond();
        cl.fFailed = dFirst < 0 || dSecond < 0;
        cl.clFirst.vAdd(dFirst);
        cl.clSecond.vAdd(dSecond);
    }
    return cl;
}

// Set once any figure of the run was not measured.
inline bool& fNotMeasured()
{
    static bool s_fNotMeasured = false;
    return s_fNotMeasured;
}

// What a benchmark's main answers: non-zero when a figure was not measured.
inline int iExitCode() { return fNotMeasured() ? 1 : 0; }

// "ratio <what>: not measured, <why>", and the run fails.
inline void vPrintNotMeasured(const std::string& strWhat, const char* pszWhy)
{
    fNotMeasured() = true;
    std::printf("ratio %s: not measured, %s\n", strWhat.c_str(), pszWhy);
}

inline std::string strMs(double dSeconds)
{
    char sz[32];
    std::snprintf(sz, sizeof sz, dSeconds < 0.01 ? "%.3f ms" : "%.1f ms", dSeconds * 1000);
    return sz;
}

// "ratio <what>: <median ratio> median, <fastest ratio> fastest runs (…)": the
// ratio is first/second in time, or second/first for a speed (higher is faster).
enum class ERatio { Time, Speed };

inline void vPrintRatio(const std::string& strWhat, const SComparison& cl, ERatio eRatio, const char* pszFirst,
                        const char* pszSecond, const char* pszGoal)
{
    if (cl.fFailed || cl.clFirst.iRuns() == 0 || cl.clFirst.dMedian() <= 0 || cl.clSecond.dMedian() <= 0) {
        vPrintNotMeasured(strWhat, "a side failed or did not run");
        return;
    }
    const auto dRatio = [eRatio](double dFirst, double dSecond) { return eRatio == ERatio::Time ? dFirst / dSecond : dSecond / dFirst; };
    std::printf("ratio %s: %.2f median, %.2f fastest runs (%d runs each after a warm-up; %s %s ±%.0f%%, %s %s ±%.0f%%, interquartile)%s%s\n",
                strWhat.c_str(), dRatio(cl.clFirst.dMedian(), cl.clSecond.dMedian()), dRatio(cl.clFirst.dFastest(), cl.clSecond.dFastest()),
                cl.clFirst.iRuns(), pszFirst, strMs(cl.clFirst.dMedian()).c_str(), cl.clFirst.dSpreadPercent() / 2, pszSecond,
                strMs(cl.clSecond.dMedian()).c_str(), cl.clSecond.dSpreadPercent() / 2, *pszGoal ? " " : "", pszGoal);
}

// "<what>: <median> median over <n> runs (±<spread>%, interquartile) <goal>" for
// a figure without a peer; "not measured" when it has no runs.
inline void vPrintMedian(const std::string& strWhat, const CSample& cl, const char* pszGoal)
{
    if (cl.iRuns() == 0) {
        fNotMeasured() = true;
        std::printf("%s: not measured\n", strWhat.c_str());
        return;
    }
    std::printf("%s: %s median over %d runs (±%.0f%%, interquartile)%s%s\n", strWhat.c_str(), strMs(cl.dMedian()).c_str(), cl.iRuns(),
                cl.dSpreadPercent() / 2, *pszGoal ? " " : "", pszGoal);
}

} // namespace BenchRuns
