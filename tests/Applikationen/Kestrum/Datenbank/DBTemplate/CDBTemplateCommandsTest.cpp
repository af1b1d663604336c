// The commands of templates: their context menus below a group, below a
// presentation and in the folder of all templates, deleting unused
// templates, duplicates, renaming a resource inside a file, the page
// properties, the export and the information for the properties pane.
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObject.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CObjectUsage.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/RecordInfoBlocks.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/ResourceReferences.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CCodePage.h"
#include "Platform/System/MessageBoxTypes.h"

#include "TemplateCommandsFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Documents that say they are linked to when their name says so.
class CLinkedDocuments : public CTestRecord, public CObjectUsage {
public:
    explicit CLinkedDocuments(CDaoDatabase* pclDatabase) : CTestRecord(pclDatabase, DBD_Document) {}
    // A document counts as linked to exactly when its name is 'verlinkt', so a test switches the
    // answer by an UPDATE. The text argument is not filled.
    bool fIsUsed(long lId, QString*) override
    {
        return !IsEmptyResult(QStringLiteral("ID = %1 AND Name = 'verlinkt'").arg(lId), DBD_Document);
    }
};

// Every test starts with one group holding two templates. The single document points to m_lUsed
// and lies in m_lPresentation, which makes m_lUsed the used template and leaves m_lFree unused.
class TemplateCommands : public TemplateCommandsFixture {
protected:
    void SetUp() override
    {
        TemplateCommandsFixture::SetUp();
        m_lGroup = lAdd(DBD_TemplateGroup, {{"Name", "Basis"}});
        m_lUsed = lTemplate("Benutzt", "benutzt.htm", m_lGroup);
        m_lFree = lTemplate("Frei", "frei.htm", m_lGroup);
        m_lPresentation = lAdd(DBD_Presentation, {{"Name", "Auftritt"}});
        m_lDocument = lAdd(DBD_Document, {{"Name", "Seite"}, {"TemplateId", qlonglong(m_lUsed)}, {"PresentationId", qlonglong(m_lPresentation)}});
    }
    // Opens templates the way a tree node would show them: the parent reference says below what
    // they appear, and fFolder stands for the folder of all templates. The menus and commands
    // depend on both, so a test must pass the parent it means; the default is a group with ID 1.
    std::unique_ptr<CDBTemplate> pclTemplates(const QString& clStrCondition, const CDBObjectRef& clParent = CDBObjectRef(DBD_TemplateGroup, 1),
                                              bool fFolder = false)
    {
        auto pcl = pclOpened<CDBTemplate>(QStringLiteral("SELECT * FROM TEMPLATE WHERE %1").arg(clStrCondition));
        pcl->m_clParentRef = clParent;
        pcl->m_fFolder = fFolder;
        pcl->m_fEntryOfNodeHandler = true;
        return pcl;
    }
    std::unique_ptr<CDBTemplate> pclTemplate(long lId) { return pclTemplates(QStringLiteral("ID = %1").arg(lId)); }
    // Joins the menu items with bars so that a whole menu compares as one string. A missing menu
    // becomes readable text instead of a null access.
    QString clStrMenu(CDBTemplate& clTemplates)
    {
        std::unique_ptr<CMenu> pclMenu = clTemplates.GetContextMenu(false);
        return pclMenu ? clItems(*pclMenu).join(u'|') : QStringLiteral("(kein Menü)");
    }

    long m_lGroup = 0;
    long m_lUsed = 0;
    long m_lFree = 0;
    long m_lPresentation = 0;
    long m_lDocument = 0;
    // Puts CLinkedDocuments in charge of the document table, so questions about the use of a
    // document are answered by its name.
    CDBRecordClassRegistration<CLinkedDocuments> m_clLinkedDocuments{DBD_Document};
};

// Follows the other items when a single template is shown; the leading "-" is the separator
// between the two parts.
const char* const s_pszOneTemplate = "-|&Öffnen|Edi&tieren|&Drucken|&Eigenschaften";

} // namespace

