// Where the import puts what it brings: files and help folders under the
// next free name (the record told), presentation folders numbered past the
// folders and destinations in use, and the archive file chosen in the file
// dialog that starts in the folder of the last import.
#include "ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"
#include "BasicTools/CPathTools.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Actions whose help folder below the action help folder is named like the action.
class CHelpedCoding : public CTestRecord {
public:
    explicit CHelpedCoding(CDaoDatabase* pclDatabase) : CTestRecord(pclDatabase, DBD_Coding) {}
    int fHasFiles() override { return 1; }
    std::unique_ptr<CFileCollection> pcFCGetFileCollection() override
    {
        auto pclFiles = std::make_unique<CFileCollection>(pcGetApplicationInterfaceOfRecord()->m_pclPathHandler);
        // The folder is looked up by the name of the action: "Start" stands for the folder Start
        // below the action help folder.
        pclFiles->vSetSource(BD_ActionHelp, GetNameValue(), true);
        return pclFiles;
    }
    void vFileRenamed(CQKArchive&, const QString& clStrOld, const QString& clStrNew) override
    {
        // Notes the action with the old and the new name, as in "Start:Start->Start1".
        s_clStrAryRenamed << GetNameValue() + u':' + clStrOld + QStringLiteral("->") + clStrNew;
    }
    // Static because the import makes its own record objects, which a test can't reach. What is
    // noted outlives them, so a test has to clear the list before it imports.
    static QStringList s_clStrAryRenamed;
};
QStringList CHelpedCoding::s_clStrAryRenamed;

class CDBImportFilesTest : public ImportFixture {
protected:
    QString rowsOf(const QString& clStrSql) { return clNames(clStrSql, &m_clTarget).join(u','); }
    // Reads the first row straight away, so the target must hold a resource of that name.
    QString sourceOf(const char* pszName)
    {
        CDaoRecordset clSet(&m_clTarget);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Source FROM RESOURCE WHERE Name = '%1'").arg(QString::fromUtf8(pszName)));
        return clSet.GetFieldValue(0).cStrGetText();
    }
};

TEST_F(CDBImportFilesTest, AFileWhoseNameIsTakenArrivesUnderTheNextFreeNameAndTheRecordKnowsIt)
{
    lAdd(DBD_Resource, {{"Name", "Klein"}, {"Source", "logo.gif"}});
    // Differs from the name above only in case. Both files lie in one folder, which takes a file
    // system that tells them apart.
    lAdd(DBD_Resource, {{"Name", "Gross"}, {"Source", "LOGO.GIF"}});
    // A file travels by its name alone: the record learns that it lies
    // directly in the folder now.
    lAdd(DBD_Resource, {{"Name", "Tief"}, {"Source", "bilder/tief.gif"}});
    vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "klein");
    vWriteInto(sourceResources(), QStringLiteral("LOGO.GIF"), "gross");
    vWriteInto(sourceResources() + QStringLiteral("/bilder"), QStringLiteral("tief.gif"), "tief");
    // A file of that name lies in the target's folder without a record.
    vWriteInto(targetResources(), QStringLiteral("Logo.gif"), "fremd");
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Resource}))) << errors().join(u'\n').toStdString();

    // "logo.gif" meets the "Logo.gif" lying there, and the numbers for files begin at 2.
    EXPECT_EQ(sourceOf("Klein"), QStringLiteral("logo2.gif"));
    // LOGO2.GIF is already ruled out by the logo2.gif just given to "Klein", so the next number is
    // 3. The spelling of the record's own name is kept.
    EXPECT_EQ(sourceOf("Gross"), QStringLiteral("LOGO3.GIF")) << "names are taken without regard to case";
    EXPECT_EQ(sourceOf("Tief"), QStringLiteral("tief.gif"));
    // The list is in byte order, capitals first, with the contents in hex. It shows that the file
    // without a record kept both its name and its content.
    EXPECT_EQ(files(targetResources()).join(u','), QStringLiteral("LOGO3.GIF=%1,Logo.gif=%2,logo2.gif=%3,tief.gif=%4")
                                                       .arg(QString::fromLatin1(QByteArray("gross").toHex()),
                                                            QString::fromLatin1(QByteArray("fremd").toHex()),
                                                            QString::fromLatin1(QByteArray("klein").toHex()),
                                                            QString::fromLatin1(QByteArray("tief").toHex())));
}

