// The node handler Presentation as the program uses it: staged into the
// node-handler folder of a temporary installation, loaded by the real
// navigation pane over a fixture project database, its levels opened in the
// tree. Records are changed through the record classes, which report their
// changes; the pane delivers them to the plug-in.
#include "../support/KnotenHandlerFixture.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CMenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class PresentationKnotenHandlerTest : public KnotenHandlerFixture {
protected:
    void SetUp() override
    {
        vSetUpInstallation({{PRESENTATION_PLUGIN_PATH, "Presentation", "Präsentationen"}});
    }

    // Three presentations; Alpha's documents use three templates, its start
    // document has two action labels (declared in the opposite order), one
    // of them bound to the placeholder action.
    void vFillProject() override
    {
        m_lKeine = lScalar(QStringLiteral("SELECT Count(*) FROM CODING WHERE Name = '(Keine)'")) > 0
                       ? lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = '(Keine)'"))
                       : lAdd(DBD_Coding, {{"Name", "(Keine)"}});
        const long lNavigation = lAdd(DBD_Coding, {{"Name", "Navigation"}});
        m_lAlpha = lAdd(DBD_Presentation, {{"Name", "beta"}, {"Destination", "beta"}}) + 1;
        ASSERT_EQ(lAdd(DBD_Presentation, {{"Name", "Alpha"}, {"Destination", "alpha"}}), m_lAlpha);
        m_lGamma = lAdd(DBD_Presentation, {{"Name", "gamma"}, {"Destination", "gamma"}});
        m_lMain = lAdd(DBD_Template, {{"Name", "Hauptseite"}, {"Source", "main.HTM"}});
        m_lScript = lAdd(DBD_Template, {{"Name", "Skript"}, {"Source", "inc.asp"}});
        m_lRaw = lAdd(DBD_Template, {{"Name", "Ohne"}, {"Source", "ohne"}});
        m_lStyle = lAdd(DBD_Template, {{"Name", "Stil"}, {"Source", "stil.css"}});
        m_lIndex = lDocument("index", "index.htm", m_lAlpha, m_lMain, 1);
        m_lKontakt = lDocument("kontakt", "kontakt.htm", m_lAlpha, m_lMain, 0);
        m_lAnfrage = lDocument("anfrage", "anfrage.asp", m_lAlpha, m_lScript, 0);
        lDocument("roh", "roh", m_lAlpha, m_lRaw, 0);
        m_lSeite = lDocument("seite", "seite.htm", m_lAlpha - 1, m_lMain, 0);
        const long lKopf = lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", m_lMain}, {"Position", 2}});
        const long lMenue = lAdd(DBD_TVariable, {{"Name", "Menue"}, {"TemplateId", m_lMain}, {"Position", 1}});
        m_lKopfLabel = lAdd(DBD_Variable, {{"Name", "Kopf"}, {"DocumentId", m_lIndex}, {"TVariableId", lKopf}, {"CodingId", m_lKeine}});
        lAdd(DBD_Variable, {{"Name", "Menue"}, {"DocumentId", m_lIndex}, {"TVariableId", lMenue}, {"CodingId", lNavigation}});
        m_lNavigation = lNavigation;
    }

    long lDocument(const char* pszName, const char* pszSource, long lPresentation, long lTemplate, int iStart)
    {
        return lAdd(DBD_Document, {{"Name", pszName}, {"Source", pszSource}, {"PresentationId", lPresentation},
                                   {"TemplateId", lTemplate}, {"Extension", "htm"}, {"IsStartdocument", iStart}});
    }

    // The entry's picture number: the pane's two pictures come before the plug-in's.
    int iPicture(HTREEITEM hItem) { return clTree().pclFindEntry(hItem)->m_iImage - 1; }

    // The subtree as "text picture" lines indented by level, every level opened.
    QStringList clOutline(HTREEITEM hParent = nullptr, int iLevel = 0)
    {
        QStringList clLines;
        for (HTREEITEM hItem : clTree().clGetChildren(hParent)) {
            clLines.append(QString(iLevel * 2, u' ') + hItem->text(0) + u' ' + QString::number(iPicture(hItem)));
            hItem->setExpanded(true);
            clLines += clOutline(hItem, iLevel + 1);
        }
        return clLines;
    }
    long m_lKeine = 0, m_lNavigation = 0, m_lAlpha = 0, m_lGamma = 0;
    long m_lMain = 0, m_lScript = 0, m_lRaw = 0, m_lStyle = 0;
    long m_lIndex = 0, m_lKontakt = 0, m_lSeite = 0, m_lAnfrage = 0, m_lKopfLabel = 0;
};

} // namespace

