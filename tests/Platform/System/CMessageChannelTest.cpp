// The message channel between two real processes: lookups, sends with an
// answer, nested serving, posted messages, and peers that die or hang.
#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CChannelFolder.h"
#include "Platform/System/CMessageChannel.h"
#include "tools/channelpeer/ChannelPeer.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Starts a separate peer process for each test and ends it afterwards, so a test may kill or hang
// its peer without disturbing the next one. Tests reach the peer through m_hPeer, the handle it
// prints at startup, or through its title.
class CMessageChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Lookups go by title, so the UUID keeps a peer of another run from being found in place
        // of this one.
        m_clStrTitle = QStringLiteral("Kanalpartner ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_clPeer.start(QStringLiteral(CHANNEL_PEER_PATH), {m_clStrTitle});
        ASSERT_TRUE(m_clPeer.waitForStarted(10000));
        // Output can arrive in pieces; reading before a whole line is there could give a cut
        // handle.
        while (!m_clPeer.canReadLine())
            ASSERT_TRUE(m_clPeer.waitForReadyRead(10000)) << "the peer printed no handle";
        m_hPeer = m_clPeer.readLine().trimmed().toUInt();
        // toUInt also returns 0 for text that is no number, so this catches an unreadable line as
        // well.
        ASSERT_NE(m_hPeer, 0u);
    }

    void TearDown() override
    {
        // Killed rather than asked to quit, because a hanging peer would not answer. The wait lets
        // the process end before the QProcess member is destroyed.
        m_clPeer.kill();
        m_clPeer.waitForFinished(10000);
    }

    // lParam comes before wParam here. Tests that want a call back pass their own endpoint's
    // handle third, as wParam.
    static CChannelMessage clMessage(quint32 uiMessage, qint64 lParam = 0, quint64 wParam = 0, const QByteArray& ba = {})
    {
        CChannelMessage clMsg;
        clMsg.uiMessage = uiMessage;
        clMsg.lParam = lParam;
        clMsg.wParam = wParam;
        clMsg.baData = ba;
        return clMsg;
    }

    QString m_clStrTitle;
    QProcess m_clPeer;
    quint32 m_hPeer = 0;
};

} // namespace

TEST_F(CMessageChannelTest, FindsThePeerByTitleAndByHandle)
{
    EXPECT_EQ(CMessageChannel::hFindWindow(m_clStrTitle), m_hPeer);
    EXPECT_EQ(CMessageChannel::hFindWindow(m_clStrTitle.toUpper()), m_hPeer) << "titles compare without case";
    // The title starts with the 13 characters "Kanalpartner ", so mid(3, 20) spans its last 10 and
    // the first 10 of the UUID. The match is thus inside the title, and still unique to this peer.
    EXPECT_EQ(CMessageChannel::hFindWindowContaining(m_clStrTitle.mid(3, 20).toLower()), m_hPeer);
    EXPECT_EQ(CMessageChannel::hFindWindow(m_clStrTitle + QLatin1Char('x')), 0u);
    EXPECT_TRUE(CMessageChannel::fIsWindow(m_hPeer));
    EXPECT_EQ(CMessageChannel::clStrGetWindowText(m_hPeer), m_clStrTitle);
    EXPECT_FALSE(CMessageChannel::fIsWindow(0));
    EXPECT_FALSE(CMessageChannel::fIsWindow(m_hPeer + 1));
}

