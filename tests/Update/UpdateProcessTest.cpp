// The update among real processes: a run killed while it installs is undone
// when the staged Update starts next; a library replaced while another
// process has it loaded leaves that process running; a container is asked to
// close and awaited until its process is gone, and one that will not close
// stops the update; the update dialog refuses a bad update without closing
// the running container, and runs again in the same dialog; under a real
// window manager its reports stand in front of it, on the screen, and so does
// the request of the engine switch its hooks start. The killed run
// and the container are this test program started again in a child role.
#include "UpdateFixture.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Controls/Shuttler/GzipTestData.h"
#include "support/NextModalDialog.h"
#include "support/WindowManagerDisplay.h"
#include "UiTools/CPellmoorExceptionDlg.h"
#include "UiTools/CWindowInteraction.h"
#include "Update/Program/CUpdateDlg.h"

#include "Platform/System/CChannelEndpoint.h"
#include "Platform/System/CMessageChannel.h"
#include "Update/Core/CContainerCloser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString s_clStrContainerTitle = QStringLiteral("BORVANE Telluvo!       ") + QChar(0xA0);

// Starts this test program in a child role, sharing this process's channel folder.
void vStartChild(QProcess& clChild, const QString& clStrRole)
{
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(QStringLiteral("BORVANE_UPDATE_CHILD"), clStrRole);
    clEnvironment.insert(QStringLiteral("BORVANE_UPDATE_CHILD_RUNTIME"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    clChild.setProcessEnvironment(clEnvironment);
    clChild.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=UpdateChildRole.Run")});
}

// What xprop says of a window on the display of the environment.
QString cStrXprop(const QStringList& clStrAryArguments)
{
    QProcess clXprop;
    clXprop.start(QStringLiteral("xprop"), clStrAryArguments);
    clXprop.waitForFinished(20000);
    return QString::fromUtf8(clXprop.readAllStandardOutput());
}

bool fWaitUntil(const std::function<bool()>& fnDone, int iTimeoutMs = 60000)
{
    const QDeadlineTimer clDeadline(iTimeoutMs);
    while (!fnDone()) {
        if (clDeadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

// The child roles: "crash|<root>|<port>" installs and is killed at the last hook;
// "container" is a container window that closes when asked.
TEST(UpdateChildRole, Run)
{
    const QStringList clRole = qEnvironmentVariable("BORVANE_UPDATE_CHILD").split(u'|');
    if (clRole.first().isEmpty())
        GTEST_SKIP() << "only in a child role";
    qputenv("XDG_RUNTIME_DIR", qgetenv("BORVANE_UPDATE_CHILD_RUNTIME"));
    if (clRole.first() == QLatin1String("window")) {
        // Another program's window, maximised and active, until the test ends it.
        QWidget clWindow;
        clWindow.setWindowTitle(QStringLiteral("Anderes Programm"));
        clWindow.showMaximized();
        clWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&clWindow));
        std::fputs("bereit\n", stdout);
        std::fflush(stdout);
        QEventLoop().exec();
        return;
    }
    if (clRole.first() == QLatin1String("container")) {
        CChannelEndpoint clWindow(s_clStrContainerTitle);
        QEventLoop clLoop;
        clWindow.vSetHandler([&clLoop](const CChannelMessage& clMessage) {
            if (clMessage.uiMessage == 0x0010)
                QMetaObject::invokeMethod(&clLoop, &QEventLoop::quit, Qt::QueuedConnection);
            return CChannelAnswer{};
        });
        std::fputs("bereit\n", stdout);
        std::fflush(stdout);
        clLoop.exec();
        return;
    }
    CRecordingHooks clHooks;
    clHooks.m_fnOnCall = [](const QString& clStrHook) {
        if (clStrHook == QLatin1String("fPostUpdate"))
            ::raise(SIGKILL);
    };
    CInternetSession clSession(QStringLiteral("Telluvo! Online-Update"), EInternetAccess::eDirect);
    auto pclConnection = clSession.pclGetFtpConnection(QStringLiteral("127.0.0.1"), QString(), QString(), clRole[2].toUShort(), false);
    CUpdateInstaller clInstaller(SUpdateLayout(clRole[1]), clHooks, nullptr);
    clInstaller.vCheck(*pclConnection, QStringLiteral("/Telluvo/"), 6);
    clInstaller.eRunUpdate(*pclConnection, clRole[1] + QStringLiteral("/Applikationen/Kestrum/Datenbank/Kestrum.mdb"), 6, QDateTime::currentDateTime());
    FAIL() << "the run was to be killed";
}

using UpdateProcessTest = UpdateFixture;

TEST_F(UpdateProcessTest, ARunKilledWhileItInstallsIsUndoneWhenTheStagedUpdateStartsNext)
{
    const QMap<QString, QByteArray> clBefore = clTree();
    vPublish(clStandardUpdate());
    QProcess clChild;
    vStartChild(clChild, QStringLiteral("crash|%1|%2").arg(cStrRoot(), QString::number(m_pclServer->usPort())));
    ASSERT_TRUE(clChild.waitForFinished(120000));
    ASSERT_EQ(clChild.exitStatus(), QProcess::CrashExit);
    const QString clStrJournal = cStrRoot() + "/Temp/Update/_journal.json";
    ASSERT_TRUE(QFile::exists(clStrJournal));
    ASSERT_EQ(readFile(cStrRoot() + "/Hilfe/index.htm"), "<p>neu</p>") << "the files were in place when the run was killed";

    QProcess clUpdate;
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(QStringLiteral("BORVANE_INSTALL_ROOT"), cStrRoot());
    clEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    clUpdate.setProcessEnvironment(clEnvironment);
    clUpdate.setProcessChannelMode(QProcess::ForwardedChannels);
    clUpdate.start(cStrRoot() + "/Container/Update", {});
    ASSERT_TRUE(clUpdate.waitForStarted());
    // The journal goes when the undo is through; the dialog then waits for the user.
    EXPECT_TRUE(fWaitUntil([&] { return !QFile::exists(clStrJournal) || clUpdate.state() == QProcess::NotRunning; }));
    clUpdate.kill();
    clUpdate.waitForFinished();
    EXPECT_FALSE(QFile::exists(clStrJournal));
    EXPECT_EQ(clTree(), clBefore);
    EXPECT_EQ(clDatabaseRows(), QStringList{"vorher"});
}

TEST_F(UpdateProcessTest, ALibraryReplacedWhileAnotherProcessHasItLoadedLeavesThatProcessRunning)
{
    const QString clStrLibrary = cStrRoot() + "/SharedDll/libTintkit.so";
    QProcess clUser;
    clUser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import ctypes, sys\n"
                                                       "lib = ctypes.CDLL(sys.argv[1])\n"
                                                       "print('geladen', flush=True)\n"
                                                       "sys.stdin.readline()\n"
                                                       "print(open('/proc/self/maps').read().count(sys.argv[1]) > 0, flush=True)\n"),
                  clStrLibrary});
    ASSERT_TRUE(clUser.waitForReadyRead(60000)) << clUser.readAllStandardError().constData();
    ASSERT_EQ(clUser.readLine().trimmed(), "geladen");

    vPublish(clStandardUpdate());
    ASSERT_EQ(cStrRunUpdate(), QString());
    EXPECT_EQ(readFile(clStrLibrary), clStandardUpdate()[1].baContent);
    clUser.write("weiter\n");
    ASSERT_TRUE(clUser.waitForFinished(60000));
    EXPECT_EQ(clUser.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clUser.exitCode(), 0) << clUser.readAllStandardError().constData();
}

