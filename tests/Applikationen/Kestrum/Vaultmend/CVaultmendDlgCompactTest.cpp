// "Datenbank komprimieren" in the repair program's dialog with a full disk
// (a limit on the size of files) at points of the compaction: the failure's
// message says that the database and its copy were left as they were, and
// their bytes are; "Wiederholen" once the disk has room again compacts. On
// a small file system with too little room for one or both of the work
// files, the message says why it failed.
#include "Applikationen/Kestrum/Vaultmend/CVaultCompaction.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultmendDlg.h"
#include "Applikationen/Kestrum/Vaultmend/support/VaultTestData.h"
#include "Applikationen/Kestrum/Vaultmend/support/VaultmendProcess.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoFileMaintenance.h"
#include "UiTools/CWindowInteraction.h"
#include "support/FileSizeLimit.h"
#include "support/SmallTmpfs.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int s_iDialogRows = 300;
const QString s_clStrSmallDiskVariable = QStringLiteral("BORVANE_VAULTMEND_SMALL_DISK_ROOT");

// What a message box showed, and the files as they were while it was open.
struct SShownBox {
    QString clStrTitle;
    QString clStrText;
    QStringList clStrAryButtons;
    QByteArray baDatabase;
    QByteArray baCopy;
    QStringList clStrAryFiles;
};

class CVaultmendDlgCompactTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clPaths = clVaultPathsBelow(path());
        m_pclPreviousInteraction = CInteraction::pclInstall(&m_clWindows);
    }
    void TearDown() override { CInteraction::pclInstall(m_pclPreviousInteraction); }

    QString cStrCopy() const { return cStrCompactCopyName(m_clPaths.clStrDatabaseFile); }

    // A database with a copy of an earlier compaction beside it; since then
    // every third row was deleted, so that the compaction has space to free.
    void vMakeDatabaseWithCopy()
    {
        QDir(m_clPaths.clStrDatabaseFolder).removeRecursively();
        QDir().mkpath(m_clPaths.clStrDatabaseFolder);
        {
            CDaoWorkspace clWorkspace;
            CDaoDatabase clDatabase(&clWorkspace);
            clDatabase.Create(m_clPaths.clStrDatabaseFile);
            clDatabase.Execute(QStringLiteral("CREATE TABLE Probe (ID COUNTER, Nummer LONG, Text MEMO)"));
            clWorkspace.BeginTrans();
            for (int i = 0; i < s_iDialogRows; ++i)
                clDatabase.Execute(QStringLiteral("INSERT INTO Probe (Nummer, Text) VALUES (%1, '%2')")
                                       .arg(QString::number(i), QString(700, QLatin1Char('a' + i % 26))));
            clWorkspace.CommitTrans();
            clDatabase.Close();
        }
        vRepairAndCompact(m_clPaths.clStrDatabaseFile);
        {
            CDaoWorkspace clWorkspace;
            CDaoDatabase clDatabase(&clWorkspace);
            clDatabase.Open(m_clPaths.clStrDatabaseFile);
            QStringList clStrAryThirds;
            for (int i = 0; i < s_iDialogRows; i += 3)
                clStrAryThirds << QString::number(i);
            clDatabase.Execute(QStringLiteral("DELETE FROM Probe WHERE Nummer IN (%1)").arg(clStrAryThirds.join(u',')));
            clDatabase.Close();
        }
        // As the repair's first step does: the log goes into the file, which
        // changes none of the data; from here on the bytes must stay.
        DaoFileMaintenance::vJoinLog(m_clPaths.clStrDatabaseFile);
    }

    QStringList clFilesBeside() const { return QDir(m_clPaths.clStrDatabaseFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Clicks "Datenbank komprimieren" and answers each message box that
    // shows with the next of the buttons (their texts); fnOnFirst runs
    // while the first box is open. What the boxes showed.
    QList<SShownBox> clCompact(const QStringList& clStrAryAnswers, const std::function<void()>& fnOnFirst)
    {
        CVaultmendDlg clDialog(m_clPaths);
        clDialog.show();
        QList<SShownBox> aclShown;
        QPointer<QMessageBox> pclAnswered;
        QTimer clAnswerer;
        QObject::connect(&clAnswerer, &QTimer::timeout, [&] {
            auto* pclBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pclBox || !pclBox->isVisible() || pclBox == pclAnswered)
                return;
            pclAnswered = pclBox;
            if (aclShown.isEmpty())
                fnOnFirst();
            SShownBox clShown{pclBox->windowTitle(), pclBox->text(), {}, readFile(m_clPaths.clStrDatabaseFile), readFile(cStrCopy()),
                              clFilesBeside()};
            for (QAbstractButton* pclButton : pclBox->buttons())
                clShown.clStrAryButtons << pclButton->text();
            clShown.clStrAryButtons.sort();
            aclShown << clShown;
            // More boxes than answers: the loop ends with "Abbrechen".
            const QString clStrAnswer = aclShown.size() <= clStrAryAnswers.size() ? clStrAryAnswers[aclShown.size() - 1] : QStringLiteral("&Abbrechen");
            for (QAbstractButton* pclButton : pclBox->buttons())
                if (pclButton->text() == clStrAnswer)
                    QTest::mouseClick(pclButton, Qt::LeftButton);
            if (pclBox->isVisible())
                pclBox->done(IDCANCEL);
        });
        clAnswerer.start(10);
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1000")), Qt::LeftButton);
        return aclShown;
    }

    CVaultPaths m_clPaths;
    CWindowInteraction m_clWindows;
    CInteraction* m_pclPreviousInteraction = nullptr;
};

