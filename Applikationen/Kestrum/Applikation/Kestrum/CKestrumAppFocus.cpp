// What follows the keyboard focus across the application's windows: the
// Ctrl+Tab cycle over the manager tabs, the manager's view, the navigation
// tree and the container's navigation bar, and the help command, whose
// context topic comes from the tree entry or the manager that has the focus.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"

#include <QApplication>
#include <QTabBar>

void CKestrumApp::vCycleFocus(int iFromPosition)
{
    CCoCommand clShift;
    clShift.m_iCode = 27;
    const bool fShift = fSendContainerCommand(clShift) && clShift.m_clVDAryAllPara.GetSize() > 0
                        && clShift.m_clVDAryAllPara.GetAt(0)->fGetBool();
    const bool fAlternative = m_clSettings.dwGetDWord(RNI_Navigation) != 0;
    vFocusPosition(m_clFocusCycle.iNextPosition(iFromPosition, fAlternative, fShift));
}

void CKestrumApp::vNoteFocusWindow(void* pvWindow)
{
    CCoCommand clFocus;
    clFocus.m_iCode = 30;
    clFocus.m_clVDAryAllPara.iAddPointer(pvWindow);
    fSendContainerCommand(clFocus);
}

void CKestrumApp::vFocusPosition(int iPosition)
{
    switch (iPosition) {
    case 1:
        if (QTabBar* pclTabs = m_clManagerContainer.pclGetTabCtrl()) {
            pclTabs->activateWindow();
            pclTabs->setFocus(Qt::TabFocusReason);
        }
        break;
    case 2:
        m_clManagerContainer.vFocusManager();
        break;
    case 3:
        if (m_pclNavigation) {
            CTrCtrlNavigation& clTree = m_pclNavigation->clGetTree();
            clTree.activateWindow();
            clTree.setFocus(Qt::TabFocusReason);
        }
        break;
    case 4: {
        CCoCommand clFocusBar;
        clFocusBar.m_iCode = 28;
        fSendContainerCommand(clFocusBar);
        break;
    }
    default:
        break;
    }
}

void CKestrumApp::vHelpCommand(CApCommand& clCommand)
{
    CVarDatumArray& clParameters = clCommand.m_clVDAryAllPara;
    const QString clStrAsked = clParameters.GetSize() > 0 ? clParameters.GetAt(0)->cStrGetText() : QString();
    const QString clStrTopic = clStrAsked.compare(QLatin1String("Context"), Qt::CaseInsensitive) == 0
                                   ? cStrContextHelpTopic()
                                   : QStringLiteral("Quillon.chm");
    QString clStrResult = m_clPathHandler.cStrGetHelpDirectory();
    if (!clStrResult.endsWith(u'/') && !clStrResult.endsWith(u'\\'))
        clStrResult += u'/';
    clStrResult += clStrTopic;
    if (clParameters.GetSize() > 0)
        clParameters.GetAt(0)->AssignString(clStrResult);
    else
        clParameters.iAddText(clStrResult);
}

QString CKestrumApp::cStrContextHelpTopic()
{
    const QWidget* pclFocus = QApplication::focusWidget();
    QString clStrTopic;
    if (m_pclNavigation && pclFocus == &m_pclNavigation->clGetTree()) {
        if (const CTreeViewEntry* pclEntry = m_pclNavigation->clGetTree().pclGetCurrentEntry())
            clStrTopic = pclEntry->m_clStrHelpTopic;
    }
    // The tabs belong to no manager: they have no topic of their own.
    if (!clStrTopic.isEmpty() || (pclFocus && pclFocus == m_clManagerContainer.pclGetTabCtrl()))
        return clStrTopic;
    CManagerCommand clHelp;
    clHelp.iCommand = CMD_HELP;
    clHelp.clVDAryAllPara.iAddText(QString());
    m_clManagerContainer.HR_SendCommand(&clHelp, nullptr);
    m_clManagerContainer.iGetHelpTopic(&clStrTopic);
    return clStrTopic;
}
