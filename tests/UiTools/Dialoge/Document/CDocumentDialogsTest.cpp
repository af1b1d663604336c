// "Neues Dokument", "Dokument duplizieren", "Dokument umbenennen" and
// "Vorlage aus Dokument generieren" on a real project database with its
// folders through the window interaction: what each lists and proposes,
// what it refuses, and the rows and files OK leaves behind.
#include "UiTools/Dialoge/Document/CDuplicateDocumentDlg.h"
#include "UiTools/Dialoge/Document/CNewDocumentDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "UiTools/CWindowInteraction.h"

#include "Applikationen/Kestrum/Datenbank/support/BlockedInserts.h"
#include "DocumentDialogsFixture.h"
#include "UiTools/UiTestPrinters.h"
#include "support/TypeText.h"
#include "support/RowClick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The scripted user with a help window: what it was asked to show, and when it closed.
class CHelpWatchingUser : public CScriptedInteraction {
public:
    // Each request is logged as "title: topic" into the same list as the closings, so a test can
    // check the order of opening and closing as well as the texts. Returning true reports the help
    // as shown.
    bool fShowHelp(const CHelpRequest& clRequest) override
    {
        m_clStrAryEvents << clRequest.clStrTitle + QStringLiteral(": ") + clRequest.clStrTopic;
        m_fOpen = true;
        return true;
    }
    // A rectangle is given only between fShowHelp and vCloseHelpWindow. Its size has no meaning
    // here; whether there is one at all tells the caller if the window is open.
    std::optional<QRect> oclGetHelpWindowRect() override { return m_fOpen ? std::optional<QRect>(QRect(0, 0, 10, 10)) : std::nullopt; }
    // The closing is logged without looking at m_fOpen, so a second close of the same window would
    // add another entry and upset a test that counts the events.
    void vCloseHelpWindow() override
    {
        m_clStrAryEvents << QStringLiteral("geschlossen");
        m_fOpen = false;
    }
    QStringList m_clStrAryEvents;
    bool m_fOpen = false;
};

// The scripted user whose new-template dialog makes the template it is given.
class CTemplateMakingUser : public CScriptedInteraction {
public:
    explicit CTemplateMakingUser(std::function<long()> fnMake) : m_fnMake(std::move(fnMake)) {}
    // All arguments are ignored: the ID returned by m_fnMake stands for the template the user has
    // just made, so the function has to add the row itself before it returns.
    long lNewTemplate(long, QObject*, CDaoDatabase*, CApplikationInterface*) override { return m_fnMake(); }
    std::function<long()> m_fnMake;
};