TEST_F(CMessageChannelTest, ATitleChangeIsSeenAndADestroyedEndpointIsGone)
{
    quint32 hOwn = 0;
    {
        // The inner scope ends the endpoint's life before the checks below, which expect its
        // handle and title to be gone with it.
        CChannelEndpoint clOwn(QStringLiteral("Erster Titel"));
        hOwn = clOwn.hWnd();
        EXPECT_NE(hOwn, m_hPeer);
        clOwn.vSetTitle(QStringLiteral("Borvane WebServer       \u00A0\"x\" auf y mit 1 aktiven Port(s)"));
        EXPECT_EQ(CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")), hOwn);
        EXPECT_EQ(CMessageChannel::hFindWindow(QStringLiteral("Erster Titel")), 0u);
    }
    EXPECT_FALSE(CMessageChannel::fIsWindow(hOwn));
    EXPECT_EQ(CMessageChannel::hFindWindowContaining(QStringLiteral("BORVANE WEBSERVER")), 0u);
}

TEST_F(CMessageChannelTest, ANewTitleReplacesTheTitleFileWholeAndLeavesNoWorkFile)
{
    CChannelEndpoint clOwn(QStringLiteral("Erster Titel"));
    const QString clStrFolder = CChannelFolder::clStrPath();
    clOwn.vSetTitle(QStringLiteral("Zweiter Titel"));
    // The title file is found by folder and handle and holds the bare title, without a line end.
    // The work file has a path of its own, and must be gone once vSetTitle has returned.
    QFile clTitle(CChannelFolder::clStrTitlePath(clStrFolder, clOwn.hWnd()));
    ASSERT_TRUE(clTitle.open(QIODevice::ReadOnly));
    EXPECT_EQ(clTitle.readAll(), QByteArray("Zweiter Titel"));
    EXPECT_FALSE(QFile::exists(CChannelFolder::clStrNewTitlePath(clStrFolder, clOwn.hWnd())));
}

TEST_F(CMessageChannelTest, TheTitleAProcessWroteWhenItDiedGoesWithItsSocket)
{
    // A process that has ended, killed (in the picture) before its title took its place.
    QProcess clEnded;
    clEnded.start(QStringLiteral("true"), {});
    ASSERT_TRUE(clEnded.waitForStarted(10000));
    // The handle has to be made before waitForFinished, since QProcess reports a process id of 0
    // once the process is no longer running.
    const quint32 hDead = CChannelFolder::hMakeHandle(clEnded.processId(), 1);
    ASSERT_TRUE(clEnded.waitForFinished(10000));
    const QString clStrFolder = CChannelFolder::clStrPath();
    // Plain files stand in for what the dead process left: one at its socket path and one at the
    // path of a title not yet in place.
    for (const QString& clStrFile : {CChannelFolder::clStrSocketPath(clStrFolder, hDead), CChannelFolder::clStrNewTitlePath(clStrFolder, hDead)}) {
        QFile clFile(clStrFile);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly)) << qPrintable(clStrFile);
        clFile.write("Halber Titel");
    }
    // A file at the socket path is not enough to count as a window. After the enumeration both
    // leftovers must be gone, including the unfinished title.
    EXPECT_FALSE(CMessageChannel::fIsWindow(hDead));
    CMessageChannel::clEnumWindows();
    EXPECT_FALSE(QFile::exists(CChannelFolder::clStrSocketPath(clStrFolder, hDead)));
    EXPECT_FALSE(QFile::exists(CChannelFolder::clStrNewTitlePath(clStrFolder, hDead)));
}