// One menu line per place and selection. A leading "~" marks a grey item: deleting is grey for a
// used template, duplicating for more than one, and an empty folder greys what would need
// templates but still offers a new one and the export.
TEST_F(TemplateCommands, TheMenusFollowWhereTheTemplatesAreShown)
{
    EXPECT_TRUE(pclTemplate(m_lUsed)->GetContextMenu(true));
    const CDBObjectRef clInPresentation(DBD_Presentation, m_lPresentation);
    struct Case {
        const char* pszName;
        QString clStrCondition;
        CDBObjectRef clParent;
        bool fFolder;
        QString clStrItems;   // before the items of one template
        bool fOne;
    };
    const Case aCases[] = {
        {"an unused template in a group", QStringLiteral("ID = %1").arg(m_lFree), CDBObjectRef(DBD_TemplateGroup, m_lGroup), false,
         QString::fromUtf8("&Löschen...|&Neu...|&Ändern...|&Grundeinstellung...|&Aktualisieren|Dupli&zieren...|&Exportieren..."), true},
        {"a used template in a group", QStringLiteral("ID = %1").arg(m_lUsed), CDBObjectRef(DBD_TemplateGroup, m_lGroup), false,
         QString::fromUtf8("~&Löschen...|&Neu...|&Ändern...|&Grundeinstellung...|&Aktualisieren|Dupli&zieren...|&Exportieren..."), true},
        {"two templates", QStringLiteral("ID > 0"), CDBObjectRef(DBD_TemplateGroup, m_lGroup), false,
         QString::fromUtf8("&Löschen...|&Neu...|&Ändern...|&Grundeinstellung...|&Aktualisieren|~Dupli&zieren...|&Exportieren..."), false},
        {"below a presentation", QStringLiteral("ID = %1").arg(m_lUsed), clInPresentation, false,
         QString::fromUtf8("&Ändern...|&Grundeinstellung...|-|Dokumente l&öschen...|Vorlage au&stauschen...|~Daten&basis ändern...|"
                           "Neues D&okument...|&Aktualisieren|Dupli&zieren...|&Exportieren..."), true},
        {"the folder of all templates", QStringLiteral("ID > 0"), CDBObjectRef(), true,
         QString::fromUtf8("Neue &Vorlage...|&Unbenutzte Vorlagen löschen...|Vorlagen &exportieren...|"
                           "&Grundeinstellung aller Vorlagen...|Vorlagen &aktualisieren"), false},
        {"an empty folder", QStringLiteral("ID = 0"), CDBObjectRef(), true,
         QString::fromUtf8("Neue &Vorlage...|~&Unbenutzte Vorlagen löschen...|Vorlagen &exportieren...|"
                           "~&Grundeinstellung aller Vorlagen...|~Vorlagen &aktualisieren"), false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case opens a set of its own, so neither the position nor the parent of one case
        // carries over to the next.
        QString clStrItems = clStrMenu(*pclTemplates(c.clStrCondition, c.clParent, c.fFolder));
        // Whether the desktop has programs for templates is the machine's: the
        // file items are compared without their grey marks.
        if (c.fOne)
            clStrItems.replace(QStringLiteral("~&Öffnen"), QStringLiteral("&Öffnen"))
                .replace(QStringLiteral("~Edi&tieren"), QStringLiteral("Edi&tieren"))
                .replace(QStringLiteral("~&Drucken"), QStringLiteral("&Drucken"));
        EXPECT_EQ(clStrItems, c.fOne ? c.clStrItems + u'|' + QString::fromUtf8(s_pszOneTemplate) : c.clStrItems);
    }

    // A document of the presentation that others link to is not deleted from here.
    m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET Name = 'verlinkt'"));
    // The only document now bears the name that CLinkedDocuments reports as used, which turns the
    // item grey that was active in the case above.
    EXPECT_TRUE(clStrMenu(*pclTemplates(QStringLiteral("ID = %1").arg(m_lUsed), clInPresentation)).contains(QString::fromUtf8("~Dokumente l&öschen...")));
}

// The Source "../draussen.htm" points outside the template folder. The file items must be grey,
// yet deletion stays possible, and it may remove the row only, never the file outside.
TEST_F(TemplateCommands, ATemplateWhoseFileNameLeadsOutOfItsFolderCanStillBeDeletedFromItsMenu)
{
    const QString clStrOutside = writeFile(QStringLiteral("draussen.htm"), "<html><body></body></html>");
    const long lId = lAdd(DBD_Template, {{"Name", "Fremd"}, {"Source", "../draussen.htm"}, {"TemplateGroupId", qlonglong(m_lGroup)}});
    auto pclForeign = pclTemplates(QStringLiteral("ID = %1").arg(lId), CDBObjectRef(DBD_TemplateGroup, m_lGroup));
    const QString clStrItems = clStrMenu(*pclForeign);
    EXPECT_TRUE(clStrItems.startsWith(QString::fromUtf8("&Löschen...|"))) << clStrItems.toStdString();
    EXPECT_TRUE(clStrItems.contains(QString::fromUtf8("~&Öffnen|~Edi&tieren|~&Drucken|"))) << clStrItems.toStdString();
    // The answer has to be queued before the command runs, because the confirmation is asked
    // inside it.
    m_clDialogs.vQueueAnswer(IDOK);
    pclForeign->DoContextMenuFunction(DB_PopUpId_Delete, nullptr);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE WHERE ID = %1").arg(lId)), 0);
    // The row is gone by now, so this tells a deletion that spared the file from one that did not
    // happen.
    EXPECT_TRUE(QFile::exists(clStrOutside));
}

// Both documents use the same template but lie in different presentations. The child command below
// one presentation removes "Seite", leaves "Fremd" of the other one, and keeps the template
// itself.
TEST_F(TemplateCommands, DeletingBelowAPresentationTakesOnlyThatPresentationsDocuments)
{
    const long lOther = lAdd(DBD_Presentation, {{"Name", "Anderer"}});
    lAdd(DBD_Document, {{"Name", "Fremd"}, {"TemplateId", qlonglong(m_lUsed)}, {"PresentationId", qlonglong(lOther)}});
    m_clDialogs.vQueueAnswer(IDOK);
    pclTemplates(QStringLiteral("ID = %1").arg(m_lUsed), CDBObjectRef(DBD_Presentation, m_lPresentation))
        ->DoContextMenuFunction(DB_PopUpId_Child_Delete, nullptr);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM DOCUMENT ORDER BY ID")), (QStringList{"Fremd"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE WHERE ID = %1").arg(m_lUsed)), 1);
}

