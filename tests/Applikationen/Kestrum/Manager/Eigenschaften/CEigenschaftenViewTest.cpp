// The properties manager loaded from its library over a project: one page
// per kind, reused and switched; the document page's apply, restore, leave
// question, keywords and group deletion; the list page's selection texts and
// double click; the resource links of a presentation; and the re-notify
// after a change of the node shown, posted and never run inside the command.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CListCtrlManager.h"
#include "support/TypeText.h"
#include "../support/ManagerPluginFixture.h"
#include "../support/WaitFor.h"
#include "support/RowClick.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Gives every test a project with one presentation and one template, and finds the manager's pages
// and their controls by object name. Tests add their records, load the plug-in and then select a
// node with vNotify, which makes the page. Expected values are read from the database as well as
// from the controls, so a page that only looks right does not pass.
class EigenschaftenTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: the next line reads the publication it leaves in the
        // database, and the presentation is attached to that id.
        ManagerPluginFixture::SetUp();
        const long lPublication = lScalar(QStringLiteral("SELECT ID FROM PUBLICATION"));
        m_lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", lPublication}});
        // The template's Source names this file in the template directory, so the file and the
        // record have to keep the same name.
        cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"), "<HTML><BODY>Seite</BODY></HTML>\r\n");
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
    }
    // Adds a document with usable defaults and returns its id. The source follows from the name,
    // so "start" gets "start.htm".
    long lDocument(const char* pszName, CManagerValues aclMore = {})
    {
        const long lId = lAdd(DBD_Document, {{"Name", pszName}, {"Source", QString::fromUtf8(pszName) + QStringLiteral(".htm")},
                                             {"PresentationId", m_lPresentation}, {"TemplateId", m_lTemplate}, {"Extension", "htm"},
                                             {"Language", "de"}});
        // The extra values are written as a second step over the stored record, so they may
        // replace a default: {"Language", "sv"} overrides the "de" above.
        if (aclMore.size() > 0)
            vChange(DBD_Document, lId, aclMore);
        return lId;
    }
    void vLoad() { vLoadPlugin(EIGENSCHAFTEN_PLUGIN); }
    QWidget* pclPage(long lKind) const { return m_pclView->findChild<QWidget*>(QStringLiteral("EigenschaftenManager%1").arg(lKind)); }
    // Looks a control up by its id as a child of the page. The page is dereferenced unchecked, so
    // a vNotify that makes this kind of page must come first. A wrong id or a control of another
    // type gives null.
    template <class T = QWidget>
    T* pclOnPage(long lKind, const char* pszId) const
    {
        return pclPage(lKind)->findChild<T*>(QString::fromLatin1(pszId));
    }
    // Reads one document column straight from the database, which shows whether a page has really
    // stored its change. The column name is pasted into the statement, so it must be a plain name
    // from the test.
    QString cStrColumn(const char* pszColumn, long lId)
    {
        return cStrScalar(QStringLiteral("SELECT %1 FROM DOCUMENT WHERE ID = %2").arg(QLatin1String(pszColumn), QString::number(lId)));
    }
    // Types at the cursor without emptying the field first: "X" typed into "Alt" gives "AltX".
    // Tests that need an empty field clear it themselves.
    void vTypeInto(QWidget* pclEdit, const QString& clStrText)
    {
        pclEdit->setFocus();
        vTypeText(pclEdit, clStrText);
    }
    QStringList clStrAryRows(CListCtrlManager* pclList)
    {
        QStringList clStrAryTexts;
        pclList->vGetAllEntries(nullptr, {&clStrAryTexts});
        return clStrAryTexts;
    }

    long m_lPresentation = 0;
    long m_lTemplate = 0;
};