class CDocumentDialogsTest : public DocumentDialogsFixture {
protected:
    // The rows are added in the order of their references: publication before presentations, group
    // before template, template before declaration and resource link. The document comes last
    // because lDocument reads m_lTemplate, m_lDeclaration and m_lPlaceholder, which would still be
    // 0 earlier.
    void SetUp() override
    {
        DocumentDialogsFixture::SetUp();
        m_clDatabase.Execute(QStringLiteral("DELETE FROM PUBLICATION"));
        const long lPublication = lAdd(DBD_Publication, {{"Name", "Provider"}, {"DefaultDocument", "index.htm"}, {"Protocol", COleVariant(0L)}});
        m_lMain = lAdd(DBD_Presentation, {{"Name", "Haupt"}, {"Destination", "Haupt"}, {"PublicationId", COleVariant(lPublication)}});
        m_lSecond = lAdd(DBD_Presentation, {{"Name", "Zweite"}, {"Destination", "Zweite"}, {"PublicationId", COleVariant(lPublication)}});
        m_lPages = lAdd(DBD_TemplateGroup, {{"Name", "Seiten"}, {"Description", QStringLiteral("Für Seiten")}});
        m_lEmptyGroup = lAdd(DBD_TemplateGroup, {{"Name", "Ohne"}, {"Description", "Noch leer"}});
        m_lTemplate = lAdd(DBD_Template, {{"Name", "Standard"}, {"Source", "standard.htm"}, {"TemplateGroupId", COleVariant(m_lPages)},
                                          {"Description", QStringLiteral("Die übliche Seite")}});
        // QFile creates a file but not its folder, so the folder has to exist before the open
        // below.
        QDir().mkpath(m_clPaths.cStrGetTemplateDirectory());
        QFile clFile(m_clPaths.cStrGetTemplateDirectory() + QStringLiteral("/standard.htm"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the template file.
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        // The tests look for two parts of this text: the start up to the bracket, which pages and
        // generated templates have to keep, and the ATV_Frei tag, which belongs to the declaration
        // "Frei" added below.
        clFile.write("<HTML><BODY>[<INPUT TYPE=BUTTON ID=ATV_Frei VALUE=Frei>]</BODY></HTML>");
        clFile.close();
        m_lDeclaration = lAdd(DBD_TVariable, {{"Name", "Frei"}, {"TemplateId", COleVariant(m_lTemplate)}});
        // The row is looked up by name, not added, so the database has to bring it along. If it
        // were missing, value(0) would give an empty string and the ID would be 0.
        m_lPlaceholder = clStrAryRows(QStringLiteral("SELECT ID FROM CODING WHERE Name='(Keine)'")).value(0).toLong();
        m_lResource = lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}});
        lAdd(DBD_TResource, {{"ResourceId", COleVariant(m_lResource)}, {"TemplateId", COleVariant(m_lTemplate)}});
        // This is the one start document, so the duplicate test can show that the mark is not
        // copied. Its name "Über uns" is also the taken name in the rename test.
        m_lDocument = lDocument("Über uns", "Ueber_uns.htm", m_lMain, true);
    }
    // Adds a document with one label and one value for it, and returns the document's ID. Only
    // rows are written, no page file. The columns get recognisable values other than zero or
    // blank, so that a column lost in copying shows up in a comparison.
    long lDocument(const QString& clStrName, const QString& clStrSource, long lPresentation, bool fStart = false)
    {
        const long lId = lAdd(DBD_Document, {{"Name", clStrName}, {"Source", clStrSource}, {"PresentationId", COleVariant(lPresentation)},
                                             {"TemplateId", COleVariant(m_lTemplate)}, {"DocumentGroupId", COleVariant(3L)},
                                             {"Title", QStringLiteral("Über")}, {"Keywords", QStringLiteral("wir, ihr")},
                                             {"Language", "de"}, {"Author", QStringLiteral("Jürgen")}, {"Extension", "htm"},
                                             {"IsStartdocument", COleVariant(fStart)}});
        const long lLabel = lAdd(DBD_Variable, {{"Name", "Frei"}, {"DocumentId", COleVariant(lId)}, {"CodingId", COleVariant(m_lPlaceholder)},
                                                {"TVariableId", COleVariant(m_lDeclaration)}, {"CreatesNamedAnchor", COleVariant(true)}});
        // The value hangs on the label through VariableId, so the label has to be added first and
        // its ID kept.
        lAdd(DBD_VariableParameter, {{"VariableId", COleVariant(lLabel)}, {"DocumentId", COleVariant(lId)}, {"Value", QStringLiteral("Grüße")},
                                     {"Type", COleVariant(9L)}, {"CodingParameterId", COleVariant(17L)}, {"ResourceGroupId", COleVariant(5L)}});
        return lId;
    }
    // "Name|CreatesNamedAnchor|CodingId|TVariableId" and the values "Value|Type|CodingParameterId|ResourceGroupId" of the document's labels.
    QStringList clStrAryLabelsOf(long lDocument)
    {
        // The IDs of document, label and value are left out of the rows, so the lists of two
        // documents can be compared directly. A document from lDocument gives two entries: one
        // label row followed by one value row.
        return clStrAryRows(QStringLiteral("SELECT Name, CreatesNamedAnchor, CodingId, TVariableId FROM VARIABLE WHERE DocumentId=%1").arg(lDocument))
               + clStrAryRows(QStringLiteral("SELECT Value, Type, CodingParameterId, ResourceGroupId FROM VARIABLEPARAMETER WHERE VariableId=ANY "
                                             "(SELECT ID FROM VARIABLE WHERE DocumentId=%1)").arg(lDocument));
    }
    static void vRetype(QLineEdit* pclEdit, const QString& clStrText)
    {
        // Selecting everything first lets the typed text replace the proposed name; otherwise it
        // would be added to it.
        pclEdit->setFocus();
        pclEdit->selectAll();
        vTypeText(pclEdit, clStrText);
    }
    static void vClick(QDialog& clDialog, const char* pszButton)
    {
        // Buttons are found by their control number as object name; "1" is OK and "2" is Cancel in
        // all these dialogs. Searching for QAbstractButton also covers the radio buttons. A
        // disabled button ignores the click, which some tests use to show that OK does nothing.
        QTest::mouseClick(clDialog.findChild<QAbstractButton*>(pszButton), Qt::LeftButton);
    }
    static QStringList clStrAryItems(const QListWidget* pclList)
    {
        // The texts come in row order, so comparing the result with a list also checks the
        // sorting.
        QStringList clStrAry;
        for (int i = 0; i < pclList->count(); ++i)
            clStrAry << pclList->item(i)->text();
        return clStrAry;
    }
    static void vSelect(QListWidget* pclList, const QString& clStrText)
    {
        const QList<QListWidgetItem*> aclFound = pclList->findItems(clStrText, Qt::MatchExactly);
        // Exactly one row has to match, since none or two would leave it open what gets clicked.
        // The ASSERT only leaves this helper: the calling step goes on, with the failure recorded.
        ASSERT_EQ(aclFound.size(), 1) << clStrText.toStdString();
        // An item view takes mouse events on its viewport, so the click goes there and not to the
        // list widget itself.
        QTest::mouseClick(pclList->viewport(), Qt::LeftButton, {}, clRowClickPoint(pclList, aclFound[0]));
    }

    long m_lMain = 0;
    long m_lSecond = 0;
    long m_lPages = 0;
    long m_lEmptyGroup = 0;
    long m_lTemplate = 0;
    long m_lDeclaration = 0;
    long m_lPlaceholder = 0;
    long m_lResource = 0;
    long m_lDocument = 0;
};

} // namespace

