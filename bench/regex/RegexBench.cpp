// 10,000 file names against 20 exclusion wildcards, and the file names of
// 10,000 request paths against 9 routing filters: every name against every
// expression, once with CRegularExpression and once with glibc's regexec
// (extended syntax, the match position asked for) on the same expressions,
// both compiled before the clock starts.
#include "BasicTools/CRegularExpression.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/RatioLines.h"

#include <benchmark/benchmark.h>
#include <regex.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const s_apszExclusions[] = {
    "*.DLL", "*.EXE", "SETUP?.EXE", "README", "*.TMP", "~*", "*.BAK", "*.LOG", "THUMBS.DB", "*.GZ",
    "DESKTOP.INI", "*.OBJ", "*.PDB", "*.ILK", "TEST*", "*_OLD.*", "?*.CFG", "KESTRUM.MDB", "*.LCK", "*.$$$",
};
const char* const s_apszRoutingFilters[] = {
    "*.PHP", "*.ASP", "*.PL", "*.CGI", "SEARCH?.HTM", "*.JSP", "FORM*.HTM", "*.PY", "LOGIN.HTM",
};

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
        if (strName.find('.') == std::string::npos)
            strName += std::to_string(i % 10) + apszExtensions[(i / 7) % 7];
        astrNames.push_back(strName);
    }
    return astrNames;
}

std::vector<std::string> astrToRegex(const char* const* ppszWildcards, size_t iCount)
{
    std::vector<std::string> astrRegex;
    for (size_t i = 0; i < iCount; ++i) {
        QByteArray baPattern(ppszWildcards[i]);
        CRegularExpression::vWildcardToRegex(baPattern);
        astrRegex.push_back(baPattern.toStdString());
    }
    return astrRegex;
}

struct SWorkload {
    std::vector<std::string> astrNames;
    std::vector<std::string> astrRegex;
};

const SWorkload& clExclusions()
{
    static const SWorkload s_cl{aclMakeFileNames(), astrToRegex(s_apszExclusions, std::size(s_apszExclusions))};
    return s_cl;
}

const SWorkload& clRouting()
{
    static const SWorkload s_cl{aclMakeRequestNames(), astrToRegex(s_apszRoutingFilters, std::size(s_apszRoutingFilters))};
    return s_cl;
}

long lMatchOurs(const SWorkload& clWork, std::vector<std::unique_ptr<CRegularExpression>>& aclRegex)
{
    long lMatches = 0;
    for (const std::string& strName : clWork.astrNames)
        for (const auto& pclRegex : aclRegex)
            lMatches += pclRegex->iExecute(strName.c_str()) >= 0;
    return lMatches;
}

long lMatchGlibc(const SWorkload& clWork, std::vector<regex_t>& aclRegex)
{
    long lMatches = 0;
    regmatch_t clMatch;
    for (const std::string& strName : clWork.astrNames)
        for (regex_t& clRegex : aclRegex)
            lMatches += regexec(&clRegex, strName.c_str(), 1, &clMatch, 0) == 0;
    return lMatches;
}

void vRunOurs(benchmark::State& state, const SWorkload& clWork)
{
    std::vector<std::unique_ptr<CRegularExpression>> aclRegex;
    for (const std::string& strRegex : clWork.astrRegex) {
        aclRegex.push_back(std::make_unique<CRegularExpression>());
        if (!aclRegex.back()->pclCompile(strRegex.c_str()))
            state.SkipWithError(("does not compile: " + strRegex).c_str());
    }
    long lMatches = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lMatches = lMatchOurs(clWork, aclRegex));
    state.counters["matches"] = static_cast<double>(lMatches);
}

void vRunGlibc(benchmark::State& state, const SWorkload& clWork)
{
    std::vector<regex_t> aclRegex(clWork.astrRegex.size());
    for (size_t i = 0; i < aclRegex.size(); ++i)
        if (regcomp(&aclRegex[i], clWork.astrRegex[i].c_str(), REG_EXTENDED) != 0)
            state.SkipWithError(("regcomp refuses: " + clWork.astrRegex[i]).c_str());
    long lMatches = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(lMatches = lMatchGlibc(clWork, aclRegex));
    state.counters["matches"] = static_cast<double>(lMatches);
    for (regex_t& clRegex : aclRegex)
        regfree(&clRegex);
}

void BM_ExclusionsOurs(benchmark::State& state) { vRunOurs(state, clExclusions()); }
void BM_ExclusionsGlibc(benchmark::State& state) { vRunGlibc(state, clExclusions()); }
void BM_RoutingOurs(benchmark::State& state) { vRunOurs(state, clRouting()); }
void BM_RoutingGlibc(benchmark::State& state) { vRunGlibc(state, clRouting()); }

BENCHMARK(BM_ExclusionsOurs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExclusionsGlibc)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoutingOurs)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RoutingGlibc)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("regex: 10,000 file names x 20 wildcards, 10,000 request names x 9 routing filters\n");
    // Both matchers must agree before their times mean anything.
    {
        std::vector<std::unique_ptr<CRegularExpression>> aclOurs;
        std::vector<regex_t> aclGlibc(clExclusions().astrRegex.size());
        for (size_t i = 0; i < aclGlibc.size(); ++i) {
            aclOurs.push_back(std::make_unique<CRegularExpression>());
            aclOurs.back()->pclCompile(clExclusions().astrRegex[i].c_str());
            regcomp(&aclGlibc[i], clExclusions().astrRegex[i].c_str(), REG_EXTENDED);
        }
        std::printf("exclusion matches: ours %ld, glibc %ld\n", lMatchOurs(clExclusions(), aclOurs),
                    lMatchGlibc(clExclusions(), aclGlibc));
        for (regex_t& clRegex : aclGlibc)
            regfree(&clRegex);
    }
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatioLines(clReporter,
                     {
                         {"exclusion wildcards", "BM_ExclusionsOurs", "BM_ExclusionsGlibc"},
                         {"routing filters", "BM_RoutingOurs", "BM_RoutingGlibc"},
                     },
                     "regexec / CRegularExpression speed", true, ">= 1.0");
    return 0;
}