TEST_F(EigenschaftenTest, OnePagePerKindMadeOnFirstUseAndSwitched)
{
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
    const long lStart = lDocument("start");
    vLoad();
    vNotify(DBD_ResourceGroup, lGroup);
    QWidget* pclList = pclPage(RIT_FileList);
    ASSERT_TRUE(pclList);
    // The same node again must neither build a second page nor replace the first, which is why
    // both the pointer and the number of widgets with that name are checked.
    vNotify(DBD_ResourceGroup, lGroup);
    EXPECT_EQ(pclPage(RIT_FileList), pclList);
    // The name ends in the number of the page kind, as in pclPage, so the 2 written here has to
    // agree with RIT_FileList.
    EXPECT_EQ(m_pclView->findChildren<QWidget*>(QStringLiteral("EigenschaftenManager2")).size(), 1);
    vNotify(DBD_Document, lStart);
    ASSERT_TRUE(pclPage(RIT_DocumentInfo));
    EXPECT_TRUE(pclPage(RIT_DocumentInfo)->isVisible());
    // The list page is only hidden when the document page takes over. Its pointer stays valid and
    // can still be asked.
    EXPECT_FALSE(pclList->isVisible());
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_REFRESH), 2);
    // A node without information keeps what is shown.
    vNotify(DBD_System, 1);
    EXPECT_TRUE(pclPage(RIT_DocumentInfo)->isVisible());
    QString clStrTopic;
    m_pclManager->HR_GetHelpTopic(&clStrTopic);
    EXPECT_TRUE(clStrTopic.startsWith(QStringLiteral("meigenschaft.chm"))) << clStrTopic.toStdString();
}

