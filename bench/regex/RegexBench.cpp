// 10,000 file names against 20 exclusion wildcards, and the file names of
// 10,000 request paths against 9 routing filters: every name against every
// wildcard, once with CRegularExpression on the expressions the wildcards
// become (compiled before the clock starts) and once with fnmatch(3) on the
// wildcards themselves. A wildcard that begins with "*" or "?" matches
// anywhere in a name, so fnmatch gets it with a "*" at its end. Both must
// find the same matches before their times count.
#include "BasicTools/CRegularExpression.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"
#include "bench/support/RatioLines.h"

#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Upper case like the names made below, because fnmatch is called without flags and so tells upper
// from lower case.
const char* const s_apszExclusions[] = {
    "*.DLL", "*.EXE", "SETUP?.EXE", "README", "*.TMP", "~*", "*.BAK", "*.LOG", "THUMBS.DB", "*.GZ",
    "DESKTOP.INI", "*.OBJ", "*.PDB", "*.ILK", "TEST*", "*_OLD.*", "?*.CFG", "KESTRUM.MDB", "*.LCK", "*.$$$",
};
const char* const s_apszRoutingFilters[] = {
    "*.PHP", "*.ASP", "*.PL", "*.CGI", "SEARCH?.HTM", "*.JSP", "FORM*.HTM", "*.PY", "LOGIN.HTM",
};

// Stem, number and extension all follow from i, so each call gives the same list. Dividing by 9
// moves the extension on only after a full pass over the stems, so every stem meets every
// extension: i = 100 gives "BILD_" + 3 + ".GIF". The pattern repeats after 8,730 names (90 pairs
// times 97 numbers), so the last 1,270 are duplicates.
std::vector<std::string> aclMakeFileNames()
{
    const char* const apszStems[] = {"MODUL", "BILD_", "SETUP", "INDEX", "TEST", "README", "DATEN", "~WRL", "ARTIKEL_OLD"};
    const char* const apszExtensions[] = {".DLL", ".GIF", ".EXE", ".HTM", ".TXT", ".CFG", ".TMP", ".JS", ".DLL.GZ", ""};
    std::vector<std::string> astrNames;
    for (int i = 0; i < 10000; ++i)
        astrNames.push_back(std::string(apszStems[i % 9]) + std::to_string(i % 97) + apszExtensions[(i / 9) % 10]);
    return astrNames;
}

std::vector<std::string> aclMakeRequestNames()
{
    const char* const apszNames[] = {"INDEX.HTM", "ITEM", "SEARCH", "FORM", "LOGIN.HTM", "BILD", "SHOP"};
    const char* const apszExtensions[] = {".HTM", ".PHP", ".GIF", ".CGI", ".JPG", ".CSS", ".PY"};
    std::vector<std::string> astrNames;
    for (int i = 0; i < 10000; ++i) {
        // "/shop/cat12/item345.htm": the routing looks at the upper-cased file name only.
        std::string strName = apszNames[i % 7];
        // Names that already have an extension stay as they are, so "LOGIN.HTM" can meet its
        // literal filter. The others get exactly one digit, which the "?" of "SEARCH?.HTM" needs:
        // i = 2 gives "SEARCH2.HTM", i = 9 gives "SEARCH9.PHP".
        if (strName.find('.') == std::string::npos)
            strName += std::to_string(i % 10) + apszExtensions[(i / 7) % 7];
        astrNames.push_back(strName);
    }
    return astrNames;
}

struct SWorkload {
    std::vector<std::string> astrNames;
    std::vector<std::string> astrRegex;
    std::vector<std::string> astrFnmatch;
};

// Builds both pattern lists in the order of the wildcards. The count is passed along because the
// pointer no longer knows the array's size.
SWorkload clMakeWorkload(std::vector<std::string> astrNames, const char* const* ppszWildcards, size_t iCount)
{
    SWorkload cl{std::move(astrNames), {}, {}};
    for (size_t i = 0; i < iCount; ++i) {
        QByteArray baPattern(ppszWildcards[i]);
        const bool fFloating = baPattern.startsWith('*') || baPattern.startsWith('?');
        // Has to come before the conversion, which overwrites baPattern with the expression.
        // "*.DLL" becomes "*.DLL*" and so also finds "MODUL72.DLL.GZ"; "SETUP?.EXE" begins with a
        // letter, stays unchanged and must fit the whole name.
        cl.astrFnmatch.push_back(baPattern.toStdString() + (fFloating ? "*" : ""));
        CRegularExpression::vWildcardToRegex(baPattern);
        cl.astrRegex.push_back(baPattern.toStdString());
    }
    return cl;
}

// Made at the first call and shared afterwards, so both matchers work on the same strings. The
// agreement check in main makes that first call, which keeps the building out of the measured
// loops.
const SWorkload& clExclusions()
{
    static const SWorkload s_cl = clMakeWorkload(aclMakeFileNames(), s_apszExclusions, std::size(s_apszExclusions));
    return s_cl;
}

