// Pictures of the structure dialog of the user database (with the table
// pane, the field pane and the new-table pane) over a user database with two
// tables, and of the dialogs it opens: the field order, the template save
// and the write-error dialog.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CFieldOrderDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSaveTemplateDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CWriteErrorDlg.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Answers the structure dialog's requests in place of the application. Element 0 of the array
// carries the request code and element 1 takes the answer, so a caller with code 3 must pass at
// least two elements. Any other code leaves the array as it came, and the result is 0 either way.
class CStructureScreenApplication : public CApplikationInterface {
public:
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetAt(0)->iGetInt() == 3)
            pclRequest->GetAt(1)->AssignString(QStringLiteral("User.mdb"));
        return 0;
    }
};

// The user database with Kunden (ID, Name, Ort, Aktiv) and Artikel (ID, Bezeichnung, Preis).
void vMakeStructureUserDatabase()
{
    // The same relative name that iRequest hands out for code 3; change the two together.
    const QString clStrPath = CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("User.mdb"));
    // Each of the three structure screens builds its own project, but the first one to run creates
    // this file and the later ones reuse it. An existing file is kept as it is, whatever tables it
    // holds.
    if (QFileInfo::exists(clStrPath))
        return;
    QDir().mkpath(QFileInfo(clStrPath).absolutePath());
    CDaoWorkspace clWorkspace;
    CDaoDatabase clDatabase(&clWorkspace);
    clDatabase.Create(clStrPath);
    const struct {
        const char* pszTable;
        std::vector<std::pair<const char*, short>> clFields;
    } aclTables[] = {{"Kunden", {{"Name", dbText}, {"Ort", dbText}, {"Aktiv", dbBoolean}}},
                     {"Artikel", {{"Bezeichnung", dbText}, {"Preis", dbCurrency}}}};
    for (const auto& clTableSpec : aclTables) {
        CDaoTableDef clTable(&clDatabase);
        clTable.Create(QString::fromLatin1(clTableSpec.pszTable));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        // Only text fields need a length: Name gets 50, while Aktiv and Preis pass 0.
        for (const auto& [pszName, nType] : clTableSpec.clFields)
            clTable.CreateField(QString::fromLatin1(pszName), nType, nType == dbText ? 50 : 0);
        // Until this call the table exists only as a definition in memory; Append stores it with
        // its fields in the database.
        clTable.Append();
    }
}

// Holds what the dialog works on. As the first base of CStructureScreen it is complete before the
// dialog's constructor receives the pointers, and it is destroyed only after the dialog.
struct SStructureProject {
    explicit SStructureProject(const QString& clStrFolder)
    {
        vMakeStructureUserDatabase();
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QStringLiteral("Struktur.mdb")));
    }
    // Declared before the database, which takes its address and must be destroyed first.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CStructureScreenApplication m_clApplication;
};

// The dialog with a table, a field or the new-table pane shown.
class CStructureScreen : private SStructureProject, public CUserDbStructureDlg {
public:
    // The values index apszNames in the constructor, so both lists must keep the same order;
    // eField is 1 and gives UserDbStructureDlg-Feld.
    enum EPane { eTable, eField, eNewTable };
    CStructureScreen(const QString& clStrFolder, EPane ePane)
        : SStructureProject(clStrFolder), CUserDbStructureDlg(&m_clDatabase, &m_clApplication, nullptr)
    {
        // The dialog's controls are found by object name, so 9000 here and 9001 below must match
        // the names the dialog sets.
        auto* pclTree = findChild<QTreeWidget*>(QStringLiteral("9000"));
        // Table and field are picked by position, so a change to the tables in
        // vMakeStructureUserDatabase can shift what the pictures show.
        QTreeWidgetItem* pclKunden = pclTree->topLevelItem(1);
        pclKunden->setExpanded(true);
        const char* apszNames[] = {"UserDbStructureDlg", "UserDbStructureDlg-Feld", "UserDbStructureDlg-NeueTabelle"};
        // Each pane needs its own name, since fSaveScreen rejects a second window with the same
        // one.
        setObjectName(QString::fromLatin1(apszNames[ePane]));
        if (ePane == eTable)
            pclTree->setCurrentItem(pclKunden);
        else if (ePane == eField)
            pclTree->setCurrentItem(pclKunden->child(2));
        else
            findChild<QPushButton*>(QStringLiteral("9001"))->click();
    }
};

} // namespace

// Registration only stores the lambda; the database and dialog are made when the picture tool
// calls it with the fixture.
const Screens::CScreenRegistration s_clRowsmithStructureTableScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CStructureScreen>(clFixture.clStrScratchDir, CStructureScreen::eTable);
});
const Screens::CScreenRegistration s_clRowsmithStructureFieldScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CStructureScreen>(clFixture.clStrScratchDir, CStructureScreen::eField);
});
const Screens::CScreenRegistration s_clRowsmithStructureNewTableScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CStructureScreen>(clFixture.clStrScratchDir, CStructureScreen::eNewTable);
});
// This dialog and the next two need no project, and pclOfModule puts "Rowsmith-" before their
// object names.
const Screens::CScreenRegistration s_clRowsmithFieldOrderScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclOfModule("Rowsmith", std::make_unique<CFieldOrderDlg>(QStringList{"ID", "Name", "Ort", "Aktiv"}, nullptr));
});
const Screens::CScreenRegistration s_clRowsmithSaveTemplateScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclOfModule("Rowsmith", std::make_unique<CSaveTemplateDlg>(QStringLiteral("Kunden"), nullptr));
});
const Screens::CScreenRegistration s_clRowsmithWriteErrorScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return Screens::pclOfModule(
        "Rowsmith", std::make_unique<CWriteErrorDlg>(QStringLiteral("Fehler beim Schreiben eines Feldwerts :\r\nTabelle\t: \"Kunden\"\r\nFeld\t: \"Ort\"\r\n"
                                                                    "Zeile\t: 2\r\n\r\nDAO-Fehlermeldung :\r\nDatentypkonvertierungsfehler.\r\n"),
                                                     QStringLiteral("Ulm"), nullptr));
});
