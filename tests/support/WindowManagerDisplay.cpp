#include "support/WindowManagerDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int s_iStartMs = 20000;
constexpr int s_iChildTestMs = 240000;

QString cStrRun(const QString& clStrProgram, const QStringList& clStrAryArguments)
{
    QProcess clProcess;
    // The X tools name a window by its locale: under a UTF-8 one by its
    // shown title, which is the page's, in the C locale by its plain name.
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    clProcess.setProcessEnvironment(clEnvironment);
    clProcess.start(clStrProgram, clStrAryArguments);
    if (!clProcess.waitForFinished(s_iStartMs))
        return QString();
    return QString::fromUtf8(clProcess.readAllStandardOutput());
}

} // namespace

CWindowManagerDisplay::CWindowManagerDisplay()
{
    // Xvfb takes the first free display itself and names it once it accepts
    // connections: two tests that start at the same time never share one.
    if (!fStart(m_clServer, QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")}, "xvfb", true))
        return;
    const QDeadlineTimer clDeadline(s_iStartMs);
    QByteArray baNumber;
    while (!baNumber.contains('\n') && m_clServer.state() != QProcess::NotRunning && !clDeadline.hasExpired()) {
        m_clServer.waitForReadyRead(int(clDeadline.remainingTime()));
        baNumber += m_clServer.readAllStandardOutput();
    }
    bool fNumber = false;
    const int iDisplay = baNumber.trimmed().toInt(&fNumber);
    if (!fNumber) {
        m_clStrError = QStringLiteral("Xvfb named no display");
        return;
    }
    m_clStrDisplay = QStringLiteral(":%1").arg(iDisplay);
    if (!fStart(m_clWindowManager, QStringLiteral("openbox"), {}, "openbox"))
        return;
    // The window manager has taken the screen once it names itself on the root window.
    while (!clDeadline.hasExpired()) {
        if (cStrRun(QStringLiteral("xprop"), {QStringLiteral("-display"), m_clStrDisplay, QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id")))
            return;
        QThread::msleep(50);
    }
    m_clStrError = QStringLiteral("openbox did not take display %1").arg(m_clStrDisplay);
}

CWindowManagerDisplay::~CWindowManagerDisplay()
{
    for (QProcess* pclProcess : {&m_clWindowManager, &m_clServer}) {
        if (pclProcess->state() == QProcess::NotRunning)
            continue;
        pclProcess->terminate();
        if (!pclProcess->waitForFinished(5000)) {
            pclProcess->kill();
            pclProcess->waitForFinished();
        }
    }
}

bool CWindowManagerDisplay::fStart(QProcess& clProcess, const QString& clStrProgram, const QStringList& clStrAryArguments,
                                   const char* pszPackage, bool fKeepOutput)
{
    if (QStandardPaths::findExecutable(clStrProgram).isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty()) {
        m_clStrError = QStringLiteral("%1 or xwininfo is missing (Debian packages %2 and x11-utils)").arg(clStrProgram, QLatin1String(pszPackage));
        return false;
    }
    QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
    clEnvironment.insert(QStringLiteral("DISPLAY"), m_clStrDisplay);
    clProcess.setProcessEnvironment(clEnvironment);
    if (!fKeepOutput)
        clProcess.setStandardOutputFile(QProcess::nullDevice());
    clProcess.setStandardErrorFile(QProcess::nullDevice());
    clProcess.start(clStrProgram, clStrAryArguments);
    if (clProcess.waitForStarted(s_iStartMs))
        return true;
    m_clStrError = QStringLiteral("%1 did not start: %2").arg(clStrProgram, clProcess.errorString());
    return false;
}

QProcessEnvironment CWindowManagerDisplay::clEnvironment(QProcessEnvironment clBase) const
{
    clBase.insert(QStringLiteral("DISPLAY"), m_clStrDisplay);
    clBase.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    clBase.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return clBase;
}

QString CWindowManagerDisplay::cStrRunTestOnDisplay(const QString& clStrTest, const QString& clStrVariable) const
{
    QProcess clChild;
    QProcessEnvironment clChildEnvironment = clEnvironment();
    clChildEnvironment.insert(clStrVariable, QStringLiteral("1"));
    clChild.setProcessEnvironment(clChildEnvironment);
    clChild.setProcessChannelMode(QProcess::MergedChannels);
    clChild.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + clStrTest});
    if (!clChild.waitForFinished(s_iChildTestMs)) {
        clChild.kill();
        clChild.waitForFinished();
        return QStringLiteral("the child did not end in time:\n") + QString::fromUtf8(clChild.readAll());
    }
    const QString clStrReport = QString::fromUtf8(clChild.readAll());
    const bool fPassed = clChild.exitStatus() == QProcess::NormalExit && clChild.exitCode() == 0
                         && clStrReport.contains(QLatin1String("[  PASSED  ] 1 test."));
    return fPassed ? QString() : clStrReport;
}

SShownWindow clShownWindow(quint64 uiWindow)
{
    SShownWindow clShown;
    const QString clStrInfo = cStrRun(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(uiWindow)});
    const auto iValue = [&clStrInfo](const char* pszKey) {
        const QRegularExpressionMatch clMatch =
            QRegularExpression(QRegularExpression::escape(QLatin1String(pszKey)) + QStringLiteral(":\\s*(-?\\d+)")).match(clStrInfo);
        return clMatch.hasMatch() ? clMatch.captured(1).toInt() : 0;
    };
    clShown.fExists = clStrInfo.contains(QLatin1String("Map State:"));
    clShown.fMapped = clStrInfo.contains(QLatin1String("Map State: IsViewable"));
    clShown.clGeometry = QRect(iValue("Absolute upper-left X"), iValue("Absolute upper-left Y"), iValue("Width"), iValue("Height"));
    return clShown;
}

quint64 uiFindChildWindow(quint64 uiParent, const QString& clStrName)
{
    const QString clStrTree = cStrRun(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(uiParent), QStringLiteral("-tree")});
    const QRegularExpression clLine(QStringLiteral("^\\s+(0x[0-9a-f]+) \"%1\":").arg(QRegularExpression::escape(clStrName)),
                                    QRegularExpression::MultilineOption);
    const QRegularExpressionMatch clMatch = clLine.match(clStrTree);
    return clMatch.hasMatch() ? clMatch.captured(1).toULongLong(nullptr, 16) : 0;
}
