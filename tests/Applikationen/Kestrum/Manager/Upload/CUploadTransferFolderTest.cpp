// The transfer to a folder: copies keep times and attributes, the target's
// foreign files go (folders and hidden files stay), files that left the
// presentation go, the state records name what arrived, and the refusals.
#include "UploadTransferSupport.h"

#include "Applikationen/Kestrum/Manager/Upload/CUploadInfoFile.h"
#include "Applikationen/Kestrum/Manager/Upload/UploadInfoMarks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Aims the transfers at Ziel/Web below the temporary folder. The folder is not made here, so the
// first run of a test has to create it unless the test writes files there beforehand.
class CUploadTransferFolderTest : public UploadTransferFixture {
protected:
    // Returns a new value for each call, so a test can change options for one run without touching
    // the next.
    CLocationValues clFolderLocation() const
    {
        CLocationValues clLocation;
        clLocation.lProtocol = CLocationValues::Protocol_Folder;
        clLocation.clStrServerLocalPath = path(QStringLiteral("Ziel/Web"));
        return clLocation;
    }
    QString cStrTarget(const QString& clStrName) const { return path(QStringLiteral("Ziel/Web/") + clStrName); }
};

} // namespace

TEST_F(CUploadTransferFolderTest, CopiesWithTimesAndAttributesAndRecordsWhatArrived)
{
    vAddPage(QStringLiteral("index.htm"), "<html>start</html>");
    vAddPage(QStringLiteral("bild.gif"), QByteArray(60000, 'g'));
    // Takes the write permission from the source, so that the copy's permissions can show whether
    // attributes are carried over.
    QFile::setPermissions(path(QStringLiteral("Ausgabe/bild.gif")), QFile::ReadOwner | QFile::ReadGroup);
    vAddPage(QStringLiteral("bild.gif"), QByteArray(60000, 'g'));

    vPublish(clFolderLocation());
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Verzeichnis \"%1\" angelegt\r\n").arg(path(QStringLiteral("Ziel/Web")))));
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Kopiere Datei \"index.htm\"...ok\r\n")));
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("\r\n2 Datei(en) übertragen\r\n0 Datei(en) gelöscht\r\n")));
    EXPECT_EQ(readFile(cStrTarget(QStringLiteral("bild.gif"))), QByteArray(60000, 'g'));
    // The copy must bear the source's time and not the time of copying.
    EXPECT_EQ(QFileInfo(cStrTarget(QStringLiteral("index.htm"))).lastModified(), QFileInfo(path(QStringLiteral("Ausgabe/index.htm"))).lastModified());
    EXPECT_FALSE(QFileInfo(cStrTarget(QStringLiteral("bild.gif"))).permissions() & QFile::WriteOwner);
    EXPECT_EQ(m_pclTransfer->iTransferred(), 2);

    EXPECT_EQ(clStrAryStateNames(), QStringList({"bild.gif", "index.htm"}));
    CPubFileList clOnDisk;
    // The state in memory and the file on disk are checked separately, since a run has to update
    // both.
    CUploadInfoFile::vLoad(cStrStateFile(), clOnDisk);
    EXPECT_EQ(clOnDisk.iGetCount(), 2);
    // A publication time other than 0 marks the file as sent; later runs tell published files from
    // new ones by it.
    EXPECT_NE(clOnDisk.pclFind(QStringLiteral("index.htm"))->ulPublished(), 0u);
}