// Follows a copy from "Haupt" to "Zweite". "Über uns" is taken in "Haupt", so "Über uns (2)" is
// proposed; after the switch that name is taken too and the proposal becomes "Neues Dokument".
// Typing the taken name is refused, then "Kopie Ü" goes through.
TEST_F(CDocumentDialogsTest, DuplicateProposesAFreeNameInTheTargetAndCopiesLabelsAndValues)
{
    // Both rows stand in the way in the target presentation: the first takes the proposed name,
    // the second takes the file name that "Kopie Ü" would turn into.
    lDocument("Über uns (2)", "Ueber_uns_2.htm", m_lSecond);
    lDocument("Anderes", "Kopie_Ue.htm", m_lSecond);
    QString clStrProposed;
    QString clStrAfterSwitch;
    QStringList clStrAryTargets;
    bool fOpenAfterTaken = false;
    // The step has to be set up before vDuplicateDocument is called, because that call opens the
    // dialog. It writes to the locals by reference, and they are checked once the call has
    // returned.
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Dokument duplizieren"));
        auto* pclName = clDialog.findChild<QLineEdit*>("1017");
        auto* pclTargets = clDialog.findChild<QComboBox*>("1206");
        clStrProposed = pclName->text();
        for (int i = 0; i < pclTargets->count(); ++i)
            clStrAryTargets << pclTargets->itemText(i);
        EXPECT_EQ(pclTargets->currentText(), QStringLiteral("Haupt"));
        pclTargets->setFocus();
        // One step down moves from "Haupt" to "Zweite", the second entry. The name field is read
        // straight afterwards, so the new proposal has to be there as soon as the key is handled.
        QTest::keyClick(pclTargets, Qt::Key_Down);
        clStrAfterSwitch = pclName->text();
        vRetype(pclName, QStringLiteral("Über uns (2)"));
        vClick(clDialog, "1");
        fOpenAfterTaken = clDialog.isVisible();
        vRetype(pclName, QStringLiteral("Kopie Ü"));
        vClick(clDialog, "1");
    });
    auto pclSource = pclOn<CDBDocument>("DOCUMENT", m_lDocument);
    CWindowInteraction().vDuplicateDocument(*pclSource, nullptr);
    EXPECT_EQ(clStrProposed, QStringLiteral("Über uns (2)"));
    EXPECT_EQ(clStrAryTargets, (QStringList{"Haupt", "Zweite"}));
    EXPECT_EQ(clStrAfterSwitch, QStringLiteral("Neues Dokument")) << "the proposal is taken in the other presentation";
    EXPECT_TRUE(fOpenAfterTaken);
    // The whole list is compared, so this also proves that the refusal was the only message and
    // that the second OK went through silently.
    EXPECT_EQ(clStrAryMessages(), QStringList{QStringLiteral("Dokument duplizieren: Der von Ihnen gewählte Dokumentenname ist in der "
                                                             "Präsentation \"Zweite\" schon vergeben.\r\nBitte wählen Sie einen anderen Namen.")});

    const QStringList clStrAryCopy = clStrAryRows(
        QStringLiteral("SELECT ID, PresentationId, TemplateId, DocumentGroupId, Title, Keywords, Language, Author, Extension, IsStartdocument, "
                       "Source FROM DOCUMENT WHERE Name='Kopie Ü'"));
    ASSERT_EQ(clStrAryCopy.size(), 1);
    // ID and Source stand at the two ends of the row so that they can be taken off: the ID is not
    // known beforehand and the file name is checked separately. The nine cells left are compared
    // as one list.
    QStringList clStrAryCells = clStrAryCopy[0].split(u'|');
    const long lCopy = clStrAryCells.takeFirst().toLong();
    const QString clStrSource = clStrAryCells.takeLast();
    EXPECT_EQ(clStrAryCells, (QStringList{QString::number(m_lSecond), QString::number(m_lTemplate), "3", QStringLiteral("Über"),
                                          QStringLiteral("wir, ihr"), "de", QStringLiteral("Jürgen"), "htm", "Falsch"}))
        << "never a start document";
    // "Kopie_Ue.htm" already belongs to "Anderes", so the copy needs another file name. The test
    // asks only for the same beginning, the same extension and a difference, and leaves open what
    // is put in between.
    EXPECT_TRUE(clStrSource.startsWith(QStringLiteral("Kopie_Ue")) && clStrSource.endsWith(QStringLiteral(".htm")) &&
                clStrSource != QStringLiteral("Kopie_Ue.htm"))
        << clStrSource.toStdString();
    EXPECT_EQ(clStrAryLabelsOf(lCopy), clStrAryLabelsOf(m_lDocument)) << "anchor and resource group travel with the labels";
    // Without this count the comparison above would also hold if both lists were empty.
    EXPECT_EQ(clStrAryLabelsOf(lCopy).size(), 2);
}

