// Resources on a real project database: type names never read past their
// table, file names never lead out of the resource folder, the use test and
// the link-aware deletion, moving references, the check's repair of two
// rows sharing a file, the import decision between two resources of one
// file name, and the percent-encoded address of a file name.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Checks resources as pairs of a table row and a file in the resource folder, because deleting,
// repairing and importing have to keep the two in step. lResource() makes both, while plain lAdd()
// makes a row without a file, and resources() opens a new record object on the rows that meet a
// condition. Use is built from links to presentations and templates, from parameters and from the
// system version, and decides what may be deleted. The import tests read a second copy of a row
// back from an archive and then follow the id map to see which of the two gives way.
class CDBResourceTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The list is shared through CDB and would carry entries over from an earlier test in the
        // same process.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        m_clStrFolder = CDB::pcGetKPH()->cStrGetResourceDirectory();
        // The files are written straight into the folder, which must exist by then; mkpath also
        // succeeds if it does already.
        QDir().mkpath(m_clStrFolder);
    }
    // Writes the file first and then the row. An existing file of that name is overwritten, so two
    // calls with one pszSource give two rows that share a file. A failed open is passed over here
    // and shows only in later checks on the file.
    long lResource(const char* pszName, const char* pszSource, long lSystemVersion = 0, const QByteArray& baContent = "GIF89a")
    {
        QFile clFile(m_clStrFolder + u'/' + QString::fromUtf8(pszSource));
        if (clFile.open(QIODevice::WriteOnly))
            clFile.write(baContent);
        return lAdd(DBD_Resource, {{"Name", pszName}, {"Source", pszSource}, {"Type", 1}, {"ResourceGroupId", 0}, {"SystemVersion", lSystemVersion}});
    }
    // The condition goes into the WHERE clause as it is. The default takes all rows, and "ID < 0"
    // is used by the tests to get a set without a current row.
    std::unique_ptr<CDBResource> resources(const QString& clStrCondition = QStringLiteral("ID > 0"))
    {
        auto pclResources = std::make_unique<CDBResource>(&m_clDatabase);
        pclResources->vInit(&m_clDatabase, &m_clInterface);
        pclResources->vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ") + clStrCondition);
        return pclResources;
    }
    bool fFile(const char* pszSource) const { return QFile::exists(m_clStrFolder + u'/' + QString::fromUtf8(pszSource)); }
    long lCount(const char* pszSql) { return lScalar(QString::fromUtf8(pszSql)); }

    const CDBRecordClassRegistration<CDBResource> m_clResources{DBD_Resource};
    const CDBRecordClassRegistration<CDBResourceGroup> m_clGroups{DBD_ResourceGroup};
    const CDBRecordClassRegistration<CDBPResource> m_clLinks{DBD_PResource};
    CScriptedInteraction m_clDialogs;
    QString m_clStrFolder;
};

} // namespace

TEST_F(CDBResourceTest, TypeNamesAndFileNamesStayInTheirBounds)
{
    struct TypeCase {
        long lType;
        const char* pszName;
    };
    // 0 and 6 are the two ends of the valid range, -1 and 7 lie just outside it and 1000 far
    // beyond. Numbers outside give a text with the number instead of a read past the table.
    const TypeCase aclTypes[] = {{0, "Alle Ressourcen"}, {1, "Bild (Image)"}, {6, "Textbasierte Ressource"},
                                 {-1, "Ungültiger Typ (-1)"}, {7, "Ungültiger Typ (7)"}, {1000, "Ungültiger Typ (1000)"}};
    for (const TypeCase& clCase : aclTypes)
        EXPECT_EQ(CDBResource::cStrTypeName(clCase.lType), QString::fromUtf8(clCase.pszName)) << clCase.lType;
    // Both kinds of separator count, whatever the platform, and a name without one comes back
    // whole.
    EXPECT_EQ(CDBResource::clStrGetFileNameFromPath(QStringLiteral("C:\\a\\b.gif")), QStringLiteral("b.gif"));
    EXPECT_EQ(CDBResource::clStrGetFileNameFromPath(QStringLiteral("b.gif")), QStringLiteral("b.gif"));
    EXPECT_EQ(CDBResource::clStrGetFileNameFromPath(QStringLiteral("/tmp/x/b.gif")), QStringLiteral("b.gif"));

    // Type 9 shows that the text of a whole record copes with an invalid type in the table as
    // well.
    const long lId = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 9}, {"SystemVersion", 0}});
    EXPECT_EQ(resources()->toString(),
              QStringLiteral("Ressource \"Logo\" (ID %1 / Datei \"logo.gif\" / Typ \"Ungültiger Typ (9)\" / SystemVersion 0)\r\n").arg(lId));
    EXPECT_EQ(resources(QStringLiteral("ID < 0"))->toString(), QStringLiteral("Ressource \"???\" (ungültig)\r\n"));
}

