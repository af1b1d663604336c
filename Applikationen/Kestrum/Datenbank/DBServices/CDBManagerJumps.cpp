// The context-menu jumps to the managers that can show an object.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CVarDatumArray.h"
#include "Exception/CheckReport.h"

namespace {

// Connects a context menu with the application's managers through numbered requests to the
// application interface. Request 10 asks which managers can show an object, and each name that
// comes back and is known here becomes a menu entry. Request 9 performs the jump to a named
// manager. The arguments carry no names, only positions, so the order in which they are added must
// match what the receiver expects.
struct CJump {
    unsigned uiCommand;
    const char* pszIdentifier;
    const char* pszText;
    const char* pszManager;
};

// The application's request 10 names the managers by these module names.
constexpr CJump s_aclJumps[] = {
    {DB_PopUpId_GotoDesign, "DB_PopUpId_GotoDesign", "&Entwurf", "entwurf"},
    {DB_PopUpId_GotoPreview, "DB_PopUpId_GotoPreview", "&Vorschau", "vorschau"},
    {DB_PopUpId_GotoProperty, "DB_PopUpId_GotoProperty", "&Eigenschaften", "eigenschaften"},
    {DB_PopUpId_GotoSource, "DB_PopUpId_GotoSource", "&Quelltext", "quelltext"},
    {DB_PopUpId_GotoDefinition, "DB_PopUpId_GotoDefinition", "&Definition", "definition"},
};

} // namespace

void CDBRecordServices::AddGotoFunctions(CMenu* pclMenu, En_DbDataType eTableId, long lId, const QString& clStrTextPostfix)
{
    CApplikationInterface* pclInterface = clRecord().pcGetApplicationInterfaceOfRecord();
    // An empty set passes as well, because the object comes from eTableId and lId and not from the
    // current record.
    if (!pclMenu || !pclInterface || clRecord().GetRecordCount() > 1)
        return;
    QStringList clStrAryManagers;
    CVarDatumArray clRequest;
    clRequest.iAddInt(10);
    clRequest.iAddLong(eTableId);
    clRequest.iAddLong(lId);
    // The answer comes back through this pointer. The list is local, so the receiver must not keep
    // the pointer after the request.
    clRequest.iAddPointer(&clStrAryManagers);
    pclInterface->iRequest(&clRequest);
    // The menu follows the order of the answer, not of the table. Names missing from the table are
    // passed over without a report.
    for (const QString& clStrManager : clStrAryManagers) {
        for (const CJump& clJump : s_aclJumps) {
            if (clStrManager.compare(QLatin1String(clJump.pszManager), Qt::CaseInsensitive) != 0)
                continue;
            const QString clStrText = QString::fromUtf8(clJump.pszText);
            if (!pclMenu->AppendMenu(MF_STRING, clJump.uiCommand, clStrText + clStrTextPostfix)) {
                // Rebuilds the step's text for this entry, since the shared loop has no literal of
                // its own: the first jump gives DB_PopUpId_GotoDesign and "&Entwurf".
                const QString clStrStep = QStringLiteral("0 != pclAktPopUp->AppendMenu(MF_STRING,%1,\"%2\"+cStrTextPostfix)")
                                              .arg(QLatin1String(clJump.pszIdentifier), clStrText);
                vReportFailedCondition(clStrStep.toUtf8().constData(), __FILE__, __LINE__, true);
            }
        }
    }
}

void CDBRecordServices::GotoManager(const QString& clStrManager, En_DbDataType eTableId, long lId, En_DbDataType eParentTableId,
                                    long lParentId)
{
    CApplikationInterface* pclInterface = clRecord().pcGetApplicationInterfaceOfRecord();
    if (!pclInterface)
        return;
    CVarDatumArray clRequest;
    clRequest.iAddInt(9);
    // The object comes first, then the manager's name, then the parent. The result of the request
    // is not looked at.
    clRequest.iAddLong(eTableId);
    clRequest.iAddLong(lId);
    clRequest.iAddText(clStrManager);
    clRequest.iAddLong(eParentTableId);
    clRequest.iAddLong(lParentId);
    pclInterface->iRequest(&clRequest);
}
