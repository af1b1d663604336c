// "ratio" lines for benchmarks that compare several workloads with the same
// peer: one line per workload from the medians of its two runs.
#pragma once

#include "bench/support/CRatioReporter.h"

#include <cstdio>
#include <initializer_list>

struct SRatioLine {
    const char* pszLabel;
    const char* pszOurs;
    const char* pszPeer;
};

// Prints "ratio <label> <measure> (median): <value> (target <target>)"; the
// value is peer / ours with fPeerOverOurs (a speed), else ours / peer (a time).
inline void vPrintRatioLines(const CRatioReporter& clReporter, std::initializer_list<SRatioLine> aclLines,
                             const char* pszMeasure, bool fPeerOverOurs, const char* pszTarget)
{
    for (const SRatioLine& c : aclLines) {
        const double dOurs = clReporter.dMedian(c.pszOurs);
        const double dPeer = clReporter.dMedian(c.pszPeer);
        if (dOurs > 0 && dPeer > 0)
            std::printf("ratio %s %s (median): %.2f (target %s)\n", c.pszLabel, pszMeasure,
                        fPeerOverOurs ? dPeer / dOurs : dOurs / dPeer, pszTarget);
    }
}