TEST_F(CDBResourceTest, TheAddressOfASourceIsPercentEncoded)
{
    struct SAddress {
        const char* pszSource;
        const char* pszPath;
    };
    // The name is encoded byte by byte in UTF-8, so "ö" becomes %C3%B6 and "ß" %C3%9F. Characters
    // with a meaning in an address, such as "#", "?", "&" and "%", are encoded too, because "#" or
    // "?" would otherwise end the path early. The slash stays, as it separates folders.
    const SAddress aclCases[] = {{"logo.gif", "logo.gif"},
                                 {"Mein Logo.gif", "Mein%20Logo.gif"},
                                 {"Größe #1?.gif", "Gr%C3%B6%C3%9Fe%20%231%3F.gif"},
                                 {"a&b=100%.png", "a%26b%3D100%25.png"},
                                 {"bilder/logo.gif", "bilder/logo.gif"}};
    for (const SAddress& clCase : aclCases) {
        // resources() takes all rows, so the previous case has to go for the new one to be the
        // current row.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM RESOURCE"));
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", clCase.pszSource}, {"Type", 1}, {"SystemVersion", 0}});
        // The port part comes from the interface, so the expected address follows whatever port
        // the test runs with.
        EXPECT_EQ(resources()->cStrSourceUrl(),
                  QStringLiteral("http://localhost%1/").arg(m_clInterface.cStrGetPortSuffix('R')) + QString::fromLatin1(clCase.pszPath))
            << clCase.pszSource;
    }
}