TEST(ContainerCloserTest, AContainerIsAwaitedUntilItsProcessIsGoneAndOneThatStaysStopsTheUpdate)
{
    QProcess clContainer;
    vStartChild(clContainer, QStringLiteral("container"));
    ASSERT_TRUE(clContainer.waitForReadyRead(60000));
    ASSERT_TRUE(fWaitUntil([] { return CMessageChannel::hFindWindowContaining(QStringLiteral("TELLUVO")) != 0; }));
    bool fClosedOne = false;
    EXPECT_TRUE(CContainerCloser::fCloseRunningContainers(fClosedOne));
    EXPECT_TRUE(fClosedOne);
    EXPECT_TRUE(clContainer.state() == QProcess::NotRunning || clContainer.waitForFinished(1));

    // A window of this process, which does not close: the wait ends without it.
    CChannelEndpoint clStaying(s_clStrContainerTitle);
    EXPECT_FALSE(CContainerCloser::fCloseRunningContainers(fClosedOne, 300));
    EXPECT_TRUE(fClosedOne);

    CChannelEndpoint clOther(QStringLiteral("BORVANE WEBSERVER"));
    clStaying.vSetTitle(QStringLiteral("BORVANE Telluvo! ohne Zeichen"));
    EXPECT_TRUE(CContainerCloser::fCloseRunningContainers(fClosedOne));
    EXPECT_FALSE(fClosedOne) << "only titles with the container's mark count";
}

