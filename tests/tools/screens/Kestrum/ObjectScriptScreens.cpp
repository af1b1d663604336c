// Pictures of the object-script dialogs: the list over a small project with
// two scripts, the wizard as it opens and the editor with a generated script.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptCode.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptEditDlg.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptListDlg.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CScriptWizardDlg.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QDir>

namespace {

// The database goes after the dialog that reads it.
class CScriptProject {
protected:
    // Runs before the dialog base of the derived screen is constructed, so the dialog meets an
    // open database that already has its two rows. The extension lists carry a blank before,
    // between and after the words.
    explicit CScriptProject(const Screens::SScreenFixture& clFixture)
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Skripte.mdb")));
        lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "Bilder verkleinern"}, {"Extensions", " gif jpg "}});
        lAddRecord(m_clDatabase, DBD_DBObjectScript, {{"Name", "Im Browser zeigen"}, {"Extensions", " htm html "}});
    }
    CDaoDatabase m_clDatabase;
};

// The order of the two bases matters: C++ constructs them as listed and destroys them in reverse.
// With the dialog first, its constructor would get the address of a database that does not exist
// yet.
class CObjectScriptListScreen : public CScriptProject, public CObjectScriptListDlg {
public:
    explicit CObjectScriptListScreen(const Screens::SScreenFixture& clFixture)
        : CScriptProject(clFixture), CObjectScriptListDlg(&m_clDatabase, nullptr, nullptr)
    {
    }
};

class CObjectScriptEditScreen : public CObjectScriptEditDlg {
public:
    explicit CObjectScriptEditScreen(const Screens::SScreenFixture& clFixture) : CObjectScriptEditDlg(nullptr)
    {
        m_clStrName = QStringLiteral("gimp");
        m_clStrExtensions = QStringLiteral(" gif jpg ");
        // The editor shows generated text, so the picture also changes when the generator does.
        m_clStrCode = CObjectScriptCode::cStrGenerate(
            {SScriptWizardChoice::OpenFile, QStringLiteral("/usr/bin/gimp"), QString(), true, true, true});
        // This folder lies in the installation, not in the scratch folder: the editor's picture
        // opens no project database of its own.
        m_clStrDatabaseFolder = QDir(clFixture.clStrInstallRoot).filePath(QStringLiteral("Applikationen/Kestrum/Datenbank"));
        // Comes after the four assignments; a member set later would miss whatever the
        // initialisation takes from it.
        OnInitDialog();
    }
};

// The registration object is made at program start, but the lambda runs only when the picture is
// asked for. The database file is therefore created then, in the folder of the fixture passed in.
const Screens::CScreenRegistration s_clObjectScriptListScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CObjectScriptListScreen>(clFixture);
});

const Screens::CScreenRegistration s_clScriptWizardScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CScriptWizardDlg>(nullptr);
});

const Screens::CScreenRegistration s_clObjectScriptEditScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CObjectScriptEditScreen>(clFixture);
});

} // namespace