// Runs twice on the same target, first without and then with fDeleteUnknownFiles, so that files
// known from the state and files unknown to it are seen to follow different rules.
TEST_F(CUploadTransferFolderTest, DeletesForeignAndLeftFilesButSparesFoldersHiddenFilesAndStateFiles)
{
    vAddPage(QStringLiteral("index.htm"), "neu");
    writeFile(QStringLiteral("Ziel/Web/fremd.htm"), "fremd");
    writeFile(QStringLiteral("Ziel/Web/.htaccess"), "versteckt");
    writeFile(QStringLiteral("Ziel/Web/@UPLOADINFO_4"), "andere");
    writeFile(QStringLiteral("Ziel/Web/Unterordner/a.htm"), "a");
    writeFile(QStringLiteral("Ziel/Web/alt.htm"), "alt");
    CPubFile clLeft;
    clLeft.vSetName(QStringLiteral("alt.htm"));
    // alt.htm is in the state but not in the collection: it was published once and has since left
    // the presentation. That record is what permits its deletion without the option.
    m_clState.vAdd(clLeft);

    // Without DeleteUnknownFiles only the file that left the presentation goes.
    vPublish(clFolderLocation());
    EXPECT_FALSE(QFile::exists(cStrTarget(QStringLiteral("alt.htm"))));
    // Nothing in the state or the collection names fremd.htm, so the first run has to leave it
    // alone.
    EXPECT_TRUE(QFile::exists(cStrTarget(QStringLiteral("fremd.htm"))));
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Lösche Datei \"alt.htm\"...ok\r\n")));

    CLocationValues clLocation = clFolderLocation();
    clLocation.fDeleteUnknownFiles = true;
    vPublish(clLocation);
    EXPECT_FALSE(QFile::exists(cStrTarget(QStringLiteral("fremd.htm"))));
    // Even with the option on, four things stay: a hidden file, the state file of another
    // presentation, the content of a subfolder, and the page that was just published.
    for (const char* pszKept : {".htaccess", "@UPLOADINFO_4", "Unterordner/a.htm", "index.htm"})
        EXPECT_TRUE(QFile::exists(cStrTarget(QString::fromLatin1(pszKept)))) << pszKept;
}

TEST_F(CUploadTransferFolderTest, DeleteBeforeCopyOnlyForPublishedFilesAndOwnFolderIsIdentical)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    vAddPage(QStringLiteral("neu.htm"), "2");
    // The state gets a copy of the collection's record with a publication time, so index.htm
    // counts as published while neu.htm does not.
    CPubFile clPublished = *m_clCollection.pclFind(QStringLiteral("index.htm"));
    clPublished.vSetPublished(1);
    m_clState.vAdd(clPublished);
    CLocationValues clLocation = clFolderLocation();
    clLocation.fDeleteBeforeCopy = true;
    vPublish(clLocation);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Lösche Datei \"index.htm\"...ok\r\n")));
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Lösche Datei \"neu.htm\"")));
    // Removing the old index.htm counts as a deletion; neu.htm has nothing to remove.
    EXPECT_EQ(m_pclTransfer->iDeleted(), 1);

    // The presentation's own folder as target (reached by another spelling): nothing changes.
    clLocation.clStrServerLocalPath = path(QStringLiteral("Ziel/../Ausgabe"));
    // fDeleteBeforeCopy is still set, so this run would first delete the source and then have
    // nothing to copy if the two folders were not recognised as the same.
    vPublish(clLocation);
    EXPECT_EQ(m_clHost.m_clStrProtocol.count(QStringLiteral("Quell- und Zielverzeichnis und Dateiname sind identisch, Kopiervorgang wird übergangen\r\n")), 2);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Quell- und Zielverzeichnis und Dateiname sind identisch, Löschvorgang wird übergangen\r\n")));
    // The source page still has its content after both steps were passed over.
    EXPECT_EQ(readFile(path(QStringLiteral("Ausgabe/index.htm"))), QByteArray("1"));
    // Files passed over count as not transferred, though nothing went wrong with them.
    EXPECT_EQ(m_pclTransfer->iNotTransferred(), 2);
}

