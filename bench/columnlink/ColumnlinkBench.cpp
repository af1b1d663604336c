// The record form over SQLite data views of a 10-field table (numbers,
// amounts, yes/no, texts) and of a 30-text-field table, at 10,000 and
// 100,000 rows: opening (record count, the entry kinds decided in one pass
// over the rows, the field layout) and the median of a one-record step (move
// and read the page's values). Prints the growth of opening (linear gives
// 10, goal at most 12) and the step at 100,000 against 10,000 (goal at most 1.5).
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkLayout.h"
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkMultiLine.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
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
    const QString clStrPath = clDir.filePath(QStringLiteral("%1_%2.db").arg(QString::fromLatin1(clShape.pszName)).arg(iRows));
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
            .arg(clShape.clStrAryColumns.join(QStringLiteral(", ")))
            .arg(iRows)
            .arg(clStrAryValues.join(QStringLiteral(", ")));
    QProcess clShell;
    clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrPath});
    clShell.write(clStrScript.toUtf8());
    clShell.closeWriteChannel();
    clShell.waitForFinished(-1);
    return clStrPath;
}

struct CTimes {
    double dOpen = 0;
    double dStep = 0;
};

double dMedian(std::vector<double> adValues)
{
    std::sort(adValues.begin(), adValues.end());
    return adValues[adValues.size() / 2];
}

// Opens the form's record set and times opening and steps.
CTimes clMeasure(const QString& clStrPath, const CTableShape& clShape)
{
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Open(clStrPath);
    QStringList clStrAryFields;
    for (const QString& clStrColumn : clShape.clStrAryColumns)
        clStrAryFields << clStrColumn.section(u' ', 0, 0);
    std::vector<double> adOpen;
    std::vector<double> adStep;
    using Clock = std::chrono::steady_clock;
    for (int iRun = 0; iRun < 5; ++iRun) {
        CDataView clView(true);
        clView.m_pDatabase = &clDatabase;
        const auto tStart = Clock::now();
        clView.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM [T]"));
        clView.MoveLast();
        clView.MoveFirst();
        const long lCount = clView.GetRecordCount();
        const std::vector<bool> afMultiLine = ColumnlinkMultiLine::afMultiLineFields(clView, clStrAryFields);
        const CColumnlinkLayout clLayout = CColumnlinkLayout::clLayOut(afMultiLine);
        clView.MoveFirst();
        adOpen.push_back(std::chrono::duration<double>(Clock::now() - tStart).count());
        if (clLayout.aiPageStarts.empty() || lCount < 2)
            std::fprintf(stderr, "the data view %s has no fields or records\n", clShape.pszName);
        // One-record steps through the middle of the set, reading one page.
        const int iPageEnd = clLayout.aiPageStarts.size() > 1 ? clLayout.aiPageStarts[1] : static_cast<int>(clStrAryFields.size());
        for (long lPosition = lCount / 2; lPosition < lCount / 2 + 200; ++lPosition) {
            const auto tStep = Clock::now();
            clView.SetAbsolutePosition(lPosition);
            qsizetype iLength = 0;
            for (int i = 0; i < iPageEnd; ++i)
                iLength += clView.GetFieldValue(clStrAryFields[i], FVT_Text).size();
            adStep.push_back(std::chrono::duration<double>(Clock::now() - tStep).count());
            if (iLength == 0)
                std::fprintf(stderr, "no values read\n");
        }
        clView.Close();
    }
    clDatabase.Close();
    return {dMedian(adOpen), dMedian(adStep)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication clApp(argc, argv);
    QTemporaryDir clDir;
    for (const CTableShape& clShape : {clTenFields(), clThirtyTexts()}) {
        const CTimes clSmall = clMeasure(cStrMakeDatabase(clDir, clShape, 10000), clShape);
        const CTimes clLarge = clMeasure(cStrMakeDatabase(clDir, clShape, 100000), clShape);
        std::printf("%s: open 10000 %.1f ms, 100000 %.1f ms; step 10000 %.1f us, 100000 %.1f us\n", clShape.pszName,
                    clSmall.dOpen * 1e3, clLarge.dOpen * 1e3, clSmall.dStep * 1e6, clLarge.dStep * 1e6);
        std::printf("ratio %s open 100000/10000 time: %.2f (goal <= 12)\n", clShape.pszName, clLarge.dOpen / clSmall.dOpen);
        std::printf("ratio %s step 100000/10000 time: %.2f (goal <= 1.5)\n", clShape.pszName, clLarge.dStep / clSmall.dStep);
    }
    return 0;
}
