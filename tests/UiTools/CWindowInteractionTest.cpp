// The window interaction: exception reports in the message dialog with the
// title asked for, message boxes with the Part's buttons, and no install on
// the offscreen platform.
#include "UiTools/CWindowInteraction.h"

#include "UiTestPrinters.h"
#include "support/WindowManagerDisplay.h"

#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The names of the widgets painted while it lives.
class CPaintedWidgets : public QObject {
public:
    CPaintedWidgets() { QApplication::instance()->installEventFilter(this); }
    ~CPaintedWidgets() override { QApplication::instance()->removeEventFilter(this); }
    bool fPainted(const QString& clStrName) const { return m_clStrAryNames.contains(clStrName); }

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override
    {
        if (pclEvent->type() == QEvent::Paint)
            m_clStrAryNames << pclWatched->objectName();
        return false;
    }

private:
    QStringList m_clStrAryNames;
};

// Presses the button with the id in the next modal window that shows, and
// notes the window's title and whether it stays in front of other windows.
void vPressInNextModal(const char* pszButton, QString& clStrTitle, bool* pfStaysInFront = nullptr)
{
    QTimer::singleShot(0, [pszButton, &clStrTitle, pfStaysInFront] {
        QWidget* pclModal = QApplication::activeModalWidget();
        ASSERT_TRUE(pclModal);
        clStrTitle = pclModal->windowTitle();
        if (pfStaysInFront)
            *pfStaysInFront = pclModal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        auto* pclButton = pclModal->findChild<QPushButton*>(QString::fromLatin1(pszButton));
        ASSERT_TRUE(pclButton);
        QTest::mouseClick(pclButton, Qt::LeftButton);
    });
}

} // namespace

TEST(CWindowInteraction, ReportsShowTheDialogWithTheTitleAskedFor)
{
    CWindowInteraction clWindows;
    const CKestrumException clError(QStringLiteral("Fehler"), BORVANE_POSITION);
    QString clStrTitle;
    vPressInNextModal("4", clStrTitle);
    EXPECT_EQ(clWindows.iReportException(clError, MB_ABORTRETRYIGNORE, CInteraction::ReportTitle::Kestrum), IDIGNORE);
    EXPECT_EQ(clStrTitle, QStringLiteral("BORVANE Telluvo! - Meldung"));
    vPressInNextModal("2", clStrTitle);
    EXPECT_EQ(clWindows.iReportException(clError, MB_YESNO, CInteraction::ReportTitle::Pellmoor), IDNO);
    EXPECT_EQ(clStrTitle, QStringLiteral("BORVANE Pellmoor - Meldung"));
}

TEST(CWindowInteraction, MessageBoxesAnswerPerButton)
{
    struct Row {
        unsigned uiType;
        const char* pszButton;
        int iAnswer;
    };
    const Row aRows[] = {
        {MB_OK, "1", IDOK},
        {MB_YESNOCANCEL, "4", IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, "1", IDYES},
        {MB_ABORTRETRYIGNORE, "2", IDRETRY},
        {MB_RETRYCANCEL, "2", IDCANCEL},
    };
    CWindowInteraction clWindows;
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.uiType);
        QString clStrTitle;
        vPressInNextModal(r.pszButton, clStrTitle);
        EXPECT_EQ(clWindows.iMessageBox(QStringLiteral("Änderungen übernehmen?"), r.uiType, QStringLiteral("Prüfung")), r.iAnswer);
        EXPECT_EQ(clStrTitle, QStringLiteral("Prüfung"));
    }
}

// A box or report asked to stay in front does, and only such a one: a box
// without owner that a program shows while another comes up over it.
TEST(CWindowInteraction, OnlyWhatIsAskedToStayInFrontStaysInFront)
{
    CWindowInteraction clWindows;
    const CKestrumException clError(QStringLiteral("Fehler"), BORVANE_POSITION);
    for (const unsigned uiType : {unsigned(MB_OK), unsigned(MB_OK | MB_ICONEXCLAMATION | MB_TOPMOST)}) {
        SCOPED_TRACE(uiType);
        const bool fAsked = (uiType & MB_TOPMOST) != 0;
        QString clStrTitle;
        bool fStaysInFront = !fAsked;
        vPressInNextModal("1", clStrTitle, &fStaysInFront);
        EXPECT_EQ(clWindows.iMessageBox(QStringLiteral("Hinweis"), uiType, QStringLiteral("Prüfung")), IDOK);
        EXPECT_EQ(fStaysInFront, fAsked) << "message box";
        fStaysInFront = !fAsked;
        vPressInNextModal("1", clStrTitle, &fStaysInFront);
        EXPECT_EQ(clWindows.iReportException(clError, uiType, CInteraction::ReportTitle::Kestrum), IDOK);
        EXPECT_EQ(fStaysInFront, fAsked) << "report";
    }
}