// Checks two guards: the target folder must be an absolute path, and a file name must not lead out
// of it. The first loop stops before any copying; the second part runs with a valid folder and
// skips single files.
TEST_F(CUploadTransferFolderTest, RefusesEmptyRelativeFoldersAndNamesThatArePaths)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    // The drive path counts as relative on the systems this test runs on, where an absolute path
    // begins with a slash.
    for (const char* pszFolder : {"", "relativ/ziel", "C:\\Web"}) {
        CLocationValues clLocation = clFolderLocation();
        clLocation.clStrServerLocalPath = QString::fromLatin1(pszFolder);
        vPublish(clLocation);
        EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(
            QStringLiteral("Der von Ihnen gewählte Verzeichnispfad ist ungültig. Bitte wählen Sie einen anderen Pfad.\r\n")))
            << pszFolder;
        EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Kopiere"))) << pszFolder;
    }

    // The file lies one level above the target, exactly where "../geheim.txt" leads from Ziel/Web.
    writeFile(QStringLiteral("Ziel/geheim.txt"), "bleibt");
    for (const char* pszName : {"../geheim.txt", "..", "a\\b"}) {
        CPubFile clRecord;
        clRecord.vSetName(QString::fromLatin1(pszName));
        // These names are in the state but not in the collection, which makes them candidates for
        // deletion. Without the name check the run would remove a file outside its folder.
        m_clState.vAdd(clRecord);
    }
    CPubFile clUnencodable;
    clUnencodable.vSetName(QStringLiteral("\u4e2d.htm"));
    // The local file exists, so the refusal can come from the name alone. The state file keeps
    // names in Windows-1252, which has no such character, and the record could not be written.
    clUnencodable.vSetLocalPath(path(QStringLiteral("Ausgabe/index.htm")));
    m_clCollection.vAdd(clUnencodable);
    vPublish(clFolderLocation(), {QStringLiteral("index.htm"), QStringLiteral("\u4e2d.htm")});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Ziel/geheim.txt"))));
    for (const char* pszName : {"../geheim.txt", "..", "a\\b"})
        EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Ungültiger Dateiname \"%1\", Datei wird übergangen\r\n").arg(QString::fromLatin1(pszName))))
            << pszName;
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Ungültiger Dateiname \"\u4e2d.htm\", Datei wird übergangen\r\n")));
    // One bad name does not stop the run: index.htm still arrives, and the other marked file is
    // counted as not transferred.
    EXPECT_EQ(m_pclTransfer->iTransferred(), 1);
    EXPECT_EQ(m_pclTransfer->iNotTransferred(), 1);
    // The three refused names have also gone from the state, so they are not tried again in the
    // next run.
    EXPECT_EQ(clStrAryStateNames(), QStringList{QStringLiteral("index.htm")});
}

// The ten marked files have records but no local file, so each copy fails with the same kind of
// error. Silencing the first question must suppress the other nine without hiding the failures
// from the count.
TEST_F(CUploadTransferFolderTest, TenEqualErrorsSilencedAtTheFirstAskOnceAndRetryHelps)
{
    QStringList clStrAryMarked;
    for (int i = 0; i < 10; ++i) {
        CPubFile clGone;
        clGone.vSetName(QStringLiteral("weg%1.htm").arg(i));
        clGone.vSetLocalPath(path(QStringLiteral("Ausgabe/weg%1.htm").arg(i)));
        m_clCollection.vAdd(clGone);
        clStrAryMarked.append(clGone.cStrName());
    }
    m_clHost.m_fSilence = true;
    vPublish(clFolderLocation(), clStrAryMarked);
    EXPECT_EQ(m_clHost.m_clStrAryQuestions.size(), 1);
    // The one question concerns weg0.htm, the first marked file, and names both the source and the
    // target path.
    EXPECT_TRUE(m_clHost.m_clStrAryQuestions.value(0).startsWith(
        QStringLiteral("Fehler beim Kopieren der Datei\r\n<%1>\r\nnach\r\n<%2>.\r\n\r\n").arg(path(QStringLiteral("Ausgabe/weg0.htm")), cStrTarget(QStringLiteral("weg0.htm")))));
    EXPECT_EQ(m_pclTransfer->iNotTransferred(), 10);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("10 Datei(en) wurde(n) nicht übertragen\r\n")));
    // A file that did not arrive must not be recorded, or the next run would take it for
    // published.
    EXPECT_EQ(m_clState.iGetCount(), 0);

    // "&Wiederholen" after the file has come: it is copied and recorded.
    m_clHost = CScriptedTransferHost();
    m_clHost.m_iRetries = 1;
    // The file is written while the question is open, so the retry finds what the first attempt
    // missed.
    m_clHost.m_fnOnQuestion = [this] { writeFile(QStringLiteral("Ausgabe/weg1.htm"), "da"); };
    vPublish(clFolderLocation(), {QStringLiteral("weg1.htm")});
    // One failure, one question and one successful retry: the file counts as transferred and not
    // as failed.
    EXPECT_EQ(m_clHost.m_clStrAryQuestions.size(), 1);
    EXPECT_EQ(m_pclTransfer->iTransferred(), 1);
    EXPECT_EQ(readFile(cStrTarget(QStringLiteral("weg1.htm"))), QByteArray("da"));
    EXPECT_EQ(clStrAryStateNames(), QStringList{QStringLiteral("weg1.htm")});
}