TEST_F(CVaultmendDlgCompactTest, AFullDiskLeavesDatabaseAndCopyAsTheyWereAndSaysSoAndARetryCompacts)
{
    // Where the disk is full, as a share of the database file's size.
    struct SFullDisk {
        const char* pszWhere;
        double dShare;
    };
    const SFullDisk aclCases[] = {
        {"before the first page of the compacted file", 0.0},
        {"midway through the compacted file", 0.4},
    };
    for (const SFullDisk& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszWhere);
        ASSERT_NO_FATAL_FAILURE(vMakeDatabaseWithCopy());
        const QByteArray baDatabase = readFile(m_clPaths.clStrDatabaseFile);
        const QByteArray baCopy = readFile(cStrCopy());
        const QStringList clStrAryFiles = clFilesBeside();
        ASSERT_EQ(clStrAryFiles, QStringList({QStringLiteral("Kestrum.mdb"), QStringLiteral("Kopie von Kestrum.mdb")}));

        std::optional<CFileSizeLimit> clFullDisk(std::in_place, rlim_t(clCase.dShare * double(baDatabase.size())));
        ASSERT_TRUE(clFullDisk->fSet());
        // "Wiederholen" once the disk has room again, then "OK".
        const QList<SShownBox> aclShown = clCompact({QStringLiteral("&Wiederholen"), QStringLiteral("OK")}, [&] { clFullDisk.reset(); });
        clFullDisk.reset();

        ASSERT_EQ(aclShown.size(), 2) << (aclShown.isEmpty() ? std::string() : aclShown[0].clStrText.toStdString());
        const SShownBox& clFailure = aclShown[0];
        EXPECT_EQ(clFailure.clStrTitle, QStringLiteral("Datenbanktools"));
        EXPECT_EQ(clFailure.clStrAryButtons, QStringList({QStringLiteral("&Abbrechen"), QStringLiteral("&Wiederholen")}));
        EXPECT_TRUE(clFailure.clStrText.startsWith(QStringLiteral("Fehler bei der Datenbankreparatur/-komprimierung\r\n\r\n")))
            << clFailure.clStrText.toStdString();
        EXPECT_TRUE(clFailure.clStrText.endsWith(QStringLiteral("\r\nDie Datenbank und ihre Kopie \"%1\" wurden nicht verändert.").arg(cStrCopy())))
            << clFailure.clStrText.toStdString();
        EXPECT_TRUE(clFailure.baDatabase == baDatabase);
        EXPECT_TRUE(clFailure.baCopy == baCopy);
        EXPECT_EQ(clFailure.clStrAryFiles, clStrAryFiles);

        EXPECT_EQ(aclShown[1].clStrText, QStringLiteral("Datenbankreparatur und -komprimierung erfolgreich abgeschlossen."));
        EXPECT_EQ(clFilesBeside(), clStrAryFiles);
        // The copy is the compacted database; opening the database may change its header.
        EXPECT_TRUE(readFile(cStrCopy()) == readFile(m_clPaths.clStrDatabaseFile));
        EXPECT_LT(QFileInfo(m_clPaths.clStrDatabaseFile).size(), baDatabase.size());
        EXPECT_EQ(cStrIntegrityAsOpened(m_clPaths.clStrDatabaseFile), QStringLiteral("ok"));
        EXPECT_EQ(clStoredNumbers(m_clPaths.clStrDatabaseFile), clNumbersWithoutEveryThird(s_iDialogRows));
    }
}