// With an empty set there is no template whose documents could be meant. The danger would be a
// condition that then matches every document, hence the comparison of the total count.
TEST_F(TemplateCommands, DeletingWithoutATemplateBelowAPresentationAsksNothingAndDeletesNothing)
{
    const long lDocuments = lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT"));
    for (const int iCommand : {int(DB_PopUpId_Delete), int(DB_PopUpId_Child_Delete)}) {
        SCOPED_TRACE(iCommand);
        pclTemplates(QStringLiteral("ID = 0"), CDBObjectRef(DBD_Presentation, m_lPresentation))->DoContextMenuFunction(iCommand, nullptr);
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT")), lDocuments);
    // No answer was queued, and no report may have been made: the commands end before any
    // question.
    EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty());
}

// Collects the unused templates of the whole folder, whether they have a group or not, and asks
// once for all of them. Their files go with the rows.
TEST_F(TemplateCommands, TheFolderDeletesEveryUnusedTemplateWithOneConfirmation)
{
    const long lAlsoFree = lTemplate("Auch frei", "auchfrei.htm", 0);
    auto pclFolder = pclTemplates(QStringLiteral("ID > 0"), CDBObjectRef(), true);
    // With true the call only tells whether there is something to delete; the three templates
    // counted below are still there afterwards.
    EXPECT_TRUE(pclFolder->fDeleteUnused(true));
    // Without a queued answer the confirmation counts as refused, so nothing may change.
    pclFolder->DoContextMenuFunction(DB_PopUpId_Child_Delete, nullptr);   // refused
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE")), 3);

    m_clDialogs.vQueueAnswer(IDOK);
    pclTemplates(QStringLiteral("ID > 0"), CDBObjectRef(), true)->DoContextMenuFunction(DB_PopUpId_Child_Delete, nullptr);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE")), (QStringList{"Benutzt"}));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Vorlagen/frei.htm"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Vorlagen/auchfrei.htm"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Vorlagen/benutzt.htm"))));
    // One question for the refused run and one for the confirmed run, although the second deleted
    // two templates.
    EXPECT_EQ(m_clDialogs.m_aclReports.size(), 2);
    // Only the used template is left, so the folder has nothing more to offer for deletion.
    EXPECT_FALSE(pclTemplates(QStringLiteral("ID > 0"), CDBObjectRef(), true)->fDeleteUnused(true));
    (void)lAlsoFree;
}

// Labels are copied with their binding mode and position, resource links with their resource, and
// the copy stays in the group of its source. Documents keep pointing to the source, so a fresh
// copy is unused.
TEST_F(TemplateCommands, ADuplicateTakesFileLabelsAndResourceLinksButNoDocuments)
{
    struct Case {
        const char* pszSource;
        const char* pszCopy;
    };
    // The new file name takes everything from the first dot on: "page.inc.htm" gives
    // "Kopie.inc.htm", not "Kopie.htm". A source without a dot gives "Kopie." with an empty
    // extension.
    const Case aCases[] = {{"page.inc.htm", "Kopie.inc.htm"}, {"liesmich", "Kopie."}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszSource);
        const long lSource = lTemplate("Quelle", c.pszSource, m_lGroup, "<p>Inhalt</p>");
        lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", qlonglong(lSource)}, {"BindingMode", 2}, {"Position", 7}});
        lAdd(DBD_TResource, {{"ResourceId", 5}, {"TemplateId", qlonglong(lSource)}});
        lAdd(DBD_Document, {{"Name", "Dok"}, {"TemplateId", qlonglong(lSource)}});
        pclTemplate(lSource)->vDuplicate(QStringLiteral("Kopie"), nullptr);

        // The copy is the row added last, so it has the highest ID.
        const long lCopy = lScalar(QStringLiteral("SELECT MAX(ID) FROM TEMPLATE"));
        EXPECT_EQ(clNames(QStringLiteral("SELECT Source AS Name FROM TEMPLATE WHERE ID = %1").arg(lCopy)), (QStringList{c.pszCopy}));
        EXPECT_EQ(lScalar(QStringLiteral("SELECT TemplateGroupId FROM TEMPLATE WHERE ID = %1").arg(lCopy)), m_lGroup);
        EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen/") + c.pszCopy)), QByteArray("<p>Inhalt</p>"));
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TVARIABLE WHERE TemplateId = %1 AND Name = 'Kopf' AND BindingMode = 2 "
                                         "AND Position = 7").arg(lCopy)), 1);
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TRESOURCE WHERE TemplateId = %1 AND ResourceId = 5").arg(lCopy)), 1);
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM DOCUMENT WHERE TemplateId = %1").arg(lCopy)), 0);
        // Frees the name "Kopie" in the table, since the next round duplicates under the same
        // name.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM TEMPLATE WHERE ID = %1").arg(lCopy));
    }
}

