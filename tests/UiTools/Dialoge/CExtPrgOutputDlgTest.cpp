// The window "Ausgabe" with a real child program: what the child writes to
// standard output and error shows while it runs; closing the window while
// the child goes on writing loses nothing written afterwards, which opens a
// new window with an empty history.
#include "UiTools/Dialoge/CExtPrgOutputDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgProcess.h"
#include "UiTools/CWindowInteraction.h"

#include "support/TempDirFixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class CExtPrgOutputDlgTest : public TempDirFixture {
protected:
    void SetUp() override { m_pclPrevious = CInteraction::pclInstall(&m_clWindows); }
    void TearDown() override
    {
        CExtPrgOutputThread::vShutdown();
        QCoreApplication::processEvents();
        CInteraction::pclInstall(m_pclPrevious);
    }

    // The visible output windows.
    static QList<CExtPrgOutputDlg*> aclShownOutputWindows()
    {
        QList<CExtPrgOutputDlg*> aclShown;
        for (QWidget* pclWidget : QApplication::topLevelWidgets())
            if (auto* pclDialog = qobject_cast<CExtPrgOutputDlg*>(pclWidget); pclDialog && pclDialog->isVisible())
                aclShown << pclDialog;
        return aclShown;
    }

    // Keeps the event loop running until the test holds; bounded, so a fault fails instead of hanging.
    static bool fRunUntil(const std::function<bool()>& fnTest)
    {
        const QDeadlineTimer clDeadline(20000);
        while (!fnTest()) {
            if (clDeadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QTest::qWait(10);
        }
        return true;
    }

    // A shell child that writes its first lines, waits for the file "weiter"
    // (a minute at most, so that a failed test leaves no child behind) and
    // then writes its last line; the folder comes as an argument.
    bool fStartWaitingChild()
    {
        const QString clStrScript = QStringLiteral(
            "printf 'Ausgabe: Größe\\n'; printf 'Fehler: Übergröße\\n' >&2; "
            "i=0; while [ ! -e \"$1/weiter\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done; printf 'Schluss\\n'");
        return CExtPrgProcess::fStart(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), clStrScript,
                                                                   QStringLiteral("sh"), path()});
    }

    CWindowInteraction m_clWindows;
    CInteraction* m_pclPrevious = nullptr;
};

} // namespace

TEST_F(CExtPrgOutputDlgTest, ShowsBothStreamsWhileTheChildRunsAndAClosedWindowLosesNoLaterOutput)
{
    ASSERT_TRUE(fStartWaitingChild());
    CExtPrgOutputDlg* pclFirst = nullptr;
    ASSERT_TRUE(fRunUntil([&] {
        const QList<CExtPrgOutputDlg*> aclShown = aclShownOutputWindows();
        pclFirst = aclShown.value(0);
        return pclFirst && pclFirst->cStrGetShownText().contains(QStringLiteral("Ausgabe: Größe"))
            && pclFirst->cStrGetShownText().contains(QStringLiteral("Fehler: Übergröße"));
    })) << "the child still waits, its first lines show";
    EXPECT_EQ(pclFirst->windowTitle(), QStringLiteral("Ausgabe"));
    EXPECT_FALSE(pclFirst->cStrGetShownText().contains(QStringLiteral("Schluss")));
    EXPECT_TRUE(pclFirst->findChild<QPlainTextEdit*>(QStringLiteral("1286"))->isReadOnly());

    // Closed while the child is still writing.
    QPushButton* pclClose = pclFirst->findChild<QPushButton*>(QStringLiteral("2"));
    ASSERT_TRUE(pclClose);
    EXPECT_EQ(pclClose->text(), QStringLiteral("&Schließen"));
    QTest::mouseClick(pclClose, Qt::LeftButton);
    EXPECT_TRUE(aclShownOutputWindows().isEmpty());

    QFile clGo(path(QStringLiteral("weiter")));
    ASSERT_TRUE(clGo.open(QIODevice::WriteOnly));
    clGo.close();
    CExtPrgOutputDlg* pclSecond = nullptr;
    ASSERT_TRUE(fRunUntil([&] {
        pclSecond = aclShownOutputWindows().value(0);
        return pclSecond && pclSecond->cStrGetShownText().contains(QStringLiteral("Schluss"));
    })) << "the line written after the close opens a new window";
    EXPECT_FALSE(pclSecond->cStrGetShownText().contains(QStringLiteral("Größe"))) << "the new window starts empty";
}