TEST_F(PresentationKnotenHandlerTest, TheTreeShowsTheProjectWithPicturesInOrderAndOpensItsLevelsLazily)
{
    clStartPane();
    ASSERT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "gamma"}));
    // Only the first level is read at the start.
    HTREEITEM hAlpha = hEntry(DBD_Presentation, m_lAlpha);
    ASSERT_NE(hAlpha, nullptr);
    EXPECT_EQ(hAlpha->childCount(), 0);
    EXPECT_TRUE(hAlpha->font(0).bold());
    EXPECT_EQ(clTree().pclFindEntry(hAlpha)->m_iOpenImage - 1, 1);
    EXPECT_EQ(clTree().pclFindEntry(hAlpha)->m_pclOwner->m_lKnotenHandlerId,
              lScalar(QStringLiteral("SELECT ID FROM MainKnotenHandler WHERE FileName = 'Presentation'")));

    EXPECT_EQ(clOutline(), (QStringList{
                               "Alpha 2",
                               "  Hauptseite 4",
                               "    index 10",
                               "      Menue 11",
                               "      Kopf 12",
                               "    kontakt 9",
                               "  Ohne 3",
                               "    roh 9",
                               "  Skript 5",
                               "    anfrage 9",
                               "beta 2",
                               "  Hauptseite 4",
                               "    seite 9",
                               "gamma 2",
                           }));
    const CTreeViewEntry* pclKontakt = clTree().pclFindEntry(hEntry(DBD_Document, m_lKontakt));
    EXPECT_EQ(pclKontakt->m_clStrLink, QStringLiteral("//localhostP/alpha/kontakt.htm"));
    // A presentation leads to its start document, by the server's letter as
    // its documents do: the port is filled in when it is handed over.
    EXPECT_EQ(clTree().pclFindEntry(hAlpha)->m_clStrLink, QStringLiteral("//localhostP/alpha/index.htm"));
    EXPECT_EQ(pclKontakt->m_lTableId, DBD_Document);
    EXPECT_TRUE(clTree().pclFindEntry(hEntry(DBD_Template, m_lMain))->m_clStrLink.endsWith(QStringLiteral("/main.HTM")));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(PresentationKnotenHandlerTest, AChangeReportTouchesOnlyTheEntryOfItsRecord)
{
    clStartPane();
    clOutline();
    // Every entry keeps its item unless its record came or went.
    const QList<HTREEITEM> clBefore = clTree().clGetDescendants(nullptr);
    const auto vExpectKept = [&](const char* pszCase) {
        const QList<HTREEITEM> clNow = clTree().clGetDescendants(nullptr);
        for (HTREEITEM hItem : clBefore) {
            EXPECT_TRUE(clNow.contains(hItem)) << pszCase;
        }
    };

    HTREEITEM hMain = hEntry(DBD_Template, m_lMain);
    ASSERT_NE(hMain, nullptr);
    const auto clChildTexts = [](HTREEITEM hParent) {
        QStringList clTexts;
        for (int i = 0; i < hParent->childCount(); ++i)
            clTexts.append(hParent->child(i)->text(0));
        return clTexts;
    };
    vChange(DBD_Document, m_lKontakt, {{"Name", "kontaktseite"}});
    vDeliver();
    EXPECT_EQ(clChildTexts(hMain), (QStringList{"index", "kontaktseite"}));
    vExpectKept("rename");

    // Renamed Alpha moves behind gamma and stays bold; ALPHA only changes the text.
    struct {
        const char* pszName;
        QStringList clOrder;
    } aclRenames[] = {
        {"zeta", {"beta", "gamma", "zeta"}},
        {"ZETA", {"beta", "gamma", "ZETA"}},
        {"Alpha", {"Alpha", "beta", "gamma"}},
    };
    for (const auto& clCase : aclRenames) {
        vChange(DBD_Presentation, m_lAlpha, {{"Name", clCase.pszName}});
        vDeliver();
        EXPECT_EQ(clTopTexts(), clCase.clOrder) << clCase.pszName;
        EXPECT_TRUE(hEntry(DBD_Presentation, m_lAlpha)->font(0).bold()) << clCase.pszName;
        vExpectKept(clCase.pszName);
    }
    EXPECT_EQ(hEntry(DBD_Presentation, m_lAlpha)->childCount(), 3);

    // A document moved to a template not shown yet: its old template entry
    // goes with its last document, the new one comes with the first.
    vChange(DBD_Document, m_lAnfrage, {{"TemplateId", m_lStyle}});
    vDeliver();
    EXPECT_EQ(hEntry(DBD_Template, m_lScript), nullptr);
    HTREEITEM hStyle = hEntry(DBD_Template, m_lStyle);
    ASSERT_NE(hStyle, nullptr);
    EXPECT_EQ(iPicture(hStyle), 7);
    hStyle->setExpanded(true);
    ASSERT_EQ(hStyle->childCount(), 1);
    EXPECT_EQ(hStyle->child(0)->text(0), QStringLiteral("anfrage"));

    // A new document of a shown template is sorted in; a deleted one goes.
    const long lNew = lAddReported(DBD_Document, {{"Name", "impressum"}, {"Source", "impressum.htm"},
                                                  {"PresentationId", m_lAlpha}, {"TemplateId", m_lMain}});
    vDeliver();
    EXPECT_EQ(clChildTexts(hMain), (QStringList{"impressum", "index", "kontaktseite"}));
    pclRecord(DBD_Document, lNew)->Delete();
    vDeliver();
    EXPECT_EQ(clChildTexts(hMain), (QStringList{"index", "kontaktseite"}));
    EXPECT_EQ(hEntry(DBD_Document, lNew), nullptr);

    // A new output folder changes the preview addresses, not the texts.
    vChange(DBD_Presentation, m_lAlpha, {{"Destination", "neu"}});
    vDeliver();
    const CTreeViewEntry* pclIndex = clTree().pclFindEntry(hEntry(DBD_Document, m_lIndex));
    EXPECT_EQ(pclIndex->m_clStrLink, QStringLiteral("//localhostP/neu/index.htm"));
    EXPECT_EQ(hEntry(DBD_Document, m_lIndex)->text(0), QStringLiteral("index"));

    // An action label bound to another action changes its picture.
    vChange(DBD_Variable, m_lKopfLabel, {{"CodingId", m_lNavigation}});
    vDeliver();
    EXPECT_EQ(iPicture(hEntry(DBD_Variable, m_lKopfLabel)), 11);

    // A new presentation is placed by its name; a deleted one goes with its levels.
    const long lDelta = lAddReported(DBD_Presentation, {{"Name", "Delta"}, {"Destination", "delta"}});
    vDeliver();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "Delta", "gamma"}));
    EXPECT_TRUE(hEntry(DBD_Presentation, lDelta)->font(0).bold());
    pclRecord(DBD_Presentation, m_lGamma)->Delete();
    vDeliver();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "Delta"}));
    // A name equal to a shown one without case goes behind it, without a failed check.
    lAddReported(DBD_Presentation, {{"Name", "ALPHA"}, {"Destination", "alpha2"}});
    vDeliver();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "ALPHA", "beta", "Delta"}));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(PresentationKnotenHandlerTest, AContextMenuCommandOfAnEntryRunsTheCommandOfItsRecord)
{
    clStartPane();
    clOutline();
    HTREEITEM hSeite = hEntry(DBD_Document, m_lSeite);
    ASSERT_NE(hSeite, nullptr);
    // The menu model the menu handler shows for the entry: its record's.
    std::unique_ptr<CDB> pclRecord = pclRecordOfEntry(hSeite);
    ASSERT_NE(pclRecord, nullptr);
    const unsigned uiStart = uiMenuCommand(*pclRecord, QStringLiteral("&Startdokument"));
    ASSERT_NE(uiStart, 0u);
    // The command renames and generates the page: its template and its old page exist.
    for (const QString& clStrFile : {CDB::pcGetKPH()->cStrGetTemplateDirectory() + QStringLiteral("/main.HTM"),
                                     CDB::pcGetKPH()->cStrGetDocumentDirectory() + QStringLiteral("/beta/seite.htm")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(clStrFile).absolutePath()));
        QFile clFile(clStrFile);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write("<html><body>Seite</body></html>\r\n");
    }

    // The command makes the document the start document of its presentation
    // (which had none); its report reaches
    // the tree, which shows the new picture on the same entry.
    pclRecord->DoContextMenuFunction(static_cast<int>(uiStart), nullptr);
    EXPECT_NE(lScalar(QStringLiteral("SELECT IsStartdocument FROM DOCUMENT WHERE ID = %1").arg(m_lSeite)), 0);
    EXPECT_EQ(hEntry(DBD_Document, m_lSeite), hSeite);
    EXPECT_EQ(iPicture(hSeite), 10);
    EXPECT_TRUE(m_clInterface.m_clAryChangeId.isEmpty());
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(PresentationKnotenHandlerTest, ASecondBuildReplacesTheEntriesOfTheFirstAndOtherCodesChangeNothing)
{
    CKestromNav& clPane = clStartPane();
    ASSERT_EQ(clPane.clGetKnotenHandlers().size(), 1u);
    CKnotenHandlerInterface* pclInterface = clPane.clGetKnotenHandlers()[0]->m_pcI_Interface;
    CManagerCommand clInit;
    clInit.iCommand = CMD_INIT;
    clInit.fHasInitPara = 1;
    clInit.clVDAryAllPara.iAddPointer(static_cast<CTreeCtrlNavigationInterface*>(&clTree()));
    clInit.clVDAryAllPara.iAddInt(0);
    clInit.clVDAryAllPara.iAddText(QStringLiteral("Präsentationen"));
    clInit.clVDAryAllPara.iAddLong(clTree().pclFindEntry(hEntry(DBD_Presentation, m_lAlpha))->m_pclOwner->m_lKnotenHandlerId);
    clInit.clVDAryAllPara.iAddPointer(static_cast<CApplikationInterface*>(&m_clInterface));
    clInit.clVDAryInitPara.iAddPointer(&m_clDatabase);
    clInit.clVDAryInitPara.iAddPointer(static_cast<CKnotenAndManagerTableAccess*>(&m_clTables));
    clInit.clVDAryInitPara.iAddPointer(&m_clAll);
    EXPECT_EQ(pclInterface->HR_KnotenCommand(&clInit), 0);
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "gamma"}));
    for (int iCode : {2, 3, 5}) {
        CManagerCommand clOther;
        clOther.iCommand = iCode;
        EXPECT_EQ(pclInterface->HR_KnotenCommand(&clOther), 0);
    }
    // The entries of the new build open their levels.
    EXPECT_EQ(clOutline().size(), 14);
    // The refresh without init parameters keeps the record sets of the build.
    vChange(DBD_Document, m_lKontakt, {{"Name", "kontaktseite"}});
    vDeliver();
    EXPECT_EQ(hEntry(DBD_Document, m_lKontakt)->text(0), QStringLiteral("kontaktseite"));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(PresentationKnotenHandlerTest, AnErrorWhileBuildingIsReportedAsTheModulesError)
{
    // The shared set of the presentations cannot be read.
    m_clAll.m_clDBPresentationen->Close();
    clStartPane();
    const QStringList clTexts = clReports();
    ASSERT_EQ(clTexts.size(), 1) << clTexts.join(u'\n').toStdString();
    EXPECT_TRUE(clTexts[0].contains(QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul Presentation")))
        << clTexts[0].toStdString();
}

TEST_F(PresentationKnotenHandlerTest, ANewDeclarationOfTheTemplateReadsTheLabelsOfItsDocumentsAgainInOrder)
{
    clStartPane();
    clOutline();
    HTREEITEM hIndex = hEntry(DBD_Document, m_lIndex);
    ASSERT_EQ(hIndex->childCount(), 2);
    // The new declaration comes first in the template; its label is placed in the document.
    const long lFuss = lAddReported(DBD_TVariable, {{"Name", "Fuss"}, {"TemplateId", m_lMain}, {"Position", 0}});
    lAddReported(DBD_Variable, {{"Name", "Fuss"}, {"DocumentId", m_lIndex}, {"TVariableId", lFuss}, {"CodingId", m_lKeine}});
    vDeliver();
    QStringList clLabels;
    for (int i = 0; i < hIndex->childCount(); ++i)
        clLabels.append(hIndex->child(i)->text(0));
    EXPECT_EQ(clLabels, (QStringList{"Fuss", "Menue", "Kopf"}));
    EXPECT_EQ(hEntry(DBD_Document, m_lIndex), hIndex);
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

namespace {

// Two presentations whose output folders the record refuses: one absolute,
// one leading out of the document folder.
class PresentationOutsideFolderTest : public PresentationKnotenHandlerTest {
protected:
    void vFillProject() override
    {
        PresentationKnotenHandlerTest::vFillProject();
        m_lOutside = lAdd(DBD_Presentation, {{"Name", "Draussen"}, {"Destination", "/draussen"}});
        lAdd(DBD_Presentation, {{"Name", "Daneben"}, {"Destination", "..\\daneben"}});
        m_lOutsideDocument = lDocument("ausgelagert", "ausgelagert.htm", m_lOutside, m_lMain, 0);
    }
    long m_lOutside = 0, m_lOutsideDocument = 0;
};

} // namespace

TEST_F(PresentationOutsideFolderTest, APresentationWhoseFolderIsRefusedStaysListedWithTheOthers)
{
    clStartPane();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "Daneben", "Draussen", "gamma"}));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
    // Its documents are shown; their preview address names no folder.
    hEntry(DBD_Presentation, m_lOutside)->setExpanded(true);
    hEntry(DBD_Template, m_lMain)->setExpanded(true);
    HTREEITEM hDocument = hEntry(DBD_Document, m_lOutsideDocument);
    ASSERT_NE(hDocument, nullptr);
    EXPECT_EQ(clTree().pclFindEntry(hDocument)->m_clStrLink, QStringLiteral("/ausgelagert.htm"));
    // One added later is placed by its name like any other.
    lAddReported(DBD_Presentation, {{"Name", "Extern"}, {"Destination", "C:\\Web\\extern"}});
    vDeliver();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "Daneben", "Draussen", "Extern", "gamma"}));
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
    // Nothing was made outside the document folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/draussen")));
    EXPECT_FALSE(QFileInfo::exists(CDB::pcGetKPH()->cStrGetDocumentDirectory() + QStringLiteral("/../daneben")));
}

