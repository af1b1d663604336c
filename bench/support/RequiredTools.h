// The outside programs a benchmark runs beside ours: each is checked before
// the run, and a missing one is named with the package that brings it, so
// that its absence is never reported as a failure of our program.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cstdio>
#include <initializer_list>

namespace BenchRuns {

struct SRequiredTool {
    const char* pszProgram; // a program on PATH or its full path; "pyftpdlib" is the system interpreter's module
    const char* pszPackage;
};

inline bool fToolInstalled(const SRequiredTool& clTool)
{
    if (QByteArray(clTool.pszProgram) == "pyftpdlib")
        return QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")}) == 0;
    return !QStandardPaths::findExecutable(QString::fromLocal8Bit(clTool.pszProgram)).isEmpty();
}

// True when every tool is there; else names each missing one on standard error.
inline bool fToolsInstalled(const char* pszBench, std::initializer_list<SRequiredTool> aclTools)
{
    bool fAll = true;
    for (const SRequiredTool& clTool : aclTools) {
        if (fToolInstalled(clTool))
            continue;
        std::fprintf(stderr, "%s: %s not installed (Debian package %s; scripts/setup installs it)\n", pszBench, clTool.pszProgram,
                     clTool.pszPackage);
        fAll = false;
    }
    return fAll;
}

} // namespace BenchRuns
