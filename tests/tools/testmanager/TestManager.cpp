// A manager plug-in for the host's tests, built on the manager frame like
// every shipped plug-in. Its view records every command it gets in the
// property "commands" (the codes, in order), the entry of the last
// CMD_NOTIFY in "tableId" and "recordId", the type lists of CMD_INIT and
// CMD_NOTIFY, and tool-bar bits in "toolbarBits". With the property "dirty"
// set it holds unsaved changes: CMD_ISHIDEABLE then asks whether to save
// them; Ja saves, Nein drops them, Abbrechen keeps the manager. A parent
// with the property "failManagerView" makes the view's construction fail;
// the view's property "failCommands" makes each command raise a standard
// exception after it was noted, as a plug-in built without the frame might.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/ManagerFrame/CManagerModulDescription.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QVariant>
#include <QWidget>

#include <stdexcept>

namespace {

QVariantList clTypesAsVariants(void* pvTypes)
{
    QVariantList clList;
    if (const auto* pclTypes = static_cast<const CManagerTypeList*>(pvTypes)) {
        for (const std::uint32_t dwType : *pclTypes)
            clList.append(QVariant::fromValue(dwType));
    }
    return clList;
}

class CTestManagerView : public QWidget, public CManagerInterface {
public:
    explicit CTestManagerView(QWidget* pclParent) : QWidget(pclParent)
    {
        if (pclParent && pclParent->property("failManagerView").toBool())
            THROW_KESTRUM(QStringLiteral("Die Ansicht des Testmanagers fehlt."));
    }

    int HR_GetHelpTopic(QString* pclStrTopic) override
    {
        *pclStrTopic = QStringLiteral("TestManager.htm");
        return 0;
    }

    int HR_ManagerCommand(CManagerCommand* pclCommand) override
    {
        QVariantList clCommands = property("commands").toList();
        clCommands.append(pclCommand->iCommand);
        setProperty("commands", clCommands);
        if (property("failCommands").toBool())
            throw std::runtime_error("Testmanager: Kommando fehlgeschlagen");
        CVarDatumArray& clParameters = pclCommand->clVDAryAllPara;
        switch (pclCommand->iCommand) {
        case CMD_INIT:
            m_pclApplikationInterface = static_cast<CApplikationInterface*>(clParameters.GetAt(0)->pvGetPointer());
            m_pclDaoDatabase = static_cast<CDaoDatabase*>(pclCommand->clVDAryInitPara.GetAt(0)->pvGetPointer());
            setProperty("initTypes", clTypesAsVariants(clParameters.GetAt(1)->pvGetPointer()));
            setProperty("initHasDatabase", m_pclDaoDatabase != nullptr);
            break;
        case CMD_NOTIFY: {
            const auto* pclEntry = static_cast<const CTreeViewEntry*>(clParameters.GetAt(0)->pvGetPointer());
            setProperty("tableId", qlonglong(pclEntry->m_lTableId));
            setProperty("recordId", qlonglong(pclEntry->m_lRecordId));
            setProperty("link", pclEntry->m_clStrLink);
            setProperty("notifyTypes", clTypesAsVariants(clParameters.GetAt(1)->pvGetPointer()));
            break;
        }
        case CMD_ISHIDEABLE:
            if (property("dirty").toBool()) {
                const int iAnswer = CInteraction::instance().iMessageBox(
                    QStringLiteral("Sollen die Änderungen gespeichert werden?"), MB_YESNOCANCEL | MB_ICONQUESTION);
                if (iAnswer == IDCANCEL)
                    clParameters.GetAt(0)->AssignBool(false);
                else
                    setProperty("dirty", false);
            }
            break;
        case CMD_TOOLBAR: {
            QVariantList clBits = property("toolbarBits").toList();
            clBits.append(clParameters.GetAt(0)->iGetInt());
            setProperty("toolbarBits", clBits);
            break;
        }
        default:
            break;
        }
        return 0;
    }
};

constexpr std::uint32_t s_adwTestManagerTypes[] = {3};

} // namespace

const CManagerModulDescription g_clManagerModulDescription = {
    "Testmanager", "TestManager", s_adwTestManagerTypes, &pclMakeManagerView<CTestManagerView>};