TEST_F(CDBImportFilesTest, OnlyANameThatClashesGetsANewNumberTheOthersKeepTheirs)
{
    for (int i = 1; i <= 3; ++i) {
        const QString clStrFile = QStringLiteral("vorlage%1.htm").arg(i);
        lAdd(DBD_Resource, {{"Name", QStringLiteral("Vorlage%1").arg(i)}, {"Source", clStrFile}});
        // Each file holds its own name as content, so that it can still be told after a renaming
        // which one it was.
        vWriteInto(sourceResources(), clStrFile, clStrFile.toLatin1());
    }
    vWriteInto(targetResources(), QStringLiteral("vorlage1.htm"), "vorhanden");
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Resource}))) << errors().join(u'\n').toStdString();

    // The clashing one takes the first number that neither a file there nor
    // another imported file has.
    EXPECT_EQ(sourceOf("Vorlage1"), QStringLiteral("vorlage4.htm"));
    EXPECT_EQ(sourceOf("Vorlage2"), QStringLiteral("vorlage2.htm"));
    EXPECT_EQ(sourceOf("Vorlage3"), QStringLiteral("vorlage3.htm"));
    EXPECT_EQ(readFile(CPathTools::cStrAppendPath(targetResources(), QStringLiteral("vorlage1.htm"))), QByteArray("vorhanden"));
    // The content proves that this is the file that was called vorlage1.htm in the source.
    EXPECT_EQ(readFile(CPathTools::cStrAppendPath(targetResources(), QStringLiteral("vorlage4.htm"))), QByteArray("vorlage1.htm"));
}

TEST_F(CDBImportFilesTest, AnImportStartsByRemovingUnpackedCopiesThatNoRunningImportOwns)
{
    // Left by an import that was killed: its owner left no lock that runs.
    const QString clStrWorkspaces = CUnpackWorkspaces::cStrRoot(m_clTargetPaths.cStrGetTempDirectory());
    // A folder for unpacked files with one file in it and no lock of an owner beside it.
    vWriteInto(clStrWorkspaces + QStringLiteral("/Ressourcen/0123456789ab-Xy12Zq"), QStringLiteral("0"), "alt");
    // An ordinary import with nothing in it that concerns the old folder: the clearing belongs to
    // every start.
    lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
    vWriteInto(sourceResources(), QStringLiteral("logo.gif"), "GIF");
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Resource}))) << errors().join(u'\n').toStdString();

    EXPECT_FALSE(QFileInfo::exists(clStrWorkspaces + QStringLiteral("/Ressourcen/0123456789ab-Xy12Zq")));
    EXPECT_EQ(readFile(CPathTools::cStrAppendPath(targetResources(), QStringLiteral("logo.gif"))), QByteArray("GIF"));
}

TEST_F(CDBImportFilesTest, AHelpFolderTravelsWithItsOwnFilesAndMovesToAFreeName)
{
    CDBRecordClassRegistration<CHelpedCoding> clCodings{DBD_Coding};
    // The list is shared by all objects of the class and would otherwise still hold what an
    // earlier import noted.
    CHelpedCoding::s_clStrAryRenamed.clear();
    lAdd(DBD_Coding, {{"Name", "Start"}});
    const QString clStrSourceHelp = CPathTools::cStrAppendPath(m_clSourcePaths.cStrGetHelpDirectory(), QStringLiteral("Aktionen/Start"));
    vWriteInto(clStrSourceHelp, QStringLiteral("a.htm"), "A");
    vWriteInto(clStrSourceHelp, QStringLiteral("b.htm"), "B");
    // Lies one level deeper than the other two, to show that only files directly in the help
    // folder travel.
    vWriteInto(clStrSourceHelp + QStringLiteral("/Bilder"), QStringLiteral("c.gif"), "C");
    const QString clStrTargetHelp = CPathTools::cStrAppendPath(m_clTargetPaths.cStrGetHelpDirectory(), QStringLiteral("Aktionen"));
    // The target has a folder of that name with a file of its own, so the imported files must not
    // be mixed into it.
    vWriteInto(clStrTargetHelp + QStringLiteral("/Start"), QStringLiteral("alt.htm"), "alt");

    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Coding}))) << errors().join(u'\n').toStdString();
    // Folders are numbered from 1, unlike files, whose first free name ends in 2. The record is
    // told once, for the folder and not for each file.
    EXPECT_EQ(CHelpedCoding::s_clStrAryRenamed.join(u','), QStringLiteral("Start:Start->Start1"));
    // Folders are listed by name alone, files with their content in hex: 41 is A and 42 is B.
    // Nothing of "Bilder" appears below Start1.
    EXPECT_EQ(files(clStrTargetHelp).join(u','),
              QStringLiteral("Start,Start/alt.htm=%1,Start1,Start1/a.htm=41,Start1/b.htm=42").arg(QString::fromLatin1(QByteArray("alt").toHex())))
        << "subfolders stay behind";
}