// The update dialog as the user drives it from the menu: the update program's
// own dialog over the staged hooks library, against the served update.
class UpdateDialogTest : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        m_baInstallRoot = qgetenv("BORVANE_INSTALL_ROOT");
        qputenv("BORVANE_INSTALL_ROOT", QFile::encodeName(cStrRoot()));
        writeFile(QStringLiteral("install/Applikationen.ini"),
                  "[OnlineUpdate]\r\nServer=127.0.0.1:" + QByteArray::number(m_pclServer->usPort()) + "\r\nInitialPath=/Telluvo/\r\n");
    }
    void TearDown() override { qputenv("BORVANE_INSTALL_ROOT", m_baInstallRoot); }
    // Presses "Online-Update durchführen"; the details the check shows are closed.
    static void vRun(CUpdateDlg& clDialog)
    {
        vInNextDialog([](QDialog& clDetails) { clDetails.accept(); });
        clDialog.OnRunUpdate();
    }
    // The reports so far, one per line.
    QString cStrReports() const
    {
        QStringList clStrAryTexts;
        for (const CScriptedInteraction::Report& clReport : m_clInteraction.m_aclReports)
            clStrAryTexts << clReport.clStrText;
        return clStrAryTexts.join(u'\n');
    }

    CScriptedInteraction m_clInteraction;
    QByteArray m_baInstallRoot;
};

TEST_F(UpdateDialogTest, ARefusedUpdateLeavesTheRunningProgramOpenAndNothingOfItsRunBehind)
{
    vPublish(clStandardUpdate());
    // A served file that is not what the signed list says.
    writeFile(QStringLiteral("server/Telluvo/upd7/index.htm.gz"), baGzip("<p>untergeschoben</p>"));
    const QMap<QString, QByteArray> clBefore = clTree();
    QProcess clContainer;
    vStartChild(clContainer, QStringLiteral("container"));
    ASSERT_TRUE(clContainer.waitForReadyRead(60000));

    CUpdateDlg clDialog(cStrRoot());
    ASSERT_TRUE(clDialog.fInitialised()) << cStrReports().toStdString();
    vRun(clDialog);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Das Update findet nicht statt"))) << cStrReports().toStdString();
    EXPECT_EQ(clContainer.state(), QProcess::Running) << "the container was asked to close";
    EXPECT_EQ(clTree(), clBefore);
    EXPECT_FALSE(QFileInfo::exists(cStrRoot() + "/Temp/Update/Rollback_New"));
    EXPECT_FALSE(QFileInfo::exists(cStrRoot() + "/Temp/Update/Download"));
    clContainer.kill();
    clContainer.waitForFinished();
}

