// The container's help command.
#include "Server/CContainerHelp.h"

#include "Server/ApplicationHandler/CDlgBarNavigation.h"
#include "Server/CMainFrame.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CenterRect.h"
#include "BasicTools/HelpTopic.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int s_iHelpMinWidth = 800;
constexpr int s_iHelpMinHeight = 550;

// A compiled help file is kept unpacked, as the folder of its name without
// the extension; any other file is looked for as it is.
bool fHelpFileExists(const QString& clStrFile)
{
    const CHelpTopicPlace clPlace = clLocateHelpTopic(clStrFile);
    return clPlace.clStrFolder.isEmpty() ? clPlace.fFound : QFileInfo(clPlace.clStrFolder).isDir();
}

QString cStrFolderOf(const QString& clStrFile)
{
    const qsizetype iSeparator = std::max(clStrFile.lastIndexOf(u'/'), clStrFile.lastIndexOf(u'\\'));
    return iSeparator < 0 ? QString() : clStrFile.left(iSeparator);
}

} // namespace

CContainerHelp::CContainerHelp(const QString& clStrInstallRoot, CMainFrame& clMainFrame, FnAskApplication fnAskApplication)
    : m_clStrInstallRoot(clStrInstallRoot), m_clMainFrame(clMainFrame), m_fnAskApplication(std::move(fnAskApplication))
{
}

void CContainerHelp::vShowHelp(const QString& clStrHelpType)
{
    if (m_fInHelp)
        return;
    const QScopedValueRollback clInHelp(m_fInHelp, true);
    QString clStrHelpText = cStrAskHelpText(clStrHelpType);
    if (clStrHelpText.isEmpty())
        return;
    const QString clStrFile = clStrHelpText.left(clStrHelpText.indexOf(QLatin1String("::")));
    if (!fHelpFileExists(clStrFile)) {
        const QString clStrFallback = cStrFolderOf(clStrFile) + QStringLiteral("/Pellmoor.chm");
        // Neither there: the help window says which page is missing, as it
        // does for the dialogs' help; the bar's folder names no page itself.
        if (fHelpFileExists(clStrFallback) || clStrFile.endsWith(u'/') || clStrFile.endsWith(u'\\'))
            clStrHelpText = clStrFallback;
    }
    vShowInHelpWindow(clStrHelpText);
}

QString CContainerHelp::cStrAskHelpText(const QString& clStrHelpType)
{
    // The bar's own buttons are the container's: its help folder answers.
    // The navigation view inside the bar is the application's.
    const QWidget* pclFocus = QApplication::focusWidget();
    const CDlgBarNavigation* pclBar = m_clMainFrame.pclGetNavigationBar();
    if (pclFocus && (pclFocus == pclBar || pclBar->isAncestorOf(pclFocus))
        && !pclBar->pclGetNavigationView()->isAncestorOf(pclFocus))
        return QDir(m_clStrInstallRoot).filePath(QStringLiteral("Hilfe")) + u'/';
    CApCommand clHelp;
    clHelp.m_iCode = 3;
    clHelp.m_clVDAryAllPara.iAddText(clStrHelpType);
    if (!m_fnAskApplication(clHelp) || clHelp.m_clVDAryAllPara.GetSize() < 1)
        return QString();
    return clHelp.m_clVDAryAllPara.GetAt(0)->cStrGetText();
}

void CContainerHelp::vShowInHelpWindow(const QString& clStrHelpText)
{
    CInteraction& clInteraction = CInteraction::instance();
    CInteraction::CHelpRequest clRequest;
    clRequest.clStrTopic = clStrHelpText;
    const std::optional<QRect> oclOpen = clInteraction.oclGetHelpWindowRect();
    if (!oclOpen)
        m_fHelpWindowPlaced = false;
    if (!m_fHelpWindowPlaced) {
        QRect clPlace = oclOpen.value_or(QRect(0, 0, s_iHelpMinWidth, s_iHelpMinHeight));
        clPlace.setSize(clPlace.size().expandedTo(QSize(s_iHelpMinWidth, s_iHelpMinHeight)));
        const QScreen* pclScreen = m_clMainFrame.screen();
        vCenterRect(clPlace, m_clMainFrame.frameGeometry(), pclScreen ? pclScreen->geometry() : m_clMainFrame.frameGeometry());
        clRequest.oclRect = clPlace;
    }
    if (clInteraction.fShowHelp(clRequest))
        m_fHelpWindowPlaced = true;
}
