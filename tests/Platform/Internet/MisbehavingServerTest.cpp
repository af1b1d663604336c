// FTP servers that misbehave (misbehaving_ftp.py): each misbehaviour fails
// the operation with a message that says what happened, in a few lines,
// and the connection tells nothing false.
#include "CFtpServerProcess.h"
#include "support/TempDirFixture.h"

#include "Platform/Internet/CFtpConnection.h"
#include "Platform/Internet/CGetInternetException.h"
#include "Platform/Internet/CInternetSession.h"

#include <functional>
#include <memory>

namespace {

// Each test names its misbehaviour in pclConnect, which starts a server showing it. The session
// stays the same for the whole test, while a test with several cases gets a new server for each.
class MisbehavingServerTest : public TempDirFixture {
protected:
    std::unique_ptr<CFtpConnection> pclConnect(const char* pszMisbehaviour)
    {
        // The subfolder ordner is there for the tests that change into it or store a file in it.
        QDir().mkpath(path(QStringLiteral("server/ordner")));
        m_pclServer = std::make_unique<CFtpServerProcess>(path(QStringLiteral("server")), pszMisbehaviour);
        // Null means that the server did not start. The tests assert on the pointer before they
        // use it, so this shows as a failure of the setup and not of the operation.
        if (!m_pclServer->fRunning())
            return nullptr;
        return m_clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QString::fromLatin1(CFtpServerProcess::s_pszUser),
                                               QString::fromLatin1(CFtpServerProcess::s_pszPassword), m_pclServer->usPort(), true);
    }

    CInternetSession m_clSession{QStringLiteral("Testagent"), EInternetAccess::eDirect};
    // Replaced by the next pclConnect. In the loops the connection is local to one round, so it is
    // gone before its server is.
    std::unique_ptr<CFtpServerProcess> m_pclServer;
};

} // namespace

TEST_F(MisbehavingServerTest, EachMisbehaviourFailsWithAMessageThatSaysWhatHappened)
{
    // The text is 19 bytes long, the number the size checks below compare with what the server
    // kept.
    const QString clStrLocal = writeFile(QStringLiteral("seite.htm"), "neunzehn Bytes lang");
    QList<CFtpFileEntry> aclEntries;
    struct Case {
        const char* pszMisbehaviour;
        std::function<bool(CFtpConnection&)> fnOperation;
        unsigned long ulCode;
        const char* pszMessage;   // the start of the message
    };
    // The operations hold the local path and the list by reference, so both are declared before
    // the table. In the first case the server reports 9 bytes where 19 were sent, and its answer
    // 213 9 is quoted after the explanation. In the last case the control bytes of the refusal
    // come out as readable text, so an escape byte appears as \x1B.
    const Case aCases[] = {
        {"short-store", [&](CFtpConnection& cl) { return cl.fPutFile(clStrLocal, QStringLiteral("seite.htm")); }, 12190,
         "Der Server hat die Datei nicht vollständig gespeichert: Er meldet eine andere Größe, als gesendet wurde.\r\n213 9"},
        {"huge-listing", [&](CFtpConnection& cl) { return cl.fListFiles(QStringLiteral("*.*"), aclEntries); }, 12191,
         "Das Verzeichnis auf dem Server ist zu groß"},
        {"long-line", [&](CFtpConnection& cl) { return cl.fSetCurrentDirectory(QStringLiteral("ordner")); }, 12192,
         "Der Server hat eine zu lange Antwort gesendet."},
        {"long-226", [&](CFtpConnection& cl) { return cl.fPutFile(clStrLocal, QStringLiteral("seite.htm")); }, 12192,
         "Der Server hat eine zu lange Antwort gesendet."},
        {"control-bytes", [&](CFtpConnection& cl) { return cl.fCreateDirectory(QStringLiteral("neu")); }, 12003,
         "550 Nein\\x00hier\\x07nicht\\x1B[31m\r\n"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMisbehaviour);
        std::unique_ptr<CFtpConnection> pclFtp = pclConnect(c.pszMisbehaviour);
        ASSERT_TRUE(pclFtp);
        // Emptied first, so that the check after the operation sees nothing left from an earlier
        // case.
        aclEntries.clear();
        EXPECT_FALSE(c.fnOperation(*pclFtp));
        EXPECT_TRUE(aclEntries.isEmpty()) << "no part of a listing is taken";
        // Built without an error of its own, it picks up the last error of this thread. It has to
        // follow the operation directly, before another call can set a new one.
        const CGetInternetException clError(nullptr, 0);
        EXPECT_EQ(clError.ulGetCode(), c.ulCode);
        EXPECT_TRUE(clError.cStrGetMessage().startsWith(QString::fromUtf8(c.pszMessage))) << clError.cStrGetMessage().toStdString();
        // A server can send far more than a user can read. These two bounds hold for every case,
        // the overlong answers included.
        EXPECT_LE(clError.cStrGetMessage().count(u'\n'), 6);
        EXPECT_LE(clError.cStrGetMessage().size(), 2000);
    }
}

TEST_F(MisbehavingServerTest, AHugeNameInAListingIsTakenAsAName)
{
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect("long-name");
    ASSERT_TRUE(pclFtp);
    QList<CFtpFileEntry> aclEntries;
    EXPECT_TRUE(pclFtp->fListFiles(QStringLiteral("*.*"), aclEntries)) << CGetInternetException(nullptr, 0).cStrGetMessage().toStdString();
    // The huge name is neither dropped nor split into several entries, and the ordinary entry that
    // follows it is still read correctly.
    ASSERT_EQ(aclEntries.size(), 2);
    EXPECT_EQ(aclEntries[0].clStrName.size(), 70004);
    EXPECT_EQ(aclEntries[1].clStrName, QStringLiteral("plain.htm"));
}