// Labels are counted besides documents because they are rows of their own and could be left behind
// even if no document was.
TEST_F(CDocumentDialogsTest, DuplicateCancelledCopiesNothing)
{
    const long lDocumentsBefore = lCount(QStringLiteral("DOCUMENT"));
    const long lLabelsBefore = lCount(QStringLiteral("VARIABLE"));
    vInNextDialog([](QDialog& clDialog) { vClick(clDialog, "2"); });
    auto pclSource = pclOn<CDBDocument>("DOCUMENT", m_lDocument);
    CWindowInteraction().vDuplicateDocument(*pclSource, nullptr);
    EXPECT_EQ(lCount(QStringLiteral("DOCUMENT")), lDocumentsBefore);
    EXPECT_EQ(lCount(QStringLiteral("VARIABLE")), lLabelsBefore);
}

// Renames the same document in every pass, so the cases build on each other and their order
// matters: the name goes from "Kontakt" to "kontakt" to "Impressum Ä". A case moved or left out
// changes what the later ones start from.
TEST_F(CDocumentDialogsTest, RenameCountsLetterCaseButNotBlanks)
{
    const long lContact = lDocument("Kontakt", "Kontakt.htm", m_lMain);
    struct SRenameCase {
        const char* pszTyped;
        bool fOkEnabled;
        const char* pszNameAfter;
        const char* pszSourceAfter;
    };
    // The first two equal the present name once outer blanks are dropped, so OK stays disabled.
    // "kontakt" differs in case alone and still counts as new, and the file name follows it.
    // "Impressum Ä" becomes "Impressum_Ae.htm", with an underscore for the blank. "Über uns"
    // enables OK, since it differs from the present name, but is refused on the click.
    const SRenameCase aclCases[] = {
        {"Kontakt", false, "Kontakt", "Kontakt.htm"},
        {" Kontakt ", false, "Kontakt", "Kontakt.htm"},
        {"kontakt", true, "kontakt", "kontakt.htm"},
        {"Impressum Ä", true, "Impressum Ä", "Impressum_Ae.htm"},
        {"Über uns", true, "Impressum Ä", "Impressum_Ae.htm"},   // another document's name is refused
    };
    for (const SRenameCase& clCase : aclCases) {
        // Clearing the reports in each pass means that the count after the loop covers the last
        // case alone.
        m_clUser.m_aclReports.clear();
        QString clStrOld;
        bool fOkEnabled = false;
        vInNextDialog([&](QDialog& clDialog) {
            EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Dokument umbenennen"));
            clStrOld = clDialog.findChild<QLineEdit*>("1205")->text();
            auto* pclName = clDialog.findChild<QLineEdit*>("1018");
            vRetype(pclName, QString::fromUtf8(clCase.pszTyped));
            fOkEnabled = clDialog.findChild<QPushButton*>("1")->isEnabled();
            // OK is clicked even where it is disabled; the rows read afterwards show that nothing
            // was stored.
            vClick(clDialog, "1");
        });
        // The record is opened anew in each pass so that it carries the name left by the pass
        // before. That name is copied before the dialog runs, because the renaming may change the
        // record.
        auto pclDocument = pclOn<CDBDocument>("DOCUMENT", lContact);
        const QString clStrBefore = pclDocument->m_clStrName;
        CWindowInteraction().vRenameDocument(*pclDocument, nullptr);
        EXPECT_EQ(clStrOld, clStrBefore);
        EXPECT_EQ(fOkEnabled, clCase.fOkEnabled) << clCase.pszTyped;
        // Reading by ID shows that the same row was changed and not replaced by a new one.
        EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT Name, Source FROM DOCUMENT WHERE ID=%1").arg(lContact)),
                  QStringList{QString::fromUtf8(clCase.pszNameAfter) + u'|' + QString::fromUtf8(clCase.pszSourceAfter)})
            << clCase.pszTyped;
    }
    EXPECT_EQ(m_clUser.m_aclReports.size(), 1) << "the last case, refused";
}