TEST_F(EigenschaftenTest, TheDocumentPageAppliesRestoresAndAsksBeforeItIsLeft)
{
    const long lStart = lDocument("start", {{"Title", "Alt"}});
    // lDocument always stores a language, so the column is emptied afterwards and before the page
    // is shown for the first time.
    m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET Language = NULL WHERE ID = %1").arg(lStart));
    vLoad();
    vNotify(DBD_Document, lStart);
    // Shown with an empty language: German is written at once.
    EXPECT_EQ(cStrColumn("Language", lStart), QStringLiteral("de"));
    auto* pclTitle = pclOnPage<QLineEdit>(RIT_DocumentInfo, "1211");
    EXPECT_EQ(pclTitle->text(), QStringLiteral("Alt"));
    EXPECT_EQ(pclOnPage<QLineEdit>(RIT_DocumentInfo, "1213")->maxLength(), 50);
    EXPECT_TRUE(fIsHideAble(false));
    vTypeInto(pclTitle, QStringLiteral("Neu"));
    // Throughout these tests the apply button reads 2 while a change is pending and 3 after it has
    // been applied or restored.
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 2);
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_RESTORE), 2);
    vToolbar(TOOLBAR_RESTORE);
    EXPECT_EQ(pclTitle->text(), QStringLiteral("Alt"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3);
    vTypeInto(pclTitle, QStringLiteral("X"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrColumn("Title", lStart), QStringLiteral("AltX"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3);
    // The notification after the page's own write does not rebuild it.
    pclTitle->setText(QStringLiteral("Bildschirm"));
    vNotify(DBD_Document, lStart);
    EXPECT_EQ(pclTitle->text(), QStringLiteral("Bildschirm"));
    // Only one notification is passed over after the page's own write. This second one reads the
    // record again and replaces the text set above with the stored "AltX".
    vNotify(DBD_Document, lStart);
    EXPECT_EQ(pclTitle->text(), QStringLiteral("AltX"));

    // The rows build on each other, as each starts from the title the row before has stored.
    // Cancel and "Nein" both leave "AltX" in the database, but only "Nein" lets the page go. "Ja"
    // stores "AltXY", and with automatic saving the next "Y" makes it "AltXYY" without a question.
    struct {
        bool fAutoSaving;
        int iAnswer;
        bool fHideAble;
        const char* pszStored;
        int iQuestions;
    } const aclLeaves[] = {
        {false, IDCANCEL, false, "AltX", 1},
        {false, IDNO, true, "AltX", 1},
        {false, IDYES, true, "AltXY", 1},
        {true, 0, true, "AltXYY", 0},
    };
    for (const auto& clLeave : aclLeaves) {
        // Brings the title back to the stored text, so that the "Y" typed and dropped in one row
        // is not carried into the next.
        vNotify(DBD_Document, lStart);
        vTypeInto(pclTitle, QStringLiteral("Y"));
        EXPECT_FALSE(fIsHideAble(true)) << "staying";
        m_clSettings.vSetDWord(DBSetting::AutoSaving, clLeave.fAutoSaving ? 1 : 0);
        // Cleared after the call with true and just before the call with false, so the count at
        // the end of the loop covers only the questions asked on leaving.
        m_clInteraction.m_aclReports.clear();
        // The row with automatic saving has answer 0 and queues nothing, because no question may
        // come up to use it.
        if (clLeave.iAnswer)
            m_clInteraction.vQueueAnswer(clLeave.iAnswer);
        EXPECT_EQ(fIsHideAble(false), clLeave.fHideAble) << clLeave.iAnswer;
        EXPECT_EQ(cStrColumn("Title", lStart), QString::fromUtf8(clLeave.pszStored)) << clLeave.iAnswer;
        EXPECT_EQ(m_clInteraction.m_aclReports.size(), clLeave.iQuestions) << clLeave.iAnswer;
    }
}

TEST_F(EigenschaftenTest, KeywordsAreSplitTrimmedAndStoredWithSingleCommas)
{
    const long lStart = lDocument("start", {{"Keywords", "alpha,,beta"}});
    vLoad();
    vNotify(DBD_Document, lStart);
    auto* pclRows = pclOnPage<CListCtrlManager>(RIT_DocumentInfo, "1222");
    auto* pclKeyword = pclOnPage<QLineEdit>(RIT_DocumentInfo, "1223");
    auto* pclAdd = pclOnPage<QPushButton>(RIT_DocumentInfo, "1226");
    // The empty part between the two commas of "alpha,,beta" gives no row.
    EXPECT_EQ(clStrAryRows(pclRows), (QStringList{"alpha", "beta"}));
    // Typing is upper case on an HTML page, and a row that differs only in case cannot be added.
    pclKeyword->clear();
    vTypeInto(pclKeyword, QStringLiteral("beta"));
    EXPECT_EQ(pclKeyword->text(), QStringLiteral("BETA"));
    EXPECT_FALSE(pclAdd->isEnabled());
    pclKeyword->clear();
    vTypeInto(pclKeyword, QStringLiteral(" gamma ,"));
    ASSERT_TRUE(pclAdd->isEnabled());
    QTest::mouseClick(pclAdd, Qt::LeftButton);
    // The row keeps the blanks and the comma as typed. Splitting and trimming happen only on
    // applying, where " GAMMA ," yields the part "GAMMA" and an empty part that is dropped.
    EXPECT_EQ(clStrAryRows(pclRows), (QStringList{"alpha", " GAMMA ,", "beta"}));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrColumn("Keywords", lStart), QStringLiteral("alpha,GAMMA,beta"));
    // A row holding a comma becomes a row per part once stored.
    pclKeyword->clear();
    vTypeInto(pclKeyword, QStringLiteral("d,e"));
    // The return key adds the row just as the button does.
    QTest::keyClick(pclKeyword, Qt::Key_Return);
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrColumn("Keywords", lStart), QStringLiteral("alpha,GAMMA,D,E,beta"));
    // The list is filled again from what was stored, so the single row "D,E" is now two rows. The
    // column keeps the order of the rows and is not sorted.
    EXPECT_EQ(clStrAryRows(pclRows), (QStringList{"alpha", "GAMMA", "D", "E", "beta"}));
}