TEST_F(UpdateDialogTest, ASecondRunInTheSameDialogConnectsAnewAfterAFailureAndAfterASuccess)
{
    // Without the hooks library: the staged one does the bookkeeping.
    const QList<SServedFile> aclUpdate{{QStringLiteral("..\\Hilfe"), QStringLiteral("index.htm"), "<p>neu</p>"}};
    vPublish(aclUpdate);
    writeFile(QStringLiteral("server/Telluvo/upd7/index.htm.gz"), baGzip("<p>untergeschoben</p>"));
    CUpdateDlg clDialog(cStrRoot());
    ASSERT_TRUE(clDialog.fInitialised()) << cStrReports().toStdString();
    const auto* pclStatus = clDialog.findChild<QLabel*>(QStringLiteral("UpdateStatus"));
    ASSERT_TRUE(pclStatus);
    vRun(clDialog);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    EXPECT_EQ(pclStatus->text(), QString()) << "a refusal is no success";

    // Mended on the server: the next press in the same dialog installs it, and says so.
    vPublish(aclUpdate);
    vRun(clDialog);
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    EXPECT_EQ(readFile(cStrRoot() + "/Hilfe/index.htm"), "<p>neu</p>");
    EXPECT_EQ(pclStatus->text(), QStringLiteral("Das Online-Update wurde installiert."));
    vRun(clDialog);
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    EXPECT_EQ(readFile(cStrRoot() + "/Hilfe/index.htm"), "<p>neu</p>");

    // A newer update in the same run: a second install through the same hooks library, as from the menu.
    vPublish({{QStringLiteral("..\\Hilfe"), QStringLiteral("index.htm"), "<p>neuer</p>"}}, 8);
    vRun(clDialog);
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    EXPECT_EQ(readFile(cStrRoot() + "/Hilfe/index.htm"), "<p>neuer</p>");
    EXPECT_EQ(pclStatus->text(), QStringLiteral("Das Online-Update wurde installiert."));
}

