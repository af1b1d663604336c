/*
 * Runs an FTP connection against a server process on the local machine and checks both ends: what
 * the client reports and what then lies in the server's folder. Most operations return false on
 * failure and leave the error with the thread, where a CGetInternetException built with code 0
 * picks it up. That error has to be read before another operation can replace it. Connecting and
 * opening a stream throw instead. An open stream occupies its connection, so other operations on
 * it wait until the stream is gone.
 */
#include "FtpTestSupport.h"
#include "TransferBytes.h"

#include "Exception/CGetLastErrorException.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CInternetFile.h"

#include <algorithm>

namespace {

// The thread's last internet error as the callers make it, with and without a name.
struct Reported {
    unsigned long ulCode;
    QString clStrMessage;
    // The message for a named file, folder or server, with the name set into the text.
    QString clStrNamed;
};

// Call it straight after the failed operation. Three exceptions are built from the same stored
// error, so building one must not use that error up.
Reported clReported(const QString& clStrName)
{
    return {CGetInternetException(nullptr, 0).ulGetCode(), CGetInternetException(nullptr, 0).cStrGetMessage(),
            CGetInternetException(clStrName, nullptr, 0).cStrGetMessage()};
}

// The parameter goes to pclConnect: true for passive mode, false for active.
class FtpTransferTest : public FtpServerFixture, public ::testing::WithParamInterface<bool> {};

} // namespace

TEST_P(FtpTransferTest, FilesGoUpAreListedComeDownStreamAndGoAway)
{
    // The sizes run from nothing over a single byte to 1 MiB. The names hold spaces, umlauts, #
    // and %, which must reach the server and come back in the listing unchanged.
    const std::pair<QString, QByteArray> aFiles[] = {
        {QStringLiteral("leer.txt"), QByteArray()},
        {QStringLiteral("ein Byte.txt"), QByteArrayLiteral("x")},
        {QStringLiteral("Übersicht ä.html"), baTestBytes(1024 * 1024)},
        {QStringLiteral("a#b%c 100%.txt"), baTestBytes(3000)},
    };
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect(GetParam());
    for (const auto& [clStrName, baData] : aFiles) {
        ASSERT_TRUE(pclFtp->fPutFile(writeFile(QStringLiteral("hoch/") + clStrName, baData), clStrName))
            << clStrName.toStdString() << ": " << CGetInternetException(nullptr, 0).cStrGetMessage().toStdString();
        // Read from the server's folder directly, so a fault that upload and download share cannot
        // cancel itself out.
        EXPECT_EQ(readFile(cStrServerPath(clStrName)), baData) << clStrName.toStdString();
    }

    QList<CFtpFileEntry> aclEntries;
    ASSERT_TRUE(pclFtp->fListFiles(QStringLiteral("*.*"), aclEntries));
    // The exact count also rules out extra entries such as the folder itself or its parent.
    ASSERT_EQ(aclEntries.size(), qsizetype(std::size(aFiles)));
    for (const auto& [clStrName, baData] : aFiles) {
        // Looked up by name, because the test does not rely on the order of the listing.
        const auto it = std::find_if(aclEntries.begin(), aclEntries.end(),
                                     [&](const CFtpFileEntry& cl) { return cl.clStrName == clStrName; });
        ASSERT_NE(it, aclEntries.end()) << clStrName.toStdString();
        EXPECT_EQ(it->iSize, baData.size());
        EXPECT_FALSE(it->fDirectory);
        EXPECT_TRUE(it->clTime.isValid());
    }

    for (const auto& [clStrName, baData] : aFiles) {
        const QString clStrLocal = path(QStringLiteral("runter/") + clStrName);
        QDir().mkpath(path(QStringLiteral("runter")));
        ASSERT_TRUE(pclFtp->fGetFile(clStrName, clStrLocal)) << clStrName.toStdString();
        EXPECT_EQ(readFile(clStrLocal), baData) << clStrName.toStdString();
        std::unique_ptr<CInternetFile> pclFile = pclFtp->pclOpenFile(clStrName);
        EXPECT_EQ(baReadAll(*pclFile, 1000), baData) << clStrName.toStdString();
        // The stream holds the connection while it is open, so it is closed before the next file
        // is fetched.
        pclFile->Close();
    }

    for (const auto& [clStrName, baData] : aFiles) {
        ASSERT_TRUE(pclFtp->fRemove(clStrName)) << clStrName.toStdString();
        EXPECT_FALSE(QFileInfo::exists(cStrServerPath(clStrName))) << clStrName.toStdString();
    }
}

