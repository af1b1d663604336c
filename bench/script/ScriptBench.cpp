// The script engine against Python 3 on three programs: a million string
// concatenations, a million calls of an arithmetic function, and sorting
// 100,000 numbers with a quicksort written in the language. Code is compiled
// once; each iteration runs the program. Python times only its own loop
// (perf_counter) so its start-up is not counted. Prints the ratio lines.
#include "Platform/Script/CScriptControl.h"

#include <QProcess>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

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

void vRunScript(benchmark::State& state, const char* pszProcedure)
{
    CScriptControl& r = rControl();
    for (auto _ : state)
        benchmark::DoNotOptimize(r.clRun(QString::fromLatin1(pszProcedure)));
}

void vRunPython(benchmark::State& state, const char* pszProgram)
{
    for (auto _ : state) {
        QProcess clProcess;
        clProcess.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(g_pszPython),
                                                             QString::fromLatin1(pszProgram)});
        if (!clProcess.waitForFinished(600000) || clProcess.exitCode() != 0) {
            state.SkipWithError("python3 failed");
            return;
        }
        state.SetIterationTime(QString::fromLatin1(clProcess.readAllStandardOutput()).trimmed().toDouble());
    }
}

void BM_ScriptConcat(benchmark::State& state) { vRunScript(state, "Concat"); }
void BM_PythonConcat(benchmark::State& state) { vRunPython(state, "concat"); }
void BM_ScriptCalls(benchmark::State& state) { vRunScript(state, "Calls"); }
void BM_PythonCalls(benchmark::State& state) { vRunPython(state, "calls"); }
void BM_ScriptSort(benchmark::State& state) { vRunScript(state, "Sort"); }
void BM_PythonSort(benchmark::State& state) { vRunPython(state, "sort"); }

BENCHMARK(BM_ScriptConcat)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PythonConcat)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ScriptCalls)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PythonCalls)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ScriptSort)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PythonSort)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Keeps the time per iteration of every benchmark for the ratio lines.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& aclRuns) override
    {
        ConsoleReporter::ReportRuns(aclRuns);
        for (const Run& cl : aclRuns)
            if (cl.run_type == Run::RT_Iteration && cl.iterations > 0)
                m_clTimes[cl.run_name.function_name] = cl.GetAdjustedRealTime();
    }

    // Above 1: the engine is faster than Python.
    void vPrintRatio(const char* pszOurs, const char* pszPeer) const
    {
        const auto itOurs = m_clTimes.find(pszOurs);
        const auto itPeer = m_clTimes.find(pszPeer);
        if (itOurs != m_clTimes.end() && itPeer != m_clTimes.end() && itOurs->second > 0)
            std::printf("ratio %s/%s speed: %.2f\n", pszOurs, pszPeer, itPeer->second / itOurs->second);
    }

private:
    std::map<std::string, double> m_clTimes;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    clReporter.vPrintRatio("BM_ScriptConcat", "BM_PythonConcat");
    clReporter.vPrintRatio("BM_ScriptCalls", "BM_PythonCalls");
    clReporter.vPrintRatio("BM_ScriptSort", "BM_PythonSort");
    benchmark::Shutdown();
    return 0;
}