TEST_F(CDocumentDialogsTest, NewDocumentListsTemplatesByGroupAndWritesThePageAtOnce)
{
    QStringList clStrAryGroups;
    QString clStrProposed;
    QStringList clStrAryDescriptions;
    QStringList clStrAryAllTemplates;
    // Takes three readings of OK: on opening, after choosing the group "Seiten", and after
    // choosing the template. Only the last may be true.
    QList<bool> afOk;
    bool fOpenWithoutTemplate = false;
    vInNextDialog([&](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Neues Dokument"));
        auto* pclGroups = clDialog.findChild<QListWidget*>("1020");
        auto* pclTemplates = clDialog.findChild<QListWidget*>("1019");
        auto* pclDescription = clDialog.findChild<QPlainTextEdit*>("1266");
        auto* pclOk = clDialog.findChild<QPushButton*>("1");
        clStrAryGroups = clStrAryItems(pclGroups);
        clStrProposed = clDialog.findChild<QLineEdit*>("1017")->text();
        clStrAryAllTemplates = clStrAryItems(pclTemplates);
        clStrAryDescriptions << pclDescription->toPlainText();
        afOk << pclOk->isEnabled();
        // A group without templates empties the template list, so the OK click that follows has
        // nothing to make a document from and must leave the dialog open.
        vSelect(pclGroups, QStringLiteral("Ohne"));
        EXPECT_EQ(pclTemplates->count(), 0);
        vClick(clDialog, "1");
        fOpenWithoutTemplate = clDialog.isVisible();
        EXPECT_EQ(clDialog.findChild<QPlainTextEdit*>("1266")->toPlainText(), QStringLiteral("Noch leer"));
        vSelect(pclGroups, QStringLiteral("Seiten"));
        // The description field follows the latest choice: the group's text here, the template's
        // text once "Standard" is clicked.
        clStrAryDescriptions << pclDescription->toPlainText();
        afOk << pclOk->isEnabled();
        // 1042 is the preview box. It is available only while a template is chosen, and choosing a
        // group does not choose one.
        EXPECT_FALSE(clDialog.findChild<QCheckBox*>("1042")->isEnabled());
        vSelect(pclTemplates, QStringLiteral("Standard"));
        clStrAryDescriptions << pclDescription->toPlainText();
        afOk << pclOk->isEnabled();
        EXPECT_TRUE(clDialog.findChild<QCheckBox*>("1042")->isEnabled());
        vRetype(clDialog.findChild<QLineEdit*>("1017"), QStringLiteral("Neue Seite Ö"));
        vClick(clDialog, "1");
        EXPECT_FALSE(clDialog.isVisible());
    });
    CWindowInteraction().vNewDocumentInPresentation(m_lMain, nullptr, &m_clDatabase, &m_clInterface);
    EXPECT_EQ(clStrAryGroups, (QStringList{"(Alle)", "Ohne", "Seiten"}));
    EXPECT_EQ(clStrProposed, QStringLiteral("Neues Dokument"));
    EXPECT_EQ(clStrAryAllTemplates, QStringList{"Standard"});
    EXPECT_EQ(clStrAryDescriptions, (QStringList{QStringLiteral("Dieser Gruppeneintrag enthält die Vorlagen aller Gruppen."),
                                                 QStringLiteral("Für Seiten"), QStringLiteral("Die übliche Seite")}));
    EXPECT_EQ(afOk, (QList<bool>{false, false, true})) << "a group chosen anew holds OK back until a template is chosen";
    EXPECT_TRUE(fOpenWithoutTemplate) << "OK is held back without a template";
    const QStringList clStrAryNew = clStrAryRows(
        QStringLiteral("SELECT ID, TemplateId, Source FROM DOCUMENT WHERE Name='Neue Seite Ö' AND PresentationId=%1").arg(m_lMain));
    // Stops the test here if the row is missing, since taking element 0 of an empty list is not
    // allowed.
    ASSERT_EQ(clStrAryNew.size(), 1);
    const QStringList clStrAryCells = clStrAryNew[0].split(u'|');
    EXPECT_EQ(clStrAryCells.mid(1), (QStringList{QString::number(m_lTemplate), "Neue_Seite_Oe.htm"}));
    // Nobody added this label: it was made along with the document, and TVariableId ties it to the
    // template's declaration "Frei".
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT Name, TVariableId FROM VARIABLE WHERE DocumentId=%1").arg(clStrAryCells[0])),
              QStringList{QStringLiteral("Frei|%1").arg(m_lDeclaration)});
    // The page lies in the folder of its presentation, and "Neue Seite Ö" becomes
    // "Neue_Seite_Oe.htm". Only the text before the label is compared, so what the label itself
    // writes is left open.
    const QByteArray baPage = readFile(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Haupt/Neue_Seite_Oe.htm"));
    EXPECT_TRUE(baPage.startsWith("<HTML><BODY>[")) << baPage.toStdString() << clStrAryMessages().join(u'\n').toStdString();
}

TEST_F(CDocumentDialogsTest, NewDocumentWhoseLabelsCannotBeMadeIsNotStoredAndTheDialogStaysOpen)
{
    const long lDocumentsBefore = lCount(QStringLiteral("DOCUMENT"));
    // Blocks only the label table, so the document's own row could still be written. The unchanged
    // count at the end therefore shows that a document without labels does not remain. If the
    // block failed, the test would prove nothing, hence the ASSERT.
    ASSERT_TRUE(fBlockInserts(path(QStringLiteral("Kestrum.mdb")), "VARIABLE"));
    bool fOpenAfterFailure = false;
    vInNextDialog([&](QDialog& clDialog) {
        vRetype(clDialog.findChild<QLineEdit*>("1017"), QStringLiteral("Halb"));
        vClick(clDialog, "1");
        fOpenAfterFailure = clDialog.isVisible();
    });
    auto pclTemplate = pclOn<CDBTemplate>("TEMPLATE", m_lTemplate);
    CWindowInteraction().vNewDocument(*pclTemplate, m_lMain, nullptr);
    EXPECT_TRUE(fOpenAfterFailure);
    EXPECT_EQ(m_clUser.m_aclReports.size(), 1) << "the failure is shown";
    EXPECT_EQ(lCount(QStringLiteral("DOCUMENT")), lDocumentsBefore) << "no document without its labels";
}