TEST_F(PresentationKnotenHandlerTest, ADocumentWithoutExtensionOffersItsContextMenu)
{
    const long lOhne = lAdd(DBD_Document, {{"Name", "ohne"}, {"Source", "ohne"}, {"PresentationId", m_lAlpha}, {"TemplateId", m_lRaw}});
    m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET Extension = NULL WHERE ID = %1").arg(lOhne));
    m_clAll.m_clDBDocument->Requery();
    clStartPane();
    clOutline();
    std::unique_ptr<CDB> pclRecord = pclRecordOfEntry(hEntry(DBD_Document, lOhne));
    ASSERT_NE(pclRecord, nullptr);
    std::unique_ptr<CMenu> pclMenu = pclRecord->GetContextMenu(false);
    ASSERT_NE(pclMenu, nullptr);
    QStringList clTexts;
    for (int i = 0; i < pclMenu->GetMenuItemCount(); ++i)
        clTexts.append(pclMenu->pclGetItem(i)->clStrText);
    EXPECT_TRUE(clTexts.contains(QStringLiteral("&Umbenennen..."))) << clTexts.join(u',').toStdString();
    EXPECT_TRUE(clTexts.contains(QStringLiteral("&Eigenschaften"))) << clTexts.join(u',').toStdString();
    EXPECT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
}