TEST_F(EigenschaftenTest, EmptiedTextsAreStoredAsNoText)
{
    const long lStart = lDocument("start", {{"Title", "Alt"}, {"Author", "Ich"}, {"Description", "Text"}, {"Keywords", "alpha"}});
    vLoad();
    vNotify(DBD_Document, lStart);
    for (const char* pszId : {"1211", "1213"}) {
        auto* pclEdit = pclOnPage<QLineEdit>(RIT_DocumentInfo, pszId);
        pclEdit->setFocus();
        pclEdit->selectAll();
        QTest::keyClick(pclEdit, Qt::Key_Delete);
    }
    auto* pclDescription = pclOnPage<QPlainTextEdit>(RIT_DocumentInfo, "1212");
    pclDescription->setFocus();
    pclDescription->selectAll();
    QTest::keyClick(pclDescription, Qt::Key_Delete);
    auto* pclRows = pclOnPage<CListCtrlManager>(RIT_DocumentInfo, "1222");
    // The button clicked next removes the selected row, so the only keyword has to be selected
    // first.
    pclRows->fSelectSingleItem(0);
    QTest::mouseClick(pclOnPage<QPushButton>(RIT_DocumentInfo, "1221"), Qt::LeftButton);
    ASSERT_TRUE(clStrAryRows(pclRows).isEmpty());
    // Drops earlier reports, so that the check below speaks only of the apply.
    m_clInteraction.m_aclReports.clear();

    vToolbar(TOOLBAR_APPLY);

    // The text after << is evaluated only when the check fails, so the index is never used on an
    // empty list.
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << m_clInteraction.m_aclReports[0].clStrText.toStdString();
    // Counting with IS NULL tells a missing text from an empty string, which a comparison of the
    // text read back might not show.
    for (const char* pszColumn : {"Title", "Author", "Description", "Keywords"})
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT WHERE ID = %1 AND %2 IS NULL").arg(QString::number(lStart), QLatin1String(pszColumn))),
                  1)
            << pszColumn;
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3) << "nothing is pending";
    // Shown anew, the page holds the empty texts; a new title is stored again.
    vNotify(DBD_Document, lStart);
    // The first notification is the one passed over after the page's own write, and only this
    // second one fills the page from the emptied record.
    vNotify(DBD_Document, lStart);
    auto* pclTitle = pclOnPage<QLineEdit>(RIT_DocumentInfo, "1211");
    EXPECT_TRUE(pclTitle->text().isEmpty());
    EXPECT_TRUE(pclOnPage<QLineEdit>(RIT_DocumentInfo, "1213")->text().isEmpty());
    // Storing once more shows that a column set to NULL can be filled again from the same page.
    vTypeInto(pclTitle, QStringLiteral("Neu"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrColumn("Title", lStart), QStringLiteral("Neu"));
}

TEST_F(EigenschaftenTest, AnUnknownLanguageIsOfferedAsItIs)
{
    const long lStart = lDocument("start", {{"Language", "sv"}});
    vLoad();
    vNotify(DBD_Document, lStart);
    EXPECT_EQ(pclOnPage<QComboBox>(RIT_DocumentInfo, "1215")->currentText(), QStringLiteral("Unbekannte Sprache (sv)"));
}

TEST_F(EigenschaftenTest, ADeletedGroupLeavesNoDocumentOnIt)
{
    // Two documents use the group. The second is not shown on the page, so it makes the question
    // appear and later proves that documents other than the shown one are moved too.
    const long lExtra = lAdd(DBD_DocumentGroup, {{"Name", "Extra"}});
    const long lStart = lDocument("start", {{"DocumentGroupId", lExtra}});
    const long lOther = lDocument("other", {{"DocumentGroupId", lExtra}});
    vLoad();
    vNotify(DBD_Document, lStart);
    auto* pclGroups = pclOnPage<QComboBox>(RIT_DocumentInfo, "1217");
    ASSERT_EQ(pclGroups->currentText(), QStringLiteral("Extra"));
    // The question is asked while the click is being handled, so its answer has to be waiting
    // beforehand.
    m_clInteraction.vQueueAnswer(IDYES);
    QTest::mouseClick(pclOnPage<QPushButton>(RIT_DocumentInfo, "1229"), Qt::LeftButton);
    ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_EQ(m_clInteraction.m_aclReports.first().clStrText,
              QStringLiteral("Die akt. Dokumentengruppe wird noch von anderen Dokumenten verwendet.\r\nSoll die Gruppe gelöscht werden und "
                             "denn betreffenden Dokumenten die Defaultgruppe \"Allgemein\" zugewiesen werden?"));
    EXPECT_EQ(pclGroups->currentText(), QStringLiteral("Allgemein"));
    EXPECT_EQ(pclGroups->findText(QStringLiteral("Extra")), -1);
    // Leaving with "Nein": nothing is pending, no document stays on the deleted group.
    m_clInteraction.vQueueAnswer(IDNO);
    EXPECT_TRUE(fIsHideAble(false));
    // Counts documents that point to a group no longer there. A document whose group is NULL is
    // not counted, since NOT IN gives no true result for it.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT WHERE DocumentGroupId NOT IN (SELECT ID FROM DOCUMENTGROUP)")), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENTGROUP WHERE ID = %1").arg(lExtra)), 0);
    // Both documents must have ended on the same group, although only one was open and the page
    // was left with "Nein".
    EXPECT_EQ(cStrColumn("DocumentGroupId", lOther), cStrColumn("DocumentGroupId", lStart));
}