// Expects five events in this order: the first click on the box opens the preview, the second
// closes it, the third opens it again, F1 shows the dialog's help topic without a closing before
// it, and Cancel closes the window.
TEST_F(CDocumentDialogsTest, NewDocumentPreviewsTheTemplateInTheHelpWindowUntilItCloses)
{
    CHelpWatchingUser clUser;
    // Starts as true, so the check for false also fails if the step never ran.
    bool fPreviewEnabledBefore = true;
    vInNextDialog([&](QDialog& clDialog) {
        // F1 reaches the dialog's shortcut only in the active window.
        QApplication::setActiveWindow(&clDialog);
        auto* pclPreview = clDialog.findChild<QCheckBox*>("1042");
        vSelect(clDialog.findChild<QListWidget*>("1020"), QStringLiteral("Seiten"));
        fPreviewEnabledBefore = pclPreview->isEnabled();
        vSelect(clDialog.findChild<QListWidget*>("1019"), QStringLiteral("Standard"));
        // A check box reacts only on its mark and text, not across its whole width. The click is
        // set near the left edge because the middle of a wide box could miss.
        QTest::mouseClick(pclPreview, Qt::LeftButton, {}, QPoint(4, pclPreview->height() / 2));
        QTest::mouseClick(pclPreview, Qt::LeftButton, {}, QPoint(4, pclPreview->height() / 2));
        QTest::mouseClick(pclPreview, Qt::LeftButton, {}, QPoint(4, pclPreview->height() / 2));
        QTest::keyClick(&clDialog, Qt::Key_F1);
        vClick(clDialog, "2");
    });
    CWindowInteraction().vNewDocumentInPresentation(m_lMain, nullptr, &m_clDatabase, &m_clInterface);
    EXPECT_FALSE(fPreviewEnabledBefore) << "no template, no preview";
    ASSERT_EQ(clUser.m_clStrAryEvents.size(), 5) << clUser.m_clStrAryEvents.join(u'\n').toStdString();
    EXPECT_TRUE(clUser.m_clStrAryEvents[0].startsWith(QStringLiteral("Vorlagenvorschau: http://localhost")));
    EXPECT_TRUE(clUser.m_clStrAryEvents[0].endsWith(QStringLiteral("/standard.htm")));
    EXPECT_EQ(clUser.m_clStrAryEvents[1], QStringLiteral("geschlossen"));
    // Opening the preview again has to ask for the same title and page as the first time.
    EXPECT_EQ(clUser.m_clStrAryEvents[2], clUser.m_clStrAryEvents[0]);
    EXPECT_TRUE(clUser.m_clStrAryEvents[3].endsWith(QStringLiteral("presentation.chm::/hlp_extern/area_presentation/dokument/dokument_10.htm")))
        << clUser.m_clStrAryEvents[3].toStdString();
    EXPECT_EQ(clUser.m_clStrAryEvents[4], QStringLiteral("geschlossen")) << "the dialog takes its preview with it";
}

TEST_F(CDocumentDialogsTest, NewDocumentWithANewTemplateChoosesIt)
{
    long lMade = 0;
    CTemplateMakingUser clUser([&] {
        // The new template goes into "Ohne" while the dialog stands on "Seiten", where it would
        // not be listed. The ID is kept in lMade as well as returned, so the test can tell that
        // the dialog really asked for a template.
        return lMade = lAdd(DBD_Template, {{"Name", "Frisch"}, {"Source", "frisch.htm"}, {"TemplateGroupId", COleVariant(m_lEmptyGroup)},
                                           {"Description", "Eben gemacht"}});
    });
    QString clStrGroup;
    QString clStrTemplate;
    QString clStrDescription;
    bool fOk = false;
    vInNextDialog([&](QDialog& clDialog) {
        vSelect(clDialog.findChild<QListWidget*>("1020"), QStringLiteral("Seiten"));
        vClick(clDialog, "1050");
        // The dialog has to move to "(Alle)" by itself, where the new template is listed, and
        // choose it there. Nothing is clicked after 1050, so the description and the enabled OK
        // come from that choice alone.
        clStrGroup = clDialog.findChild<QListWidget*>("1020")->currentItem()->text();
        clStrTemplate = clDialog.findChild<QListWidget*>("1019")->currentItem()->text();
        clStrDescription = clDialog.findChild<QPlainTextEdit*>("1266")->toPlainText();
        fOk = clDialog.findChild<QPushButton*>("1")->isEnabled();
    });
    CWindowInteraction().vNewDocumentInPresentation(m_lMain, nullptr, &m_clDatabase, &m_clInterface);
    ASSERT_NE(lMade, 0);
    EXPECT_EQ(clStrGroup, QStringLiteral("(Alle)"));
    EXPECT_EQ(clStrTemplate, QStringLiteral("Frisch"));
    EXPECT_EQ(clStrDescription, QStringLiteral("Eben gemacht"));
    EXPECT_TRUE(fOk);
}