const SWorkload& clRouting()
{
    static const SWorkload s_cl = clMakeWorkload(aclMakeRequestNames(), s_apszRoutingFilters, std::size(s_apszRoutingFilters));
    return s_cl;
}

// The workload's expressions compiled; none when one does not compile.
std::vector<std::unique_ptr<CRegularExpression>> aclCompile(const SWorkload& clWork)
{
    std::vector<std::unique_ptr<CRegularExpression>> aclRegex;
    for (const std::string& strRegex : clWork.astrRegex) {
        aclRegex.push_back(std::make_unique<CRegularExpression>());
        // One failure discards the expressions compiled so far. Callers can take an empty result
        // as failure, since neither wildcard list is empty.
        if (!aclRegex.back()->pclCompile(strRegex.c_str()))
            return {};
    }
    return aclRegex;
}

// Counts pairs, not names: "MODUL72.DLL.GZ" counts once for "*.DLL" and once for "*.GZ". There is
// no stop at the first hit, so a pass over the exclusions always makes 200,000 calls.
long lMatchOurs(const SWorkload& clWork, std::vector<std::unique_ptr<CRegularExpression>>& aclRegex)
{
    long lMatches = 0;
    for (const std::string& strName : clWork.astrNames)
        for (const auto& pclRegex : aclRegex)
            lMatches += pclRegex->iExecute(strName.c_str()) >= 0;
    return lMatches;
}

// Same loop order and same counting as lMatchOurs, so that totals and times compare. fnmatch
// answers 0 for a match.
long lMatchFnmatch(const SWorkload& clWork)
{
    long lMatches = 0;
    for (const std::string& strName : clWork.astrNames)
        for (const std::string& strPattern : clWork.astrFnmatch)
            lMatches += fnmatch(strPattern.c_str(), strName.c_str(), 0) == 0;
    return lMatches;
}

void vRunOurs(benchmark::State& state, const SWorkload& clWork)
{
    std::vector<std::unique_ptr<CRegularExpression>> aclRegex = aclCompile(clWork);
    // After SkipWithError the function must return without entering the state loop.
    if (aclRegex.empty()) {
        state.SkipWithError("an expression does not compile");
        return;
    }
    long lMatches = 0;
    // One iteration is a full pass over all pairs. DoNotOptimize keeps the compiler from dropping
    // a result that the loop itself never reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(lMatches = lMatchOurs(clWork, aclRegex));
    state.counters["matches"] = static_cast<double>(lMatches);
}

void vRunFnmatch(benchmark::State& state, const SWorkload& clWork)
{
    long lMatches = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lMatches = lMatchFnmatch(clWork));
    state.counters["matches"] = static_cast<double>(lMatches);
}

void BM_ExclusionsOurs(benchmark::State& state) { vRunOurs(state, clExclusions()); }
void BM_ExclusionsFnmatch(benchmark::State& state) { vRunFnmatch(state, clExclusions()); }
void BM_RoutingOurs(benchmark::State& state) { vRunOurs(state, clRouting()); }
void BM_RoutingFnmatch(benchmark::State& state) { vRunFnmatch(state, clRouting()); }

// The ratio lines in main name these four functions as strings, so a renamed function must be
// renamed there too.
BENCHMARK(BM_ExclusionsOurs)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_ExclusionsFnmatch)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RoutingOurs)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_RoutingFnmatch)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Both matchers find the same matches, or their times mean nothing.
bool fMatchersAgree()
{
    bool fAgree = true;
    for (const auto& [pszWhat, pclWork] : {std::pair{"exclusion", &clExclusions()}, std::pair{"routing", &clRouting()}}) {
        std::vector<std::unique_ptr<CRegularExpression>> aclOurs = aclCompile(*pclWork);
        // -1 can never equal a count from fnmatch, so an expression that does not compile shows up
        // as a disagreement.
        const long lOurs = aclOurs.empty() ? -1 : lMatchOurs(*pclWork, aclOurs);
        const long lFnmatch = lMatchFnmatch(*pclWork);
        std::printf("%s matches: ours %ld, fnmatch %ld\n", pszWhat, lOurs, lFnmatch);
        // Both counts are taken and printed before this line, so the routing filters are still
        // reported when the exclusions already differ.
        fAgree = fAgree && lOurs == lFnmatch;
    }
    return fAgree;
}

} // namespace

int main(int argc, char** argv)
{
    BenchRuns::vInitializeInterleaved(argc, argv);
    std::printf("regex: 10,000 file names x 20 wildcards, 10,000 request names x 9 routing filters\n");
    if (!fMatchersAgree()) {
        BenchRuns::vPrintNotMeasured("wildcards fnmatch / CRegularExpression speed", "the two find different matches");
        return BenchRuns::iExitCode();
    }
    // The reporter receives the results while the benchmarks run, so the ratio lines can only be
    // printed after that call.
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatioLines(clReporter,
                     {
                         {"exclusion wildcards", "BM_ExclusionsOurs", "BM_ExclusionsFnmatch"},
                         {"routing filters", "BM_RoutingOurs", "BM_RoutingFnmatch"},
                     },
                     "fnmatch / CRegularExpression speed", true, ">= 1.0");
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}
