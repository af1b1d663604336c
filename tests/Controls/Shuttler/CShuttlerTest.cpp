/*
 * Checks the copier's path helpers and its runs over a file list: ranges, entry dates, errors,
 * cancelling and the moment at which files appear under their final names. The runs use real
 * folders and go through a modal progress dialog while a worker thread copies. Two tests derive
 * from CFileToShuttler and override its file factory, pcFGetNewFile, to watch or hold the worker
 * from inside. What the worker noted there is read after the copy call has returned.
 */
#include "Controls/Shuttler/CFileToShuttler.h"

#include "BasicTools/CFileInfoList.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/System/CFile.h"
#include "Controls/Shuttler/CShuttlerDlg.h"
#include "CShuttlerSourceFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>
#include <gtest/gtest.h>

namespace {

// A copier whose destination files note when they are closed, which the
// worker does before it says it has finished, and which hold the worker
// after the tenth block until the dialog has been cancelled.
class CNotingShuttler : public CFileToShuttler {
public:
    using CFileToShuttler::CFileToShuttler;
    // Lives in the worker and refers back to its copier, which therefore has to outlive it.
    class CNotingFile : public CFile {
    public:
        CNotingFile(const QString& clStrName, unsigned uFlags, CNotingShuttler& clOwner)
            : CFile(clStrName, uFlags), m_clOwner(clOwner)
        {
            // The flag starts out true and turns false only here, so it tells of an unfinished
            // file only once a destination has been opened.
            m_clOwner.m_fDestinationClosed = false;
        }
        ~CNotingFile() override { m_clOwner.m_fDestinationClosed = true; }
        void Write(const void* pvBuffer, unsigned uCount) override
        {
            CFile::Write(pvBuffer, uCount);
            // The block count belongs to one file, so a file of fewer than ten blocks never waits.
            if (++m_iBlocks != 10)
                return;
            // Leaves only when the dialog has been cancelled. The pointer is null until the test
            // has found the dialog, and that counts as not cancelled yet. A copy of ten or more
            // blocks that nobody cancels would hang here.
            for (;;) {
                CShuttlerDlg* pclDialog = m_clOwner.m_pclDialog;
                if (pclDialog && pclDialog->fIsCancelled())
                    break;
                std::this_thread::yield();
            }
        }
        CNotingShuttler& m_clOwner;
        int m_iBlocks = 0;
    };
    std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) override
    {
        // Sources are opened as usual; only destinations are watched.
        if (fSource)
            return CFileToShuttler::pcFGetNewFile(clStrName, uFlags, fSource);
        return std::make_unique<CNotingFile>(clStrName, uFlags, *this);
    }
    // Both members are shared between the worker and the user-interface thread without a lock,
    // hence the atomics.
    std::atomic<bool> m_fDestinationClosed{true};
    std::atomic<CShuttlerDlg*> m_pclDialog{nullptr};
};

class CShuttlerTest : public CShuttlerSourceFixture {
protected:
    void SetUp() override
    {
        QDir().mkpath(path("Ziel/Hilfe"));
        QDir().mkpath(path("Ziel/Container"));
    }
    // Lists Container before Hilfe and each folder by name, so the expected lists follow this
    // order and not the order of copying: dritte.txt comes before erste.dll though it is copied
    // later.
    QStringList clCopied() const
    {
        QStringList clNames;
        for (const QString& clStrFolder : {QStringLiteral("Container"), QStringLiteral("Hilfe")})
            for (const QString& clStrName : QDir(path("Ziel/" + clStrFolder)).entryList(QDir::Files, QDir::Name))
                clNames << clStrFolder + "/" + clStrName;
        return clNames;
    }
    bool fCopy(CShuttler& clCopier, int iFirst, int iLast, std::unique_ptr<CKestrumException>* ppclError = nullptr)
    {
        return CShuttlerSourceFixture::fCopy(clCopier, "Übertrage für Online-Update benötigte Dateien", iFirst, iLast, ppclError);
    }
};

} // namespace