// The source row names a file that was never written, so copying must fail. The failure is thrown
// to the caller, and neither the new template row nor a copied label may stay behind.
TEST_F(TemplateCommands, ADuplicateWhoseFileCannotBeCopiedLeavesNoRow)
{
    const long lSource = lAdd(DBD_Template, {{"Name", "Ohne"}, {"Source", "ohne.htm"}});
    lAdd(DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", qlonglong(lSource)}});
    const long lTemplates = lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE"));
    try {
        pclTemplate(lSource)->vDuplicate(QStringLiteral("Kopie"), nullptr);
        // Reached only if no exception came; without it a silent success would pass this part.
        FAIL() << "the copy of a missing file must fail";
    } catch (const CKestrumException& e) {
        // Only the start of the message is compared, with both full paths in it, as whatever
        // follows is not fixed here.
        EXPECT_TRUE(e.cStrGetErrorMessage().startsWith(
            QStringLiteral("Fehler beim Kopieren einer Vorlage von \"%1\" nach \"%2\"").arg(path("Vorlagen/ohne.htm"), path("Vorlagen/Kopie.htm"))))
            << e.cStrGetErrorMessage().toStdString();
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE")), lTemplates);
    // The one label left is the source's own.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TVARIABLE")), 1);
}

TEST(TemplateResourceNames, OnlyWholeNamesAreReplacedInAnyCaseAndTheRestStaysByteForByte)
{
    struct Case {
        QByteArray baText;
        const char* pszOld;
        const char* pszNew;
        QByteArray baExpected;
    };
    // A name is whole when no letter touches it: "biglogo.gif" and "logo.gifs" stay, while
    // "LOGO.GIF" matches in spite of its case. The replacement may be longer or shorter than the
    // old name, and an empty old name changes nothing.
    const Case aCases[] = {
        {"<img src='logo.gif'><img src=\"biglogo.gif\">", "logo.gif", "logo2.gif", "<img src='logo2.gif'><img src=\"biglogo.gif\">"},
        {"LOGO.GIF logo.gifs logo.gif", "logo.gif", "l.png", "l.png logo.gifs l.png"},
        {"a\xe4logo.gif logo.gif\x81\xff", "logo.gif", "x.gif", "a\xe4logo.gif x.gif\x81\xff"},   // Windows-1252 letters count, other bytes stay
        {"\xef\xbb\xbf<p>bild\xc3\xa4.gif</p>", "bild\xc3\xa4.gif", "neu.gif", "\xef\xbb\xbf<p>neu.gif</p>"},   // UTF-8 text, UTF-8 name
        {"nichts", "", "x", "nichts"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(baReplaceResourceReferences(c.baText, true, QString::fromUtf8(c.pszOld), QString::fromUtf8(c.pszNew)), c.baExpected)
            << c.baText.constData();
}

// Going from "langername.gif" to "k.gif" makes the file nine bytes shorter. Comparing the full
// content shows that no tail of the old text remains behind the new end.
TEST_F(TemplateCommands, ARenamedResourceIsRenamedInTheFileWhichLeavesNoRemnant)
{
    // The list of invalid records is shared by all records and may hold entries from earlier work;
    // emptied first, it proves that this rename entered the template.
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    const long lId = lTemplate("Bilder", "bilder.htm", 0, "<img src='langername.gif'><img src='biglangername.gif'>");
    pclTemplate(lId)->vReplaceResourceReferences(lId, QStringLiteral("langername.gif"), QStringLiteral("k.gif"));
    EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen/bilder.htm"))), QByteArray("<img src='k.gif'><img src='biglangername.gif'>"));
    EXPECT_TRUE(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Template).contains(lId));
}

// The dialog gets one state per property, gathered over the selected HTML templates: 0 when none
// has it, 1 when all have the same value, 2 when they differ or only some have it. The states it
// hands back decide what is written: 0 removes the attribute, 1 writes the value, 2 leaves each
// file as it is.
TEST_F(TemplateCommands, PagePropertiesShowWhatTheTemplatesShareAndWriteWhatTheUserSets)
{
    // Removes the fixture's templates so that the group holds just the four added here.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM TEMPLATE"));
    lTemplate("Eins", "eins.htm", 7, "<html><body bgcolor=white vlink=\"#00f\" text=red>1</body></html>");
    lTemplate("Zwei", "zwei.htm", 7, "<html><body bgcolor=white vlink=\"#00f\">2</body></html>");
    lTemplate("Drei", "drei.htm", 7, "<html><body bgcolor=black vlink=\"#00f\">3</body></html>");
    lTemplate("Text", "text.txt", 7, "kein HTML");
    // Plays the user: sets the link colour and the picture, takes the text colour away, and leaves
    // the other two states as shown.
    m_clDialogs.m_fnPageProperties = [](CInteraction::CPageProperties& clProperties) {
        clProperties.aiStates[CInteraction::CPageProperties::Link] = 1;
        clProperties.aclStrValues[CInteraction::CPageProperties::Link] = QStringLiteral("green");
        clProperties.aiStates[CInteraction::CPageProperties::Text] = 0;
        clProperties.aiStates[CInteraction::CPageProperties::BackgroundImage] = 1;
        clProperties.aclStrValues[CInteraction::CPageProperties::BackgroundImage] = QStringLiteral("../Ressourcen/bg.gif");
    };
    pclTemplates(QStringLiteral("TemplateGroupId = 7"))->EditPageProperties(2);

    ASSERT_EQ(m_clDialogs.m_aclPageProperties.size(), 1);
    const CInteraction::CPageProperties& clShown = m_clDialogs.m_aclPageProperties[0];
    EXPECT_EQ(clShown.iMode, 2);
    // The text file belongs to the group but is not listed, since it has no page properties.
    EXPECT_EQ(clShown.clStrTemplates, QStringLiteral("Eins (eins.htm)\r\nZwei (zwei.htm)\r\nDrei (drei.htm)\r\n"));
    const int aiStates[] = {2, 2, 0, 1, 0};   // colours differ, text in one only, no links, visited links alike, no picture
    for (int i = 0; i < CInteraction::CPageProperties::Count; ++i)
        EXPECT_EQ(clShown.aiStates[i], aiStates[i]) << i;
    EXPECT_EQ(clShown.aclStrValues[CInteraction::CPageProperties::VisitedLink], QStringLiteral("#00f"));

    // The mixed colour stays each template's own; the rest is written into all three.
    EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen/eins.htm"))).toStdString(),
              "<html><body bgcolor=white vlink=\"#00f\" LINK=green BACKGROUND='../Ressourcen/bg.gif'>1</body></html>");
    // The black background survives because its state was still 2, and the attributes that are
    // already there keep their place and quotes. New ones are appended at the end of the tag.
    EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen/drei.htm"))),
              QByteArray("<html><body bgcolor=black vlink=\"#00f\" LINK=green BACKGROUND='../Ressourcen/bg.gif'>3</body></html>"));
    EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen/text.txt"))), QByteArray("kein HTML"));
}

// The quoting follows the value: colours stand bare and pictures in single quotes as long as that
// works, otherwise double quotes are used. A double quote inside them is written as &quot;.
TEST_F(TemplateCommands, PagePropertyValuesThatWouldEndTheirAttributeAreQuotedAndReadBackAsGiven)
{
    struct Case {
        const char* pszWhat;
        int iAttribute;
        const char* pszValue;
        const char* pszWritten;
        // A double quote inside double quotes stays an entity in the text.
        bool fShownAsGiven;
    };
    const Case aCases[] = {
        {"a picture as usual", CInteraction::CPageProperties::BackgroundImage, "bg.gif", "BACKGROUND='bg.gif'", true},
        {"a picture with an apostrophe", CInteraction::CPageProperties::BackgroundImage, "Oma's Garten.jpg",
         "BACKGROUND=\"Oma's Garten.jpg\"", true},
        {"a picture with both quotes", CInteraction::CPageProperties::BackgroundImage, "a'b\"c.gif", "BACKGROUND=\"a'b&quot;c.gif\"", false},
        {"a colour as usual", CInteraction::CPageProperties::Link, "green", "LINK=green", true},
        {"a colour with blanks", CInteraction::CPageProperties::Link, "rgb(0, 128, 0)", "LINK=\"rgb(0, 128, 0)\"", true},
        {"a colour that would close the tag", CInteraction::CPageProperties::Text, "red>x", "TEXT=\"red>x\"", true},
    };
    // Every case starts from a bare body tag in a new file, so exactly one attribute is written
    // and the whole file can be compared.
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszWhat);
        m_clDatabase.Execute(QStringLiteral("DELETE FROM TEMPLATE"));
        lTemplate("Eins", "eins.htm", 7, "<html><body>1</body></html>");
        const QString clStrValue = QString::fromUtf8(c.pszValue);
        // The callback captures the case and the value by reference, so it must not be called
        // after this round; it is replaced by null before the second dialog.
        m_clDialogs.m_fnPageProperties = [&](CInteraction::CPageProperties& clProperties) {
            clProperties.aiStates[c.iAttribute] = 1;
            clProperties.aclStrValues[c.iAttribute] = clStrValue;
        };
        pclTemplates(QStringLiteral("TemplateGroupId = 7"))->EditPageProperties(2);
        EXPECT_EQ(readFile(path(QStringLiteral("Vorlagen/eins.htm"))).toStdString(),
                  std::string("<html><body ") + c.pszWritten + ">1</body></html>");
        // The next dialog shows the value as it was given.
        m_clDialogs.m_fnPageProperties = nullptr;
        // Drops the record of the first dialog, so that the single entry counted below is the one
        // that read the file back.
        m_clDialogs.m_aclPageProperties.clear();
        pclTemplates(QStringLiteral("TemplateGroupId = 7"))->EditPageProperties(2);
        ASSERT_EQ(m_clDialogs.m_aclPageProperties.size(), 1);
        // For the value a'b"c.gif the file text holds an entity, so what is read back differs from
        // what was given and is not compared.
        if (c.fShownAsGiven) {
            EXPECT_EQ(m_clDialogs.m_aclPageProperties[0].aclStrValues[c.iAttribute], clStrValue);
        }
    }
}