TEST_F(CDBResourceTest, ASourceLeadingOutOfTheResourceFolderIsNeitherReadNorDeleted)
{
    const QString clStrOutside = path(QStringLiteral("outside.gif"));
    writeFile(QStringLiteral("outside.gif"), "GIF89a\x10\x00\x10\x00");
    // The absolute path reaches the file through a descriptor of the test's
    // folder, so that it fits the column however deep that folder lies.
    const int iFolder = ::open(QFile::encodeName(path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // Without a valid descriptor the absolute path would lead nowhere and its case would pass for
    // the wrong reason.
    ASSERT_GE(iFolder, 0);
    // The path resolves only while the descriptor is open, which is why it is closed after the
    // loop.
    const QString clStrAbsolute = QStringLiteral("/proc/self/fd/%1/outside.gif").arg(iFolder);
    // Three ways out of the folder: a step to the parent, an absolute path, and backslashes, where
    // "a\..\..\outside.gif" goes into a folder, back, and then one level too far.
    for (const QString& clStrSource : {QStringLiteral("../outside.gif"), clStrAbsolute, QStringLiteral("a\\..\\..\\outside.gif")}) {
        m_clDatabase.Execute(QStringLiteral("DELETE FROM RESOURCE"));
        lAdd(DBD_Resource, {{"Name", "Fremd"}, {"Source", clStrSource}, {"Type", 1}, {"SystemVersion", 0}});
        std::unique_ptr<CDBResource> pclResource = resources();
        EXPECT_THROW(pclResource->cStrSourcePath(), CKestrumException) << clStrSource.toStdString();
        // The start values of -1 make sure that the kind 0 below was set by the call.
        int iWidth = -1, iHeight = -1, iKind = -1;
        // An unusable path does not make the call fail; it reports success with kind 0.
        EXPECT_TRUE(pclResource->fGetImageInfo(iWidth, iHeight, iKind));
        EXPECT_EQ(iKind, 0);
        pclResource->Delete();
        // The file must outlive the deletion of a row that points to it.
        EXPECT_TRUE(QFile::exists(clStrOutside)) << clStrSource.toStdString();
    }
    ::close(iFolder);
}

TEST_F(CDBResourceTest, UseTestAndLinkAwareDeletion)
{
    const long lLinked = lResource("Zweimal", "zweimal.gif");
    const long lParameter = lResource("Parameter", "parameter.gif");
    const long lSystem = lResource("System", "system.gif", 3);
    const long lFree = lResource("Frei", "frei.gif");
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}});
    lAdd(DBD_PResource, {{"ResourceId", lLinked}, {"PresentationId", lPresentation}});
    // A second link to the same presentation, so that the reference count is 2 although only one
    // presentation uses the resource.
    lAdd(DBD_PResource, {{"ResourceId", lLinked}, {"PresentationId", lPresentation}});
    lAdd(DBD_VariableParameter, {{"ResourceId", lParameter}, {"VariableId", 0}, {"CodingParameterId", 0}});

    std::unique_ptr<CDBResource> pclResources = resources();
    QString clStrUsage;
    EXPECT_TRUE(pclResources->fIsUsed(lLinked, &clStrUsage));
    EXPECT_TRUE(clStrUsage.contains(QStringLiteral("\r\nPresentation(en) :\r\n\tShop"))) << clStrUsage.toStdString();
    // A system version above 0 counts as use even without any link, and the usage text may be left
    // out with a null pointer.
    EXPECT_TRUE(pclResources->fIsUsed(lSystem, nullptr));
    EXPECT_TRUE(pclResources->fIsUsed(lParameter, nullptr));
    EXPECT_FALSE(pclResources->fIsUsed(lFree, nullptr));
    EXPECT_EQ(pclResources->iGetResourceReferenceCount(lLinked), 2);
    // A parameter makes the resource used but is not a link, so it does not appear in this count.
    EXPECT_EQ(pclResources->iGetResourceReferenceCount(lParameter), 0);

    // Each id is named once. That is fewer than the two links of the first resource, and the
    // second is still held by its parameter, so all four rows stay.
    MyCArray<long, long> clOnce{lLinked, lParameter};
    pclResources->vDelete(&clOnce);
    EXPECT_EQ(lCount("SELECT Count(*) FROM RESOURCE"), 4);
    // Named twice, as often as it is linked, the resource counts as given up: its row goes and its
    // file with it.
    MyCArray<long, long> clTwice{lLinked, lLinked};
    pclResources->vDelete(&clTwice);
    EXPECT_EQ(lCount("SELECT Count(*) FROM RESOURCE"), 3);
    EXPECT_FALSE(fFile("zweimal.gif"));

    // Only the free one is offered as unused; a used one stays with its file.
    EXPECT_TRUE(resources()->fDeleteUnused(true));
    // Without the free resource only the parameter's and the system one are left, both used, so
    // there is nothing to delete.
    EXPECT_FALSE(resources(QStringLiteral("ID <> %1").arg(lFree))->fDeleteUnused(true));
    EXPECT_FALSE(resources(QStringLiteral("ID = %1").arg(lParameter))->fDeleteCurrentRecord(false));
    EXPECT_TRUE(fFile("parameter.gif"));
}

TEST_F(CDBResourceTest, TheCheckMovesTheLinksOfARowSharingAFileAndKeepsTheFile)
{
    const long lFirst = lResource("A", "geteilt.gif");
    // Has the same file as the first row but no link, so the test can see which row the link ends
    // up on.
    const long lSecond = lResource("B", "geteilt.gif");
    const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}});
    lAdd(DBD_PResource, {{"ResourceId", lFirst}, {"PresentationId", lPresentation}});
    CDBResource clCheck(&m_clDatabase);
    clCheck.vInit(&m_clDatabase, &m_clInterface);
    CTextOutEdit clProtocol;
    // With true as the last argument the check only reports, and both rows are still there
    // afterwards.
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, true));
    EXPECT_EQ(lCount("SELECT Count(*) FROM RESOURCE"), 2);
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_EQ(lCount("SELECT Count(*) FROM RESOURCE"), 1);
    // The first row goes and its link now names the second one; otherwise the presentation would
    // refer to a row that no longer exists.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT ResourceId FROM PRESOURCE")), lSecond);
    // Removing the extra row must not take the file along, because the row that stays still needs
    // it.
    EXPECT_TRUE(fFile("geteilt.gif"));
    // A further check finds nothing more, so one repair was enough.
    EXPECT_TRUE(clCheck.CheckTableConsistency(&clProtocol, nullptr, true));
}

