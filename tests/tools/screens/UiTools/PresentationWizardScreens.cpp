// Pictures of the presentation wizard on a fresh project database: its
// welcome page, the name page, and the protocol after an empty presentation
// was made.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "UiTools/Dialoge/PresentationWizard/CPresentationWizard.h"

#include <QDir>
#include <QPushButton>

namespace {

// The database the wizard works on lives as long as the picture's wizard.
struct SWizardScreenDatabase {
    // Opens the database and sets up the object behind pcGetBOD with it, both before the wizard is
    // constructed, since this struct is the first base of CWizardScreen.
    explicit SWizardScreenDatabase(const QString& clStrFolder)
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QStringLiteral("Assistent.mdb")));
        CDB::pcGetBOD()->vInit(&m_clDatabase, nullptr);
    }
    // Runs after the wizard is gone, because bases are destroyed in reverse order. The module is
    // ended before the database that its object was given is closed.
    ~SWizardScreenDatabase()
    {
        CDB::vExitModule();
        m_clDatabase.Close();
    }
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
};

class CWizardScreen : private SWizardScreenDatabase, public CPresentationWizard {
public:
    // Brings the wizard to the wanted page by pressing its own buttons: iNextClicks times the one
    // named "1093", then "1" if fFinish is set. With 0 and false it stays on the first page.
    CWizardScreen(const QString& clStrFolder, const QString& clStrName, int iNextClicks, bool fFinish)
        : SWizardScreenDatabase(clStrFolder), CPresentationWizard(&m_clDatabase, nullptr)
    {
        setObjectName(clStrName);
        for (int i = 0; i < iNextClicks; ++i)
            findChild<QPushButton*>(QStringLiteral("1093"))->click();
        if (fFinish)
            findChild<QPushButton*>(QStringLiteral("1"))->click();
    }
};

// The database has the same file name for every wizard screen, so each one gets a subfolder called
// after its picture. The name therefore serves as folder and as object name.
std::unique_ptr<QWidget> pclWizardScreen(const Screens::SScreenFixture& clFixture, const char* pszName, int iNextClicks,
                                         bool fFinish)
{
    const QString clStrFolder = QDir(clFixture.clStrScratchDir).filePath(QString::fromLatin1(pszName));
    QDir().mkpath(clStrFolder);
    return std::make_unique<CWizardScreen>(clStrFolder, QString::fromLatin1(pszName), iNextClicks, fFinish);
}

const Screens::CScreenRegistration s_clWizardWelcomeScreen([](const Screens::SScreenFixture& clFixture) {
    return pclWizardScreen(clFixture, "PresentationWizardWelcome", 0, false);
});
const Screens::CScreenRegistration s_clWizardNameScreen([](const Screens::SScreenFixture& clFixture) {
    return pclWizardScreen(clFixture, "PresentationWizardName", 1, false);
});
// Two clicks lead past the welcome and name pages, and the finishing click then makes the
// presentation, so this screen writes to its database.
const Screens::CScreenRegistration s_clWizardDoneScreen([](const Screens::SScreenFixture& clFixture) {
    return pclWizardScreen(clFixture, "PresentationWizardDone", 2, true);
});

} // namespace
