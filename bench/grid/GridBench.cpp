// The data-view grid in a window of 800 x 400 pixels over a SQLite table of
// 10 columns: opening the record set and painting the first page at 10,000
// and at 100,000 rows, timed in turns (the ratio says how opening grows with
// the rows; goal at most 3), and scrolling page by page through the larger
// table (median time per painted page; goal under 16 ms).
#include "Applikationen/Kestrum/Manager/Viewsmith/CDataGridModel.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "bench/support/RequiredTools.h"
#include "bench/support/AlternatingRuns.h"

#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int s_iRuns = 7;
constexpr int s_iScrolledPages = 200;

// A table of 10 columns and the rows, made by the sqlite3 shell; false when it fails.
bool fCreateTable(const QString& clStrFile, int iRows)
{
    QProcess clShell;
    clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), clStrFile});
    if (!clShell.waitForStarted())
        return false;
    clShell.write(QStringLiteral("CREATE TABLE Daten (ID INTEGER PRIMARY KEY, Nr INTEGER, Name VARCHAR(80), Ort VARCHAR(80), Strasse VARCHAR(80),"
                                 " Preis DOUBLE, Menge INTEGER, Datum DATE, Notiz TEXT, Code VARCHAR(20));\n"
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n"
                                 "INSERT INTO Daten SELECT i, i * 3, 'Name ' || i, 'Ort ' || (i % 97), 'Straße ' || i, i * 1.25, i % 50,"
                                 " date('2024-01-01', '+' || (i % 900) || ' days'), 'Notiz zur Zeile ' || i, 'C' || i FROM n;\n")
                      .arg(iRows)
                      .toUtf8());
    clShell.closeWriteChannel();
    return clShell.waitForFinished(-1) && clShell.exitCode() == 0;
}

// The grid over one table, shown.
class CBenchGrid {
public:
    explicit CBenchGrid(const QString& clStrFile)
    {
        m_clDatabase.Open(clStrFile);
        m_clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Daten"));
        m_clCache.vAttach(&m_clSet);
        m_clModel.vReset();
        m_clView.setModel(&m_clModel);
        m_clView.resize(800, 400);
        m_clView.show();
        QApplication::processEvents();
        m_clView.viewport()->repaint();
    }
    QTableView& clView() { return m_clView; }

private:
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDaoRecordset m_clSet{&m_clDatabase};
    CGridRowCache m_clCache{[](const QString&, const CException&) { return false; }, [] { return qint64(0); }, QStringLiteral("EUR")};
    CDataGridModel m_clModel{m_clCache};
    QTableView m_clView;
};

} // namespace

int main(int iArgc, char** ppszArgv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication clApp(iArgc, ppszArgv);
    if (!BenchRuns::fToolsInstalled("grid", {{"sqlite3", "sqlite3"}}))
        return 1;
    QTemporaryDir clDir;
    const QString clStrSmall = clDir.filePath(QStringLiteral("klein.db"));
    const QString clStrLarge = clDir.filePath(QStringLiteral("gross.db"));
    if (!fCreateTable(clStrSmall, 10000) || !fCreateTable(clStrLarge, 100000)) {
        std::printf("the sqlite3 shell could not make the tables\n");
        return 1;
    }
    const auto fnOpen = [](const QString& clStrFile) {
        return [clStrFile] { return BenchRuns::dSecondsOf([&] { CBenchGrid clGrid(clStrFile); }); };
    };
    const BenchRuns::SComparison clOpen = BenchRuns::clAlternate(s_iRuns, fnOpen(clStrLarge), fnOpen(clStrSmall));
    BenchRuns::vPrintRatio("opening to the first page, 100,000 to 10,000 rows", clOpen, BenchRuns::ERatio::Time, "100,000 rows", "10,000 rows",
                           "(goal at most 3)");

    CBenchGrid clGrid(clStrLarge);
    QScrollBar* pclBar = clGrid.clView().verticalScrollBar();
    BenchRuns::CSample clPages;
    for (int i = 0; i < s_iScrolledPages; ++i)
        clPages.vAdd(BenchRuns::dSecondsOf([&] {
            pclBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            QApplication::processEvents();
            clGrid.clView().viewport()->repaint();
        }));
    std::printf("rows shown after scrolling: %d to %d\n", clGrid.clView().rowAt(0) + 1, clGrid.clView().rowAt(clGrid.clView().viewport()->height() - 1) + 1);
    BenchRuns::vPrintMedian("scrolled page at 100,000 rows", clPages, "(goal under 16 ms)");
    return BenchRuns::iExitCode();
}