TEST(CShuttlerPaths, DividersAndPathParts)
{
    // The divider follows from the base path: a '/' at index 2, as in "c:/x", selects '/', while
    // one at index 0 or none at all gives '\'. A divider already at the end is not doubled, and
    // the flat form leaves the folder out.
    struct Case {
        const char* pszBase;
        const char* pszFolder;
        bool fFlat;
        const char* pszCombined;
    };
    const Case aCases[] = {
        {"/srv/update", "..\\Hilfe", false, "/srv/update\\..\\Hilfe\\a.htm"},   // the first '/' at 0: '\'
        {"c:/x", "hilfe", false, "c:/x/hilfe/a.htm"},
        {"C:\\Prog\\", ".\\", false, "C:\\Prog\\.\\a.htm"},
        {"C:\\Prog", "..\\Hilfe", true, "C:\\Prog\\a.htm"},
        {"", "h", false, "\\h\\a.htm"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CShuttler::cStrPathCombine(c.pszBase, c.pszFolder, "a.htm", c.fFlat), c.pszCombined) << c.pszBase;

    // Both helpers change their argument in place, so each gets its own copy of the path. Without
    // a divider the folder becomes empty and the file name stays whole.
    struct Split {
        const char* pszPath;
        const char* pszFolder;
        const char* pszFile;
    };
    const Split aSplits[] = {{"/pub/upd/a.gz", "/pub/upd", "a.gz"}, {"a\\b", "a", "b"}, {"name", "", "name"}, {"/x", "", "x"}};
    for (const Split& c : aSplits) {
        QString clStrFolder = c.pszPath, clStrFile = c.pszPath;
        CShuttler::vPathRemoveFile(clStrFolder);
        CShuttler::vPathRemovePath(clStrFile);
        EXPECT_EQ(clStrFolder, c.pszFolder) << c.pszPath;
        EXPECT_EQ(clStrFile, c.pszFile) << c.pszPath;
    }
    // The ending needs a name before it, is matched without case and must be the last part of the
    // name.
    EXPECT_FALSE(CShuttler::fIsComprFile(".gz"));
    EXPECT_TRUE(CShuttler::fIsComprFile("A.GZ"));
    EXPECT_FALSE(CShuttler::fIsComprFile("a.gzip"));
}

TEST_F(CShuttlerTest, CopiesTheRangeWithTheEntryDates)
{
    vAddSource("Container", "erste.dll", "1111");
    vAddSource("Hilfe", "zweite.htm", "22");
    vAddSource("Container", "dritte.txt", QByteArray());
    // Indexes are inclusive. -1 as the first means from the start and as the last means to the
    // end, so 1, -1 copies the second and third entries. A first beyond the last copies nothing
    // and still succeeds.
    struct Case {
        int iFirst;
        int iLast;
        QStringList clExpected;
    };
    const Case aCases[] = {
        {2, 1, {}},
        {0, 0, {"Container/erste.dll"}},
        {1, -1, {"Container/dritte.txt", "Hilfe/zweite.htm"}},
        {-1, -1, {"Container/dritte.txt", "Container/erste.dll", "Hilfe/zweite.htm"}},
    };
    for (const Case& c : aCases) {
        // The folders are removed and made anew for each range, because files of an earlier range
        // would appear in the listing.
        QDir(path("Ziel/Container")).removeRecursively();
        QDir(path("Ziel/Hilfe")).removeRecursively();
        SetUp();
        CFileToShuttler clCopier(&m_clList);
        EXPECT_TRUE(fCopy(clCopier, c.iFirst, c.iLast)) << c.iFirst << ".." << c.iLast;
        EXPECT_EQ(clCopied(), c.clExpected) << c.iFirst << ".." << c.iLast;
    }
    // These checks look at the result of the last row, the only one that copies the whole list.
    EXPECT_EQ(readFile(path("Ziel/Container/erste.dll")), "1111");
    EXPECT_EQ(QFileInfo(path("Ziel/Hilfe/zweite.htm")).lastModified(), QDateTime(QDate(2005, 6, 7), QTime(8, 9, 10)));

    CFileInfoList clEmpty;
    CFileToShuttler clNothing(&clEmpty);
    EXPECT_TRUE(fCopy(clNothing, -1, -1));
}

TEST_F(CShuttlerTest, AnUnreadableSourceEndsTheRunWithTheFileAndItsCause)
{
    vAddSource("Container", "da.dll", "da");
    vAddSource("Container", "weg.dll", "weg");
    vAddSource("Container", "danach.dll", "danach");
    // Removed after listing, so the entry remains and the failure comes only when the copier opens
    // the file.
    QFile::remove(path("Quelle/Container/weg.dll"));

    CFileToShuttler clCopier(&m_clList);
    std::unique_ptr<CKestrumException> pclError;
    EXPECT_FALSE(fCopy(clCopier, -1, -1, &pclError));
    ASSERT_TRUE(pclError);
    const QString clStrText = pclError->cStrGetFullText();
    EXPECT_TRUE(clStrText.startsWith("Fehler beim Kopieren der Dateien")) << clStrText.toStdString();
    EXPECT_TRUE(clStrText.contains("weg.dll")) << clStrText.toStdString();
    // The entry before the failure is in place, the one after it was not begun: an error ends the
    // run but does not take back what was finished.
    EXPECT_EQ(clCopied(), QStringList({"Container/da.dll"}));
    EXPECT_EQ(readFile(path("Quelle/Container/da.dll")), "da") << "the source stays";

    // Without a receiver the error is shown on the user-interface thread.
    CScriptedInteraction clInteraction;
    EXPECT_FALSE(fCopy(clCopier, -1, -1));
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.contains("weg.dll"));
}