TEST_F(CDocumentDialogsTest, NewDocumentOnAFixedTemplateAsksOnlyForTheName)
{
    // With a second template sorted before "Standard", the chosen row is not simply the first one.
    lAdd(DBD_Template, {{"Name", "Anders"}, {"Source", "anders.htm"}, {"TemplateGroupId", COleVariant(m_lEmptyGroup)}});
    const long lDocumentsBefore = lCount(QStringLiteral("DOCUMENT"));
    vInNextDialog([&](QDialog& clDialog) {
        auto* pclGroups = clDialog.findChild<QListWidget*>("1020");
        auto* pclTemplates = clDialog.findChild<QListWidget*>("1019");
        EXPECT_EQ(pclGroups->currentItem()->text(), QStringLiteral("(Alle)"));
        EXPECT_EQ(clStrAryItems(pclTemplates), (QStringList{"Anders", "Standard"}));
        EXPECT_EQ(pclTemplates->currentItem()->text(), QStringLiteral("Standard"));
        // The lists still show their content but are locked, as is the button for a new template.
        // OK is free from the start because both template and proposed name are already there.
        EXPECT_FALSE(pclGroups->isEnabled());
        EXPECT_FALSE(pclTemplates->isEnabled());
        EXPECT_FALSE(clDialog.findChild<QPushButton*>("1050")->isEnabled());
        EXPECT_TRUE(clDialog.findChild<QPushButton*>("1")->isEnabled());
        vClick(clDialog, "2");
    });
    auto pclTemplate = pclOn<CDBTemplate>("TEMPLATE", m_lTemplate);
    CWindowInteraction().vNewDocument(*pclTemplate, m_lMain, nullptr);
    EXPECT_EQ(lCount(QStringLiteral("DOCUMENT")), lDocumentsBefore) << "cancelled";
}

// Runs the dialog once for each way of treating the document, with both label options among the
// passes. Each pass makes its own source document and then checks the template row, its file, its
// resources and what became of the document.
TEST_F(CDocumentDialogsTest, TemplateFromDocumentByOptions)
{
    struct STemplateCase {
        const char* pszLabels;     // 1052 keeps unbound labels, 1053 drops them
        const char* pszDocument;   // 1055 keeps, 1056 deletes, 1057 rebuilds the document
        bool fTagKept;
    };
    const STemplateCase aclCases[] = {{"1052", "1055", true}, {"1053", "1056", false}, {"1052", "1057", true}};
    int iCase = 0;
    for (const STemplateCase& clCase : aclCases) {
        // The number keeps the names apart, since templates and documents from earlier passes stay
        // in the database and a taken name would be refused.
        const QString clStrDocument = QStringLiteral("Quelle %1").arg(++iCase);
        const long lSource = lDocument(clStrDocument, QStringLiteral("quelle%1.htm").arg(iCase), m_lMain);
        const QString clStrTemplate = QStringLiteral("Aus Quelle %1").arg(iCase);
        QStringList clStrAryGroups;
        QList<bool> afDefaults;
        vInNextDialog([&](QDialog& clDialog) {
            EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Vorlage aus Dokument generieren"));
            auto* pclGroups = clDialog.findChild<QComboBox*>("1054");
            for (int i = 0; i < pclGroups->count(); ++i)
                clStrAryGroups << pclGroups->itemText(i);
            // The defaults are read before any click: keep the labels and keep the document.
            afDefaults << clDialog.findChild<QRadioButton*>("1052")->isChecked() << clDialog.findChild<QRadioButton*>("1055")->isChecked();
            vClick(clDialog, clCase.pszLabels);
            vClick(clDialog, clCase.pszDocument);
            pclGroups->setCurrentIndex(pclGroups->findText(QStringLiteral("Seiten")));
            vRetype(clDialog.findChild<QLineEdit*>("1017"), clStrTemplate);
            vClick(clDialog, "1");
            EXPECT_FALSE(clDialog.isVisible()) << clStrAryMessages().join(u'\n').toStdString();
        });
        auto pclDocument = pclOn<CDBDocument>("DOCUMENT", lSource);
        CWindowInteraction().vTemplateFromDocument(*pclDocument, nullptr);
        // The record is closed before the tables are read, as two of the cases delete or replace
        // the very row it stands on.
        pclDocument->Close();
        // A template belongs to one group, so the real groups alone are offered, without the
        // "(Alle)" of the new-document dialog.
        EXPECT_EQ(clStrAryGroups, (QStringList{"Ohne", "Seiten"}));
        EXPECT_EQ(afDefaults, (QList<bool>{true, true}));
        const QStringList clStrAryTemplate = clStrAryRows(
            QStringLiteral("SELECT ID, Description, TemplateGroupId, Source FROM TEMPLATE WHERE Name='%1'").arg(clStrTemplate));
        ASSERT_EQ(clStrAryTemplate.size(), 1) << clCase.pszDocument;
        const QStringList clStrAryCells = clStrAryTemplate[0].split(u'|');
        const QString clStrFile = QStringLiteral("Aus_Quelle_%1.htm").arg(iCase);
        EXPECT_EQ(clStrAryCells.mid(1), (QStringList{QStringLiteral("Erzeugt aus Dokument %1").arg(clStrDocument), QString::number(m_lPages), clStrFile}));
        const QByteArray baTemplate = readFile(m_clPaths.cStrGetTemplateDirectory() + u'/' + clStrFile);
        EXPECT_TRUE(baTemplate.startsWith("<HTML><BODY>[")) << baTemplate.toStdString();
        // The source's label has the coding "(Keine)", so it counts as unbound: option 1052 leaves
        // its tag in the new template file and 1053 takes it out.
        EXPECT_EQ(baTemplate.contains("ATV_Frei"), clCase.fTagKept) << baTemplate.toStdString();
        EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT ResourceId FROM TRESOURCE WHERE TemplateId=%1").arg(clStrAryCells[0])),
                  QStringList{QString::number(m_lResource)}) << "the resources of the page's template";
        const QStringList clStrAryDocuments =
            clStrAryRows(QStringLiteral("SELECT ID, TemplateId, Source FROM DOCUMENT WHERE Name='%1'").arg(clStrDocument));
        // The option is a plain char pointer; wrapping it in QByteArray compares the text and not
        // the address.
        if (QByteArray(clCase.pszDocument) == "1055")
            EXPECT_EQ(clStrAryDocuments, QStringList{QStringLiteral("%1|%2|quelle%3.htm").arg(QString::number(lSource), QString::number(m_lTemplate), QString::number(iCase))});
        else if (QByteArray(clCase.pszDocument) == "1056")
            EXPECT_TRUE(clStrAryDocuments.isEmpty());
        else {
            ASSERT_EQ(clStrAryDocuments.size(), 1);
            // Rebuilding deletes the old row and adds a new one, so the ID has to differ while
            // name and file name stay. A document merely moved to the new template would fail
            // here.
            EXPECT_NE(clStrAryDocuments[0].section(u'|', 0, 0).toLong(), lSource);
            EXPECT_EQ(clStrAryDocuments[0].section(u'|', 1), QStringLiteral("%1|quelle%2.htm").arg(clStrAryCells[0], QString::number(iCase)))
                << "the old name and file name on the new template";
        }
    }
}