// A damaged database cannot be compacted: the message says so and goes on in
// the words the main program and the start-up check use, the copy included.
TEST_F(CVaultmendDlgCompactTest, ADamagedDatabaseSaysWhatCanBeDone)
{
    ASSERT_NO_FATAL_FAILURE(vMakeDatabaseWithCopy());
    QFile clFile(m_clPaths.clStrDatabaseFile);
    ASSERT_TRUE(clFile.open(QIODevice::ReadWrite));
    clFile.seek(100);
    clFile.write(QByteArray(4000, '\x5A'));
    clFile.close();
    const QList<SShownBox> aclShown = clCompact({QStringLiteral("&Abbrechen")}, [] {});
    ASSERT_EQ(aclShown.size(), 1);
    const QString clStrAdvice = cStrDamagedDatabaseAdvice(m_clPaths.clStrDatabaseFile);
    EXPECT_TRUE(clStrAdvice.contains(QStringLiteral("\"Kopie von Kestrum.mdb\"")));
    EXPECT_TRUE(aclShown[0].clStrText.startsWith(QStringLiteral("Fehler bei der Datenbankreparatur/-komprimierung\r\n\r\n")))
        << aclShown[0].clStrText.toStdString();
    EXPECT_TRUE(aclShown[0].clStrText.endsWith(QStringLiteral("\r\n\r\n") + clStrAdvice)) << aclShown[0].clStrText.toStdString();
}

} // namespace

TEST(CVaultmendDlgSmallDisk, AWorkFileThatDoesNotFitIsReportedWithTheFullDisk)
{
    CSmallTmpfs clTmpfs(4 * 1024 * 1024);
    ASSERT_TRUE(clTmpfs.cStrError().isEmpty()) << clTmpfs.cStrError().toStdString();
    const QString clStrFailure = clTmpfs.cStrRunTestInside(QStringLiteral("CVaultmendDlgCompactTest.OnTheSmallDisk"), s_clStrSmallDiskVariable);
    EXPECT_TRUE(clStrFailure.isEmpty()) << clStrFailure.toStdString();
}

// Started by the test above in the small file system's namespace, where the
// database reaches it too.
TEST_F(CVaultmendDlgCompactTest, OnTheSmallDisk)
{
    const QString clStrRoot = qEnvironmentVariable(s_clStrSmallDiskVariable.toLatin1().constData());
    if (clStrRoot.isEmpty())
        GTEST_SKIP() << "only in the namespace of the small file system";
    m_clPaths = clVaultPathsBelow(clStrRoot + QStringLiteral("/Telluvo"));
    // The room left in sizes of the database, whose compacted form takes
    // two thirds of it; what the message says; empty where the room suffices.
    const struct {
        double dRoom;
        const char* pszCause;
    } aclCases[] = {
        {0.0, "\r\nAuf dem Datenträger ist nicht genügend Speicherplatz vorhanden.\r\n"},
        {0.3, "\r\nAuf dem Datenträger ist nicht genügend Speicherplatz vorhanden.\r\n"},
        {1.0, ".komprimiert\" kann nicht geschrieben werden.\r\nDer Datenträger ist voll.\r\n"},
        {2.0, ""},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.dRoom);
        vUnfillOn(clStrRoot);
        ASSERT_NO_FATAL_FAILURE(vMakeDatabaseWithCopy());
        const QByteArray baDatabase = readFile(m_clPaths.clStrDatabaseFile);
        const QByteArray baCopy = readFile(cStrCopy());
        const QStringList clStrAryFiles = clFilesBeside();
        ASSERT_TRUE(fLeaveFreeOn(clStrRoot, qint64(clCase.dRoom * double(baDatabase.size())) / 4096 * 4096));

        const QList<SShownBox> aclShown = clCompact({QStringLiteral("&Abbrechen")}, [] {});
        ASSERT_EQ(aclShown.size(), 1);
        const QString clStrCause = QString::fromUtf8(clCase.pszCause);
        if (clStrCause.isEmpty()) {
            EXPECT_EQ(aclShown[0].clStrText, QStringLiteral("Datenbankreparatur und -komprimierung erfolgreich abgeschlossen."));
            continue;
        }
        const QString& clStrText = aclShown[0].clStrText;
        EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Fehler bei der Datenbankreparatur/-komprimierung\r\n\r\n"))) << clStrText.toStdString();
        EXPECT_TRUE(clStrText.contains(clStrCause)) << clStrText.toStdString();
        EXPECT_TRUE(clStrText.endsWith(QStringLiteral("\r\nDie Datenbank und ihre Kopie \"%1\" wurden nicht verändert.").arg(cStrCopy())))
            << clStrText.toStdString();
        EXPECT_TRUE(readFile(m_clPaths.clStrDatabaseFile) == baDatabase);
        EXPECT_TRUE(readFile(cStrCopy()) == baCopy);
        EXPECT_EQ(clFilesBeside(), clStrAryFiles);
    }
}