// Runs the whole round trip once per mode and names the runs, so a failure shows which mode it
// belongs to.
INSTANTIATE_TEST_SUITE_P(PassiveAndActive, FtpTransferTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& clInfo) { return clInfo.param ? "Passive" : "Active"; });

using FtpFolderTest = FtpServerFixture;

// Folder changes add up: after web and then neu ä, an upload to seite.txt lands in web/neu
// ä/seite.txt on the server.
TEST_F(FtpFolderTest, FoldersAreMadeAndChangedRelativeOrFromTheRootAndListedWithAPattern)
{
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect();
    ASSERT_TRUE(pclFtp->fCreateDirectory(QStringLiteral("web")));
    ASSERT_TRUE(pclFtp->fSetCurrentDirectory(QStringLiteral("web")));
    ASSERT_TRUE(pclFtp->fCreateDirectory(QStringLiteral("neu ä")));
    ASSERT_TRUE(pclFtp->fSetCurrentDirectory(QStringLiteral("neu ä")));
    ASSERT_TRUE(pclFtp->fPutFile(writeFile(QStringLiteral("s.txt"), "seite"), QStringLiteral("seite.txt")));
    ASSERT_TRUE(pclFtp->fPutFile(writeFile(QStringLiteral("v"), "v"), QStringLiteral(".versteckt")));
    EXPECT_EQ(readFile(cStrServerPath(QStringLiteral("web/neu ä/seite.txt"))), QByteArray("seite"));

    // The leading slash starts at the root. Taken relative to the current folder, the path would
    // be web/neu ä/web, which does not exist.
    ASSERT_TRUE(pclFtp->fSetCurrentDirectory(QStringLiteral("/web")));
    QList<CFtpFileEntry> aclEntries;
    ASSERT_TRUE(pclFtp->fListFiles(QStringLiteral("*.*"), aclEntries));
    // The pattern *.* also finds a name without a dot, and the listing leaves out the entries for
    // the folder itself and its parent.
    ASSERT_EQ(aclEntries.size(), 1);
    EXPECT_EQ(aclEntries[0].clStrName, QStringLiteral("neu ä"));
    EXPECT_TRUE(aclEntries[0].fDirectory);

    // A pattern may name a folder in front, without changing the current one. The same list is
    // passed again, so fListFiles must replace its contents: 1 entry before, 2 now, 1 after the
    // next call.
    ASSERT_TRUE(pclFtp->fListFiles(QStringLiteral("neu ä/*.*"), aclEntries));
    ASSERT_EQ(aclEntries.size(), 2);
    const auto itHidden = std::find_if(aclEntries.begin(), aclEntries.end(), [](const CFtpFileEntry& cl) { return cl.fHidden; });
    ASSERT_NE(itHidden, aclEntries.end());
    EXPECT_EQ(itHidden->clStrName, QStringLiteral(".versteckt"));
    // The pattern ignores case: *.TXT finds seite.txt.
    ASSERT_TRUE(pclFtp->fListFiles(QStringLiteral("neu ä/*.TXT"), aclEntries));
    ASSERT_EQ(aclEntries.size(), 1);
    EXPECT_EQ(aclEntries[0].clStrName, QStringLiteral("seite.txt"));

    // Relative again, from the folder the last absolute change went to.
    ASSERT_TRUE(pclFtp->fSetCurrentDirectory(QStringLiteral("neu ä")));
    std::unique_ptr<CInternetFile> pclFile = pclFtp->pclOpenFile(QStringLiteral("seite.txt"));
    EXPECT_EQ(baReadAll(*pclFile, 2), QByteArray("seite"));
}