TEST_F(EigenschaftenTest, ListRowsActLikeNavigationEntries)
{
    const long lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Seiten"}});
    const long lEins = lAdd(DBD_Template, {{"Name", "Eins"}, {"Source", "eins.htm"}, {"TemplateGroupId", lGroup}});
    lAdd(DBD_Template, {{"Name", "Zwei"}, {"Source", "zwei.htm"}, {"TemplateGroupId", lGroup}});
    vLoad();
    vNotify(DBD_TemplateGroup, lGroup);
    auto* pclList = pclOnPage<CListCtrlManager>(RIT_FileList, "1013");
    auto* pclRight = pclOnPage<QPlainTextEdit>(RIT_FileList, "1009");
    ASSERT_EQ(pclList->topLevelItemCount(), 2);
    // The right text follows the selection itself, including the step back to none, where it says
    // 0 and does not keep the last text.
    pclList->selectAll();
    EXPECT_EQ(pclRight->toPlainText(), QStringLiteral("2 Einträge selektiert"));
    pclList->clearSelection();
    EXPECT_EQ(pclRight->toPlainText(), QStringLiteral("0 Einträge selektiert"));
    // The 0 is the id of the row in the list, not a record's id. The requests checked below show
    // that this row stands for the template "Eins".
    const int iEins = pclList->iFindItemById(0);
    pclList->fSelectSingleItem(iEins);
    const QPoint clRow = clRowClickPoint(pclList, pclList->topLevelItem(iEins));
    // A real double click begins with a full click, so press and release are sent first at the
    // same point.
    QTest::mousePress(pclList->viewport(), Qt::LeftButton, {}, clRow);
    QTest::mouseRelease(pclList->viewport(), Qt::LeftButton, {}, clRow);
    QTest::mouseDClick(pclList->viewport(), Qt::LeftButton, {}, clRow);
    // Comparing the whole list also proves that there was exactly one request: the single click
    // before asked for nothing.
    EXPECT_EQ(m_clInterface.m_clStrAryRequests, QStringList{QStringLiteral("9/15/%1/Pagepane").arg(lEins)});
    // A released key asks the application for the row's node.
    QTest::keyRelease(pclList, Qt::Key_Delete);
    EXPECT_EQ(m_clInterface.m_clStrAryKeyEntries, QStringList{QStringLiteral("15/%1/").arg(lEins)});
    QTest::keyRelease(pclList, Qt::Key_Down);
    // The arrow key is not passed on to the application, so the entry from the delete key is still
    // the only one.
    EXPECT_EQ(m_clInterface.m_clStrAryKeyEntries.size(), 1);
}