TEST_F(CShuttlerTest, CancellingInALargeFileClosesTheDialogAfterTheWorker)
{
    // Large enough to leave much unwritten when the tenth block stops the worker. The small file
    // behind it shows whether the run goes on after the cancel.
    vAddSource("Container", "gross.bin", QByteArray(64 * 1024 * 1024, 'g'));
    vAddSource("Container", "klein.txt", "k");
    CNotingShuttler clCopier(&m_clList);
    // Queued before the copy starts, because fCopy does not return until the dialog is closed; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&clCopier] {
        auto* pclDialog = qobject_cast<CShuttlerDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pclDialog);
        EXPECT_EQ(pclDialog->windowTitle(), "Dateitransfer");
        auto* pclBar = pclDialog->findChild<QProgressBar*>("14001");
        auto* pclCancel = pclDialog->findChild<QPushButton*>("2");
        ASSERT_TRUE(pclBar && pclCancel);
        // Releases nothing yet; the worker needs this pointer to notice the cancel that follows.
        clCopier.m_pclDialog = pclDialog;
        // The first progress of the copy is the moment to cancel.
        QObject::connect(pclBar, &QProgressBar::valueChanged, pclCancel, &QPushButton::click, Qt::SingleShotConnection);
    });
    EXPECT_FALSE(fCopy(clCopier, -1, -1));
    EXPECT_TRUE(clCopier.m_fDestinationClosed) << "the worker was through when the dialog closed";
    // QFileInfo reports size 0 for a missing file, so this holds whether the partial file was
    // removed or left cut short.
    EXPECT_LT(QFileInfo(path("Ziel/Container/gross.bin")).size(), 64 * 1024 * 1024);
    EXPECT_FALSE(QFile::exists(path("Ziel/Container/klein.txt")));
}

TEST_F(CShuttlerTest, TheRunPutsItsFilesInPlaceOnlyOnceAllAreWrittenAndSynced)
{
    // Notes, as each source opens, which targets are in place already.
    class CWatchingShuttler : public CFileToShuttler {
    public:
        CWatchingShuttler(CFileInfoList* pclList, const QStringList& aclStrTargets)
            : CFileToShuttler(pclList), m_aclStrTargets(aclStrTargets) {}
        std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) override
        {
            // When the second source opens, the first target would already exist if files were put
            // in place one by one; each such sighting is noted by name.
            if (fSource)
                for (const QString& clStrTarget : m_aclStrTargets)
                    if (QFileInfo::exists(clStrTarget))
                        m_aclStrSeen << QFileInfo(clStrTarget).fileName();
            return CFileToShuttler::pcFGetNewFile(clStrName, uFlags, fSource);
        }
        QStringList m_aclStrTargets;
        QStringList m_aclStrSeen;
    };
    vAddSource("Container", "erste.dll", "1111");
    vAddSource("Hilfe", "zweite.htm", "22");
    vAddSource("Container", "dritte.txt", "3");
    // Only the first two targets are watched: no source is opened after the third, so its early
    // arrival could not be seen this way.
    CWatchingShuttler clCopier(&m_clList, {path("Ziel/Container/erste.dll"), path("Ziel/Hilfe/zweite.htm")});
    ASSERT_TRUE(fCopy(clCopier, -1, -1));
    EXPECT_EQ(clCopier.m_aclStrSeen, QStringList()) << "a file was in place before the run's sync";
    EXPECT_EQ(clCopied(), QStringList({"Container/dritte.txt", "Container/erste.dll", "Hilfe/zweite.htm"}));
    EXPECT_EQ(readFile(path("Ziel/Hilfe/zweite.htm")), "22");
    // The entry's date must still be on the file after it has been moved to its final name.
    EXPECT_EQ(QFileInfo(path("Ziel/Container/dritte.txt")).lastModified(), QDateTime(QDate(2005, 6, 7), QTime(8, 9, 10)));
}