// Cancelling takes effect between files. The request comes as b.htm is announced; that copy is
// still finished and recorded, and c.htm is not begun.
TEST_F(CUploadTransferFolderTest, CancelDuringTheCopyKeepsTheFilesCopiedSoFar)
{
    for (const char* pszName : {"a.htm", "b.htm", "c.htm", "d.htm"})
        vAddPage(QString::fromLatin1(pszName), "x");
    // The callback reads m_pclTransfer when the line is logged and not when it is set up, so it
    // reaches the transfer that is then running.
    m_clHost.m_fnOnLog = [this](const QString& clStrText) {
        if (clStrText == QStringLiteral("Kopiere Datei \"b.htm\"..."))
            m_pclTransfer->vCancel();
    };
    vPublish(clFolderLocation());
    EXPECT_EQ(clStrAryStateNames(), QStringList({"a.htm", "b.htm"}));
    EXPECT_FALSE(QFile::exists(cStrTarget(QStringLiteral("c.htm"))));
    // The cancelled run stops with its line: no "beendet" follows.
    EXPECT_TRUE(m_clHost.m_clStrProtocol.endsWith(QStringLiteral("Übertragung abgebrochen\r\n"))) << qPrintable(m_clHost.m_clStrProtocol);
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Übertragung beendet")));
    // The host is told once that the run has ended, also after a cancel.
    EXPECT_EQ(m_clHost.m_iFinished, 1);
    EXPECT_FALSE(m_clHost.m_clStrProtocol.contains(QStringLiteral("übertragen\r\n")));
    // The state file is written on this path too, so the two finished files need not be sent
    // again.
    CPubFileList clOnDisk;
    CUploadInfoFile::vLoad(cStrStateFile(), clOnDisk);
    EXPECT_EQ(clOnDisk.iGetCount(), 2);
}

// An HTTP location goes through the steps and logs "ok" for the page, yet nothing is counted or
// recorded, so the page remains unpublished for a later run.
TEST_F(CUploadTransferFolderTest, HttpAndUnknownLocationsSendAndRecordNothing)
{
    vAddPage(QStringLiteral("index.htm"), "1");
    CLocationValues clLocation;
    clLocation.lProtocol = CLocationValues::Protocol_Http;
    clLocation.clStrServerAddress = QStringLiteral("127.0.0.1");
    clLocation.lServerPort = 9;
    vPublish(clLocation);
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Verbinde mit HTTP-Server...\r\n")));
    EXPECT_TRUE(m_clHost.m_clStrProtocol.contains(QStringLiteral("Kopiere Datei \"index.htm\"...ok\r\n")));
    EXPECT_EQ(m_pclTransfer->iTransferred(), 0);
    EXPECT_EQ(m_clState.iGetCount(), 0);

    clLocation.lProtocol = CLocationValues::Protocol_Default;
    vPublish(clLocation);
    // Compares the whole protocol: for this protocol value the run logs its closing line and
    // nothing else. It also shows that the lines of the HTTP run before are gone.
    EXPECT_EQ(m_clHost.m_clStrProtocol, QStringLiteral("Übertragung beendet\r\n"));
}