TEST_F(CExtPrgOutputDlgTest, EscapeClosesEnterDoesNot)
{
    struct SKeyCase {
        Qt::Key eKey;
        bool fCloses;
    };
    const SKeyCase aclCases[] = {{Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Escape, true}};
    for (const SKeyCase& clCase : aclCases) {
        int iCloseRequests = 0;
        CExtPrgOutputDlg clDialog([&] { ++iCloseRequests; });
        clDialog.show();
        QTest::keyClick(&clDialog, clCase.eKey);
        EXPECT_EQ(iCloseRequests, clCase.fCloses ? 1 : 0) << clCase.eKey;
        EXPECT_EQ(clDialog.isVisible(), !clCase.fCloses) << clCase.eKey;
    }
}

TEST_F(CExtPrgOutputDlgTest, TheButtonKeepsItsCornerAndTheEditFillsTheRest)
{
    CExtPrgOutputDlg clDialog([] {});
    clDialog.show();
    QWidget* pclEdit = clDialog.findChild<QWidget*>(QStringLiteral("1286"));
    QWidget* pclButton = clDialog.findChild<QWidget*>(QStringLiteral("2"));
    const QSize clButton = pclButton->size();
    EXPECT_EQ(clDialog.minimumSize(), QSize(3 * clButton.width(), 5 * clButton.height()));
    for (const QSize& clSize : {QSize(700, 500), QSize(300, 200)}) {
        clDialog.resize(clSize);
        const int iMargin = pclEdit->x();
        EXPECT_EQ(pclButton->size(), clButton);
        EXPECT_EQ(pclButton->geometry().right() + 1 + iMargin, clSize.width());
        EXPECT_EQ(pclButton->geometry().bottom() + 1 + iMargin, clSize.height());
        EXPECT_EQ(pclEdit->geometry().right() + 1 + iMargin, clSize.width());
        EXPECT_EQ(pclEdit->geometry().bottom() + 1 + iMargin, pclButton->y());
    }
}

TEST_F(CExtPrgOutputDlgTest, ClosingWhileTheChildKeepsWritingLosesNoLineOfTheNextWindow)
{
    // Numbered lines without pause until the file "weiter" exists (or a bound is reached), then "Ende".
    const QString clStrScript = QStringLiteral(
        "i=0; while [ ! -e \"$1/weiter\" ] && [ $i -lt 2000000 ]; do echo \"Zeile $i\"; i=$((i+1)); done; echo Ende");
    ASSERT_TRUE(CExtPrgProcess::fStart(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), clStrScript, QStringLiteral("sh"), path()}));
    for (int iClose = 0; iClose < 3; ++iClose) {
        CExtPrgOutputDlg* pclShown = nullptr;
        ASSERT_TRUE(fRunUntil([&] {
            pclShown = aclShownOutputWindows().value(0);
            return pclShown && pclShown->cStrGetShownText().contains(QStringLiteral("Zeile"));
        })) << iClose;
        QTest::mouseClick(pclShown->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    }
    // The window after the last close has lines of its own before the child ends.
    ASSERT_TRUE(fRunUntil([&] {
        const CExtPrgOutputDlg* pclShown = aclShownOutputWindows().value(0);
        return pclShown && pclShown->cStrGetShownText().count(QStringLiteral("Zeile")) >= 3;
    }));
    QFile clGo(path(QStringLiteral("weiter")));
    ASSERT_TRUE(clGo.open(QIODevice::WriteOnly));
    clGo.close();
    CExtPrgOutputDlg* pclLast = nullptr;
    ASSERT_TRUE(fRunUntil([&] {
        pclLast = aclShownOutputWindows().value(0);
        return pclLast && pclLast->cStrGetShownText().endsWith(QStringLiteral("Ende\n"));
    }));
    // From its first whole line on, the window holds every line in order.
    QStringList clStrAryLines = pclLast->cStrGetShownText().split(u'\n', Qt::SkipEmptyParts);
    clStrAryLines.removeLast();
    clStrAryLines.removeFirst();
    ASSERT_FALSE(clStrAryLines.isEmpty());
    const int iFirst = clStrAryLines.first().mid(6).toInt();
    for (int i = 0; i < clStrAryLines.size(); ++i)
        ASSERT_EQ(clStrAryLines[i], QStringLiteral("Zeile %1").arg(iFirst + i)) << i;
}