// A single template suggests its own name as the file name, several suggest "Vorlagen". The folder
// comes from the registry value set here.
TEST_F(TemplateCommands, TheExportSuggestsTheNameOfOneTemplateAndTheLastFolder)
{
    m_clRegistry.vSetString(35, path(QStringLiteral("Alt")));
    m_clDialogs.m_clStrChosenFile = path(QStringLiteral("Frei.qkt"));
    pclTemplate(m_lFree)->DoContextMenuFunction(DB_PopUpId_Export, nullptr);
    // An empty choice stands for a cancelled dialog; the second call is only there to record what
    // it would suggest.
    m_clDialogs.m_clStrChosenFile.clear();
    pclTemplates(QStringLiteral("ID > 0"))->DoContextMenuFunction(DB_PopUpId_Export, nullptr);
    // The second line no longer ends in "Alt" but in the folder of Frei.qkt: the first export has
    // stored the folder the user chose.
    EXPECT_EQ(m_clDialogs.m_clStrAryFileChoices.join(u'\n').toStdString(),
              (QStringList{QStringLiteral("Vorlage exportieren als :|Vorlagen|*.qkt|Alle Dateien|*.*|||.qkt|Frei|") + path("Alt"),
                           QStringLiteral("Vorlagen exportieren als :|Vorlagen|*.qkt|Alle Dateien|*.*|||.qkt|Vorlagen|") + path("") + u'/'})
                  .join(u'\n')
                  .toStdString());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Frei.qkt"))));
}