TEST_F(EigenschaftenTest, RemovingThePresentationsLastLinkDisablesRemoveAndRefusesTheNextMenu)
{
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"ResourceGroupId", lGroup}});
    // This record is the link between resource and presentation. Removing it on the page leaves
    // the resource itself alone, so only PRESOURCE is counted below.
    lAdd(DBD_PResource, {{"ResourceId", lLogo}, {"PresentationId", m_lPresentation}});
    vLoad();
    vNotify(DBD_Presentation, m_lPresentation);
    auto* pclLinks = pclOnPage<CListCtrlManager>(RIT_PresentationInfo, "1002");
    auto* pclRemove = pclOnPage<QPushButton>(RIT_PresentationInfo, "1038");
    ASSERT_EQ(pclLinks->topLevelItemCount(), 1);
    ASSERT_TRUE(pclRemove->isEnabled());
    pclLinks->fSelectSingleItem(0);
    QTest::mouseClick(pclRemove, Qt::LeftButton);
    // The link is gone from the database right after the click, with no apply in between.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM PRESOURCE")), 0);
    EXPECT_FALSE(pclRemove->isEnabled());
    // The button just clicked had the focus and is now disabled, so the focus has to move on to
    // the neighbouring control.
    EXPECT_EQ(QApplication::focusWidget(), pclOnPage(RIT_PresentationInfo, "1037"));
    // The refusal holds for one call only. The first call uses it up and the second succeeds, so
    // an additional call before or between these two would change the result.
    EXPECT_FALSE(fIsHideAble(true));
    EXPECT_TRUE(fIsHideAble(true));
}

TEST_F(EigenschaftenTest, AChangeInTheShownGroupRenotifiesOnceAfterTheCommand)
{
    const long lGroup = lAdd(DBD_CodingGroup, {{"Name", "Zähler"}});
    const long lAktion = lAdd(DBD_Coding, {{"Name", "Eins"}, {"CodingGroupId", lGroup}});
    const long lOther = lAdd(DBD_Presentation, {{"Name", "Anders"}});
    vLoad();
    vNotify(DBD_CodingGroup, lGroup);
    m_clInterface.vQueueChange(DBD_Presentation, lOther, KoC_Modified);
    vDataChanged();
    // Lets posted events run, since a renotification that was wrongly posted would otherwise still
    // be waiting and the count of 0 would prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(m_clInterface.m_iRenotified, 0);
    m_clInterface.vQueueChange(DBD_Coding, lAktion, KoC_Modified);
    vDataChanged();
    // Still 0 directly after the command: the renotification is only posted and needs the event
    // loop to arrive.
    EXPECT_EQ(m_clInterface.m_iRenotified, 0);
    EXPECT_TRUE(fWaitFor([&] { return m_clInterface.m_iRenotified == 1; }));
    // One more round of events would bring a second renotification to light, which the wait above,
    // ending at 1, could miss.
    QApplication::processEvents();
    EXPECT_EQ(m_clInterface.m_iRenotified, 1);
}

TEST_F(EigenschaftenTest, AResourceTypeNodeNamesItsTypeAndGroupAndShowsTheGroupsDescription)
{
    const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "X"}, {"Description", "Alle Bilder"}});
    const long lLogo = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"ResourceGroupId", lGroup}});
    const long lFoto = lAdd(DBD_Resource, {{"Name", "Foto"}, {"Source", "foto.gif"}, {"Type", 1}, {"ResourceGroupId", lGroup}});
    vLoad();
    // The node has no record of its own, so the id is 0 and its resources come as the list. Type
    // and group in the caption can only be derived from these two, which share both.
    vNotify(DBD_Resource, 0, {lLogo, lFoto});
    ASSERT_TRUE(pclPage(RIT_FileList));
    EXPECT_EQ(pclOnPage<QLabel>(RIT_FileList, "1012")->text(), QStringLiteral("Alle Ressourcen des Types 'Bild (Image)' der Gruppe 'X'"));
    EXPECT_EQ(pclOnPage<QLabel>(RIT_FileList, "1016")->text(), QStringLiteral("&Beschreibung der Resourcengruppe 'X'"));
    EXPECT_EQ(pclOnPage<QPlainTextEdit>(RIT_FileList, "1010")->toPlainText(), QStringLiteral("Alle Bilder"));
    EXPECT_EQ(pclOnPage<CListCtrlManager>(RIT_FileList, "1013")->topLevelItemCount(), 2);
    QString clStrTopic;
    m_pclManager->HR_GetHelpTopic(&clStrTopic);
    EXPECT_EQ(clStrTopic, QStringLiteral("meigenschaft.chm::/hlp_extern/area_manager/eigenschaften/ressourcen/eigen_ressourcen_15.htm"));
}

