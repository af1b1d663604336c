/*
 * Drives the output thread through its static calls and checks what ends up in recording windows
 * in place of real ones. The thread asks COutputInteraction for a window, which appends an entry
 * to COutputWindows and hands back a CRecordingWindow that notes texts, shows and its own end in
 * that entry. The tests block in fWaitFor until the count of shows proves that the queued writes
 * have arrived. clLock guards the shared list, and the thread has to be shut down before the
 * fixture's members go.
 */
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"

#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CTextOutView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace {

// The output windows the thread opened, with what each was shown; the
// thread writes, the test reads.
struct COutputWindows {
    // An entry outlives its window: destruction sets a flag instead of removing the entry, so
    // indices stay valid and a test can still read the last text.
    struct CWindow {
        QString clStrShown;
        int iShowCount = 0;
        bool fDestroyed = false;
        std::function<void()> fnClose;
    };
    std::mutex clLock;
    std::condition_variable clChanged;
    QList<CWindow> aclWindows;

    // Waits (bounded, so a fault fails instead of hanging) until the test holds.
    bool fWaitFor(const std::function<bool()>& fnTest)
    {
        // fnTest runs with clLock held, so a test passed in here must not lock it again.
        std::unique_lock clGuard(clLock);
        return clChanged.wait_for(clGuard, std::chrono::seconds(20), fnTest);
    }
};

class CRecordingWindow : public CTextOutView {
public:
    CRecordingWindow(COutputWindows& clWindows, int iIndex) : m_clWindows(clWindows), m_iIndex(iIndex) {}
    ~CRecordingWindow() override
    {
        const std::lock_guard clGuard(m_clWindows.clLock);
        m_clWindows.aclWindows[m_iIndex].fDestroyed = true;
        m_clWindows.clChanged.notify_all();
    }
    void vShowProtocol(const QString& clStrProtocol) override
    {
        const std::lock_guard clGuard(m_clWindows.clLock);
        m_clWindows.aclWindows[m_iIndex].clStrShown = clStrProtocol;
        ++m_clWindows.aclWindows[m_iIndex].iShowCount;
        m_clWindows.clChanged.notify_all();
    }

private:
    COutputWindows& m_clWindows;
    int m_iIndex;
};

class COutputInteraction : public CScriptedInteraction {
public:
    std::unique_ptr<CTextOutView> pclOpenOutputWindow(std::function<void()> fnClose) override
    {
        const std::lock_guard clGuard(m_clWindows.clLock);
        m_clWindows.aclWindows.append({QString(), 0, false, std::move(fnClose)});
        // The index is taken under the same lock as the append, so it names the new entry. The
        // window keeps an index because a later append may move the entries in memory.
        return std::make_unique<CRecordingWindow>(m_clWindows, int(m_clWindows.aclWindows.size() - 1));
    }
    COutputWindows m_clWindows;
};

class CExtPrgOutputThreadTest : public ::testing::Test {
protected:
    // Stops the thread while m_clInteraction still exists, as its windows write into m_clWindows
    // up to their destructor.
    void TearDown() override { CExtPrgOutputThread::vShutdown(); }
    COutputInteraction m_clInteraction;
    COutputWindows& m_clWindows = m_clInteraction.m_clWindows;
};

} // namespace

TEST_F(CExtPrgOutputThreadTest, TextsArriveInOrderAndLongTextsLoseTheirStartInSteps)
{
    // 70000 characters in pieces of 1000: the first 8192 go once the text passes 65536.
    QString clStrAll;
    for (int i = 0; i < 70; ++i) {
        const QString clStrPiece = QString(999, QChar(u'a' + i % 26)) + QStringLiteral("\n");
        clStrAll += clStrPiece;
        CExtPrgOutputThread::vWrite(clStrPiece);
    }
    // value(0) yields a default entry with a count of 0 while no window is open yet, so the wait
    // may start before the thread has opened one.
    ASSERT_TRUE(m_clWindows.fWaitFor([&] { return m_clWindows.aclWindows.value(0).iShowCount == 70; }));
    const QString clStrShown = m_clWindows.aclWindows[0].clStrShown;
    EXPECT_LT(clStrShown.size(), 65537);
    // The 66th piece brings the text to 66000, past 65536, so 8192 go and 57808 stay. The last
    // four pieces make it 61808, which needs no second cut.
    EXPECT_EQ(clStrShown, clStrAll.mid(8192));
    EXPECT_EQ(CExtPrgOutputThread::cStrGetShownText(), clStrShown);
    EXPECT_EQ(m_clWindows.aclWindows.size(), 1) << "one window for all writes";
}

