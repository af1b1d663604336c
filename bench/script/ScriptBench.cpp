// The script engine against Python 3 on three programs: a million string
// concatenations, a million calls of an arithmetic function, and sorting
// 100,000 numbers with a quicksort written in the language. Code is compiled
// once; each iteration runs the program once in the engine and once in
// Python, which times only its own loop (perf_counter) so its start-up is not
// counted. Prints the ratio lines.
#include "Platform/Script/CScriptControl.h"

#include <QProcess>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const g_pszScript = R"(
Function Concat()
    Dim s, i
    s = ""
    For i = 1 To 1000000
        s = s & "x"
    Next
    Concat = Len(s)
End Function

Function Calc(a, b)
    Calc = a * 2 + b - 1
End Function

Function Calls()
    Dim i, t
    t = 0
    For i = 1 To 1000000
        t = Calc(i, t Mod 7)
    Next
    Calls = t
End Function

Sub QuickSort(a, lo, hi)
    Dim i, j, p, t
    i = lo : j = hi
    p = a((lo + hi) \ 2)
    Do While i <= j
        Do While a(i) < p : i = i + 1 : Loop
        Do While a(j) > p : j = j - 1 : Loop
        If i <= j Then
            t = a(i) : a(i) = a(j) : a(j) = t
            i = i + 1 : j = j - 1
        End If
    Loop
    If lo < j Then QuickSort a, lo, j
    If i < hi Then QuickSort a, i, hi
End Sub

Function Sort()
    Dim a(), i, x, n
    n = 100000
    ReDim a(n - 1)
    x = 12345
    For i = 0 To n - 1
        x = (x * 1103 + 12849) Mod 65521
        a(i) = x
    Next
    QuickSort a, 0, n - 1
    Sort = a(0) + a(n - 1)
End Function
)";

const char* const g_pszPython = R"(
import sys, time
sys.setrecursionlimit(10000)
def concat():
    s = ""
    for i in range(1, 1000001):
        s = s + "x"
    return len(s)
def calc(a, b):
    return a * 2 + b - 1
def calls():
    t = 0
    for i in range(1, 1000001):
        t = calc(i, t % 7)
    return t
def quicksort(a, lo, hi):
    i, j = lo, hi
    p = a[(lo + hi) // 2]
    while i <= j:
        while a[i] < p: i += 1
        while a[j] > p: j -= 1
        if i <= j:
            a[i], a[j] = a[j], a[i]
            i += 1; j -= 1
    if lo < j: quicksort(a, lo, j)
    if i < hi: quicksort(a, i, hi)
def sort():
    n = 100000
    a = [0] * n
    x = 12345
    for i in range(n):
        x = (x * 1103 + 12849) % 65521
        a[i] = x
    quicksort(a, 0, n - 1)
    return a[0] + a[n - 1]
f = {"concat": concat, "calls": calls, "sort": sort}[sys.argv[1]]
t0 = time.perf_counter()
f()
print(time.perf_counter() - t0)
)";

CScriptControl& rControl()
{
    static CScriptControl* s_pcl = [] {
        auto* pcl = new CScriptControl();
        pcl->vSetTimeout(-1);
        pcl->vAddCode(QString::fromLatin1(g_pszScript));
        return pcl;
    }();
    return *s_pcl;
}

// The times of one program: ours and the peer's, run by run.
struct CRunTimes {
    std::vector<double> m_aOurs;
    std::vector<double> m_aPeer;
};

std::map<std::string, CRunTimes>& rAllTimes()
{
    static std::map<std::string, CRunTimes> s_h;
    return s_h;
}

double dMedian(std::vector<double> a)
{
    std::sort(a.begin(), a.end());
    return a.empty() ? 0 : a.size() % 2 ? a[a.size() / 2] : (a[a.size() / 2 - 1] + a[a.size() / 2]) / 2;
}

// Python's own time for one run of the program, or a negative value when it failed.
double dRunPython(const char* pszProgram)
{
    QProcess clProcess;
    clProcess.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(g_pszPython),
                                                         QString::fromLatin1(pszProgram)});
    if (!clProcess.waitForFinished(600000) || clProcess.exitCode() != 0)
        return -1;
    return QString::fromLatin1(clProcess.readAllStandardOutput()).trimmed().toDouble();
}

// Each iteration runs the program in our engine, then in Python, so a change
// of the machine's load meets both alike; the iteration time is ours.
void vCompare(benchmark::State& state, const char* pszProcedure, const char* pszProgram)
{
    CScriptControl& r = rControl();
    CRunTimes& rTimes = rAllTimes()[pszProcedure];
    for (auto _ : state) {
        const auto tStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(r.clRun(QString::fromLatin1(pszProcedure)));
        const double dOurs = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        state.SetIterationTime(dOurs);
        const double dPeer = dRunPython(pszProgram);
        if (dPeer < 0) {
            state.SkipWithError("python3 failed");
            return;
        }
        rTimes.m_aOurs.push_back(dOurs);
        rTimes.m_aPeer.push_back(dPeer);
    }
}

void BM_Concat(benchmark::State& state) { vCompare(state, "Concat", "concat"); }
void BM_Calls(benchmark::State& state) { vCompare(state, "Calls", "calls"); }
void BM_Sort(benchmark::State& state) { vCompare(state, "Sort", "sort"); }

// Many single runs: on a busy machine the mean of a few runs is not steady.
constexpr int g_iRuns = 31;
BENCHMARK(BM_Concat)->Unit(benchmark::kMillisecond)->Iterations(g_iRuns)->UseManualTime();
BENCHMARK(BM_Calls)->Unit(benchmark::kMillisecond)->Iterations(g_iRuns)->UseManualTime();
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Iterations(g_iRuns)->UseManualTime();

// Above 1: the engine is faster than Python. Load from other work only ever
// adds time, so the fastest run of each side is the steadiest figure.
void vPrintRatio(const char* pszProcedure, const char* pszOurs, const char* pszPeer)
{
    const auto it = rAllTimes().find(pszProcedure);
    if (it == rAllTimes().end() || it->second.m_aOurs.empty())
        return;
    const double dOurs = *std::min_element(it->second.m_aOurs.begin(), it->second.m_aOurs.end());
    const double dPeer = *std::min_element(it->second.m_aPeer.begin(), it->second.m_aPeer.end());
    std::printf("ratio %s/%s speed: %.2f (fastest runs %.1f ms and %.1f ms, medians %.1f ms and %.1f ms)\n", pszOurs,
                pszPeer, dPeer / dOurs, dOurs * 1000, dPeer * 1000, dMedian(it->second.m_aOurs) * 1000,
                dMedian(it->second.m_aPeer) * 1000);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    vPrintRatio("Concat", "BM_ScriptConcat", "BM_PythonConcat");
    vPrintRatio("Calls", "BM_ScriptCalls", "BM_PythonCalls");
    vPrintRatio("Sort", "BM_ScriptSort", "BM_PythonSort");
    benchmark::Shutdown();
    return 0;
}
