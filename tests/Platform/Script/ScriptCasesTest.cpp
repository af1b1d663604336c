// Runs every cases/**/*.vbs (and those below $VBS_CASES_DIR) and compares
// its output with the .out file beside it.
#include "ScriptCaseHost.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct CCase {
    QString m_clStrPath;
    QString m_clStrName;
};

std::vector<CCase> aCasesIn(const QString& clStrRoot, const QString& clStrPrefix)
{
    std::vector<CCase> a;
    QDirIterator it(clStrRoot, {QStringLiteral("*.vbs")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString clStrPath = it.next();
        QString clStrName = clStrPrefix + QDir(clStrRoot).relativeFilePath(clStrPath);
        // The name filter admits just files ending in .vbs, so these four characters are the
        // ending.
        clStrName.chop(4);
        // GoogleTest takes only letters, digits and underscores in a parameter name, and each name
        // once: a-b.vbs and a_b.vbs in the same folder would clash.
        static const QRegularExpression s_clBad(QStringLiteral("[^A-Za-z0-9]"));
        clStrName.replace(s_clBad, QStringLiteral("_"));
        a.push_back({clStrPath, clStrName});
    }
    // The directory iterator promises no order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(a.begin(), a.end(), [](const CCase& l, const CCase& r) { return l.m_clStrName < r.m_clStrName; });
    return a;
}

std::vector<CCase> aAllCases()
{
    std::vector<CCase> a = aCasesIn(QStringLiteral(SCRIPT_CASES_DIR), QString());
    const QString clStrExtra = qEnvironmentVariable("VBS_CASES_DIR");
    if (!clStrExtra.isEmpty()) {
        // The prefix keeps equal names apart: a.vbs in both roots gives a and extra_a.
        std::vector<CCase> aExtra = aCasesIn(clStrExtra, QStringLiteral("extra_"));
        a.insert(a.end(), aExtra.begin(), aExtra.end());
    }
    return a;
}

QString cStrRead(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    // A file that cannot be opened yields a text naming it, so a missing .out fails the comparison
    // with its path in the message.
    if (!clFile.open(QIODevice::ReadOnly))
        return QStringLiteral("<%1 fehlt>").arg(clStrPath);
    return QString::fromUtf8(clFile.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class ScriptCases : public ::testing::TestWithParam<CCase> {};

TEST_P(ScriptCases, OutputMatches)
{
    const CCase& r = GetParam();
    // The expected text lies beside the script: the last four characters, .vbs, give way to .out.
    const QString clStrExpected = cStrRead(r.m_clStrPath.left(r.m_clStrPath.size() - 4) + QStringLiteral(".out"));
    // Line ends compare alike whether the case writes CR LF or LF.
    const QString clStrActual = cStrRunScriptCase(cStrRead(r.m_clStrPath)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(clStrActual.toStdString(), clStrExpected.toStdString()) << r.m_clStrPath.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptCases, ::testing::ValuesIn(aAllCases()),
                         [](const ::testing::TestParamInfo<CCase>& rInfo) { return rInfo.param.m_clStrName.toStdString(); });

} // namespace