TEST_F(CDBImportFilesTest, PresentationFoldersAreNumberedPastFoldersAndDestinationsInUse)
{
    lAdd(DBD_Presentation, {{"Name", "Alt"}, {"Destination", "auftritt"}});
    lAdd(DBD_Presentation, {{"Name", "Neu"}, {"Destination", "neu"}});
    // A folder no presentation of the target uses: its mere presence takes the name.
    ASSERT_TRUE(QDir().mkpath(CPathTools::cStrAppendPath(targetDocuments(), QStringLiteral("auftritt"))));
    // The opposite case: a destination in use whose folder was never made. Looking only at the
    // disk would hand out "neu" a second time.
    lAdd(DBD_Presentation, {{"Name", "Vorhanden"}, {"Destination", "neu"}}, &m_clTarget);
    ASSERT_TRUE(importIntoTarget(exportTables({DBD_Presentation}))) << errors().join(u'\n').toStdString();

    CDaoRecordset clSet(&m_clTarget);
    clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Destination FROM PRESENTATION ORDER BY ID"));
    QStringList clStrAryDestinations;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        clStrAryDestinations << clSet.GetFieldValue(0).cStrGetText();
    // The existing presentation has the lowest ID and keeps "neu", then follow the two imported
    // ones with the first free number each.
    EXPECT_EQ(clStrAryDestinations.join(u','), QStringLiteral("neu,auftritt1,neu1"));
    // "auftritt" was made by the test and must still be there, the two numbered folders are made
    // by the import. "neu" is left out, as nobody made it.
    for (const char* pszFolder : {"auftritt", "auftritt1", "neu1"})
        EXPECT_TRUE(QFileInfo(CPathTools::cStrAppendPath(targetDocuments(), QString::fromUtf8(pszFolder))).isDir()) << pszFolder;
}

TEST_F(CDBImportFilesTest, TheArchiveIsChosenInTheFileDialogThatStartsWhereTheLastImportWasChosen)
{
    CMemoryRegistry clRegistry;
    // The registry is handed over as a plain pointer to a local, so it may only stay in the
    // interface while this test runs.
    m_clTargetInterface.m_pclRegistry = &clRegistry;
    clRegistry.vSetString(DBSetting::ImportDirectory, path(QStringLiteral("Letzte/")));
    lAdd(DBD_Coding, {{"Name", "Start"}});
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Archive"))));
    // Put into a folder other than the remembered one, so that a change of the setting can be
    // seen.
    const QString clStrArchive = exportTables({DBD_Coding}, QStringLiteral("Archive/Aktionen.qka"));
    std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_Coding, &m_clTarget, &m_clTargetInterface);

    // No file has been queued, which stands for a dialog that is cancelled. Neither the records
    // nor the remembered folder may change.
    pclAny->vImport(static_cast<QObject*>(nullptr));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM CODING")), QString()) << "nothing chosen, nothing imported";
    EXPECT_EQ(clRegistry.cStrGetString(DBSetting::ImportDirectory), path(QStringLiteral("Letzte/")));

    m_clUser.vQueueChosenFile(clStrArchive);
    pclAny->vImport(static_cast<QObject*>(nullptr));
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT * FROM CODING")), QStringLiteral("Start"));
    // What is remembered is the folder of the chosen file, with a slash at its end and without the
    // file name.
    EXPECT_EQ(clRegistry.cStrGetString(DBSetting::ImportDirectory).toStdString(), (path(QStringLiteral("Archive")) + u'/').toStdString());
    // The cancelled call left no report, so the only one comes from the second call.
    EXPECT_EQ(m_clUser.m_aclStrImportReports.size(), 1) << "the dialog's import is not quiet";

    // The cancelled call counts too: each of the two opened the dialog once.
    ASSERT_EQ(m_clUser.m_aclFileChoices.size(), 2);
    // The first dialog is the one to look at, because it was opened while "Letzte/" was still the
    // remembered folder.
    const CInteraction::CFileChoice& clChoice = m_clUser.m_aclFileChoices[0];
    EXPECT_FALSE(clChoice.fSave);
    EXPECT_EQ(clChoice.clStrTitle, QStringLiteral("Telluvo! Importdatei wählen :"));
    // Pairs of label and pattern separated by bars, closed by a double bar. The first pair gathers
    // the seven object endings that follow one by one.
    EXPECT_EQ(clChoice.clStrFilter,
              QStringLiteral("Alle Telluvo! Objekte (*.qk?)|*.qkp;*.qka;*.qkd;*.qks;*.qkr;*.qkt;*.qkm|Aktionen (*.qka)|*.qka|"
                             "Dokumente (*.qkd)|*.qkd|Präsentationen (*.qkp)|*.qkp|Datensichten (*.qks)|*.qks|Ressourcen (*.qkr)|*.qkr|"
                             "Vorlagen (*.qkt)|*.qkt|Verschiedene Objekte (*.qkm)|*.qkm|Alle Dateien (*.*)|*.*||"));
    EXPECT_EQ(clChoice.clStrFolder, path(QStringLiteral("Letzte/")));
    // The interface belongs to the fixture and outlives the local registry, so the pointer is
    // taken back before the registry ends.
    m_clTargetInterface.m_pclRegistry = nullptr;
}

} // namespace