TEST_F(CMessageChannelTest, ASendGetsTheHandlersAnswer)
{
    // Zero bytes fill the record, with letters at index 1 and at the last index, 6343. A transfer
    // that stopped at a zero or lost the tail would change the answer, in which toUpper turns just
    // these two letters into A and Z.
    QByteArray baRecord(6344, '\0');
    baRecord[1] = 'a';
    baRecord[6343] = 'z';
    struct Case {
        const char* pszWhat;
        CChannelMessage clSent;
        qint64 lResult;
        QByteArray baAnswer;
    };
    // The echo doubles lParam, 21 to 42 and -5 to -10, and puts "echo:" before the bytes. The
    // explicit lengths 3 and 8 keep the zero inside the data. An unknown message is still a
    // successful send: fOk tells of the delivery, and -1 is the handler's result.
    const Case aCases[] = {
        {"number", clMessage(ChannelPeer::s_uiEcho, 21), 42, "echo:"},
        {"negative number and bytes", clMessage(ChannelPeer::s_uiEcho, -5, 0, QByteArray("a\0b", 3)), -10,
         QByteArray("echo:a\0b", 8)},
        {"unknown message", clMessage(77), -1, {}},
    };
    for (const Case& c : aCases) {
        const CChannelReply clReply = CMessageChannel::clSendMessage(m_hPeer, c.clSent);
        EXPECT_TRUE(clReply.fOk()) << c.pszWhat;
        EXPECT_EQ(clReply.lResult, c.lResult) << c.pszWhat;
        EXPECT_EQ(clReply.baData, c.baAnswer) << c.pszWhat;
    }
    const CChannelReply clCopy = CMessageChannel::clSendCopyData(m_hPeer, 0, 1034, baRecord);
    ASSERT_TRUE(clCopy.fOk());
    EXPECT_EQ(clCopy.lResult, 1034 + 6344);
    EXPECT_EQ(clCopy.baData, baRecord.toUpper());
}

TEST_F(CMessageChannelTest, ASendServesWhatThePeerSendsBackWhileItWaits)
{
    CChannelEndpoint clOwn(QStringLiteral("Anforderer"));
    int iServed = 0;
    clOwn.vSetHandler([&](const CChannelMessage& clMsg) -> CChannelAnswer {
        ++iServed;
        // A message other than the expected call back gets -1, so it would show in the result.
        return {clMsg.uiMessage == ChannelPeer::s_uiCallBack ? clMsg.lParam + 1 : -1, {}};
    });
    // Without serving during the wait, each side would wait for the other.
    const CChannelReply clReply =
        CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiAskBack, 41, clOwn.hWnd()), 20000);
    ASSERT_TRUE(clReply.fOk());
    EXPECT_EQ(clReply.lResult, 1042);
    EXPECT_EQ(iServed, 1);
}

TEST_F(CMessageChannelTest, PostedMessagesArriveInOrderAndWaitWhileASendWaits)
{
    // A post reports just that the message was accepted, not that it was handled; order and
    // completeness are checked by the recall below.
    for (int i = 1; i <= 40; ++i)
        ASSERT_TRUE(CMessageChannel::fPostMessage(m_hPeer, clMessage(ChannelPeer::s_uiRemember, i)));
    QStringList clExpected;
    for (int i = 1; i <= 40; ++i)
        clExpected.append(QString::number(i));
    CChannelReply clRecall;
    // A sent message may overtake posted ones, so ask until all have arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The recall's result is the number of messages remembered so far, and its bytes are their
        // lParam values joined with commas in order of arrival.
        clRecall = CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiRecall));
        return clRecall.lResult == 40;
    }, 10000));
    EXPECT_EQ(clRecall.baData, clExpected.join(QLatin1Char(',')).toUtf8());

    CChannelEndpoint clOwn(QStringLiteral("Anforderer"));
    QList<quint32> clArrived;
    clOwn.vSetHandler([&](const CChannelMessage& clMsg) -> CChannelAnswer {
        clArrived.append(clMsg.uiMessage);
        return {7, {}};
    });
    const CChannelReply clReply =
        CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiPostThenAskBack, 0, clOwn.hWnd()), 20000);
    ASSERT_TRUE(clReply.fOk());
    // The 7 comes from the handler above and has travelled through the peer, so the nested call
    // was answered before the outer send returned.
    EXPECT_EQ(clReply.lResult, 7);
    // The peer posted first, but only the sent message was served during the wait.
    ASSERT_EQ(clArrived, QList<quint32>{ChannelPeer::s_uiCallBack});
    // qWaitFor runs the event loop, and there the posted message held back during the send is
    // delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clArrived.size() == 2; }, 10000));
    EXPECT_EQ(clArrived.value(1), ChannelPeer::s_uiPostedBack);
}

