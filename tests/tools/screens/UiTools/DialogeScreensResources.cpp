// Pictures of the presentation rename and the resource dialogs: the rename
// with a taken name, the type correction, the applet conflict, a new
// resource with its file chosen (and with a taken name), an existing resource, the selection over a
// small project, and the batch capture with three files listed.
#include "tools/screens/ScreenRegistry.h"

#include "UiTools/Dialoge/CRenamePresentationDlg.h"
#include "UiTools/Dialoge/Resource/CAppletConflictDlg.h"
#include "UiTools/Dialoge/Resource/CEditResourceDlg.h"
#include "UiTools/Dialoge/Resource/CFixResourceTypeDlg.h"
#include "UiTools/Dialoge/Resource/CResourceBatchCaptureDlg.h"
#include "UiTools/Dialoge/Resource/CSelectResourceDlg.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

const Screens::CScreenRegistration s_clResourcesRenameScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    CInteraction::CPresentationRename clRename;
    clRename.clStrName = QStringLiteral("Schuhgeschäft");
    clRename.clStrDescription = QStringLiteral("Schuhe, Stiefel und Größentabellen");
    // The list of names contains the very name set above, which is what makes it a taken one.
    clRename.clStrAryNames = {QStringLiteral("Schuhgeschäft"), QStringLiteral("Übersicht")};
    return std::make_unique<CRenamePresentationDlg>(clRename);
});

const Screens::CScreenRegistration s_clResourcesFixTypeScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CFixResourceTypeDlg>(QStringLiteral("Ressource \"Straßenkarte\" (ID : 12)"));
});

// Both sides name the same class file under different names, "Uhr (Import)" and "Uhr", which is
// the conflict to be shown. No project is needed.
const Screens::CScreenRegistration s_clResourcesAppletScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CAppletConflictDlg>(QStringLiteral("Uhr (Import)"), QStringLiteral("Uhr.class"), QStringLiteral("Uhr"),
                                                QStringLiteral("Uhr.class"));
});

// A small project: two groups, four resources and their files.
struct SResourcesScreenProject {
    // The database name is fixed by the caller and not made unique, so two screens in the same
    // folder need different names, and a class used twice needs a folder for each use.
    explicit SResourcesScreenProject(const QString& clStrFolder, const char* pszDatabase)
        : m_clStrResources(QDir(clStrFolder).filePath(QStringLiteral("Ressourcen")))
    {
        CProjectDatabase::vOpen(m_clDatabase, QDir(clStrFolder).filePath(QString::fromLatin1(pszDatabase)));
        // Creates the folder if needed and also succeeds when it is there already, which happens
        // when several of these screens share the scratch folder.
        QDir().mkpath(m_clStrResources);
        // The rows below refer to the groups as 1 and 2, so they count on the ids being given out
        // from 1 in the order of these two inserts.
        m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (Name) VALUES ('Bilder')"));
        m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCEGROUP (Name) VALUES ('Skripte')"));
        struct SResourceRow {
            const char* pszName;
            const char* pszSource;
            int iType;
            int iGroup;
        };
        // The order counts: CResourcesEditScreen edits id 2, which is the second row,
        // "Straßenkarte". A row put in front of it would shift the ids.
        const SResourceRow aclRows[] = {{"Firmenlogo", "logo.gif", 1, 1},
                                        {"Straßenkarte", "karte.png", 1, 1},
                                        {"Menü", "menue.js", 5, 2},
                                        {"Größentabelle", "groessen.htm", 6, 2}};
        for (const SResourceRow& clRow : aclRows) {
            // All four values go into one call of arg, which replaces them in a single pass, so a
            // percent sign in a name is not taken for a placeholder. That form accepts strings
            // only, hence the conversion of the two numbers.
            m_clDatabase.Execute(QStringLiteral("INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId) VALUES ('%1', '%2', %3, %4)")
                                     .arg(QString::fromUtf8(clRow.pszName), QString::fromUtf8(clRow.pszSource),
                                          QString::number(clRow.iType), QString::number(clRow.iGroup)));
            // Every file gets the same six bytes whatever its extension, so it exists but has no
            // real content. If it cannot be opened, the row stays without a file.
            QFile clFile(QDir(m_clStrResources).filePath(QString::fromUtf8(clRow.pszSource)));
            if (clFile.open(QIODevice::WriteOnly))
                clFile.write("GIF89a");
        }
    }
    // The workspace comes before the database that points to it. The path stands last but is set
    // from the constructor's argument alone, so it depends on neither.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    QString m_clStrResources;
};

