// Presentations on a real project database: the output folder stays inside
// the document folder, the rename moves it (a case-only rename included)
// and never takes over a folder that is there, deletion with documents is
// all or nothing, the export keeps the own target, and the import numbers a
// taken Destination.
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPResource.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Applikationen/Kestrum/Datenbank/support/ReimportedTable.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>

namespace {

// The rename dialog answers with the name and description it is told.
class CRenameDialog : public CScriptedInteraction {
public:
    bool fRenamePresentation(CPresentationRename& clRename, QObject*) override
    {
        // The copy is stored before the answer is written in, so m_aclAsked shows what the
        // presentation proposed.
        m_aclAsked.append(clRename);
        // Running out of answers acts as a cancel, which also ends a presentation that keeps
        // asking again after a refused name.
        if (m_aclAnswers.isEmpty())
            return false;
        clRename.clStrName = m_aclAnswers.takeFirst();
        // A null description leaves the proposed one as it is; an empty but non-null string would
        // overwrite it.
        clRename.clStrDescription = m_clStrDescription.isNull() ? clRename.clStrDescription : m_clStrDescription;
        return true;
    }
    QStringList m_aclAnswers;
    QString m_clStrDescription;
    QList<CPresentationRename> m_aclAsked;
};

// The stand-in documents with the start-document flag the presentation reads.
class CDocumentWithStartFlag : public CTestRecord {
public:
    explicit CDocumentWithStartFlag(CDaoDatabase* pclDatabase)
        : CTestRecord(pclDatabase, DBD_Document, "DOCUMENT",
                      {{"Name", dbText, 50}, {"Source", dbText, 50}, {"PresentationId", dbLong, 4}, {"TemplateId", dbLong, 4},
                       {"DocumentGroupId", dbLong, 4}, {"IsStartDocument", dbLong, 4}})
    {
    }
};

class CDBPresentationTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // This list is reached through a static call and so outlasts a single test; emptying it
        // keeps records of an earlier test out of the next.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        m_clStrDocuments = CDB::pcGetKPH()->cStrGetDocumentDirectory();
    }
    // Builds a new record object on each call and reads the row again, so a second call with the
    // same ID shows what was stored and not what an earlier object holds in memory. An ID without
    // a row gives an empty set, which some tests use on purpose.
    std::unique_ptr<CDBPresentation> presentation(long lId)
    {
        auto pclPresentation = std::make_unique<CDBPresentation>(&m_clDatabase);
        pclPresentation->vInit(&m_clDatabase, &m_clInterface);
        pclPresentation->vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = %1").arg(lId));
        return pclPresentation;
    }
    // Adds the row alone. The output folder does not exist until clGetUploadDirectory or a
    // repairing consistency check creates it.
    long lPresentation(const char* pszName, const char* pszDestination)
    {
        return lAdd(DBD_Presentation, {{"Name", pszName}, {"Destination", pszDestination}});
    }
    QString folder(const QString& clStrDestination) const { return m_clStrDocuments + u'/' + clStrDestination; }

    // The registrations are members so that they last for the whole test, including the deletions
    // and imports that deal with records of these tables.
    const CDBRecordClassRegistration<CDocumentWithStartFlag> m_clDocuments{DBD_Document};
    const CDBRecordClassRegistration<CDBPresentation> m_clPresentations{DBD_Presentation};
    const CDBRecordClassRegistration<CDBPResource> m_clLinks{DBD_PResource};
    const CDBRecordClassRegistration<CDBPublication> m_clPublications{DBD_Publication};
    CRenameDialog m_clDialog;
    QString m_clStrDocuments;
};

} // namespace