TEST_F(CDBResourceTest, TheCheckInFileModeOnlyLogsAMissingFileAndABadType)
{
    // lAdd makes the row without a file, and type 8 lies beyond the last valid one, so the check
    // has two things to find.
    lAdd(DBD_Resource, {{"Name", "Weg"}, {"Source", "weg.gif"}, {"Type", 8}, {"SystemVersion", 0}});
    CDBResource clCheck(&m_clDatabase);
    clCheck.vInit(&m_clDatabase, &m_clInterface);
    CTextOutEdit clProtocol;
    // The open log file is what puts the check into file mode, where nobody is there to answer a
    // question.
    ASSERT_TRUE(clProtocol.fOpenLogFile(path(QStringLiteral("check.log"))));
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, false));
    // No file selection was opened for the missing file.
    EXPECT_TRUE(m_clDialogs.m_aclFileChoices.isEmpty());
    // The type stays although the last argument asks for repair.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Type FROM RESOURCE")), 8);
}

TEST_F(CDBResourceTest, AnImportedResourceOfTheSameFileAndBytesGivesWay)
{
    const long lExisting = lResource("Logo", "logo.gif");
    // The archive brings a second row with the same Source and the same bytes as the existing one.
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_Resource, path(QStringLiteral("r.qkr")));
    const long lImported = pclImported->GetID();
    ASSERT_NE(lImported, lExisting);
    pclImported->vDecideAbout(pclRecordById(m_clDatabase, DBD_Resource, lExisting).get());
    EXPECT_EQ(pclImported->pcGetImportIdMap()->lGetFinalReplacementId(lImported), lExisting);
    const QString* pclText = pclImported->pcGetImportIdMap()->pcGetReplacementText(lImported, lExisting);
    // Unlike a replaced resource group, a replaced resource comes with a text for the report. The
    // ASSERT guards the pointer used in the next line.
    ASSERT_NE(pclText, nullptr);
    EXPECT_TRUE(pclText->contains(QStringLiteral("denselben binären Inhalt")));
}

TEST_F(CDBResourceTest, TheMenuGreysWhatTheSelectionCannotDo)
{
    const long lUsed = lResource("Benutzt", "benutzt.gif");
    const long lFree = lResource("Frei", "frei.gif");
    const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}});
    lAdd(DBD_TResource, {{"ResourceId", lUsed}, {"TemplateId", lTemplate}});
    // A command that is not in the menu counts as not enabled, so a false result does not tell
    // greyed from absent.
    auto fEnabled = [](CMenu& clMenu, unsigned uiId) {
        const CMenu::CItem* pclItem = clMenu.pclFindCommand(uiId);
        return pclItem && pclItem->fEnabled;
    };
    EXPECT_FALSE(fEnabled(*resources(QStringLiteral("ID = %1").arg(lUsed))->GetContextMenu(false), DB_PopUpId_Delete));
    EXPECT_TRUE(fEnabled(*resources(QStringLiteral("ID = %1").arg(lFree))->GetContextMenu(false), DB_PopUpId_Delete));
    // With two resources selected, processing is not possible while the properties are; the
    // preview command is not in the menu at all.
    std::unique_ptr<CMenu> pclBoth = resources()->GetContextMenu(false);
    EXPECT_FALSE(fEnabled(*pclBoth, DB_PopUpId_Process));
    EXPECT_TRUE(fEnabled(*pclBoth, DB_PopUpId_Properties));
    EXPECT_EQ(pclBoth->pclFindCommand(DB_PopUpId_GotoPreview), nullptr);
    // A set without a current row still has to give a menu and not a null pointer.
    EXPECT_NE(resources(QStringLiteral("ID < 0"))->GetContextMenu(true), nullptr);

    // Deleting from the menu asks first; without a yes the resource stays.
    resources(QStringLiteral("ID = %1").arg(lFree))->DoContextMenuFunction(DB_PopUpId_Delete, nullptr);
    EXPECT_EQ(lCount("SELECT Count(*) FROM RESOURCE"), 2);
    // The answer is queued before the call because the question is asked and answered inside
    // DoContextMenuFunction.
    m_clDialogs.vQueueAnswer(IDOK);
    resources(QStringLiteral("ID = %1").arg(lFree))->DoContextMenuFunction(DB_PopUpId_Delete, nullptr);
    // The row left is the used one; the free one has gone together with its file.
    EXPECT_EQ(lCount("SELECT Count(*) FROM RESOURCE"), 1);
    EXPECT_FALSE(fFile("frei.gif"));
}

