// The application as Actiondesk's tests and pictures give it to the manager
// host: the project database, the plug-in lists and the shared record sets
// on request; the status fields, the rows stored and the failures reported
// are recorded.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerHostServices.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CVarDatumArray.h"

#include <QMap>
#include <QStringList>

class CAllKnotenHandlerAndManagerHandling;
class CAllPresentationsHandling;
class CDaoDatabase;

class CActiondeskTestApplication : public CApplikationInterface, public CManagerHostServices {
public:
    int iRequest(CVarDatumArray* pclRequest) override
    {
        CVarDatumArray& clRequest = *pclRequest;
        switch (clRequest.GetAt(0)->iGetInt()) {
        case 4: clRequest.GetAt(1)->AssignPointer(m_pclDatabase); break;
        case 6: clRequest.GetAt(1)->AssignPointer(m_pclTables); break;
        case 7: clRequest.GetAt(1)->AssignPointer(m_pclAll); break;
        default: break;
        }
        return 0;
    }
    void vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind) override
    {
        if (eKind != KoC_Deleted)
            m_clStrAryWrites.append(QStringLiteral("%1/%2").arg(int(eTableId)).arg(lRecordId));
    }
    long lAddStatusField(int iSize, int, int, void*) override
    {
        m_aiStatusSizes.append(iSize);
        m_clStatusTexts.insert(++m_lNextField, QString());
        return m_lNextField;
    }
    void vSetStatusFieldText(long lFieldId, const QString& clStrText) override { m_clStatusTexts[lFieldId] = clStrText; }
    void vDeleteStatusField(long lFieldId) override { m_clStatusTexts.remove(lFieldId); }
    // The manager pane's tool-bar buttons, where a test gives the host.
    void vShowToolbarButtons(int iButtonSet, int iState) override
    {
        if (m_pclToolbarHost)
            m_pclToolbarHost->vShowToolbarButtons(iButtonSet, iState);
    }
    int iGetToolbarButtonState(int iButtonBit) override
    {
        return m_pclToolbarHost ? m_pclToolbarHost->iGetToolbarButtonState(iButtonBit) : 0;
    }
    void vCompleteDaoException(CException& clError) override
    {
        ++m_iErrorReports;
        CApplikationInterface::vCompleteDaoException(clError);
    }

    void vSetEntryTitle(const QString&) override {}
    void vSetFocusPositionState(int, int) override {}
    void vCycleFocusFrom(int) override {}
    void vNoteFocusWindow(void*) override {}
    void vUpdateBaudRateField(int) override {}
    void vUpdateWebRoutingField(int) override {}
    bool fStartWithoutLastManager() override { return false; }

    CDaoDatabase* m_pclDatabase = nullptr;
    CAllKnotenHandlerAndManagerHandling* m_pclTables = nullptr;
    CAllPresentationsHandling* m_pclAll = nullptr;
    // Status field id -> its text, while it exists; the sizes asked for.
    QMap<long, QString> m_clStatusTexts;
    QList<int> m_aiStatusSizes;
    // "table/id" of every row stored (changed or new).
    QStringList m_clStrAryWrites;
    // Failures handed to the application's error report.
    int m_iErrorReports = 0;
    // The host whose pane shows the tool-bar buttons; none: they go nowhere.
    CManagerContainer* m_pclToolbarHost = nullptr;

private:
    long m_lNextField = 0;
};

// Selects the action's entry in the host, as the navigation pane does: the manager's view shows it.
inline void vSelectActionEntry(CManagerContainer& clHost, long lManager, long lAction)
{
    CTreeViewEntry clEntry;
    clEntry.m_lTableId = DBD_Coding;
    clEntry.m_lRecordId = lAction;
    clEntry.m_clDwAryManagerIds.append(std::uint32_t(lManager));
    clEntry.m_clMapManagerTypes.insert(std::uint32_t(lManager), {21});
    clHost.vSelectEntry(&clEntry, 0);
}