// A change writes the name and the group but never the Source, so the file keeps the name the
// template was created with.
TEST_F(TemplateCommands, ChangingTheNameKeepsTheFileAndNewTemplatesLandInTheGroup)
{
    m_clDialogs.m_clStrName = QStringLiteral("Umbenannt");
    m_clDialogs.m_clStrDescription = QStringLiteral("neu");
    m_clDialogs.m_lGroupId = 42;
    pclTemplate(m_lFree)->DoContextMenuFunction(DB_PopUpId_Change, nullptr);
    // Shown are the old name, the empty description and the current group, joined by bars, before
    // the new values are taken over.
    EXPECT_EQ(m_clDialogs.m_clStrAryShown, (QStringList{QStringLiteral("Frei||%1").arg(m_lGroup)}));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE WHERE ID = %1").arg(m_lFree)), (QStringList{"Umbenannt"}));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Source AS Name FROM TEMPLATE WHERE ID = %1").arg(m_lFree)), (QStringList{"frei.htm"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT TemplateGroupId FROM TEMPLATE WHERE ID = %1").arg(m_lFree)), 42);

    // The name of another template, in other letters, is refused.
    const QString clStrTaken = clNames(QStringLiteral("SELECT Name FROM TEMPLATE WHERE ID = %1").arg(m_lUsed)).value(0);
    // Names are compared without regard to case, so "BENUTZT" collides with "Benutzt". The refusal
    // leaves the row as it was and tells the user.
    m_clDialogs.m_clStrName = clStrTaken.toUpper();
    pclTemplate(m_lFree)->DoContextMenuFunction(DB_PopUpId_Change, nullptr);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE WHERE ID = %1").arg(m_lFree)), (QStringList{"Umbenannt"}));
    ASSERT_FALSE(m_clDialogs.m_aclReports.isEmpty());
    EXPECT_EQ(m_clDialogs.m_aclReports.back().clStrText, QStringLiteral("Der angegebene Name ist schon vergeben."));

    m_clDialogs.m_lNewTemplateId = 77;
    pclTemplate(m_lUsed)->DoContextMenuFunction(DB_PopUpId_New, nullptr);
    pclTemplates(QStringLiteral("ID = 0"), CDBObjectRef(), true)->DoContextMenuFunction(DB_PopUpId_Child_New, nullptr);
    // From a template the new one goes into that template's group; from the folder, which has no
    // group, it gets 0.
    EXPECT_EQ(m_clDialogs.m_alNewTemplateGroups, (QList<long>{m_lGroup, 0}));
}

// An empty array lets the set choose the form: an item for one template, a list for several. A
// kind already entered in the array is a request for just that block. Either way the kind stands
// at index 0 and the block at index 1.
TEST_F(TemplateCommands, TheInformationIsAnItemForOneTemplateAListForSeveralAndTheUsageWhenAsked)
{
    m_clDatabase.Execute(QStringLiteral("UPDATE TEMPLATE SET Description = 'Kopfseite' WHERE ID = %1").arg(m_lUsed));
    {
        CVarDatumArray clInfo;
        pclTemplate(m_lUsed)->vGetRecordInfo(&clInfo);
        ASSERT_EQ(clInfo.GetSize(), 2);
        EXPECT_EQ(clInfo[0]->lGetLong(), RIT_TemplateInfo);
        // The array holds a plain pointer, so the block is taken into a unique_ptr at once;
        // otherwise it would leak when a later check ends the test.
        std::unique_ptr<CRecordInfoBlock> pclOwned(static_cast<CRecordInfoBlock*>(clInfo[1]->pvGetPointer()));
        auto* pclItem = dynamic_cast<CRecordInfoItem*>(pclOwned.get());
        ASSERT_TRUE(pclItem);
        EXPECT_EQ(pclItem->lRecordId, m_lUsed);
        EXPECT_EQ(pclItem->lLinkTableId, 20);
        EXPECT_EQ(pclItem->clStrCaption, QStringLiteral("Vorlage 'Benutzt'"));
        EXPECT_EQ(pclItem->clStrPath, path(QStringLiteral("Vorlagen/benutzt.htm")));
        EXPECT_EQ(pclItem->clStrUrl, QStringLiteral("http://localhost%1/benutzt.htm").arg(m_clInterface.cStrGetPortSuffix('T')));
        // The usage names the documents by presentation. It is built from the one document of the
        // fixture, so adding another there changes this text.
        EXPECT_EQ(pclItem->clStrText, QString::fromUtf8("Beschreibung:\r\nKopfseite\r\n\r\nVerwendung:\r\nDie Vorlage wird von folgenden "
                                                        "Dokumenten verwendet:\r\nIn der Präsentation \"Auftritt\" in den Dokument(en)"
                                                        "\r\n\tSeite\r\n"));
        EXPECT_EQ(pclItem->clStrResourceListLabel, QStringLiteral("&Ressourcen der Vorlage:"));
    }
    {
        CVarDatumArray clInfo;
        clInfo.iAddLong(RIT_DescriptionInfo);
        // The free template has no documents, which gives the short sentence instead of a list.
        pclTemplate(m_lFree)->vGetRecordInfo(&clInfo);
        ASSERT_EQ(clInfo.GetSize(), 2);
        std::unique_ptr<CRecordInfoBlock> pclOwned(static_cast<CRecordInfoBlock*>(clInfo[1]->pvGetPointer()));
        auto* pclUsage = dynamic_cast<CRecordUsageInfo*>(pclOwned.get());
        ASSERT_TRUE(pclUsage);
        EXPECT_EQ(pclUsage->clStrUsage, QStringLiteral("Die Vorlage wird nicht verwendet."));
    }
    {
        CVarDatumArray clInfo;
        pclTemplates(QStringLiteral("ID > 0"))->vGetRecordInfo(&clInfo);
        ASSERT_EQ(clInfo.GetSize(), 2);
        EXPECT_EQ(clInfo[0]->lGetLong(), RIT_FileList);
        std::unique_ptr<CRecordInfoBlock> pclOwned(static_cast<CRecordInfoBlock*>(clInfo[1]->pvGetPointer()));
        auto* pclList = dynamic_cast<CRecordListInfo*>(pclOwned.get());
        ASSERT_TRUE(pclList);
        // Names, groups and table IDs are parallel lists: the same index in each belongs to the
        // same template.
        EXPECT_EQ(pclList->aclStrNames, (QStringList{"Benutzt", "Frei"}));
        EXPECT_EQ(pclList->aclStrGroups, (QStringList{"Basis", "Basis"}));
        EXPECT_EQ(pclList->aeTableIds, (QList<En_DbDataType>{DBD_Template, DBD_Template}));
        EXPECT_EQ(pclList->clStrListLabel, QStringLiteral("&Informationen der selektierten Vorlage(n):"));
    }
    {
        CVarDatumArray clInfo;
        clInfo.iAddLong(RIT_FileList);
        pclTemplates(QStringLiteral("ID = 0"))->vGetRecordInfo(&clInfo);
        // Even the kind that was asked for is gone from the array, so a caller must check the size
        // before reading index 0.
        EXPECT_EQ(clInfo.GetSize(), 0) << "an empty set answers nothing";
    }
}

// The strings go in as the dialog's start values and come back as the user's entries, with the
// finished tag in the last one. The return value tells whether the dialog was confirmed.
TEST_F(TemplateCommands, TheActionLabelDialogGivesTheEditorAnInputTagThatParsesAsTheLabel)
{
    QString clStrName = QStringLiteral("Kopf"), clStrBinding = QStringLiteral("GROUP"), clStrDefault = QStringLiteral("Menue");
    QString clStrWidth = QStringLiteral("100px"), clStrHeight = QStringLiteral("20px"), clStrColor = QStringLiteral("#000000");
    QString clStrBackground = QStringLiteral("#ffffff"), clStrTag = QStringLiteral("alt");
    auto pclFree = pclTemplate(m_lFree);
    // No callback is set yet, which stands for a cancelled dialog.
    EXPECT_FALSE(pclFree->bEditActionLabelDlg(QStringLiteral("Aktionsmarke bearbeiten"), clStrName, clStrBinding, clStrDefault,
                                                  clStrWidth, clStrHeight, clStrColor, clStrBackground, clStrTag));
    EXPECT_EQ(m_clDialogs.m_clStrAryShown,
              (QStringList{QStringLiteral("Aktionsmarke bearbeiten|Kopf|GROUP|Menue|100px|20px|#000000|#ffffff")}));
    EXPECT_EQ(clStrTag, QStringLiteral("alt")) << "cancelled: nothing changes";

    m_clDialogs.m_fnActionLabel = [](CInteraction::CActionLabelFields& clFields) {
        clFields.clStrName = QStringLiteral("Fuß zeile");
        // The width tries to end its attribute and start an onclick of its own.
        clFields.clStrWidth = QStringLiteral("5\" onclick=\"x");
    };
    ASSERT_TRUE(pclFree->bEditActionLabelDlg(QStringLiteral("Aktionsmarke einfügen"), clStrName, clStrBinding, clStrDefault,
                                                 clStrWidth, clStrHeight, clStrColor, clStrBackground, clStrTag));
    EXPECT_EQ(clStrName, QString::fromUtf8("Fuß zeile"));
    // The caller's string keeps the plain quotes; only the tag carries them as &quot;.
    EXPECT_EQ(clStrWidth, QStringLiteral("5\" onclick=\"x"));
    EXPECT_EQ(clStrTag, QString::fromUtf8("<INPUT VALUE=\"Fuß zeile\" TYPE=BUTTON ID=\"ATV_\" STYLE=\"{color:#000000; background:#ffffff; "
                                          "HEIGHT:20px; WIDTH:5&quot; onclick=&quot;x}\" ACTIONLABELBINDING=\"GROUP\" "
                                          "DEFAULTACTION=\"Menue\">"));

    CHTMLDocument clDocument(true);
    // The parser works on ANSI bytes, so the text is converted first; the "ß" in the name shows
    // that the conversion and the parsing agree.
    clDocument.vLoadText(CCodePage::baToAnsi(QStringLiteral("<html><body>") + clStrTag + QStringLiteral("</body></html>")));
    CHTMLObjectArray aclLabels;
    clDocument.vGetActionLabels(aclLabels);
    ASSERT_EQ(aclLabels.size(), 1);
    EXPECT_EQ(aclLabels[0]->cStrGetLabelValue(), QString::fromUtf8("Fuß zeile"));
    EXPECT_EQ(aclLabels[0]->cStrGetDefaultAction(), QStringLiteral("Menue"));
    EXPECT_EQ(aclLabels[0]->cStrGetBinding(), QStringLiteral("GROUP"));
    QString clStrOnClick;
    // Had the quote in the width ended the style attribute, the parser would find onclick as an
    // attribute of its own.
    EXPECT_FALSE(aclLabels[0]->fGetAttribute(QStringLiteral("onclick"), clStrOnClick)) << "the width stays inside the style";
}