// Run as the program runs it: modal, in its own loop, the update started with
// the mouse. After the container it closed is started again, the dialog is
// still open, in front, and showing its result until the user ends it.
TEST_F(UpdateDialogTest, TheDialogStaysInFrontOfTheContainerItStartsAgain)
{
    vPublish({{QStringLiteral("..\\Hilfe"), QStringLiteral("index.htm"), "<p>neu</p>"}});
    // The container the update starts again: a program that notes its start.
    const QString clStrStarted = cStrRoot() + QStringLiteral("/gestartet");
    writeFile(QStringLiteral("install/Container/Pellmoor"), "#!/bin/sh\ntouch \"" + QFile::encodeName(clStrStarted) + "\"\n");
    QFile::setPermissions(cStrRoot() + QStringLiteral("/Container/Pellmoor"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess clContainer;
    vStartChild(clContainer, QStringLiteral("container"));
    ASSERT_TRUE(clContainer.waitForReadyRead(60000));

    CUpdateDlg clDialog(cStrRoot());
    ASSERT_TRUE(clDialog.fInitialised()) << cStrReports().toStdString();
    EXPECT_TRUE(clDialog.windowFlags() & Qt::WindowStaysOnTopHint);
    bool fOpenAfterTheRestart = false;
    QTimer::singleShot(0, &clDialog, [&] {
        vInNextDialog([](QDialog& clDetails) { clDetails.accept(); });
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1002")), Qt::LeftButton);
        // The next step runs only while the dialog's own loop still runs.
        QTimer::singleShot(0, &clDialog, [&] {
            EXPECT_TRUE(clContainer.state() == QProcess::NotRunning || clContainer.waitForFinished(60000)) << "the container was not closed";
            EXPECT_TRUE(fWaitUntil([&] { return QFileInfo::exists(clStrStarted); }));
            fOpenAfterTheRestart = clDialog.isVisible();
            EXPECT_TRUE(clDialog.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_EQ(clDialog.findChild<QLabel*>(QStringLiteral("UpdateStatus"))->text(), QStringLiteral("Das Online-Update wurde installiert."));
            QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
        });
    });
    clDialog.exec();
    EXPECT_TRUE(fOpenAfterTheRestart) << "the dialog ended with the restart";
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

// The update dialog as a window of a real X server with a window manager, run
// in a child process by the test below: while another program's window is
// active, the report of a failed check stands in front of the dialog (which
// stays above other windows), belongs to it, and lies on the screen; so does
// the same report with its details open.
TEST_F(UpdateDialogTest, UnderAWindowManagerItsReportsStandInFrontOfIt)
{
    if (qEnvironmentVariableIsEmpty("BORVANE_UPDATE_UNDER_WINDOW_MANAGER"))
        GTEST_SKIP() << "only in the child process of UpdateWindowTest";
    // A server that refuses: the check fails and says so.
    QTcpServer clClosed;
    ASSERT_TRUE(clClosed.listen(QHostAddress::LocalHost));
    const quint16 usClosedPort = clClosed.serverPort();
    clClosed.close();
    writeFile(QStringLiteral("install/Applikationen.ini"),
              "[OnlineUpdate]\r\nServer=127.0.0.1:" + QByteArray::number(usClosedPort) + "\r\nInitialPath=/Telluvo/\r\n");
    CWindowInteraction clWindows;
    CInteraction* pclScripted = CInteraction::pclInstall(&clWindows);
    const auto clRestore = qScopeGuard([pclScripted] { CInteraction::pclInstall(pclScripted); });
    CUpdateDlg clDialog(cStrRoot());
    ASSERT_TRUE(clDialog.fInitialised());
    QProcess clOther;
    QString clStrSeen;
    QTimer::singleShot(0, &clDialog, [&] {
        vStartChild(clOther, QStringLiteral("window"));
        ASSERT_TRUE(clOther.waitForReadyRead(60000));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }, 60000)) << "the other window did not become active";
        for (const bool fDetails : {false, true}) {
            QTimer::singleShot(0, &clDialog, [&, fDetails] {
                auto* pclReport = dynamic_cast<CPellmoorExceptionDlg*>(QApplication::activeModalWidget());
                ASSERT_TRUE(pclReport) << "no report";
                if (fDetails)
                    QTest::mouseClick(pclReport->findChild<QPushButton*>(QStringLiteral("7001")), Qt::LeftButton);
                const quint64 uiReport = pclReport->winId();
                const quint64 uiDialog = clDialog.winId();
                const bool fInFront = QTest::qWaitFor([&] {
                    const QStringList clStrAryStacking = cStrXprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")})
                                                             .section(u'#', 1).split(u',', Qt::SkipEmptyParts);
                    qsizetype iReport = -1, iDialog = -1;
                    for (qsizetype i = 0; i < clStrAryStacking.size(); ++i) {
                        const quint64 uiWindow = clStrAryStacking[i].trimmed().toULongLong(nullptr, 16);
                        if (uiWindow == uiReport)
                            iReport = i;
                        if (uiWindow == uiDialog)
                            iDialog = i;
                    }
                    const SShownWindow clShown = clShownWindow(uiReport);
                    return iDialog >= 0 && iReport > iDialog && clShown.fMapped
                           && QRect(0, 0, 1280, 800).contains(clShown.clGeometry);
                }, 20000);
                const QString clStrOwner = cStrXprop({QStringLiteral("-id"), QString::number(uiReport), QStringLiteral("WM_TRANSIENT_FOR")});
                clStrSeen += QStringLiteral("%1: %2 %3\n").arg(fDetails ? QStringLiteral("mit Details") : QStringLiteral("ohne"),
                                                             fInFront ? QStringLiteral("vorn") : QStringLiteral("verdeckt oder abgeschnitten"),
                                                             clStrOwner.section(u'#', 1).trimmed().toULongLong(nullptr, 16) == uiDialog
                                                                 ? QStringLiteral("gehört zum Dialog")
                                                                 : QStringLiteral("ohne Besitzer"));
                pclReport->done(1);
            });
            QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1001")), Qt::LeftButton);
        }
        clDialog.reject();
    });
    clDialog.exec();
    clOther.kill();
    clOther.waitForFinished();
    EXPECT_EQ(clStrSeen.toStdString(), "ohne: vorn gehört zum Dialog\nmit Details: vorn gehört zum Dialog\n");
}

// The engine switch that the update's hooks start after an update, run in a
// child process by the test below: its request to copy the shortcuts stands
// in front of the update dialog, which stays above other windows, and stays
// there when the user brings the dialog to the front: it belongs to the dialog.
TEST_F(UpdateDialogTest, UnderAWindowManagerTheEngineSwitchsRequestStaysInFrontOfIt)
{
    if (qEnvironmentVariableIsEmpty("BORVANE_UPDATE_UNDER_WINDOW_MANAGER"))
        GTEST_SKIP() << "only in the child process of UpdateWindowTest";
    CUpdateDlg clDialog(cStrRoot());
    ASSERT_TRUE(clDialog.fInitialised());
    clDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clDialog));
    // Started as the hooks start it, with the update program's environment.
    QProcess clSwitch;
    clSwitch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clSwitch.start(cStrRoot() + QStringLiteral("/Temp/Engineswitch"));
    const auto clEnd = qScopeGuard([&clSwitch] {
        clSwitch.kill();
        clSwitch.waitForFinished();
    });
    const auto clStrAryStacking = [] {
        return cStrXprop({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}).section(u'#', 1).split(u',', Qt::SkipEmptyParts);
    };
    quint64 uiRequest = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QString& clStrWindow : clStrAryStacking())
            if (cStrXprop({QStringLiteral("-id"), clStrWindow.trimmed(), QStringLiteral("WM_CLASS")}).contains(QLatin1String("\"Engineswitch\"")))
                uiRequest = clStrWindow.trimmed().toULongLong(nullptr, 16);
        return uiRequest != 0;
    }, 60000)) << "the engine switch showed no request";
    // The user brings the dialog to the front; the window manager has done
    // so once it has also moved it, which was asked for after.
    const QPoint clMoved = clDialog.pos() + QPoint(20, 20);
    clDialog.activateWindow();
    clDialog.raise();
    clDialog.move(clMoved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clDialog.pos() == clMoved; }, 20000)) << "the window manager did not move the dialog";
    qsizetype iRequest = -1, iDialog = -1;
    const QStringList clStrAryOrder = clStrAryStacking();
    for (qsizetype i = 0; i < clStrAryOrder.size(); ++i) {
        const quint64 uiWindow = clStrAryOrder[i].trimmed().toULongLong(nullptr, 16);
        if (uiWindow == uiRequest)
            iRequest = i;
        if (uiWindow == clDialog.winId())
            iDialog = i;
    }
    EXPECT_GT(iRequest, iDialog) << "the request is behind the dialog";
    const QString clStrOwner = cStrXprop({QStringLiteral("-id"), QString::number(uiRequest), QStringLiteral("WM_TRANSIENT_FOR")});
    EXPECT_EQ(clStrOwner.section(u'#', 1).trimmed().toULongLong(nullptr, 16), quint64(clDialog.winId())) << qPrintable(clStrOwner);
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(clShownWindow(uiRequest).clGeometry));
}