// A new resource right after its file was chosen: name and target proposed.
class CResourcesNewScreen : private SResourcesScreenProject, public CEditResourceDlg {
public:
    explicit CResourcesNewScreen(const QString& clStrFolder)
        : SResourcesScreenProject(clStrFolder, "RessourceNeu.mdb"),
          CEditResourceDlg(&m_clDatabase, nullptr, clNew(), m_clStrResources)
    {
        // Two screens are made from this class, so the object name tells them apart; the screen
        // with the taken name replaces it afterwards.
        setObjectName(QStringLiteral("EditResourceDlgNew"));
        // The picture lies beside the resource folder and not in it, as a file does that has yet
        // to be taken into the project.
        const QString clStrPicture = QDir(clStrFolder).filePath(QStringLiteral("Schaufenster Frühling.jpg"));
        QFile clFile(clStrPicture);
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write("\xFF\xD8\xFF");
        // Closing writes out the buffered bytes, so the file is complete on disk before its path
        // is entered in the dialog.
        clFile.close();
        findChild<QLineEdit*>(QStringLiteral("1066"))->setText(clStrPicture);
        // Entering the path leaves a check pending. Running it here puts its result into the
        // picture without waiting for the event loop.
        vRunPendingSourceCheck();
    }

private:
    // Static, because it is called for an argument of the dialog base, before that base exists.
    // The id is left untouched, unlike in clExisting, and group 1 is "Bilder".
    static CInteraction::CResourceEdit clNew()
    {
        CInteraction::CResourceEdit clEdit;
        clEdit.lType = RST_Image;
        clEdit.lGroupId = 1;
        return clEdit;
    }
};

const Screens::CScreenRegistration s_clResourcesNewScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CResourcesNewScreen>(clFixture.clStrScratchDir);
});

// The same with the name of another resource typed: the warning line and OK held back.
const Screens::CScreenRegistration s_clResourcesTakenNameScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    // The class always names its database "RessourceNeu.mdb", and the screen before this one puts
    // it directly into the scratch folder. A subfolder gives this one a fresh database and its own
    // resource files.
    const QString clStrFolder = QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Vergeben"));
    QDir().mkpath(clStrFolder);
    // Held by its concrete type while it is being prepared; the return converts it to a pointer to
    // QWidget.
    auto pclDialog = std::make_unique<CResourcesNewScreen>(clStrFolder);
    pclDialog->setObjectName(QStringLiteral("EditResourceDlgTakenName"));
    // Set after the constructor has run the source check, so it replaces the proposed name. The
    // text equals the second resource of the project, which makes it taken.
    pclDialog->findChild<QLineEdit*>(QStringLiteral("1008"))->setText(QStringLiteral("Straßenkarte"));
    return pclDialog;
});

// The project is again the first base, so both the database and the resource path are ready when
// the dialog is constructed from them.
class CResourcesEditScreen : private SResourcesScreenProject, public CEditResourceDlg {
public:
    explicit CResourcesEditScreen(const QString& clStrFolder)
        : SResourcesScreenProject(clStrFolder, "RessourceAendern.mdb"),
          CEditResourceDlg(&m_clDatabase, nullptr, clExisting(), m_clStrResources)
    {
    }

private:
    // Fills the edit data by hand instead of reading the row. Id, name, source and group repeat
    // the second row of the project and have to be changed together with it.
    static CInteraction::CResourceEdit clExisting()
    {
        CInteraction::CResourceEdit clEdit;
        clEdit.lId = 2;
        clEdit.clStrName = QStringLiteral("Straßenkarte");
        // The project inserts no description, so this text exists only in the data handed to the
        // dialog.
        clEdit.clStrDescription = QStringLiteral("Anfahrt zum Geschäft");
        clEdit.clStrSource = QStringLiteral("karte.png");
        clEdit.lType = RST_Image;
        clEdit.lGroupId = 1;
        return clEdit;
    }
};

const Screens::CScreenRegistration s_clResourcesEditScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CResourcesEditScreen>(clFixture.clStrScratchDir);
});

// Adds nothing to the dialog; the class exists to keep the project alive for as long as the dialog
// uses its database.
class CResourcesSelectScreen : private SResourcesScreenProject, public CSelectResourceDlg {
public:
    explicit CResourcesSelectScreen(const QString& clStrFolder)
        : SResourcesScreenProject(clStrFolder, "RessourceAuswahl.mdb"), CSelectResourceDlg(&m_clDatabase, nullptr, true, 0, {})
    {
    }
};

const Screens::CScreenRegistration s_clResourcesSelectScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CResourcesSelectScreen>(clFixture.clStrScratchDir);
});

// Shows the capture over the project's database and resource folder, with the files added as soon
// as the dialog is complete.
class CResourcesBatchScreen : private SResourcesScreenProject, public CResourceBatchCaptureDlg {
public:
    explicit CResourcesBatchScreen(const QString& clStrFolder)
        : SResourcesScreenProject(clStrFolder, "RessourceSammel.mdb"),
          CResourceBatchCaptureDlg(&m_clDatabase, nullptr, m_clStrResources, 0, RST_Image)
    {
        // Only paths are built here; neither the folder nor the three files are created.
        // "logo.gif" is also the source of a resource in the project, while the other two names
        // are new to it.
        const QString clStrFiles = QDir(clStrFolder).filePath(QStringLiteral("Sammlung"));
        QStringList clStrAryPaths;
        for (const char* pszName : {"logo.gif", "Schaufenster.jpg", "Größen Herbst.png"})
            clStrAryPaths << QDir(clStrFiles).filePath(QString::fromUtf8(pszName));
        vAddFiles(clStrAryPaths);
    }
};

const Screens::CScreenRegistration s_clResourcesBatchScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    return std::make_unique<CResourcesBatchScreen>(clFixture.clStrScratchDir);
});

} // namespace
