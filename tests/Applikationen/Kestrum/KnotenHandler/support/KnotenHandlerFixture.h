// A temporary installation with the node-handler plug-ins staged in its
// node-handler folder and a fixture project database, and the real
// navigation pane that loads the plug-ins over it. Records are changed
// through the record classes, which report their changes; the pane delivers
// them to the plug-ins.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTrCtrlNavigation.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/CMemorySettings.h"
#include "support/RegistryDirFixture.h"

#include <QHash>

#include <concepts>
#include <initializer_list>
#include <memory>

// Queues every reported change as the application does and delivers the
// queue through the pane when a record class asks for it.
class CKnotenHandlerTestInterface : public CApplikationInterface {
public:
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        vQueueChange(eTableId, lRecordId, eKind);
    }
    void vSendChanges() override
    {
        if (m_pclPane)
            m_pclPane->vSendDeliverChanges();
    }
    CKestromNav* m_pclPane = nullptr;
};

// A column value of a row: a text or a whole number.
struct CKnotenHandlerCell {
    CKnotenHandlerCell(const char* pszText) : m_clValue(QString::fromUtf8(pszText)) {}
    template <std::integral T>
    CKnotenHandlerCell(T lNumber) : m_clValue(static_cast<long>(lNumber))
    {
    }
    COleVariant m_clValue;
};
using CKnotenHandlerValues = std::initializer_list<std::pair<const char*, CKnotenHandlerCell>>;

// One plug-in to stage: its built file and its MainKnotenHandler row.
struct CStagedKnotenHandler {
    const char* pszBuiltFile;
    const char* pszFileName;
    const char* pszBezeichnung;
};

class KnotenHandlerFixture : public RegistryDirFixture {
protected:
    // Stages the plug-ins, lists them in this order and opens the project;
    // vFillProject fills it before the shared record sets are opened.
    void vSetUpInstallation(std::initializer_list<CStagedKnotenHandler> aclPlugins);
    virtual void vFillProject() {}
    void TearDown() override;

    // Adds a row to the database and answers its id; reported when an interface is given.
    static long lAddTo(CDaoDatabase& clDatabase, En_DbDataType eTableId, CKnotenHandlerValues aclValues,
                       CApplikationInterface* pclReportTo = nullptr);
    // The same in the project.
    long lAdd(En_DbDataType eTableId, CKnotenHandlerValues aclValues, CApplikationInterface* pclReportTo = nullptr)
    {
        return lAddTo(m_clDatabase, eTableId, aclValues, pclReportTo);
    }
    long lAddReported(En_DbDataType eTableId, CKnotenHandlerValues aclValues) { return lAdd(eTableId, aclValues, &m_clInterface); }
    long lScalar(const QString& clStrSql);
    // The record of the id through its record class, which reports the change.
    std::unique_ptr<CDB> pclRecord(En_DbDataType eTableId, long lId);
    void vChange(En_DbDataType eTableId, long lId, CKnotenHandlerValues aclValues);

    CKestromNav& clStartPane();
    CTrCtrlNavigation& clTree() { return m_pclPane->clGetTree(); }
    void vDeliver() { m_pclPane->vSendDeliverChanges(); }
    HTREEITEM hEntry(long lTableId, long lId) { return clTree().hFindChildItem(nullptr, lTableId, lId); }
    // The record behind an entry, as the menu handler gets it for the entry's menu.
    std::unique_ptr<CDB> pclRecordOfEntry(HTREEITEM hItem);
    // The id of the record's context-menu command of that text; 0 when it has none.
    static unsigned uiMenuCommand(CDB& clRecord, const QString& clStrText);
    QStringList clTopTexts();
    QStringList clChildTexts(HTREEITEM hParent);
    QStringList clReports();

    CScriptedInteraction m_clInteraction;
    CKnotenHandlerTestInterface m_clInterface;
    CMemorySettings m_clSettingsCache;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CKestrumPathHandler m_clPathHandler;
    std::unique_ptr<CDefaultSettings> m_pclSettings;
    std::unique_ptr<CKestromNav> m_pclPane;
};
