// A run over many documents on worker threads gives the pages, label caches
// and reports of a run on one thread; a worker thread only reads; and the
// runs that stay on one thread.
#include "GenerateFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CParallelPageRun.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/CWorkerThreadScope.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

#include <thread>

namespace {

// More pages than the main thread writes the caches of at once, so that it writes them in several steps.
constexpr int s_iDocuments = 150;
constexpr int s_iFailingPage = 5;
constexpr int s_iPageWithoutValue = 7;
constexpr int s_iPageWithDataView = 11;

// Counts the requests of the pages' COMMON objects: a page generated on a
// worker asks the run's facts, read once, instead of this interface.
class CCountingInterface : public CRecordingInterface {
public:
    int iRequest(CVarDatumArray* pclRequest) override
    {
        ++m_iRequests;
        return CRecordingInterface::iRequest(pclRequest);
    }
    int m_iRequests = 0;
};

class ParallelGeneration : public GenerateFixture {
protected:
    void SetUp() override
    {
        GenerateFixture::SetUp();
        // Label A stands twice: its second tag takes the output of the first.
        vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_A VALUE=A>|<INPUT TYPE=BUTTON ID=ATV_B VALUE=B>|"
                       "<INPUT TYPE=BUTTON ID=ATV_A VALUE=A></BODY></HTML>");
        const long lField = lNewAction("Feld", QStringLiteral("<b>%%Titel%%</b><**For i = 1 To 2**>[<**=i * Len(ACTION.GetValue(\"Titel\"))**>]<**Next**>"));
        m_lTitle = lParameter(lField, "Titel", CPT_Text, "", "Vorgabe");
        const long lBroken = lNewAction("Kaputt", QStringLiteral("<**ACTION.Gibtsnicht**>"));
        // A worker may not open a data view; an error handler of the script does not hide that from it.
        const long lDataView = lNewAction("Sicht", QStringLiteral("<**On Error Resume Next\r\nSet v = COMMON.GetDataview(\"Keine\")\r\n"
                                                                  "ACTION.Write \"Fehler \" & Err.Number**>"));
        for (int i = 0; i < s_iDocuments; ++i) {
            const QByteArray baName = "Seite " + QByteArray::number(i);
            const QByteArray baSource = "seite" + QByteArray::number(i) + ".htm";
            const long lPage = i == 0 ? m_lDocument : lDocument(baName.constData(), baSource.constData());
            const long lA = lInsert(DBD_Variable, {{"Name", "A"}, {"CodingId", lField}, {"DocumentId", lPage}});
            const long lB = lInsert(DBD_Variable, {{"Name", "B"}, {"CodingId", i == s_iFailingPage ? lBroken : i == s_iPageWithDataView ? lDataView : lField}, {"DocumentId", lPage}});
            // One label without its value row: the default is filled in and stored, which a worker may not do.
            if (i == s_iPageWithoutValue)
                m_lLabelWithoutValue = lA;
            else
                lValue(lA, m_lTitle, CPT_Text, ("Wert " + QByteArray::number(i)).constData());
            lValue(lB, m_lTitle, CPT_Text, ("B" + QByteArray::number(i * 7)).constData());
        }
    }

