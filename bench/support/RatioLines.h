// "ratio" lines for benchmarks that compare several workloads with the same
// peer: one line per workload from the repetitions of its two runs.
#pragma once

#include "bench/support/CRatioReporter.h"

#include <initializer_list>
#include <string>

struct SRatioLine {
    const char* pszLabel;
    const char* pszOurs;
    const char* pszPeer;
};

// Prints "ratio <label> <measure>: <median> median, … (target <target>)"; the
// value is peer / ours with fPeerOverOurs (a speed), else ours / peer (a time).
// A workload whose side failed or did not run reads "not measured", and
// BenchRuns::iExitCode() then fails the run.
inline void vPrintRatioLines(const CRatioReporter& clReporter, std::initializer_list<SRatioLine> aclLines,
                             const char* pszMeasure, bool fPeerOverOurs, const char* pszTarget)
{
    const std::string strTarget = std::string("(target ") + pszTarget + ')';
    for (const SRatioLine& c : aclLines)
        BenchRuns::vPrintRatio(std::string(c.pszLabel) + ' ' + pszMeasure, clReporter.clCompare(c.pszOurs, c.pszPeer),
                               fPeerOverOurs ? BenchRuns::ERatio::Speed : BenchRuns::ERatio::Time, c.pszOurs, c.pszPeer,
                               strTarget.c_str());
}
