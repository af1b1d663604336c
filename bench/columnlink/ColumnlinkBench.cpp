// The record form over SQLite data views of a 10-field table (numbers,
// amounts, yes/no, texts) and of a 30-text-field table, at 10,000 and
// 100,000 rows: opening (record count, the entry kinds decided in one pass
// over the rows, the field layout) and the median of a one-record step (move
// and read the page's values). The two sizes are timed in turns, so that the
// machine's load meets both alike; prints the medians' growth of opening
// (linear gives 10, goal at most 12) and of the step (goal at most 1.5).
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkLayout.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkMultiLine.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct CTableShape {
    const char* pszName;
    QStringList clStrAryColumns; // "name type"
};

CTableShape clTenFields()
{
    return {"Zehn", {"Nr INTEGER", "Name TEXT", "Ort TEXT", "Preis CURRENCY", "Menge DOUBLE", "Aktiv BOOLEAN", "Datum DATE",
                     "Strasse TEXT", "Notiz TEXT", "Kennung TEXT"}};
}

CTableShape clThirtyTexts()
{
    CTableShape clShape{"Dreissig", {}};
    for (int i = 1; i <= 30; ++i)
        clShape.clStrAryColumns << QStringLiteral("Text%1 TEXT").arg(i);
    return clShape;
}

QString cStrMakeDatabase(const QTemporaryDir& clDir, const CTableShape& clShape, int iRows)
{
    const QString clStrPath = clDir.filePath(QStringLiteral("%1_%2.db").arg(QString::fromLatin1(clShape.pszName), QString::number(iRows)));
    QStringList clStrAryValues;
    for (const QString& clStrColumn : clShape.clStrAryColumns) {
        const QString clStrType = clStrColumn.section(u' ', 1);
        clStrAryValues << (clStrType == QStringLiteral("TEXT") ? QStringLiteral("'Wert ' || i")
                           : clStrType == QStringLiteral("BOOLEAN") ? QStringLiteral("i % 2")
                           : clStrType == QStringLiteral("DATE") ? QStringLiteral("date('2024-01-01', '+' || (i % 900) || ' days')")
                                                                 : QStringLiteral("i * 1.25"));
    }
    const QString clStrScript =
        QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, %1);\n"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)\n"
                       "INSERT INTO T SELECT i, %3 FROM n;\n")
            .arg(clShape.clStrAryColumns.join(QStringLiteral(", ")), QString::number(iRows), clStrAryValues.join(QStringLiteral(", ")));
    QProcess clShell;
    clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrPath});
    clShell.write(clStrScript.toUtf8());
    clShell.closeWriteChannel();
    clShell.waitForFinished(-1);
    return clStrPath;
}

double dMedian(std::vector<double> adValues)
{
    std::sort(adValues.begin(), adValues.end());
    return adValues[adValues.size() / 2];
}

// The form's record set over one table, its database kept open between runs.
class CForm {
public:
    CForm(const QString& clStrPath, const CTableShape& clShape) : m_clShape(clShape)
    {
        m_clDatabase.Open(clStrPath);
        for (const QString& clStrColumn : clShape.clStrAryColumns)
            m_clStrAryFields << clStrColumn.section(u' ', 0, 0);
    }
    ~CForm() { m_clDatabase.Close(); }

    // Opening: the record set, the record count, the entry kinds in one pass
    // and the layout; negative when the view shows nothing.
    double dOpen()
    {
        CDataView clView(true);
        long lCount = 0;
        bool fLaidOut = false;
        const double dSeconds = BenchRuns::dSecondsOf([&] {
            fLaidOut = !CColumnlinkLayout::clLayOut(afOpen(clView, lCount)).aiPageStarts.empty();
        });
        clView.Close();
        return fLaidOut && lCount > 1 ? dSeconds : -1;
    }

    // The median of 200 one-record steps through the middle of the set,
    // each reading the first page's values; negative when nothing was read.
    double dStep()
    {
        CDataView clView(true);
        long lCount = 0;
        const CColumnlinkLayout clLayout = CColumnlinkLayout::clLayOut(afOpen(clView, lCount));
        const int iPageEnd = clLayout.aiPageStarts.size() > 1 ? clLayout.aiPageStarts[1] : static_cast<int>(m_clStrAryFields.size());
        std::vector<double> adSteps;
        qsizetype iLength = 0;
        for (long lPosition = lCount / 2; lPosition < lCount / 2 + 200; ++lPosition)
            adSteps.push_back(BenchRuns::dSecondsOf([&] {
                clView.SetAbsolutePosition(lPosition);
                for (int i = 0; i < iPageEnd; ++i)
                    iLength += clView.GetFieldValue(m_clStrAryFields[i], FVT_Text).size();
            }));
        clView.Close();
        return iLength > 0 ? dMedian(adSteps) : -1;
    }

private:
    std::vector<bool> afOpen(CDataView& clView, long& lCount)
    {
        clView.m_pDatabase = &m_clDatabase;
        clView.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [T]"));
        clView.MoveLast();
        clView.MoveFirst();
        lCount = clView.GetRecordCount();
        std::vector<bool> afMultiLine = ColumnlinkMultiLine::afMultiLineFields(clView, m_clStrAryFields);
        clView.MoveFirst();
        return afMultiLine;
    }

    CTableShape m_clShape;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    QStringList m_clStrAryFields;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    if (!BenchRuns::fToolsInstalled("columnlink", {{"sqlite3", "sqlite3"}}))
        return 1;
    QTemporaryDir clDir;
    BenchRuns::vPointRunFoldersInto(clDir.filePath(QStringLiteral("Lauf")));
    std::printf("columnlink: opening the form and one-record steps, 100000 against 10000 rows, runs in turns\n");
    for (const CTableShape& clShape : {clTenFields(), clThirtyTexts()}) {
        CForm clSmall(cStrMakeDatabase(clDir, clShape, 10000), clShape);
        CForm clLarge(cStrMakeDatabase(clDir, clShape, 100000), clShape);
        const std::string strName = clShape.pszName;
        BenchRuns::vPrintRatio(strName + " open 100000/10000 time", BenchRuns::clAlternate(7, [&] { return clLarge.dOpen(); }, [&] {
                                   return clSmall.dOpen();
                               }),
                               BenchRuns::ERatio::Time, "100000", "10000", "(goal <= 12)");
        BenchRuns::vPrintRatio(strName + " step 100000/10000 time", BenchRuns::clAlternate(7, [&] { return clLarge.dStep(); }, [&] {
                                   return clSmall.dStep();
                               }),
                               BenchRuns::ERatio::Time, "100000", "10000", "(goal <= 1.5)");
    }
    return BenchRuns::iExitCode();
}