// A program waits in its modal dialog while another program's window is
// active (the container an update started again): a box and a report it
// shows then belong to that dialog, so they stand in front of it, over it,
// instead of without owner at the screen's centre, behind a dialog that
// stays in front.
TEST(CWindowInteraction, AMessageWhileAnotherProgramIsActiveBelongsToTheDialogTheProgramWaitsIn)
{
    CWindowInteraction clWindows;
    const CKestrumException clError(QStringLiteral("Fehler während des Online-Updates"), BORVANE_POSITION);
    QDialog clDialog;
    clDialog.setWindowTitle(QStringLiteral("Online-Update"));
    struct Ask {
        const char* pszWhat;
        std::function<void()> fnAsk;
        QWidget* pclOwner = nullptr;
    };
    Ask aclAsks[] = {
        {"message box", [&] { clWindows.iMessageBox(QStringLiteral("Hinweis"), MB_OK, QStringLiteral("Fehler")); }},
        {"report", [&] { clWindows.iReportException(clError, MB_OK, CInteraction::ReportTitle::Kestrum); }},
    };
    QTimer::singleShot(0, &clDialog, [&] {
        for (Ask& clAsk : aclAsks) {
            // Another program's window has the focus now.
            QApplication::setActiveWindow(nullptr);
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
            QTimer::singleShot(0, [&clAsk] {
                QWidget* pclModal = QApplication::activeModalWidget();
                ASSERT_TRUE(pclModal);
                clAsk.pclOwner = pclModal->parentWidget();
                QTest::mouseClick(pclModal->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
            });
            clAsk.fnAsk();
        }
        clDialog.accept();
    });
    clDialog.exec();
    for (const Ask& clAsk : aclAsks)
        EXPECT_EQ(clAsk.pclOwner, &clDialog) << clAsk.pszWhat;
}

TEST(CWindowInteraction, MessageBoxShowsThePartsCaptionsAndEscapeAnswersLikeTheSecondButton)
{
    CWindowInteraction clWindows;
    QStringList clStrAryCaptions;
    QTimer::singleShot(0, [&clStrAryCaptions] {
        auto* pclBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pclBox);
        for (QAbstractButton* pcl : pclBox->buttons())
            clStrAryCaptions << pcl->text();
        QTest::keyClick(pclBox, Qt::Key_Escape);
    });
    EXPECT_EQ(clWindows.iMessageBox(QStringLiteral("Weiter?"), MB_YESNOCANCEL), IDNO);
    clStrAryCaptions.sort();
    EXPECT_EQ(clStrAryCaptions, (QStringList{"&Abbrechen", "&Ja", "&Nein"}));
}

TEST(CWindowInteraction, AReportFromAnotherThreadShowsOnTheApplicationsThread)
{
    CWindowInteraction clWindows;
    const CKestrumException clError(QStringLiteral("Fehler im Hintergrund"));
    // The dialog runs its own loop on this thread: a timer answers it from inside.
    bool fOnApplicationThread = false;
    QTimer clAnswerer;
    QObject::connect(&clAnswerer, &QTimer::timeout, [&] {
        QWidget* pclModal = QApplication::activeModalWidget();
        if (!pclModal)
            return;
        clAnswerer.stop();
        fOnApplicationThread = pclModal->thread() == QApplication::instance()->thread();
        QTest::mouseClick(pclModal->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    clAnswerer.start(10);
    int iAnswer = 0;
    std::unique_ptr<QThread> pclWorker(QThread::create([&] {
        iAnswer = clWindows.iReportException(clError, MB_YESNO, CInteraction::ReportTitle::Kestrum);
    }));
    pclWorker->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pclWorker->isFinished(); }, 10000));
    EXPECT_TRUE(fOnApplicationThread);
    EXPECT_EQ(iAnswer, IDYES);
}