// A group's page shows the group's own description with its label beside the
// list; the selected member's description stays on the other side.
TEST_F(EigenschaftenTest, AGroupsPageShowsTheGroupsOwnDescription)
{
    const long lVorlagen = lAdd(DBD_TemplateGroup, {{"Name", "Seiten"}, {"Description", "Gruppe der Seiten"}});
    lAdd(DBD_Template, {{"Name", "Kopf"}, {"Source", "seite.htm"}, {"Description", "Vorlage Kopf"}, {"TemplateGroupId", lVorlagen}});
    const long lBilder = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}, {"Description", "Gruppe der Bilder"}});
    lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}, {"Description", "Bild Logo"}, {"ResourceGroupId", lBilder}});
    const long lAktionen = lAdd(DBD_CodingGroup, {{"Name", "Zähler"}, {"Description", "Gruppe der Zähler"}});
    lAdd(DBD_Coding, {{"Name", "Zahl"}, {"Description", "Aktion Zahl"}, {"CodingGroupId", lAktionen}});
    vLoad();
    // The first two rows use the same page kind, so the second shows that label and text are
    // replaced on a page already filled. The third moves to another kind whose controls have the
    // same ids.
    const struct {
        En_DbDataType eTable;
        long lGroup;
        long lKind;
        const char* pszLabel;
        const char* pszDescription;
        const char* pszMember;
    } aclCases[] = {
        {DBD_TemplateGroup, lVorlagen, RIT_FileList, "&Beschreibung der Vorlagengruppe 'Seiten':", "Gruppe der Seiten", "Vorlage Kopf"},
        {DBD_ResourceGroup, lBilder, RIT_FileList, "&Beschreibung der Resourcengruppe 'Bilder':", "Gruppe der Bilder", "Bild Logo"},
        {DBD_CodingGroup, lAktionen, RIT_CodingList, "&Beschreibung der Aktionsgruppe 'Zähler':", "Gruppe der Zähler", "Aktion Zahl"},
    };
    for (const auto& c : aclCases) {
        SCOPED_TRACE(c.pszLabel);
        vNotify(c.eTable, c.lGroup);
        ASSERT_TRUE(pclPage(c.lKind));
        EXPECT_EQ(pclOnPage<QLabel>(c.lKind, "1016")->text(), QString::fromUtf8(c.pszLabel));
        EXPECT_EQ(pclOnPage<QPlainTextEdit>(c.lKind, "1010")->toPlainText(), QString::fromUtf8(c.pszDescription));
        // The group's label must not turn up on the member's side as well, as it would if both
        // sides were filled from the group.
        EXPECT_NE(pclOnPage<QLabel>(c.lKind, "1015")->text(), QString::fromUtf8(c.pszLabel));
        // The test selects no row, so the page has to show its only member by itself. The text is
        // searched and not compared, as it may hold more than the description.
        EXPECT_TRUE(pclOnPage<QPlainTextEdit>(c.lKind, "1009")->toPlainText().contains(QString::fromUtf8(c.pszMember)));
    }
}

// A data view brings where it is used as the page's description: the page
// shows that text with its label, not the raw contents of another element.
TEST_F(EigenschaftenTest, ADataViewShowsWhereItIsUsedBesideItsFiles)
{
    // Nothing in the project refers to this data view, hence the text expected below that it is
    // not used.
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", "k.db"}, {"TableName", "T"}});
    vLoad();
    vNotify(DBD_SourceTable, lView);
    EXPECT_EQ(pclOnPage<QLabel>(RIT_SourceTableList, "1016")->text(), QStringLiteral("&Verwendung der Datensicht 'Kunden'"));
    EXPECT_EQ(pclOnPage<QPlainTextEdit>(RIT_SourceTableList, "1010")->toPlainText(), QStringLiteral("Die Datensicht wird nicht verwendet"));
}