TEST_F(CDBResourceTest, TheInformationOfOneResourceNamesItsUse)
{
    const long lId = lResource("Logo", "logo.gif");
    // The array is both question and answer. Left empty, it comes back as a pair of the block type
    // and a pointer to the block.
    CVarDatumArray clInfo;
    resources(QStringLiteral("ID = %1").arg(lId))->vGetRecordInfo(&clInfo);
    ASSERT_EQ(clInfo.GetSize(), 2);
    EXPECT_EQ(clInfo.GetAt(0)->lGetLong(), RIT_FileInfo);
    // The array hands out a bare pointer, so the unique_ptr takes over the block and frees it at
    // the end of the test. The cast has to match the type that the first entry announces.
    std::unique_ptr<CRecordListInfo> pclList(static_cast<CRecordListInfo*>(clInfo.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclList->clStrCaption, QStringLiteral("Ressource 'Logo'"));
    EXPECT_EQ(pclList->aclStrUsages, QStringList{"Die Ressource wird nicht verwendet."});

    CVarDatumArray clAsked;
    // An entry put in beforehand asks for a certain kind of block. Only the pointer is added
    // behind it, so the size is 2 again.
    clAsked.iAddLong(RIT_FileList);
    resources(QStringLiteral("ID = %1").arg(lId))->vGetRecordInfo(&clAsked);
    ASSERT_EQ(clAsked.GetSize(), 2);
    std::unique_ptr<CRecordListInfo> pclAskedList(static_cast<CRecordListInfo*>(clAsked.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclAskedList->clStrListLabel, QStringLiteral("&Informationen der Ressource:"));
}

TEST_F(CDBResourceTest, PlaceholdersInNamesStayAsTheyAre)
{
    const long lId = lAdd(DBD_Resource, {{"Name", "Rabatt %1 %2"}, {"Source", "r%1.gif"}, {"Type", 1}, {"SystemVersion", 0}});
    // The three texts go into one arg call, which replaces all places in a single pass: %1 and %2
    // put themselves back and %3 becomes the id. Chained calls would fill the placeholders that
    // belong to the name.
    EXPECT_EQ(resources()->toString(),
              QStringLiteral("Ressource \"Rabatt %1 %2\" (ID %3 / Datei \"r%1.gif\" / Typ \"Bild (Image)\" / SystemVersion 0)\r\n")
                  .arg(QStringLiteral("%1"), QStringLiteral("%2"), QString::number(lId)));
}

namespace {

// The applet conflict dialog answers as told and counts its questions.
class CAppletConflictDialog : public CScriptedInteraction {
public:
    AppletConflict eDecideAppletConflict(const QString&, const QString&, const QString&, const QString&) override
    {
        ++m_iAsked;
        return m_eAnswer;
    }
    // Abort is the default, so a test has to choose any answer that lets the import go on.
    AppletConflict m_eAnswer = AppletConflict::Abort;
    int m_iAsked = 0;
};

} // namespace

TEST_F(CDBResourceTest, TheImportDecisionFollowsVersionsTypesAndContents)
{
    // ImportedGoes means that the imported record is replaced by the existing one, ExistingGoes
    // the reverse, and None that both stay.
    enum class Result { ImportedGoes, ExistingGoes, None, Throws };
    struct Case {
        const char* pszName;
        long lImportedVersion;
        long lExistingVersion;
        long lImportedType;
        const char* pszSource;
        bool fSameBytes;
        CInteraction::AppletConflict eAnswer;
        Result eResult;
        int iAsked;
    };
    using AC = CInteraction::AppletConflict;
    // Two system versions are compared first: 3 against 2 replaces the existing record, 2 against
    // 2 the imported one even with other bytes. An ordinary import against a system resource
    // throws for an applet and leaves an image alone. With no system version on either side equal
    // bytes let the imported record go, and only differing files of types 2 and 3 lead to the
    // question. "x.CLASS" shows that the extension may be in capitals.
    const Case aclCases[] = {
        {"higher system version", 3, 2, 1, "s.gif", true, AC::Abort, Result::ExistingGoes, 0},
        {"same system version", 2, 2, 1, "s.gif", false, AC::Abort, Result::ImportedGoes, 0},
        {"applet against system", 0, 2, 2, "a.class", false, AC::Abort, Result::Throws, 0},
        {"image against system", 0, 2, 1, "s.gif", false, AC::Abort, Result::None, 0},
        {"same bytes", 0, 0, 1, "b.gif", true, AC::Abort, Result::ImportedGoes, 0},
        {"other bytes", 0, 0, 1, "b.gif", false, AC::Abort, Result::None, 0},
        {"class file overwrites", 0, 0, 3, "x.CLASS", false, AC::Overwrite, Result::ExistingGoes, 1},
        {"applet not imported", 0, 0, 2, "x.jar", false, AC::DoNotImport, Result::ImportedGoes, 1},
        {"applet import ends", 0, 0, 2, "x.jar", false, AC::Abort, Result::Throws, 1},
    };
    for (const Case& clCase : aclCases) {
        // Made anew for each case, so its count of questions starts at 0.
        CAppletConflictDialog clDialog;
        clDialog.m_eAnswer = clCase.eAnswer;
        m_clDatabase.Execute(QStringLiteral("DELETE FROM RESOURCE"));
        const long lExisting = lResource("Vorhanden", clCase.pszSource, clCase.lExistingVersion);
        // The imported row starts as a copy of the existing one; the edit below then gives it the
        // version and type of the case.
        std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_Resource, path(QStringLiteral("r.qkr")));
        const long lImported = pclImported->GetID();
        pclImported->Edit();
        pclImported->SetFieldValue(QStringLiteral("SystemVersion"), COleVariant(clCase.lImportedVersion));
        pclImported->SetFieldValue(QStringLiteral("Type"), COleVariant(clCase.lImportedType));
        pclImported->Update();
        // The decision is made about the current row, so the set is placed on the imported one
        // again after the Update.
        pclImported->FindFirst(QStringLiteral("ID = %1").arg(lImported));
        // Overwrites the existing resource's file only after the archive was written and read, so
        // that the two contents differ.
        if (!clCase.fSameBytes) {
            QFile clFile(m_clStrFolder + u'/' + QString::fromUtf8(clCase.pszSource));
            ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
            clFile.write("anders");
        }
        std::unique_ptr<CDB> pclExisting = pclRecordById(m_clDatabase, DBD_Resource, lExisting);
        if (clCase.eResult == Result::Throws) {
            EXPECT_THROW(pclImported->vDecideAbout(pclExisting.get()), CKestrumException) << clCase.pszName;
        } else {
            pclImported->vDecideAbout(pclExisting.get());
            const CImportIdMap* pclIds = pclImported->pcGetImportIdMap();
            // The id a record ends up as; 0 from the map means not replaced.
            auto lFinal = [&](long lId) { return pclIds->lGetFinalReplacementId(lId) ? pclIds->lGetFinalReplacementId(lId) : lId; };
            const long lImportedFinal = lFinal(lImported);
            const long lExistingFinal = lFinal(lExisting);
            // Together with the next check this covers both directions: at most one of the two ids
            // may lead to the other, and with None each leads to itself.
            EXPECT_EQ(lImportedFinal, clCase.eResult == Result::ImportedGoes ? lExisting : lImported) << clCase.pszName;
            EXPECT_EQ(lExistingFinal, clCase.eResult == Result::ExistingGoes ? lImported : lExisting) << clCase.pszName;
        }
        // Also checked when the call throws, which separates an import refused without a question
        // from one that the user ended.
        EXPECT_EQ(clDialog.m_iAsked, clCase.iAsked) << clCase.pszName;
    }
}