TEST_F(CDBPresentationTest, TheOutputFolderStaysInsideTheDocumentFolder)
{
    struct Case {
        const char* pszDestination;
        bool fInside;
    };
    // Relative paths are accepted, also with several levels. Refused are a drive, a leading slash
    // of either kind and any path that climbs out: "Shop/../.." goes into Shop, back to the
    // document folder and then one level above it.
    const Case aclCases[] = {
        {"Shop", true},     {"Kunden/Shop", true}, {"C:\\Web\\Shop", false}, {"\\Web", false},
        {"/etc", false},    {"../Shop", false},    {"Shop/../..", false},
    };
    for (const Case& clCase : aclCases) {
        const long lId = lPresentation("P", clCase.pszDestination);
        std::unique_ptr<CDBPresentation> pclPresentation = presentation(lId);
        if (clCase.fInside) {
            // The call returns the path and creates the folder as well, which the next check
            // relies on, since adding the row made none.
            EXPECT_EQ(pclPresentation->clGetUploadDirectory(), folder(QString::fromUtf8(clCase.pszDestination))) << clCase.pszDestination;
            EXPECT_TRUE(QDir(folder(QString::fromUtf8(clCase.pszDestination))).exists()) << clCase.pszDestination;
        } else {
            EXPECT_THROW(pclPresentation->clGetUploadDirectory(), CKestrumException) << clCase.pszDestination;
            // Deleting such a record touches no folder at all.
            pclPresentation->Delete();
            EXPECT_TRUE(QDir(m_clStrDocuments).exists()) << clCase.pszDestination;
        }
    }
}

TEST_F(CDBPresentationTest, ARenameMovesTheFolderAndACaseOnlyRenameIsNoClash)
{
    struct Case {
        const char* pszOldName;
        const char* pszNewName;
        const char* pszOtherDestination;   // another presentation's, or a stray folder (empty: none)
        bool fStrayFolder;
        const char* pszDestination;
    };
    // The name is stored as typed while the folder name is derived from it: "Über uns" becomes
    // "Ueber_uns". A taken target gets a number, "Laden (2)", whether a record or a folder on disk
    // holds it. "Shop" to "shop" gets none, because the folder that seems to be in the way is the
    // presentation's own.
    const Case aclCases[] = {
        {"Shop", "shop", "", false, "shop"},
        {"Shop", "Laden", "", false, "Laden"},
        {"Shop", "Laden", "Laden", false, "Laden (2)"},
        // A folder nobody owns is never deleted nor taken over.
        {"Shop", "Laden", "Laden", true, "Laden (2)"},
        {"Shop", "Über uns", "", false, "Ueber_uns"},
    };
    for (const Case& clCase : aclCases) {
        // The cases share one database and one document folder, so both are emptied first;
        // otherwise a "Laden" left by one case would count as taken in the next.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM PRESENTATION"));
        QDir(m_clStrDocuments).removeRecursively();
        const long lId = lPresentation(clCase.pszOldName, clCase.pszOldName);
        const QString clStrOther = QString::fromUtf8(clCase.pszOtherDestination);
        if (clCase.fStrayFolder) {
            QDir().mkpath(folder(clStrOther));
            QFile clKeep(folder(clStrOther) + QStringLiteral("/keep.txt"));
            ASSERT_TRUE(clKeep.open(QIODevice::WriteOnly));
        } else if (!clStrOther.isEmpty()) {
            // This row claims the Destination without a folder on disk, so the number in "Laden
            // (2)" has to come from looking at the table. Its name is "Andere", which keeps the
            // new name "Laden" itself free.
            lPresentation("Andere", clCase.pszOtherDestination);
        }
        std::unique_ptr<CDBPresentation> pclPresentation = presentation(lId);
        pclPresentation->clGetUploadDirectory();
        // The page marks the old folder. Finding it under the new Destination shows that the
        // folder was moved and not just created anew.
        QFile clPage(folder(QString::fromUtf8(clCase.pszOldName)) + QStringLiteral("/index.htm"));
        ASSERT_TRUE(clPage.open(QIODevice::WriteOnly));
        clPage.close();

        m_clDialog.m_aclAnswers = {QString::fromUtf8(clCase.pszNewName)};
        pclPresentation->vChange(static_cast<QObject*>(nullptr));
        // Read through a second object, so the checks see the stored row and not the fields of the
        // object that did the rename.
        std::unique_ptr<CDBPresentation> pclStored = presentation(lId);
        EXPECT_EQ(pclStored->m_clStrName, QString::fromUtf8(clCase.pszNewName)) << clCase.pszNewName;
        EXPECT_EQ(pclStored->m_clStrDestination, QString::fromUtf8(clCase.pszDestination)) << clCase.pszNewName;
        EXPECT_TRUE(QFile::exists(folder(QString::fromUtf8(clCase.pszDestination)) + QStringLiteral("/index.htm"))) << clCase.pszNewName;
        if (clCase.fStrayFolder) {
            EXPECT_TRUE(QFile::exists(folder(clStrOther) + QStringLiteral("/keep.txt")));
        }
    }
}