    struct CRunResult {
        QMap<QString, QByteArray> clPages;
        QStringList clStrAryCaches;
        QString clStrReports;
        int iRequests = 0;
    };
    // Every document generated as "Alle Dokumente aktualisieren" does,
    // from cleared caches and an empty output folder; inside a transaction
    // of the caller the run stays on this thread.
    CRunResult clRun(bool fInsideTransaction)
    {
        m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = False, Cache = Null"));
        QDir(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop")).removeRecursively();
        m_clDialogs.m_aclReports.clear();
        CCountingInterface clInterface;
        clInterface.m_pclPathHandler = &m_clPaths;
        CDBDocument clDocuments(&m_clDatabase);
        clDocuments.vInit(&m_clDatabase, &clInterface);
        clDocuments.vOpen(QStringLiteral("SELECT * FROM DOCUMENT ORDER BY ID"));
        if (fInsideTransaction)
            m_clWorkspace.BeginTrans();
        clDocuments.vBuildOnDemand();
        if (fInsideTransaction)
            m_clWorkspace.CommitTrans();
        clDocuments.Close();

        CRunResult clResult;
        const QDir clFolder(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop"));
        for (const QString& clStrFile : clFolder.entryList(QDir::Files | QDir::Hidden))
            clResult.clPages.insert(clStrFile, readFile(clFolder.filePath(clStrFile)));
        CDaoRecordset clCaches(&m_clDatabase);
        clCaches.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, ValidCache, Cache FROM VARIABLE ORDER BY ID"), dbReadOnly);
        for (; !clCaches.IsEOF(); clCaches.MoveNext()) {
            const COleVariant clCache = clCaches.GetFieldValue(2);
            clResult.clStrAryCaches << QStringLiteral("%1 %2 %3").arg(clCaches.GetFieldValue(0).cStrGetText(), clCaches.GetFieldValue(1).cStrGetText(),
                                                                     clCache.IsNull() ? QStringLiteral("(Null)") : clCache.cStrGetText());
        }
        clResult.clStrReports = clStrReports();
        clResult.iRequests = clInterface.m_iRequests;
        return clResult;
    }

    long m_lTitle = 0;
    long m_lLabelWithoutValue = 0;
};

TEST_F(ParallelGeneration, ManyDocumentsGiveThePagesCachesAndReportsOfARunOnOneThread)
{
    if (CParallelPageRun::iWorkerCount(s_iDocuments) == 0)
        GTEST_SKIP() << "one core: every run stays on one thread";
    const CRunResult clParallel = clRun(false);
    EXPECT_LT(clParallel.iRequests, s_iDocuments / 2) << "the pages were generated on worker threads";
    // The page that wanted to store its default was generated again on this thread, and stored it.
    EXPECT_EQ(clValues(m_lLabelWithoutValue, m_lTitle), QStringList{QStringLiteral("Vorgabe")});
    EXPECT_EQ(clParallel.clPages.value(QStringLiteral("seite7.htm")).toStdString(),
              "<HTML><BODY><b>Vorgabe</b>[7][14]|<b>B49</b>[3][6]|<b>Vorgabe</b>[7][14]</BODY></HTML>");
    // The failing page is reported once and written by neither run.
    EXPECT_EQ(clParallel.clStrReports.count(QStringLiteral("Fehler bei Aktionsausführung \"Kaputt\"")), 1) << clParallel.clStrReports.toStdString();
    EXPECT_FALSE(clParallel.clPages.contains(QStringLiteral("seite5.htm")));
    EXPECT_EQ(clParallel.clPages.size(), s_iDocuments - 1) << "no temporary file is left beside the pages";
    EXPECT_TRUE(clParallel.clPages.value(QStringLiteral("seite11.htm")).contains("|Fehler ")) << clParallel.clPages.value(QStringLiteral("seite11.htm")).toStdString();

    const CRunResult clSerial = clRun(true);
    EXPECT_EQ(clSerial.iRequests, s_iDocuments) << "inside a transaction every page is generated on this thread";
    EXPECT_EQ(clParallel.clPages, clSerial.clPages);
    EXPECT_EQ(clParallel.clStrAryCaches, clSerial.clStrAryCaches);
    EXPECT_EQ(clParallel.clStrReports, clSerial.clStrReports);
}

TEST_F(ParallelGeneration, AWorkerThreadOnlyReads)
{
    QStringList clStrAryOutcomes;
    bool fRefusalRemembered = false;
    bool fRefusalTaken = true;
    long lDocuments = 0;
    std::thread clWorker([&] {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(m_clStrPath);
        const CWorkerThreadScope clScope;
        const auto vTry = [&](const QString& clStrWhat, const std::function<void()>& fnStep) {
            try {
                fnStep();
                clStrAryOutcomes << clStrWhat + QStringLiteral(": ran");
            } catch (const CSerialWorkRequired&) {
                clStrAryOutcomes << clStrWhat + QStringLiteral(": refused");
            } catch (...) {
                clStrAryOutcomes << clStrWhat + QStringLiteral(": failed");
            }
        };
        for (const char* pszSql : {"UPDATE DOCUMENT SET Name = 'x'", "INSERT INTO DOCUMENT (Name) VALUES ('y')", "DELETE FROM VARIABLE",
                                   "CREATE TABLE NEU (A LONG)"})
            vTry(QString::fromLatin1(pszSql), [&] { clDatabase.Execute(QString::fromLatin1(pszSql)); });
        vTry(QStringLiteral("transaction"), [&] { clWorkspace.BeginTrans(); });
        vTry(QStringLiteral("interaction"), [] { CInteraction::instance().iMessageBox(QStringLiteral("Frage"), MB_YESNO); });
        vTry(QStringLiteral("read"), [&] {
            CDaoRecordset clCount(&clDatabase);
            clCount.Open(dbOpenSnapshot, QStringLiteral("SELECT COUNT(*) FROM DOCUMENT"), dbReadOnly);
            lDocuments = long(clCount.GetFieldValue(0).dGetDouble());
        });
        // A refusal that a handler swallowed is still known afterwards, once.
        fRefusalRemembered = CWorkerThreadScope::fTakeRefused();
        fRefusalTaken = CWorkerThreadScope::fTakeRefused();
    });
    clWorker.join();
    EXPECT_EQ(clStrAryOutcomes,
              (QStringList{QStringLiteral("UPDATE DOCUMENT SET Name = 'x': refused"), QStringLiteral("INSERT INTO DOCUMENT (Name) VALUES ('y'): refused"),
                           QStringLiteral("DELETE FROM VARIABLE: refused"), QStringLiteral("CREATE TABLE NEU (A LONG): refused"),
                           QStringLiteral("transaction: refused"), QStringLiteral("interaction: refused"), QStringLiteral("read: ran")}));
    EXPECT_EQ(lDocuments, s_iDocuments);
    EXPECT_TRUE(fRefusalRemembered);
    EXPECT_FALSE(fRefusalTaken);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM VARIABLE")), 2 * s_iDocuments) << "nothing was changed";
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT WHERE Name = 'x'")), 0);
    // On this thread the same calls are not refused.
    EXPECT_NO_THROW(CWorkerThreadScope::vRefuseOnWorker());
}

TEST_F(ParallelGeneration, ARunStaysOnOneThreadWhereWorkersCouldNotReadBesideIt)
{
    const QString clStrOther = path(QStringLiteral("Andere.mdb"));
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        CProjectDatabase::vOpen(clDatabase, clStrOther);
    }
    struct CCase {
        const char* pszWhat;
        bool fExclusive;
        bool fReadOnly;
        bool fInTransaction;
        bool fMayRun;
    };
    for (const CCase& clCase : {CCase{"shared", false, false, false, true}, CCase{"exclusive", true, false, false, false},
                                CCase{"read-only", false, true, false, false}, CCase{"inside a transaction", false, false, true, false}}) {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(clStrOther, clCase.fExclusive, clCase.fReadOnly);
        if (clCase.fInTransaction)
            clWorkspace.BeginTrans();
        EXPECT_EQ(CParallelPageRun::fMayRun(clDatabase, nullptr), clCase.fMayRun) << clCase.pszWhat;
        if (clCase.fInTransaction)
            clWorkspace.Rollback();
    }
    EXPECT_EQ(CParallelPageRun::iWorkerCount(15), 0) << "too few documents";
}

} // namespace