TEST_F(CMessageChannelTest, APeerThatDiesFailsTheSendAndIsForgotten)
{
    const QString clStrFolder = CChannelFolder::clStrPath();
    const CChannelReply clReply = CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiDie));
    // A peer lost during the send gives eDisconnected, while a send started after its death gives
    // eNoEndpoint. In both cases callers must look at eError, because the lResult of 0 checked
    // here could also be a real answer.
    EXPECT_EQ(clReply.eError, EChannelError::eDisconnected);
    EXPECT_EQ(clReply.lResult, 0);
    // The peer may have ended while the send waited.
    ASSERT_TRUE(m_clPeer.state() == QProcess::NotRunning || m_clPeer.waitForFinished(10000));
    EXPECT_FALSE(CMessageChannel::fIsWindow(m_hPeer));
    EXPECT_EQ(CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiEcho, 1)).eError,
              EChannelError::eNoEndpoint);
    EXPECT_FALSE(CMessageChannel::fPostMessage(m_hPeer, clMessage(ChannelPeer::s_uiRemember)));
    // The dead process left its files; the next lookup removes them.
    EXPECT_TRUE(QFile::exists(CChannelFolder::clStrSocketPath(clStrFolder, m_hPeer)));
    EXPECT_EQ(CMessageChannel::hFindWindow(m_clStrTitle), 0u);
    EXPECT_FALSE(QFile::exists(CChannelFolder::clStrSocketPath(clStrFolder, m_hPeer)));
    EXPECT_FALSE(QFile::exists(CChannelFolder::clStrTitlePath(clStrFolder, m_hPeer)));
}

TEST_F(CMessageChannelTest, APeerThatHangsFailsTheSendAfterTheWait)
{
    // The peer stays alive but does not answer, so the 300 ms limit is what ends the send.
    const CChannelReply clReply = CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiHang), 300);
    EXPECT_EQ(clReply.eError, EChannelError::eTimeout);
    EXPECT_EQ(clReply.lResult, 0);
}

TEST_F(CMessageChannelTest, AnAsynchronousSendAnswersLaterOrNotAtAllWithoutItsContext)
{
    QObject clContext;
    bool fDone = false;
    CChannelReply clReply;
    CMessageChannel::vSendMessageAsync(m_hPeer, clMessage(ChannelPeer::s_uiEcho, 4), 10000, &clContext,
                                       [&](const CChannelReply& r) { fDone = true; clReply = r; });
    // The callback must not run inside the call itself; it needs the event loop, which first runs
    // in the wait below.
    EXPECT_FALSE(fDone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fDone; }, 10000));
    EXPECT_TRUE(clReply.fOk());
    EXPECT_EQ(clReply.lResult, 8);

    bool fCalled = false;
    {
        // The context dies at the end of this scope, before the event loop has run again. That
        // must drop the callback, although the message itself was sent.
        QObject clShortLived;
        CMessageChannel::vSendMessageAsync(m_hPeer, clMessage(ChannelPeer::s_uiEcho, 4), 10000, &clShortLived,
                                           [&](const CChannelReply&) { fCalled = true; });
    }
    // A send after it on the same peer is answered, so the first was handled too.
    EXPECT_TRUE(CMessageChannel::clSendMessage(m_hPeer, clMessage(ChannelPeer::s_uiEcho, 1)).fOk());
    // Gives the event loop time to run a callback that wrongly outlived its context; without it
    // the check below could pass too early.
    QTest::qWait(50);
    EXPECT_FALSE(fCalled);

    bool fFailed = false;
    // Even with no endpoint to send to, the error reaches the caller through the callback.
    CMessageChannel::vSendMessageAsync(0, clMessage(ChannelPeer::s_uiEcho), 10000, &clContext,
                                       [&](const CChannelReply& r) { fFailed = r.eError == EChannelError::eNoEndpoint; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fFailed; }, 10000));
}