// The name has to be checked before the first row is written, so templates, groups and the source
// document are all counted afterwards.
TEST_F(CDocumentDialogsTest, TemplateFromDocumentRefusesATakenNameBeforeMakingAnything)
{
    const long lTemplatesBefore = lCount(QStringLiteral("TEMPLATE"));
    const long lGroupsBefore = lCount(QStringLiteral("TEMPLATEGROUP"));
    QString clStrProposed;
    vInNextDialog([&](QDialog& clDialog) {
        auto* pclName = clDialog.findChild<QLineEdit*>("1017");
        clStrProposed = pclName->text();
        vRetype(pclName, QStringLiteral("Standard"));
        vClick(clDialog, "1");
        EXPECT_TRUE(clDialog.isVisible());
    });
    auto pclDocument = pclOn<CDBDocument>("DOCUMENT", m_lDocument);
    CWindowInteraction().vTemplateFromDocument(*pclDocument, nullptr);
    EXPECT_EQ(clStrProposed, QStringLiteral("Neue Vorlage"));
    // The message carries the title "Neue Vorlage", not the title of the dialog it comes from.
    EXPECT_EQ(clStrAryMessages(), QStringList{QStringLiteral("Neue Vorlage: Der von Ihnen gewählte Vorlagenname ist schon vergeben.\r\n"
                                                             "Bitte wählen Sie einen anderen Namen.")});
    EXPECT_EQ(lCount(QStringLiteral("TEMPLATE")), lTemplatesBefore);
    EXPECT_EQ(lCount(QStringLiteral("TEMPLATEGROUP")), lGroupsBefore);
    // The condition is passed along with the table name, so this counts just the source document
    // and shows that it is still there.
    EXPECT_EQ(lCount(QStringLiteral("DOCUMENT WHERE ID=%1").arg(m_lDocument)), 1);
}

TEST_F(CDocumentDialogsTest, TemplateFromDocumentNeuMakesAGroupAndChoosesIt)
{
    CGroupNamingUser clUser(QStringLiteral("Eigene"));
    QString clStrChosen;
    vInNextDialog([&](QDialog& clDialog) {
        // In this dialog 1050 makes a new template group, named by clUser, whereas in the
        // new-document dialog it makes a template. The new group has to be chosen at once, as OK
        // follows without another selection.
        vClick(clDialog, "1050");
        clStrChosen = clDialog.findChild<QComboBox*>("1054")->currentText();
        vClick(clDialog, "1");
    });
    auto pclDocument = pclOn<CDBDocument>("DOCUMENT", m_lDocument);
    CWindowInteraction().vTemplateFromDocument(*pclDocument, nullptr);
    EXPECT_EQ(clStrChosen, QStringLiteral("Eigene"));
    // The inner join finds a row only if the template points to an existing group, so this checks
    // the group and the link to it together. The template keeps its proposed name because nothing
    // was typed.
    EXPECT_EQ(clStrAryRows(QStringLiteral("SELECT g.Name, g.Description FROM TEMPLATE t INNER JOIN TEMPLATEGROUP g ON g.ID = t.TemplateGroupId "
                                          "WHERE t.Name='Neue Vorlage'")),
              QStringList{QStringLiteral("Eigene|Neu angelegt")});
}
