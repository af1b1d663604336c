// The view of Actiondesk: the editor of one action (a CODING row with its
// parameter rows and resource links) on four pages, "Allgemein", "Code",
// "Parameter" and "Ressourcen". It loads the action the navigation selects,
// stores the body when the Code page is left or the host wants to hide the
// plug-in, shows the code editor's caret in a status-bar field while the
// Code page is shown and stamps the version date after functional changes.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"

#include <QWidget>

class CAllPresentationsHandling;
class CTabDlgAllgemein;
class CTabDlgBodyCode;
class CTabDlgParameter;
class CTabDlgRessourcen;
class CTabsetCtrl;

class CActiondeskView : public QWidget, public CManagerInterface {
    Q_OBJECT
public:
    enum { TabAllgemein = 0, TabCode = 1, TabParameter = 2, TabRessourcen = 3 };

    explicit CActiondeskView(QWidget* pclParent);
    ~CActiondeskView() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    // Every failure comes back wrapped in "Fehler in ManagerCommand Routine des Actiondesks".
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // ---- What the pages use.
    void ShowTabPage(int iPage);
    void vLoadAction();
    void vEnableControls(bool fEnable);
    void vStampVersion();
    // The code editor's caret (from 0): the status field shows it from 1.
    void vShowCaretPosition(int iColumn, int iLine);

    CDBCoding m_clDBCoding{nullptr};
    CDBCodingGroup m_clDBCodingGroup{nullptr};
    CDBCodingParameter m_clDBCodingParameter{nullptr};
    CAllPresentationsHandling* m_pclAllPresentationsHandling = nullptr;
    bool m_fIgnoreNextNotify = false;

    CTabDlgBodyCode* pclTabBodyCode() const { return m_pclTabBodyCode; }

private:
    void vExecuteCommand(CManagerCommand* pclCommand);
    void vTakeInitParameters(CManagerCommand* pclCommand);
    void vOnHide();
    void vAnswerIsHideable(CManagerCommand* pclCommand);
    // Stores a modified body; on a failure asks whether to go on editing
    // (true: stay) or to drop the changes, which puts the stored body back.
    bool fSaveCodeOrStay();
    void vLoadActionInto();
    void vDeleteStatusField();
    // Empties and disables the pages: nothing is loaded.
    void vShowNothingLoaded();
    void vCloseRecords();

    CTabsetCtrl* m_pclTabset = nullptr;
    CTabDlgAllgemein* m_pclTabAllgemein = nullptr;
    CTabDlgBodyCode* m_pclTabBodyCode = nullptr;
    CTabDlgParameter* m_pclTabParameter = nullptr;
    CTabDlgRessourcen* m_pclTabRessourcen = nullptr;
    long m_lAktCodingId = 0;
    int m_iAktTab = TabAllgemein;
    bool m_fReadOnly = false;
    bool m_fStatusField = false;
    long m_lStatusFieldId = -1;
};
