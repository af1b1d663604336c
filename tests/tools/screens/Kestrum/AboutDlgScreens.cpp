// Pictures of the about box and the module list over an installation of the
// picture run whose application library is the one the tool has loaded.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Applikation/AboutDlg/CAboutDlg.h"
#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleEnumerator.h"
#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleListDlg.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CKestrumPathHandler.h"

#include <QDir>
#include <QFile>

namespace {

// An installation in the scratch folder with the loaded application library.
class CAboutScreenApplication : public CApplikationInterface {
public:
    // Finds the loaded library among the modules of the process and links to it, so nothing has to
    // be copied.
    explicit CAboutScreenApplication(const Screens::SScreenFixture& clFixture)
    {
        const QDir clRoot(QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("AboutInstallation")));
        for (const char* pszFolder : {"Container", "SharedDll", "Applikationen/Manager"})
            clRoot.mkpath(QString::fromLatin1(pszFolder));
        QStringList aclStrModules;
        CModuleEnumerator().fGetProcessModules(0, aclStrModules);
        // QFile::link does not replace an existing link, so a second screen using the same scratch
        // folder keeps the first one's.
        for (const QString& clStrModule : std::as_const(aclStrModules))
            if (clStrModule.endsWith(QLatin1String("/Kestrum.so")))
                QFile::link(clStrModule, clRoot.filePath(QStringLiteral("Applikationen/Kestrum.so")));
        // Only the path matters here: the folder Container is made above, the file Pellmoor is
        // not.
        m_clPaths.vSetModulePath(clRoot.filePath(QStringLiteral("Container/Pellmoor")));
        m_pclPathHandler = &m_clPaths;
    }

private:
    CKestrumPathHandler m_clPaths;
};

class CAboutDlgScreen : public CAboutDlg {
public:
    // The CAboutDlg base is built before m_clApplication, so the interface can only be set in the
    // body, and OnInitDialog is called after that.
    explicit CAboutDlgScreen(const Screens::SScreenFixture& clFixture) : CAboutDlg(nullptr), m_clApplication(clFixture)
    {
        m_pclApplikationInterface = &m_clApplication;
        OnInitDialog();
    }

private:
    CAboutScreenApplication m_clApplication;
};

// The order of the bases matters: the application part is complete before the dialog receives it
// as this, and it is destroyed after the dialog.
class CModuleListScreen : public CAboutScreenApplication, public CModuleListDlg {
public:
    explicit CModuleListScreen(const Screens::SScreenFixture& clFixture)
        : CAboutScreenApplication(clFixture), CModuleListDlg(nullptr, this)
    {
    }
};

const Screens::CScreenRegistration s_clAboutScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CAboutDlgScreen>(clFixture);
});

const Screens::CScreenRegistration s_clModuleListScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // The QWidget is not the first base here; deleting through its virtual destructor still ends
    // the whole object, application part included.
    return std::make_unique<CModuleListScreen>(clFixture);
});

} // namespace