TEST(CWindowInteraction, IsNotInstalledWhereNobodyCouldAnswer)
{
    CInteraction* pclBefore = &CInteraction::instance();
    EXPECT_FALSE(fInstallWindowInteraction());
    EXPECT_EQ(&CInteraction::instance(), pclBefore);
}

// A run's progress stands modal in front while the run goes on; its
// "Abbrechen" pressed during a step ends the run at the next one. A run of
// one item shows no progress.
TEST(CWindowInteraction, TheRunProgressCancelsTheRunWhenItsButtonIsPressed)
{
    CWindowInteraction clWindows;
    clWindows.vBeginRunProgress(QStringLiteral("Dokumente aktualisieren"), 5);
    auto* pclProgress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(pclProgress);
    EXPECT_EQ(pclProgress->objectName(), QStringLiteral("RunProgress"));
    EXPECT_EQ(pclProgress->windowTitle(), QStringLiteral("Dokumente aktualisieren"));
    EXPECT_FALSE(clWindows.fRunProgressCancelled(0, QStringLiteral("Startseite")));
    EXPECT_FALSE(clWindows.fRunProgressCancelled(1, QStringLiteral("Seite 1")));
    auto* pclCancel = pclProgress->findChild<QPushButton*>(QStringLiteral("IDCANCEL"));
    ASSERT_TRUE(pclCancel);
    EXPECT_EQ(pclCancel->text(), QStringLiteral("Abbrechen"));
    // Pressed while the run is at its next page: the dialog takes the click when the run asks.
    QTimer::singleShot(0, pclCancel, [pclCancel] { QTest::mouseClick(pclCancel, Qt::LeftButton); });
    EXPECT_TRUE(clWindows.fRunProgressCancelled(2, QStringLiteral("Seite 2")));
    EXPECT_TRUE(pclProgress->labelText().contains(QStringLiteral("\"Seite 2\" (3 von 5)"))) << pclProgress->labelText().toStdString();
    clWindows.vEndRunProgress();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    clWindows.vBeginRunProgress(QStringLiteral("Dokumente aktualisieren"), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(clWindows.fRunProgressCancelled(0, QStringLiteral("Startseite")));
    clWindows.vEndRunProgress();
}

// Under a window manager a window can be drawn only once the manager has put
// it on the screen. The run's first page keeps the thread for as long as its
// scripts run (up to the script time limit), so the progress and its
// "Abbrechen" must be drawn when the run asks before that page.
TEST(CWindowInteraction, UnderAWindowManagerTheRunProgressIsDrawnBeforeTheFirstPage)
{
    if (qEnvironmentVariableIsEmpty("BORVANE_RUN_PROGRESS_UNDER_WINDOW_MANAGER"))
        GTEST_SKIP() << "only in the child process of RunProgressWindowTest";
    CPaintedWidgets clPainted;
    CWindowInteraction clWindows;
    clWindows.vBeginRunProgress(QStringLiteral("Dokumente aktualisieren"), 5);
    auto* pclProgress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(pclProgress);
    EXPECT_FALSE(clWindows.fRunProgressCancelled(0, QStringLiteral("Startseite")));
    // Nothing is pumped from here until the page ends.
    ASSERT_TRUE(pclProgress->windowHandle());
    EXPECT_TRUE(pclProgress->windowHandle()->isExposed());
    EXPECT_TRUE(clPainted.fPainted(QStringLiteral("IDCANCEL"))) << "the button was not drawn";
    EXPECT_TRUE(clPainted.fPainted(QStringLiteral("RunProgress"))) << "the dialog was not drawn";
    clWindows.vEndRunProgress();
}

TEST(RunProgressWindowTest, TheRunProgressIsDrawnBeforeTheFirstPageUnderAWindowManager)
{
    const CWindowManagerDisplay clDisplay;
    ASSERT_TRUE(clDisplay.cStrError().isEmpty()) << qPrintable(clDisplay.cStrError());
    const QString clStrFailure =
        clDisplay.cStrRunTestOnDisplay(QStringLiteral("CWindowInteraction.UnderAWindowManagerTheRunProgressIsDrawnBeforeTheFirstPage"),
                                       QStringLiteral("BORVANE_RUN_PROGRESS_UNDER_WINDOW_MANAGER"));
    EXPECT_TRUE(clStrFailure.isEmpty()) << qPrintable(clStrFailure);
}