TEST_F(CDBPresentationTest, AnUnchangedNameEndsAsCancelledAndADescriptionAloneIsStored)
{
    const long lId = lPresentation("Shop", "Shop");
    // Name and description both come back as proposed, so there is nothing to store and no report
    // is expected.
    m_clDialog.m_aclAnswers = {QStringLiteral("Shop")};
    presentation(lId)->vChange(static_cast<QObject*>(nullptr));
    EXPECT_TRUE(m_clInterface.m_aclReports.empty());

    m_clDialog.m_aclAnswers = {QStringLiteral("Shop")};
    // The name is still its own, which must not count as a clash; the new description is stored
    // and the Destination stays "Shop".
    m_clDialog.m_clStrDescription = QStringLiteral("Neu");
    presentation(lId)->vChange(static_cast<QObject*>(nullptr));
    EXPECT_EQ(presentation(lId)->m_clStrDescription, QStringLiteral("Neu"));
    EXPECT_EQ(presentation(lId)->m_clStrDestination, QStringLiteral("Shop"));
}

TEST_F(CDBPresentationTest, ATakenOrBadNameKeepsTheDialogOpen)
{
    lPresentation("Laden", "Laden");
    const long lId = lPresentation("Shop", "Shop");
    // The three answers are used up in turn: "laden" clashes with "Laden" because case is ignored,
    // "Sho<p" holds a character that is not allowed, and "Neu" is accepted. That makes three
    // questions but two reports.
    m_clDialog.m_aclAnswers = {QStringLiteral("laden"), QStringLiteral("Sho<p"), QStringLiteral("Neu")};
    m_clDialog.vQueueAnswer(IDCANCEL);
    presentation(lId)->vChange(static_cast<QObject*>(nullptr));
    EXPECT_EQ(m_clDialog.m_aclAsked.size(), 3);
    ASSERT_EQ(m_clDialog.m_aclReports.size(), 2);
    EXPECT_TRUE(m_clDialog.m_aclReports[0].clStrText.contains(QStringLiteral("bereits verwendet")));
    EXPECT_TRUE(m_clDialog.m_aclReports[1].clStrText.contains(QStringLiteral("ungültige Zeichen")));
    EXPECT_EQ(presentation(lId)->m_clStrName, QStringLiteral("Neu"));
}

TEST_F(CDBPresentationTest, DeletingWithDocumentsAndLinksIsOneTransaction)
{
    const long lId = lPresentation("Shop", "Shop");
    presentation(lId)->clGetUploadDirectory();
    lAdd(DBD_Document, {{"Name", "Start"}, {"PresentationId", lId}});
    lAdd(DBD_Document, {{"Name", "Kaputt"}, {"PresentationId", lId}});
    // The link is tied to the presentation by PresentationId; it has to go in the same step as the
    // documents.
    lAdd(DBD_PResource, {{"ResourceId", 7}, {"PresentationId", lId}});
    // A document that fails to go takes everything back, the folder included.
    CTestRecord::s_clStrFailingName = QStringLiteral("Kaputt");
    EXPECT_THROW(presentation(lId)->vDeleteWithDependents(), CException);
    // Both documents must still be there, so if "Start" was deleted before "Kaputt" failed, that
    // deletion is undone as well.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT")), 2);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESENTATION")), 1);
    EXPECT_TRUE(QDir(folder(QStringLiteral("Shop"))).exists());

    // The failing name is static and would also make deletions in later tests fail if it stayed
    // set.
    CTestRecord::s_clStrFailingName.clear();
    presentation(lId)->vDeleteWithDependents();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT")), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESOURCE")), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESENTATION")), 0);
    EXPECT_FALSE(QDir(folder(QStringLiteral("Shop"))).exists());
}