// The node of all data views names them all, also while the project has
// only one or none; the data view's own node names it.
TEST_F(EigenschaftenTest, TheNodeOfAllDataViewsShowsItsOwnCaptionWithOneDataViewOrNone)
{
    vLoad();
    // Record id 0 with an empty list is the node of all data views in a project that has none.
    vNotify(DBD_SourceTable, 0, {});
    EXPECT_EQ(pclOnPage<QLabel>(RIT_SourceTableList, "1012")->text(), QStringLiteral("Alle Datensichten"));
    // Added while the plug-in is running, so the page has to take in the new record with the next
    // notification.
    const long lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", "k.db"}, {"TableName", "T"}});
    // Both rows concern the same single data view. The record id decides, not the number of
    // entries in the list: with id 0 and one entry the caption still speaks of all data views.
    const struct {
        long lRecordId;
        QList<long> alClients;
        const char* pszCaption;
        const char* pszLabel;
    } aclCases[] = {
        {lView, {}, "Datensicht 'Kunden'", "&Verwendung der Datensicht 'Kunden'"},
        {0, {lView}, "Alle Datensichten", "&Übersicht aller Datensichten"},
    };
    for (const auto& c : aclCases) {
        SCOPED_TRACE(c.pszCaption);
        vNotify(DBD_SourceTable, c.lRecordId, c.alClients);
        EXPECT_EQ(pclOnPage<QLabel>(RIT_SourceTableList, "1012")->text(), QString::fromUtf8(c.pszCaption));
        EXPECT_EQ(pclOnPage<QLabel>(RIT_SourceTableList, "1016")->text(), QString::fromUtf8(c.pszLabel));
    }
}

// The list pages of every template and every action: their caption as the
// groups give it, or the list's name without its mnemonic "&" where the
// tree's node names no group.
TEST_F(EigenschaftenTest, TheListPagesOfAllTemplatesAndActionsShowTheirCaptions)
{
    const long lSeiten = lAdd(DBD_TemplateGroup, {{"Name", "Seiten"}});
    const long lMenues = lAdd(DBD_TemplateGroup, {{"Name", "Menüs"}});
    const long lZaehler = lAdd(DBD_CodingGroup, {{"Name", "Zähler"}});
    const long lListen = lAdd(DBD_CodingGroup, {{"Name", "Listen"}});
    vLoad();
    // With group ids in the list the caption names all templates or all actions. With an empty
    // list there is no group to take it from, and the list's own name is shown.
    const struct {
        long lTable;
        QList<long> alGroups;
        const char* pszCaption;
    } aclCases[] = {{DBD_TemplateGroup, {lSeiten, lMenues}, "Alle Vorlagen"},
                    {DBD_CodingGroup, {lZaehler, lListen}, "Alle Aktionen"},
                    {DBD_TemplateGroup, {}, "DateiListe"},
                    {DBD_CodingGroup, {}, "DateiListe"}};
    for (const auto& clCase : aclCases) {
        vNotify(clCase.lTable, 0, clCase.alGroups);
        QLabel* pclCaption = nullptr;
        // Pages shown earlier stay in existence while hidden, so the visible one is looked for.
        // Taking the first that exists would read the caption of an earlier case.
        for (const long lKind : {long(RIT_FileList), long(RIT_CodingList)})
            if (pclPage(lKind) && pclPage(lKind)->isVisible())
                pclCaption = pclOnPage<QLabel>(lKind, "1012");
        // Ends the test when neither page is visible, before the null pointer would be used.
        ASSERT_NE(pclCaption, nullptr) << clCase.pszCaption;
        EXPECT_EQ(pclCaption->text(), QString::fromUtf8(clCase.pszCaption));
    }
}
