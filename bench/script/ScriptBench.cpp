// The script engine against Python 3 on three programs: a million string
// concatenations, a million calls of an arithmetic function, and sorting
// 100,000 numbers with a quicksort written in the language. Code is compiled
// once; the engine and Python run the program in turns, Python timing only
// its own loop (perf_counter) so that its start-up is not counted; a run
// whose program answers another result than Python's first one fails.
// Prints the median ratio lines.
#include "Platform/Script/CScriptControl.h"

#include <QProcess>
#include <QString>

#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"


#include <string>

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
r = f()
print(time.perf_counter() - t0, r)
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

struct SPythonRun {
    double dSeconds = -1; // Python's own time for the program, negative when it failed
    double dResult = 0;
};

SPythonRun clRunPython(const char* pszProgram)
{
    QProcess clProcess;
    clProcess.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(g_pszPython),
                                                         QString::fromLatin1(pszProgram)});
    if (!clProcess.waitForFinished(600000) || clProcess.exitCode() != 0)
        return {};
    const QStringList clStrAryOutput = QString::fromLatin1(clProcess.readAllStandardOutput()).split(u' ');
    return clStrAryOutput.size() == 2 ? SPythonRun{clStrAryOutput[0].toDouble(), clStrAryOutput[1].toDouble()} : SPythonRun{};
}

double dRunOurs(const char* pszProcedure, double dExpected)
{
    double dResult = 0;
    const double dSeconds = BenchRuns::dSecondsOf([&] { dResult = rControl().clRun(QString::fromLatin1(pszProcedure)).dNumber(); });
    return dResult == dExpected ? dSeconds : -1;
}

double dRunPython(const char* pszProgram, double dExpected)
{
    const SPythonRun clRun = clRunPython(pszProgram);
    return clRun.dResult == dExpected ? clRun.dSeconds : -1;
}

// Many single runs: on a busy machine a few runs are not steady.
constexpr int s_iRuns = 31;

// Above 1: the engine is faster than Python.
void vCompare(const char* pszProcedure, const char* pszProgram)
{
    const SPythonRun clFirst = clRunPython(pszProgram);
    BenchRuns::vPrintRatio(std::string("script/Python ") + pszProcedure + " speed",
                           clFirst.dSeconds < 0 ? BenchRuns::SComparison{{}, {}, true}
                                                : BenchRuns::clAlternate(s_iRuns, [&] { return dRunOurs(pszProcedure, clFirst.dResult); },
                                                                         [&] { return dRunPython(pszProgram, clFirst.dResult); }),
                           BenchRuns::ERatio::Speed, "ours", "Python", "");
}

} // namespace

int main()
{
    if (!BenchRuns::fToolsInstalled("script", {{"/usr/bin/python3", "python3"}}))
        return 1;
    vCompare("Concat", "concat");
    vCompare("Calls", "calls");
    vCompare("Sort", "sort");
    return BenchRuns::iExitCode();
}
