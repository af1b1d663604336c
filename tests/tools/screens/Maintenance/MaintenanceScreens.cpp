// Pictures of the maintenance tools' dialogs: the consistency check after a
// simulated run over a small project with a resource link to nothing, the
// database tools of the repair program and the reset's confirmation.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Dbaudit/CDbauditDlg.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Vaultmend/CResetConfirmDlg.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultmendDlg.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>

namespace {

// The project the check's picture shows lives as long as its dialog.
struct SMaintenanceCheckedProject {
    explicit SMaintenanceCheckedProject(const QString& clStrFolder)
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QStringLiteral("Pruefung.mdb")));
        m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESOURCE (PresentationId, ResourceId) VALUES (7, 4711)"));
    }
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

class CMaintenanceCheckScreen : private SMaintenanceCheckedProject, public CDbauditDlg {
public:
    explicit CMaintenanceCheckScreen(const QString& clStrFolder)
        : SMaintenanceCheckedProject(clStrFolder), CDbauditDlg(&m_clDatabase, nullptr)
    {
        vSetSwitches(true, true, false);
        DoDbaudit();
    }
};

} // namespace

const Screens::CScreenRegistration s_clMaintenanceCheckScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CMaintenanceCheckScreen>(clFixture.clStrScratchDir);
});

const Screens::CScreenRegistration s_clMaintenanceToolsScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CVaultmendDlg>(CVaultPaths());
});

const Screens::CScreenRegistration s_clMaintenanceResetScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CResetConfirmDlg>();
});