TEST_F(MisbehavingServerTest, AServerWithoutSizeTakesTheFileUnchecked)
{
    const QString clStrLocal = writeFile(QStringLiteral("seite.htm"), "neunzehn Bytes lang");
    std::unique_ptr<CFtpConnection> pclFtp = pclConnect("no-size");
    ASSERT_TRUE(pclFtp);
    EXPECT_TRUE(pclFtp->fPutFile(clStrLocal, QStringLiteral("seite.htm"))) << CGetInternetException(nullptr, 0).cStrGetMessage().toStdString();
    // Read from the server's folder on disk and not through FTP, so the check does not depend on
    // the connection under test.
    EXPECT_EQ(readFile(path(QStringLiteral("server/seite.htm"))), "neunzehn Bytes lang");
}

// Walks through the ways to learn the stored size, from SIZE to MLST to the folder's listing, by
// taking them away one after the other. Each stage is tried with a whole upload, and all but the
// last also with a cut one.
TEST_F(MisbehavingServerTest, WithoutASizeAnswerTheStoredSizeIsCheckedAsTheServerOffers)
{
    const QString clStrLocal = writeFile(QStringLiteral("seite.htm"), "neunzehn Bytes lang");
    struct Case {
        const char* pszMisbehaviours;
        bool fDone;
        bool fChecked;        // after success: the server told the size
        const char* pszMessage;   // after failure: a part of the message
    };
    // Several misbehaviours are joined by commas. A cut upload keeps 9 of the 19 bytes: where SIZE
    // answers, the message quotes that answer as it came, zeros included, and otherwise it names
    // both numbers.
    const Case aCases[] = {
        // A size in leading zeros is a number like any other.
        {"padded-size", true, true, ""},
        {"short-store,padded-size", false, false, "\r\n213 00009"},
        // MLST tells what SIZE does not.
        {"no-size", true, true, ""},
        {"short-store,no-size", false, false, "\r\nAuf dem Server: 9 Bytes, gesendet: 19 Bytes"},
        {"short-store,size-550", false, false, "\r\nAuf dem Server: 9 Bytes, gesendet: 19 Bytes"},
        // Without MLST the folder's listing tells.
        {"no-size,no-mlst", true, true, ""},
        {"short-store,size-550,no-mlst", false, false, "\r\nAuf dem Server: 9 Bytes, gesendet: 19 Bytes"},
        // Nothing tells: the file is taken unchecked, and the caller learns so.
        {"no-size,no-mlst,no-list", true, false, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszMisbehaviours);
        std::unique_ptr<CFtpConnection> pclFtp = pclConnect(c.pszMisbehaviours);
        ASSERT_TRUE(pclFtp);
        // Stored in a subfolder, so a fallback to the listing has to look into ordner and not into
        // the current folder.
        const bool fDone = pclFtp->fPutFile(clStrLocal, QStringLiteral("ordner/seite.htm"));
        const CGetInternetException clError(nullptr, 0);
        ASSERT_EQ(fDone, c.fDone) << clError.cStrGetMessage().toStdString();
        if (fDone) {
            // Success alone does not say that the size was compared. This flag tells a checked
            // upload from one taken on trust, as in the last row.
            EXPECT_EQ(pclFtp->fLastPutSizeChecked(), c.fChecked);
            continue;
        }
        EXPECT_EQ(clError.ulGetCode(), 12190UL);
        EXPECT_TRUE(clError.cStrGetMessage().startsWith(QStringLiteral("Der Server hat die Datei nicht vollständig gespeichert")))
            << clError.cStrGetMessage().toStdString();
        EXPECT_TRUE(clError.cStrGetMessage().contains(QString::fromUtf8(c.pszMessage))) << clError.cStrGetMessage().toStdString();
    }
}

// A false answer covers two situations: the name is still there, or the server gave no proof that
// it is not. The caller may take a file as gone only on true.
TEST_F(MisbehavingServerTest, AFileIsGoneOnlyWhereTheListingShowsIt)
{
    writeFile(QStringLiteral("server/ordner/da.htm"), "da");
    struct Case {
        const char* pszMisbehaviours;
        const char* pszName;
        bool fGone;
    };
    // With none, da.htm and the folder ordner are found, so neither is gone, while weg.htm is
    // missing from a complete answer. In the last row weg.htm is missing just the same, but
    // without a listing nothing proves it.
    const Case aCases[] = {
        {"none", "ordner/da.htm", false},
        {"none", "ordner/weg.htm", true},
        {"none", ".weg", true},
        {"none", "ordner", false},
        // LIST may leave hidden names out; a refused listing tells nothing.
        {"no-mlst", "ordner/weg.htm", true},
        {"no-mlst", ".weg", false},
        {"no-mlst,no-list", "ordner/weg.htm", false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(c.pszMisbehaviours) + " " + c.pszName);
        std::unique_ptr<CFtpConnection> pclFtp = pclConnect(c.pszMisbehaviours);
        ASSERT_TRUE(pclFtp);
        // The refusal that led to the question stays the thread's last error.
        ASSERT_FALSE(pclFtp->fRemove(QStringLiteral("ordner/nie-da.htm")));
        // Taken before the question is asked and compared afterwards: fIsGone talks to the server
        // itself, and a failure on the way must not replace the refusal that the caller still
        // wants to report.
        const QString clStrRefusal = CGetInternetException(nullptr, 0).cStrGetMessage();
        EXPECT_EQ(pclFtp->fIsGone(QString::fromUtf8(c.pszName)), c.fGone);
        EXPECT_EQ(CGetInternetException(nullptr, 0).cStrGetMessage(), clStrRefusal);
    }
}