TEST_F(CExtPrgOutputThreadTest, AWriterCutsEachTextAndClearEmptiesTheWindow)
{
    CExtPrgOutputThread::vWrite(QString(40000, u'x'));
    CExtPrgOutputThread::vClearOutput();
    CExtPrgOutputThread::vWrite(QStringLiteral("danach"));
    // The clear counts as a show of its own: write, clear, write makes 3, and the next pair makes
    // 5.
    ASSERT_TRUE(m_clWindows.fWaitFor([&] { return m_clWindows.aclWindows.value(0).iShowCount == 3; }));
    EXPECT_EQ(m_clWindows.aclWindows[0].clStrShown, QStringLiteral("danach"));

    CExtPrgOutputThread::vClearOutput();
    CExtPrgOutputThread::vWrite(QString(40000, u'y'));
    ASSERT_TRUE(m_clWindows.fWaitFor([&] { return m_clWindows.aclWindows[0].iShowCount == 5; }));
    EXPECT_EQ(m_clWindows.aclWindows[0].clStrShown, QString(CExtPrgOutputThread::s_iMaxPiece, u'y'));
}

TEST_F(CExtPrgOutputThreadTest, ClosingTheWindowEndsTheThreadAndTheNextWriteOpensAnEmptyOne)
{
    CExtPrgOutputThread::vWrite(QStringLiteral("erste Ausgabe"));
    ASSERT_TRUE(m_clWindows.fWaitFor([&] { return m_clWindows.aclWindows.value(0).iShowCount == 1; }));
    std::function<void()> fnClose;
    {
        const std::lock_guard clGuard(m_clWindows.clLock);
        // Copied under the lock but called after its release, because the window's destructor
        // takes clLock too.
        fnClose = m_clWindows.aclWindows[0].fnClose;
    }
    fnClose();
    ASSERT_TRUE(m_clWindows.fWaitFor([&] { return m_clWindows.aclWindows[0].fDestroyed; }));

    CExtPrgOutputThread::vWrite(QStringLiteral("zweite"));
    ASSERT_TRUE(m_clWindows.fWaitFor([&] { return m_clWindows.aclWindows.value(1).iShowCount == 1; }));
    EXPECT_EQ(m_clWindows.aclWindows[1].clStrShown, QStringLiteral("zweite"));

    CExtPrgOutputThread::vShutdown();
    // Checked without fWaitFor: vShutdown has to return after the window is gone, not merely ask
    // the thread to end.
    EXPECT_TRUE(m_clWindows.aclWindows[1].fDestroyed) << "the module exit waits for the thread";
    EXPECT_EQ(CExtPrgOutputThread::cStrGetShownText(), QString());
    CExtPrgOutputThread::vClearOutput();   // nothing runs: nothing happens
    EXPECT_EQ(m_clWindows.aclWindows.size(), 2);
}

TEST(CExtPrgOutputThreadBatchTest, WithoutAWindowTheTextIsKept)
{
    CExtPrgOutputThread::vWrite(QStringLiteral("im Stapelbetrieb"));
    CExtPrgOutputThread::vWrite(QStringLiteral(" weiter"));
    // No window to wait on: the text arrives while the thread runs.
    for (int i = 0; i < 2000 && CExtPrgOutputThread::cStrGetShownText() != QStringLiteral("im Stapelbetrieb weiter"); ++i)
        QThread::msleep(10);
    // The loop gives up after 2000 rounds of 10 ms, about 20 seconds, and this check then reports
    // the text that did arrive.
    EXPECT_EQ(CExtPrgOutputThread::cStrGetShownText(), QStringLiteral("im Stapelbetrieb weiter"));
    CExtPrgOutputThread::vShutdown();
}