TEST_F(PresentationKnotenHandlerTest, APresentationImportedFromAnArchiveAppearsWithItsDocuments)
{
    // A presentation with one document of its own template, exported from another project.
    CDaoWorkspace clSourceWorkspace;
    CDaoDatabase clSource(&clSourceWorkspace);
    CProjectDatabase::vOpen(clSource, path(QStringLiteral("Quelle.mdb")));
    const auto lAddToSource = [&](En_DbDataType eTableId, CKnotenHandlerValues aclValues) { return lAddTo(clSource, eTableId, aclValues); };
    const long lPresentation = lAddToSource(DBD_Presentation, {{"Name", "Geholt"}, {"Destination", "geholt"}});
    const long lTemplate = lAddToSource(DBD_Template, {{"Name", "Fremdseite"}, {"Source", "fremd.htm"}});
    lAddToSource(DBD_Document, {{"Name", "willkommen"}, {"Source", "willkommen.htm"}, {"PresentationId", lPresentation},
                                {"TemplateId", lTemplate}, {"Extension", "htm"}});
    // The archive carries the template's file, which this project then gets.
    const QString clStrTemplateFile = CDB::pcGetKPH()->cStrGetTemplateDirectory() + QStringLiteral("/fremd.htm");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(clStrTemplateFile).absolutePath()));
    {
        QFile clFile(clStrTemplateFile);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write("<html><body>Fremd</body></html>\r\n");
    }
    const QString clStrArchive = path(QStringLiteral("Auftritt.qkp"));
    {
        std::unique_ptr<CDB> pclExported = CDB::GetInstanceFromId(DBD_Presentation, &clSource, nullptr);
        pclExported->vOpen(QStringLiteral("SELECT * FROM PRESENTATION WHERE ID = %1").arg(lPresentation));
        pclExported->vExport(clStrArchive, nullptr);
    }
    clSource.Close();
    ASSERT_TRUE(QFile::remove(clStrTemplateFile));

    clStartPane();
    std::unique_ptr<CDB> pclTarget = CDB::GetInstanceFromId(DBD_Presentation, &m_clDatabase, &m_clInterface);
    pclTarget->Open(dbOpenDynaset);
    // The import delivers its changes when it ends.
    pclTarget->vImport(clStrArchive, true);
    ASSERT_TRUE(clReports().isEmpty()) << clReports().join(u'\n').toStdString();
    EXPECT_EQ(clTopTexts(), (QStringList{"Alpha", "beta", "gamma", "Geholt"}));
    const long lImported = lScalar(QStringLiteral("SELECT ID FROM PRESENTATION WHERE Name = 'Geholt'"));
    HTREEITEM hGeholt = hEntry(DBD_Presentation, lImported);
    ASSERT_NE(hGeholt, nullptr);
    EXPECT_TRUE(hGeholt->font(0).bold());
    hGeholt->setExpanded(true);
    EXPECT_EQ(clOutline(hGeholt), (QStringList{"Fremdseite 4", "  willkommen 9"}));
    EXPECT_TRUE(QFileInfo::exists(clStrTemplateFile));
}