// A child process publishes ten files and halts as the seventh is announced; the parent kills it
// and works with what is on disk. Six files must be recorded by then, s0.htm to s5.htm, and the
// next run sends the remaining four.
TEST_F(CUploadTransferFolderTest, KilledDuringTheCopyLeavesAWholeStateFileAndTheNextRunSendsTheRest)
{
    QStringList clStrAryNames;
    for (int i = 0; i < 10; ++i) {
        clStrAryNames.append(QStringLiteral("s%1.htm").arg(i));
        // Length and letter differ from file to file, 1,000 times "a" up to 1,009 times "j", so a
        // mixed-up or shortened copy is noticed.
        vAddPage(clStrAryNames.last(), QByteArray(1000 + i, char('a' + i)));
    }
    int aiPipe[2];
    // The child reports through this pipe that it has reached the seventh file, so the parent does
    // not depend on timing.
    ASSERT_EQ(pipe(aiPipe), 0);
    const pid_t iChild = fork();
    ASSERT_GE(iChild, 0);
    if (iChild == 0) {
        // The run, in a process of its own that stops at the seventh file until it is killed.
        close(aiPipe[0]);
        // The child uses a host of its own, because its callback must block this run alone.
        CScriptedTransferHost clHost;
        clHost.m_fnOnLog = [&aiPipe](const QString& clStrText) {
            if (clStrText == QStringLiteral("Kopiere Datei \"s6.htm\"...")) {
                (void)!write(aiPipe[1], "k", 1);
                // pause returns after a handled signal, so the loop keeps the child waiting until
                // it is killed.
                for (;;)
                    pause();
            }
        };
        // The transfer is built directly and not through vPublish, so that the save interval can
        // be set before it runs.
        CUploadTransfer clTransfer(clFolderLocation(), m_clCollection, clStrAryNames, m_clState, cStrStateFile(), clHost);
        // With an interval of 0 the state on disk keeps up with the files. A longer one could
        // leave the last copies unrecorded at the moment of the kill.
        clTransfer.vSetStateSaveInterval(0);
        clTransfer.vRunStates();
        // Reached only if the expected line does not come. _exit ends the child without running
        // the test program's exit handlers a second time.
        _exit(0);
    }
    // The parent gives up its write end. If the child ends without a signal, read then returns 0
    // and the check below fails instead of waiting for ever.
    close(aiPipe[1]);
    char cSignal = 0;
    ASSERT_EQ(read(aiPipe[0], &cSignal, 1), 1);
    close(aiPipe[0]);
    // SIGKILL cannot be caught, so the child gets no chance to save or tidy up.
    kill(iChild, SIGKILL);
    // Waits until the child is really gone before the files are read, and leaves no zombie
    // process.
    waitpid(iChild, nullptr, 0);

    // The state file reads whole and names exactly the files that arrived.
    CUploadInfoFile::vLoad(cStrStateFile(), m_clState);
    // The child changed its own copy of m_clState, so the records seen here can come from the file
    // alone. s6.htm was announced but not copied and must be absent.
    EXPECT_EQ(clStrAryStateNames(), clStrAryNames.mid(0, 6));
    for (const CPubFile& clFile : m_clState)
        EXPECT_EQ(readFile(cStrTarget(clFile.cStrName())), readFile(path(QStringLiteral("Ausgabe/") + clFile.cStrName())));

    // Brings the recorded data into the collection. It has to happen before fIsNewOrChanged is
    // asked, which otherwise has no publication to compare with.
    vApplyUploadInfo(m_clCollection, m_clState);
    QStringList clStrAryMarked;
    for (const QString& clStrName : clStrAryNames)
        if (fIsNewOrChanged(*m_clCollection.pclFind(clStrName)))
            clStrAryMarked.append(clStrName);
    EXPECT_EQ(clStrAryMarked, clStrAryNames.mid(6));
    vPublish(clFolderLocation(), clStrAryMarked);
    // Ten files less the six recorded ones; nothing is sent twice.
    EXPECT_EQ(m_pclTransfer->iTransferred(), 4);
    // The second run adds to the loaded state and does not replace it, so all ten names are there
    // at the end.
    EXPECT_EQ(clStrAryStateNames(), clStrAryNames);
}
