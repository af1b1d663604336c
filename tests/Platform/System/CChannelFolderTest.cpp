// The channel folder is used only when it is private to this user.
#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CException.h"
#include "Platform/System/CMessageChannel.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Points the channel at a runtime folder of the test for the test's length.
class CChannelFolderTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // Saved before the change, so TearDown can put it back even after a test has pointed the
        // variable elsewhere or stopped at a failed assertion.
        m_baOldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path()));
        m_clStrChannel = path(QStringLiteral("borvane-channel"));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_baOldRuntime); }

    // lstat looks at the path itself and does not follow a link. If it fails, the zeroed structure
    // gives mode 0, which does not match the expected 0700.
    static mode_t iModeOf(const QString& clStrPath)
    {
        struct stat st {};
        ::lstat(QFile::encodeName(clStrPath).constData(), &st);
        return st.st_mode & 07777;
    }

    QByteArray m_baOldRuntime;
    QString m_clStrChannel;
};

} // namespace

TEST_F(CChannelFolderTest, AMissingFolderIsCreatedPrivate)
{
    // Nothing has created the folder before this point: asking for its path does, and the next
    // line checks the mode it got.
    EXPECT_EQ(CChannelFolder::clStrPath(), m_clStrChannel);
    EXPECT_EQ(iModeOf(m_clStrChannel), mode_t(0700));
    CChannelEndpoint clEndpoint(QStringLiteral("Privat"));
    // Only the bits for group and others are checked; what the owner may do with the socket is
    // left open.
    EXPECT_EQ(iModeOf(CChannelFolder::clStrSocketPath(m_clStrChannel, clEndpoint.hWnd())) & 0077, mode_t(0));
    EXPECT_EQ(CMessageChannel::hFindWindow(QStringLiteral("Privat")), clEndpoint.hWnd());
}

// A runtime folder deeper than a local socket's address can name (107 bytes)
// still carries messages: the channel reaches its sockets through its folder.
TEST_F(CChannelFolderTest, AChannelInADeepRuntimeFolderCarriesMessages)
{
    const QString clStrDeep = path(QStringLiteral("ein sehr tief liegender Laufzeitordner mit Ümlaut/") + QString(60, u'x') + QStringLiteral("/noch tiefer"));
    ASSERT_TRUE(QDir().mkpath(clStrDeep));
    // mkpath leaves the mode to the umask, so the folder is set to 0700 explicitly.
    ASSERT_TRUE(QFile::setPermissions(clStrDeep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(clStrDeep));
    CChannelEndpoint clEndpoint(QStringLiteral("Tief"));
    // A socket address holds 108 bytes with its closing zero. Checking the length first makes sure
    // that the path really is too long, however short the temporary folder's own path is.
    ASSERT_GT(QFile::encodeName(CChannelFolder::clStrSocketPath(CChannelFolder::clStrPath(), clEndpoint.hWnd())).size(), 108);
    QList<qint64> aiArrived;
    clEndpoint.vSetHandler([&](const CChannelMessage& clMessage) -> CChannelAnswer {
        aiArrived.append(clMessage.lParam);
        return {};
    });
    EXPECT_EQ(CMessageChannel::hFindWindow(QStringLiteral("Tief")), clEndpoint.hWnd());
    EXPECT_TRUE(CMessageChannel::fIsWindow(clEndpoint.hWnd()));
    CChannelMessage clMessage;
    clMessage.uiMessage = 1;
    clMessage.lParam = 42;
    ASSERT_TRUE(CMessageChannel::fPostMessage(clEndpoint.hWnd(), clMessage));
    // Posting does not wait for the handler; qWaitFor keeps processing events until the message
    // has arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aiArrived.isEmpty(); }));
    EXPECT_EQ(aiArrived, QList<qint64>{42});
}

TEST_F(CChannelFolderTest, AFolderOthersCanReachIsRefused)
{
    struct Case {
        const char* pszWhat;
        // Puts the refused state in place at the channel's path; the temporary folder is needed
        // only by the link case, for its target.
        void (*pfnPrepare)(const QString& clStrChannel, const QString& clStrTemp);
    };
    // mkdir's mode is cut down by the umask, so the case open to all sets 0777 with a separate
    // chmod. The link case points to a folder that is itself 0700, so that the link alone is the
    // reason to refuse.
    const Case aCases[] = {
        {"readable by the group", [](const QString& c, const QString&) { ::mkdir(QFile::encodeName(c), 0750); }},
        {"open to all", [](const QString& c, const QString&) { ::mkdir(QFile::encodeName(c), 0700); ::chmod(QFile::encodeName(c), 0777); }},
        {"a symbolic link", [](const QString& c, const QString& t) {
             ::mkdir(QFile::encodeName(t + "/elsewhere"), 0700);
             ::symlink(QFile::encodeName(t + "/elsewhere"), QFile::encodeName(c));
         }},
        {"a file", [](const QString& c, const QString&) { QFile f(c); f.open(QIODevice::WriteOnly); }},
    };
    for (const Case& c : aCases) {
        // Clears what the previous case left: remove takes a file or a link, rmdir an empty
        // folder. The call that does not fit fails without effect.
        QFile::remove(m_clStrChannel);
        ::rmdir(QFile::encodeName(m_clStrChannel));
        ::rmdir(QFile::encodeName(path("elsewhere")));
        c.pfnPrepare(m_clStrChannel, path());
        // Creating an endpoint and listing windows throw, while sending and posting report the
        // refusal through their result. The handle 1 << 10 | 1 is 1025; no endpoint has been
        // created for it.
        EXPECT_THROW(CChannelEndpoint(QStringLiteral("x")), CFileException) << c.pszWhat;
        EXPECT_THROW(CMessageChannel::clEnumWindows(), CFileException) << c.pszWhat;
        EXPECT_EQ(CMessageChannel::clSendMessage(1 << 10 | 1, {}).eError, EChannelError::eFolderRefused) << c.pszWhat;
        EXPECT_FALSE(CMessageChannel::fPostMessage(1 << 10 | 1, {})) << c.pszWhat;
    }
    // The last case left a plain file, so remove is enough here. With a 0700 folder at the same
    // path the endpoint can be created, which shows that the state of the folder caused the
    // refusals.
    QFile::remove(m_clStrChannel);
    ::mkdir(QFile::encodeName(m_clStrChannel), 0700);
    EXPECT_NO_THROW(CChannelEndpoint(QStringLiteral("x")));
}

TEST_F(CChannelFolderTest, AFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder away";
    ::mkdir(QFile::encodeName(m_clStrChannel), 0700);
    // The mode stays 0700, so the foreign owner is the only reason left to refuse the folder.
    ASSERT_EQ(::chown(QFile::encodeName(m_clStrChannel), 65534, 65534), 0);
    EXPECT_THROW(CChannelEndpoint(QStringLiteral("x")), CFileException);
    // EXPECT_THROW checks just the type; this second call gives access to the cause and the file
    // name in the exception.
    try {
        CChannelFolder::clStrPath();
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::accessDenied);
        EXPECT_EQ(e.m_strFileName, m_clStrChannel);
    }
}

TEST_F(CChannelFolderTest, APeerOfThisUserIsRecognised)
{
    // Both ends of the pair are made by this process, so the peer's user is necessarily its own.
    int aiPair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, aiPair), 0);
    EXPECT_TRUE(CChannelFolder::fPeerIsThisUser(aiPair[0]));
    ::close(aiPair[0]);
    ::close(aiPair[1]);
    EXPECT_FALSE(CChannelFolder::fPeerIsThisUser(-1)) << "no socket, no peer";
}