// "Firma" holds the folders of two other presentations, one of them deeper
// below a folder of its own: deleting or renaming "Firma" leaves their pages
// where their records name them and takes only what is Firma's.
TEST_F(CDBPresentationTest, DeletingOrRenamingLeavesTheFoldersOfPresentationsInside)
{
    // "Teil" holds a page of Firma's own and, below it, the folder of another presentation. It can
    // therefore be neither removed nor moved as a whole; its contents have to be told apart.
    const QStringList aclStrOwn{QStringLiteral("index.htm"), QStringLiteral("Bilder/logo.gif"), QStringLiteral("Teil/seite.htm")};
    const QStringList aclStrOthers{QStringLiteral("Sub/index.htm"), QStringLiteral("Teil/Tief/index.htm")};
    enum EStep { Delete, Rename };
    for (const EStep eStep : {Delete, Rename}) {
        SCOPED_TRACE(eStep == Delete ? "delete" : "rename");
        m_clDatabase.Execute(QStringLiteral("DELETE FROM PRESENTATION"));
        QDir(m_clStrDocuments).removeRecursively();
        const long lId = lPresentation("Firma", "Firma");
        lPresentation("Sub", "Firma/Sub");
        // Written with backslashes on purpose: the Destination has to be recognised as lying
        // inside "Firma" whichever separator the record uses.
        lPresentation("Tief", "Firma\\Teil\\Tief");
        for (const QString& clStrFile : aclStrOwn + aclStrOthers) {
            QDir().mkpath(QFileInfo(folder(QStringLiteral("Firma/") + clStrFile)).path());
            QFile clFile(folder(QStringLiteral("Firma/") + clStrFile));
            ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        }
        if (eStep == Delete) {
            presentation(lId)->vDeleteWithDependents();
        } else {
            m_clDialog.m_aclAnswers = {QStringLiteral("Laden")};
            presentation(lId)->vChange(static_cast<QObject*>(nullptr));
        }
        // These pages stay below "Firma" even after the rename to "Laden", because the records of
        // their presentations still name "Firma/Sub" and "Firma\Teil\Tief".
        for (const QString& clStrFile : aclStrOthers)
            EXPECT_TRUE(QFile::exists(folder(QStringLiteral("Firma/") + clStrFile))) << clStrFile.toStdString();
        for (const QString& clStrFile : aclStrOwn) {
            EXPECT_FALSE(QFile::exists(folder(QStringLiteral("Firma/") + clStrFile))) << clStrFile.toStdString();
            // One check serves both steps: after a rename the file must be in "Laden", after a
            // deletion it must not be there either.
            EXPECT_EQ(QFile::exists(folder(QStringLiteral("Laden/") + clStrFile)), eStep == Rename) << clStrFile.toStdString();
        }
        // A folder that held nothing but Firma's own files goes too, so no empty shell is left
        // behind.
        EXPECT_FALSE(QDir(folder(QStringLiteral("Firma/Bilder"))).exists());
        EXPECT_TRUE(m_clDialog.m_aclReports.isEmpty());
    }
}

