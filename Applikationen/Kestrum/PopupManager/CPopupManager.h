// A manager plug-in outside the manager pane: a dialog hosts one manager
// (the visual HTML editor on the design page of the text-edit sheet) over a
// placeholder control of its own. The popup manager is the hosted manager's
// application interface: it forwards every operation to the application's
// interface it was given, and loads, shows and commands the manager through
// the application's manager host (CManagerHostInterface, request 1) with a
// manager record of its own: each popup manager hosts its own manager, so a
// dialog of a hosted manager can host another one. It needs
// nothing of the application library, so a dialog of the data model or of a
// plug-in can host a manager.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class CManagerInfo;

class CPopupManager : public CApplikationInterface {
public:
    CPopupManager();
    // Leaves the manager loaded; its view goes with the dialog that holds it.
    ~CPopupManager() override;

    // ---- Every operation goes to the outer interface unchanged.
    void vCompleteDaoException(CException& clException) override;
    void vNotifyChange(En_DbDataType eTableIdIn, long lRecordId, En_KindOfChange eKindOfChangeIn) override;
    void vSendChanges() override;
    void vDiscardChanges() override;
    void vRenotifyManager() override;
    CDaoDatabase* pclOpenOdbcDatabase(int iExclusive, int iReadOnly) override;
    QString cStrGetPortSuffix(char cServerKind) override;
    long lGetPort(char cServerKind) override;
    void vRebuildNavigation() override;
    void vShowToolbarButtons(int iButtonSet, int iState) override;
    int iGetToolbarButtonState(int iButtonBit) override;
    void vSetSplashText(const QString& clStrText) override;
    long lAddStatusField(int a, int b, int c, void* pvOut) override;
    void vSetInfoText(const QString& clStrText) override;
    void vSetStatusFieldText(long lFieldId, const QString& clStrText) override;
    void vDeleteStatusField(long lFieldId) override;
    void vSetBusy(int iLevel) override;
    QString cStrGetInfoText() override;
    void vGetInfoText(QString& clStrText) override;
    std::unique_ptr<CMenu> pclGetNodeMenu(CTreeViewEntry* pclNode) override;
    void vPostMenuCommand(int iCommandId) override;
    bool fHandleNodeKey(QKeyCombination clKey, CTreeViewEntry* pclNode) override;
    int iRequest(CVarDatumArray* pclRequest) override;

    // Binds to the outer interface, finds the application's manager host
    // through it and loads the manager of table Manager's file name as a
    // child of the window, hidden. The host's errors pass to the caller.
    void vInit(CApplikationInterface* pclOuter, const QString& clStrManagerName, QWidget* pclPlaceholder, QWidget* pclWindow);
    // Tells the manager of the record and shows it over the placeholder;
    // false when it may not be left (unless forced) or nothing is bound.
    bool fShow(En_DbDataType eTableId, long lRecordId, bool fForce);
    // Tool-bar command 2: the manager writes its content back.
    void vFlush();
    // Tool-bar command 1: the manager drops its unsaved edits. While the host
    // runs another command it refuses, and the edits stay; the host's
    // exceptions pass to the caller.
    void vRestore();
    // Whether the manager may be hidden: true without a host; false when it
    // refuses or the host is busy with another command.
    bool fQueryState(int iFlag);
    bool fHideIfHideable();
    void vHide();
    void vAlignToPlaceholder();

    const QString& cStrGetManagerText() const { return m_clStrManagerText; }
    // The record of the hosted manager.
    CManagerInfo& clGetManagerInfo() const { return *m_pclManagerInfo; }

private:
    void vSendToolbarBit(int iBit);

    CApplikationInterface* m_pclOuter = nullptr;
    QPointer<QWidget> m_pclPlaceholder;
    QString m_clStrManagerName;
    QString m_clStrManagerText;
    std::unique_ptr<CManagerInfo> m_pclManagerInfo;
};