TEST_F(FtpFolderTest, RefusalsGiveTheCodeAndTheServersReplyAndChangeNothing)
{
    // A folder of this name on the server makes the upload to the same name fail.
    QDir().mkpath(cStrServerPath(QStringLiteral("ordner")));
    const QString clStrLocal = writeFile(QStringLiteral("lokal.txt"), "bleibt");
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect();
    struct Case {
        const char* pszWhat;
        QString clStrName;
        std::function<bool()> fnOperation;
        const char* pszReply;
    };
    const Case aCases[] = {
        {"missing folder", QStringLiteral("fehlt"), [&] { return pclFtp->fSetCurrentDirectory(QStringLiteral("fehlt")); },
         "550 "},
        {"missing folder from the root", QStringLiteral("/fehlt/auch"),
         [&] { return pclFtp->fSetCurrentDirectory(QStringLiteral("/fehlt/auch")); }, "550 "},
        {"refused upload", QStringLiteral("ordner"), [&] { return pclFtp->fPutFile(clStrLocal, QStringLiteral("ordner")); },
         "550 "},
        {"deleting a missing file", QStringLiteral("fehlt.txt"), [&] { return pclFtp->fRemove(QStringLiteral("fehlt.txt")); },
         "550 "},
        {"downloading a missing file", QStringLiteral("fehlt.txt"),
         [&] { return pclFtp->fGetFile(QStringLiteral("fehlt.txt"), clStrLocal); }, "550 "},
    };
    for (const Case& c : aCases) {
        ASSERT_FALSE(c.fnOperation()) << c.pszWhat;
        const Reported clError = clReported(c.clStrName);
        // One code covers every refusal by the server; what went wrong is told by its reply, which
        // begins the message with the FTP status.
        EXPECT_EQ(clError.ulCode, 12003u) << c.pszWhat;
        EXPECT_TRUE(clError.clStrMessage.startsWith(QLatin1String(c.pszReply))) << c.pszWhat << ": " << clError.clStrMessage.toStdString();
        EXPECT_TRUE(clError.clStrMessage.endsWith(QLatin1String("\r\n"))) << c.pszWhat;
        // The named form puts the name and the full message into one text. The message brings its
        // own line break at the end, so none is added.
        EXPECT_EQ(clError.clStrNamed, QStringLiteral("Fehler in Verbindung mit dem Verzeichnis/der Datei '%1'.\r\n%2")
                                          .arg(c.clStrName, clError.clStrMessage))
            << c.pszWhat;
    }
    EXPECT_EQ(readFile(clStrLocal), QByteArray("bleibt")) << "a failed download leaves the local file as it was";
    // The trailing star and the Hidden filter also catch a leftover whose name only begins with
    // that of the target, which would lengthen the list.
    EXPECT_EQ(QDir(path()).entryList({QStringLiteral("lokal.txt*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lokal.txt")})
        << "and no temporary file beside it";
    EXPECT_TRUE(QFileInfo(cStrServerPath(QStringLiteral("ordner"))).isDir());
    EXPECT_TRUE(pclFtp->fSetCurrentDirectory(QStringLiteral("ordner"))) << "the connection serves on after refusals";
}

// There is no connection object to ask after a failed login, so the exception itself carries code
// and text. The thread's stored error is checked as well.
TEST_F(FtpFolderTest, ARefusedLoginAndAnUnknownHostThrowWithTheirTexts)
{
    struct Case {
        const char* pszWhat;
        QString clStrServer;
        quint16 usPort;
        QString clStrPassword;
        unsigned long ulCode;
        QString clStrStart;
        const char* pszReply;
    };
    // Only the wrong password gets as far as a reply from the server, so its text goes on after
    // the fixed start with the 530 line. The other three fail earlier and have no reply.
    const Case aCases[] = {
        {"wrong password", QStringLiteral("127.0.0.1"), m_pclServer->usPort(), QStringLiteral("falsch-Geheim"), 12014,
         QStringLiteral("Die Anmeldung am Server wurde abgelehnt: Benutzername oder Kennwort ist falsch.\r\n530 "), "530 "},
        // An empty label fails in the resolver itself: no query leaves the machine.
        {"unknown host", QStringLiteral("kein..server.invalid"), 21, QStringLiteral("x"), 12007,
         QStringLiteral("Der Name des Servers konnte nicht aufgelöst werden."), nullptr},
        {"no server on the port", QStringLiteral("127.0.0.1"), usFreeLoopbackPort(), QStringLiteral("x"), 12029,
         QStringLiteral("Es konnte keine Verbindung mit dem Server hergestellt werden."), nullptr},
        {"a host name that is not one", QStringLiteral("a@b/c"), 21, QStringLiteral("x"), 12005,
         QStringLiteral("Die Adresse oder ein Name darin ist ungültig."), nullptr},
    };
    for (const Case& c : aCases) {
        try {
            m_clSession.pclGetFtpConnection(c.clStrServer, QString::fromLatin1(CFtpServerProcess::s_pszUser), c.clStrPassword,
                                            c.usPort, true);
            ADD_FAILURE() << c.pszWhat << ": connected";
        } catch (const CGetInternetException& e) {
            EXPECT_EQ(e.ulGetCode(), c.ulCode) << c.pszWhat;
            EXPECT_TRUE(e.cStrGetMessage().startsWith(c.clStrStart)) << c.pszWhat << ": " << e.cStrGetMessage().toStdString();
            // Without a reply the message must be the fixed text and nothing more.
            if (!c.pszReply) {
                EXPECT_EQ(e.cStrGetMessage(), c.clStrStart) << c.pszWhat;
            }
            // The password must not turn up in either text. The short password x works here only
            // because no expected text and no server name contains that letter.
            EXPECT_FALSE(e.cStrGetMessage().contains(c.clStrPassword)) << c.pszWhat;
            EXPECT_FALSE(clReported(c.clStrServer).clStrNamed.contains(c.clStrPassword)) << c.pszWhat;
        }
    }
}

// An FTP command ends at the line break, so a name with a break in it would reach the server as
// two commands. Such names have to fail on the client's side.
TEST_F(FtpFolderTest, NamesWithLineBreaksAndMissingLocalFilesAreRefusedBeforeAnythingIsSent)
{
    // This is the file that the DELE b in the names would remove; it must still be there at the
    // end.
    writeFile(QStringLiteral("server/b"), "bleibt");
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect();
    struct Case {
        const char* pszWhat;
        std::function<bool()> fnOperation;
        unsigned long ulCode;
    };
    const QString clStrInjected = QStringLiteral("a\r\nDELE b");
    // The local file that does not exist has to stay the last case: the check of the message after
    // the loop reads the error it leaves behind.
    const Case aCases[] = {
        {"delete", [&] { return pclFtp->fRemove(clStrInjected); }, 12005},
        {"make a folder", [&] { return pclFtp->fCreateDirectory(QStringLiteral("x\nDELE b")); }, 12005},
        {"change the folder", [&] { return pclFtp->fSetCurrentDirectory(clStrInjected); }, 12005},
        {"upload", [&] { return pclFtp->fPutFile(writeFile(QStringLiteral("l"), "l"), clStrInjected); }, 12005},
        {"a NUL", [&] { return pclFtp->fRemove(QStringLiteral("b") + QChar(0)); }, 12005},
        {"a local file that does not exist", [&] { return pclFtp->fPutFile(path(QStringLiteral("gibtsnicht")), QStringLiteral("neu")); },
         2},
    };
    for (const Case& c : aCases) {
        ASSERT_FALSE(c.fnOperation()) << c.pszWhat;
        EXPECT_EQ(CGetInternetException(nullptr, 0).ulGetCode(), c.ulCode) << c.pszWhat;
    }
    QString clStrSystemText;
    vGetSystemErrorText(clStrSystemText, 2);
    // A missing local file is reported with the system's own error number and text, not with an
    // internet error.
    EXPECT_EQ(CGetInternetException(nullptr, 0).cStrGetMessage(), clStrSystemText);
    EXPECT_EQ(readFile(cStrServerPath(QStringLiteral("b"))), QByteArray("bleibt"));
    EXPECT_FALSE(QFileInfo::exists(cStrServerPath(QStringLiteral("neu"))));
    // pclOpenFile has no false to return, so it refuses the same name by throwing.
    EXPECT_THROW(pclFtp->pclOpenFile(clStrInjected), CGetInternetException);
}

TEST_F(FtpFolderTest, AStreamClosedEarlyFetchesNoMoreAndHoldsTheConnectionOnlyWhileOpen)
{
    // Far larger than the 1024 bytes read below, so the stream is given up with most of the file
    // still to come.
    writeFile(QStringLiteral("server/gross.bin"), baTestBytes(4 * 1024 * 1024));
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect();
    QList<CFtpFileEntry> aclEntries;
    {
        std::unique_ptr<CInternetFile> pclFile = pclFtp->pclOpenFile(QStringLiteral("gross.bin"));
        char acStart[1024];
        ASSERT_EQ(pclFile->iRead(acStart, sizeof acStart), qint64(sizeof acStart));
        EXPECT_EQ(QByteArray(acStart, sizeof acStart), baTestBytes(1024));
        // The connection serves one transfer at a time: while the stream is open, a listing fails
        // and a second stream throws.
        EXPECT_FALSE(pclFtp->fListFiles(QStringLiteral("*.*"), aclEntries));
        EXPECT_EQ(CGetInternetException(nullptr, 0).ulGetCode(), 12110u);
        EXPECT_THROW(pclFtp->pclOpenFile(QStringLiteral("gross.bin")), CGetInternetException);
    }
    // Leaving the block destroyed the half-read stream, which alone must free the connection for
    // the next command.
    ASSERT_TRUE(pclFtp->fListFiles(QStringLiteral("*.*"), aclEntries));
    ASSERT_EQ(aclEntries.size(), 1);
    EXPECT_THROW(pclFtp->pclOpenFile(QStringLiteral("fehlt.bin")), CGetInternetException);
    // The server's refusal, not the 12110 from above, shows that the connection was free for the
    // request.
    EXPECT_EQ(CGetInternetException(nullptr, 0).ulGetCode(), 12003u);
}

TEST_F(FtpFolderTest, AControlConnectionTheServerDroppedIsOpenedAgain)
{
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect();
    ASSERT_TRUE(pclFtp->fCreateDirectory(QStringLiteral("web")));
    ASSERT_TRUE(pclFtp->fSetCurrentDirectory(QStringLiteral("web")));
    // Taken before the reset, since the server object is gone afterwards and the new one must
    // listen on the same port.
    const quint16 usPort = m_pclServer->usPort();
    // The old process has to end first. A plain assignment would start the new one while the old
    // one still held the port.
    m_pclServer.reset();
    m_pclServer = std::make_unique<CFtpServerProcess>(cStrServerPath(), usPort);
    ASSERT_TRUE(m_pclServer->fRunning());
    // The client still believes in its old connection here. It must log in again and return to web
    // by itself, as the new server knows nothing of the earlier folder change.
    ASSERT_TRUE(pclFtp->fPutFile(writeFile(QStringLiteral("x"), "neu"), QStringLiteral("x.txt")))
        << CGetInternetException(nullptr, 0).cStrGetMessage().toStdString();
    EXPECT_EQ(readFile(cStrServerPath(QStringLiteral("web/x.txt"))), QByteArray("neu")) << "the folder is kept";
}