TEST_F(CDBPresentationTest, TheMenuGreysWhatTheSetCannotDo)
{
    const long lId = lPresentation("Shop", "Shop");
    auto fEnabled = [](CMenu& clMenu, unsigned uiId) {
        // A command that is not in the menu at all counts as not enabled, so the negative checks
        // below accept a missing entry as well as a greyed one.
        const CMenu::CItem* pclItem = clMenu.pclFindCommand(uiId);
        return pclItem && pclItem->fEnabled;
    };
    std::unique_ptr<CMenu> pclMenu = presentation(lId)->GetContextMenu(false);
    EXPECT_TRUE(fEnabled(*pclMenu, DB_PopUpId_Change));
    EXPECT_FALSE(fEnabled(*pclMenu, DB_PopUpId_Child_Refresh));
    EXPECT_FALSE(fEnabled(*pclMenu, DB_PopUpId_Child_Layoutsettings));
    // Refreshing needs at least one document; with this row the same command changes from greyed
    // to enabled.
    lAdd(DBD_Document, {{"Name", "Start"}, {"PresentationId", lId}});
    pclMenu = presentation(lId)->GetContextMenu(false);
    EXPECT_TRUE(fEnabled(*pclMenu, DB_PopUpId_Child_Refresh));
    // No row has this ID, so the menu is built for an empty set, where the commands that need a
    // presentation must be greyed.
    pclMenu = presentation(lId + 100)->GetContextMenu(false);
    for (unsigned uiId : {DB_PopUpId_Delete, DB_PopUpId_Export, DB_PopUpId_SubChild_New, DB_PopUpId_Change, DB_PopUpId_Child_Import})
        EXPECT_FALSE(fEnabled(*pclMenu, uiId)) << uiId;
    EXPECT_NE(presentation(lId + 100)->GetContextMenu(true), nullptr);
}

TEST_F(CDBPresentationTest, TheExportKeepsTheOwnTargetEvenWhenCancelled)
{
    const long lTarget = lAdd(DBD_Publication, {{"Name", "FTP"}, {"Protocol", 2}, {"DefaultDocument", "index.htm"}});
    const long lId = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", lTarget}});
    // No file name has been queued, so the export ends at the file choice. The dialog still
    // records the question, with the presentation's name as the proposed file name.
    presentation(lId)->DoContextMenuFunction(DB_PopUpId_Export, nullptr);
    ASSERT_EQ(m_clDialog.m_aclFileChoices.size(), 1);
    EXPECT_EQ(m_clDialog.m_aclFileChoices[0].clStrFileName, QStringLiteral("Shop"));
    // The row is read again after the cancelled export and must still point to the publication it
    // was created with.
    EXPECT_EQ(presentation(lId)->m_lPublicationId, lTarget);
}

TEST_F(CDBPresentationTest, TheCheckCreatesAMissingFolderAndNamesDuplicates)
{
    lPresentation("Shop", "Shop");
    lPresentation("Shop", "Laden");
    CTextOutEdit clProtocol;
    CDBPresentation clCheck(&m_clDatabase);
    clCheck.vInit(&m_clDatabase, &m_clInterface);
    // With true as the last argument the check reports but changes nothing: the protocol announces
    // the folder, yet it is still absent afterwards.
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, true));
    EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(QStringLiteral("Das Präsentationsverzeichnis existiert nicht. Es wird angelegt.")));
    EXPECT_FALSE(QDir(folder(QStringLiteral("Shop"))).exists());
    // With false the folders are created, but the result is still false because faults were found.
    // The clean result comes from the next pass, which finds nothing left to object to.
    EXPECT_FALSE(clCheck.CheckTableConsistency(&clProtocol, nullptr, false));
    EXPECT_TRUE(QDir(folder(QStringLiteral("Shop"))).exists());
    EXPECT_TRUE(QDir(folder(QStringLiteral("Laden"))).exists());
    EXPECT_TRUE(clCheck.CheckTableConsistency(&clProtocol, nullptr, true));
}