TEST(UpdateWindowTest, TheEngineSwitchsRequestStaysInFrontOfItUnderAWindowManager)
{
    const CWindowManagerDisplay clDisplay;
    ASSERT_TRUE(clDisplay.cStrError().isEmpty()) << qPrintable(clDisplay.cStrError());
    const QString clStrFailure =
        clDisplay.cStrRunTestOnDisplay(QStringLiteral("UpdateDialogTest.UnderAWindowManagerTheEngineSwitchsRequestStaysInFrontOfIt"),
                                       QStringLiteral("BORVANE_UPDATE_UNDER_WINDOW_MANAGER"));
    EXPECT_TRUE(clStrFailure.isEmpty()) << qPrintable(clStrFailure);
}

TEST(UpdateWindowTest, ItsReportsStandInFrontOfItUnderAWindowManager)
{
    const CWindowManagerDisplay clDisplay;
    ASSERT_TRUE(clDisplay.cStrError().isEmpty()) << qPrintable(clDisplay.cStrError());
    const QString clStrFailure =
        clDisplay.cStrRunTestOnDisplay(QStringLiteral("UpdateDialogTest.UnderAWindowManagerItsReportsStandInFrontOfIt"),
                                       QStringLiteral("BORVANE_UPDATE_UNDER_WINDOW_MANAGER"));
    EXPECT_TRUE(clStrFailure.isEmpty()) << qPrintable(clStrFailure);
}