TEST_F(CDBPresentationTest, TextsAndTheStartDocumentAddress)
{
    const long lId = lPresentation("Shop", "Shop");
    EXPECT_EQ(presentation(lId)->toString(), QStringLiteral("Präsentation \"Shop\" (ID : %1)\r\n").arg(lId));
    EXPECT_EQ(presentation(lId + 1)->toString(), QStringLiteral("Präsentation \"???\" (ungültig)\r\n"));
    // The second condition leaves out the record itself, which would otherwise clash with its own
    // Destination.
    EXPECT_EQ(presentation(lId)->cStrGetConflictCriteria(), QStringLiteral("Destination = [Destination] AND ID <> [ID]"));
    // No start document: the presentation's own address.
    EXPECT_EQ(presentation(lId)->cStrDefaultDocumentUrl(), presentation(lId)->cStrSourceUrl());
    EXPECT_TRUE(presentation(lId)->cStrSourceUrl().endsWith(QStringLiteral("/Shop")));
}

TEST_F(CDBPresentationTest, AnImportedPresentationOfATakenDestinationIsNumbered)
{
    const long lExisting = lPresentation("Shop", "Shop");
    lPresentation("Shop alt", "Shop1");
    m_clDatabase.Execute(QStringLiteral("DELETE FROM PRESENTATION WHERE Destination = 'Shop1'"));
    std::unique_ptr<CDB> pclImported = pclReimportedTable(m_clDatabase, &m_clInterface, DBD_Presentation, path(QStringLiteral("p.qkp")));
    const long lImported = pclImported->GetID();
    // Added after the import, so that both "Shop" and "Shop1" are taken when the decision is made
    // and the numbering has to go on to "Shop2".
    lPresentation("Shop alt", "Shop1");
    std::unique_ptr<CDB> pclExisting = presentation(lExisting);
    // The set the import gives holds every presentation the Destination could clash with.
    pclExisting->Close();
    // Opening without a query drops the restriction to one ID that presentation() had set; with
    // that single row "Shop1" would look free.
    pclExisting->vOpen();
    pclImported->vDecideAbout(pclExisting.get());
    EXPECT_EQ(presentation(lImported)->m_clStrDestination, QStringLiteral("Shop2"));
}

TEST_F(CDBPresentationTest, TheStartDocumentAndTheRecordInformation)
{
    const long lId = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"Description", "Laden"}});
    // The document without the flag is added first, so finding "Start" below shows that the flag
    // decides and not the order of the rows.
    lAdd(DBD_Document, {{"Name", "Neben"}, {"PresentationId", lId}, {"IsStartDocument", 0}});
    // The stand-in keeps the flag as a number: Jet's True is -1.
    lAdd(DBD_Document, {{"Name", "Start"}, {"PresentationId", lId}, {"IsStartDocument", -1}});
    EXPECT_EQ(presentation(lId)->clStrGetStartDocumentName(), QStringLiteral("Start"));
    EXPECT_FALSE(presentation(lId)->bIsEmptyPresentation());

    CVarDatumArray clInfo;
    presentation(lId)->vGetRecordInfo(&clInfo);
    // The information comes as a pair, the type of the block followed by a pointer to its item, so
    // the size must be right before the entries are read.
    ASSERT_EQ(clInfo.GetSize(), 2);
    EXPECT_EQ(clInfo.GetAt(0)->lGetLong(), RIT_PresentationInfo);
    // The array carries a bare pointer, and the receiver has to delete the item. The cast relies
    // on the type checked just before.
    std::unique_ptr<CRecordInfoItem> pclItem(static_cast<CRecordInfoItem*>(clInfo.GetAt(1)->pvGetPointer()));
    EXPECT_EQ(pclItem->clStrCaption, QStringLiteral("Präsentation 'Shop'"));
    EXPECT_EQ(pclItem->clStrPath, folder(QStringLiteral("Shop")));
    EXPECT_EQ(pclItem->clStrText, QStringLiteral("Laden"));
    EXPECT_EQ(pclItem->lLinkTableId, DBD_PResource);
}
