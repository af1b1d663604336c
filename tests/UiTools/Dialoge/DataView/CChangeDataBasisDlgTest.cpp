// "Datenbasis ändern" of a document on a real project database, worked with
// real events through the window interaction: the used fields, the choices
// and their filters, taking over, resetting, the question for a choice not
// taken over, the check's refusals and warnings, the rewritten values, the
// restore after reopening, setting 40 on Cancel, and the usage list (with
// setting 41) from the context menu.
#include "DataViewDialogFixture.h"

#include "UiTools/CWindowInteraction.h"
#include "UiTools/Dialoge/DataView/CFieldUsageDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataBasisChange.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/RowClick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Works the dialog that replaces the data view fields used by a document, and checks what ends up
// in the database and the settings. SetUp builds two source tables and one document whose label
// holds a view value (which table) and a mask value (which of its fields, as bits). vRun registers
// steps for the next dialog and then opens it through CWindowInteraction; inside the steps the
// static helpers select rows and choose replacements. After the dialog has closed, the tests read
// the two value rows and setting 40 or 41.
class CChangeDataBasisDlgTest : public DataViewDialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because m_clDatabase and lAddRow come from it.
        DataViewDialogFixture::SetUp();
        m_lA = lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Artikel")}});
        m_lB = lAddRow(DBD_SourceTable, {{"Name", QStringLiteral("Bestände")}});
        // Position is the bit a field has in a mask, so a0, a1 and a2 stand for 1, 2 and 4.
        for (long i = 0; i < 3; ++i)
            lAddRow(DBD_FieldBinding, {{"SourceTableId", m_lA}, {"Name", QStringLiteral("a%1").arg(i)}, {"Position", i}, {"Type", 1L},
                                       {"Remark", QStringLiteral("Spalte %1").arg(i)}});
        // The first field shares the name a0 with the other table, which gives the name filter a
        // match; b5 alone has type 2, for the type filter and the type warning.
        for (long i = 0; i < 6; ++i)
            lAddRow(DBD_FieldBinding, {{"SourceTableId", m_lB}, {"Name", i == 0 ? QStringLiteral("a0") : QStringLiteral("b%1").arg(i)},
                                       {"Position", i}, {"Type", i == 5 ? 2L : 1L}});
        const long lPresentation = lAddRow(DBD_Presentation, {{"Name", QStringLiteral("Shop")}});
        const long lTemplate = lAddRow(DBD_Template, {{"Name", QStringLiteral("Übersicht")}, {"Source", QStringLiteral("u.htm")}});
        const long lCoding = lAddRow(DBD_Coding, {{"Name", QStringLiteral("Tabelle")}, {"HelpDir", QStringLiteral("tabelle")}});
        m_lDocument = lAddRow(DBD_Document, {{"Name", QStringLiteral("Liste")}, {"PresentationId", lPresentation}, {"TemplateId", lTemplate}});
        const long lLabel = lAddRow(DBD_Variable, {{"Name", QStringLiteral("Preise")}, {"DocumentId", m_lDocument}, {"CodingId", lCoding}});
        const long lViewParameter = lAddRow(DBD_CodingParameter, {{"Name", QStringLiteral("Sicht")}, {"Type", 6L}, {"CodingId", lCoding}});
        // RelatedTo ties the mask to the view parameter: its bits mean nothing without the table
        // named by the view value of the same label.
        const long lMaskParameter = lAddRow(DBD_CodingParameter, {{"Name", QStringLiteral("Felder")}, {"Type", 11L},
                                                                  {"RelatedTo", lViewParameter}, {"CodingId", lCoding}});
        m_lViewValue = lAddRow(DBD_VariableParameter,
                               {{"VariableId", lLabel}, {"CodingParameterId", lViewParameter}, {"SourceTableId", m_lA}, {"Type", 6L}});
        // 5 is binary 101, bits 0 and 2, so a0 and a2 are used and a1 is not. That is why the
        // dialog lists two rows.
        m_lMaskValue = lAddRow(DBD_VariableParameter,
                               {{"VariableId", lLabel}, {"CodingParameterId", lMaskParameter}, {"Value", QStringLiteral("5")}, {"Type", 11L}});
    }

    // Opens the dialog for the whole document; the 0 in the last argument is where the last test
    // passes a label id and gets another title.
    void vRun(std::function<void(QDialog&)> fnSteps)
    {
        // Registered before the call below, because that call creates the dialog itself and gives
        // the test no pointer to it.
        vInNextDialog(std::move(fnSteps));
        CWindowInteraction clWindows;
        clWindows.vShowDataviewMapping(&m_clDatabase, &m_clInterface, nullptr, 0, 0, static_cast<int>(m_lDocument), 0);
    }
    static QTreeWidget* pclList(QDialog& clDialog) { return clDialog.findChild<QTreeWidget*>(QStringLiteral("1290")); }
    static QComboBox* pclChoice(QDialog& clDialog) { return clDialog.findChild<QComboBox*>(QStringLiteral("1294")); }
    static bool fEnabled(QDialog& clDialog, const char* pszId) { return clDialog.findChild<QWidget*>(QLatin1String(pszId))->isEnabled(); }
    static void vSelectRow(QDialog& clDialog, int iRow)
    {
        QTreeWidget* pclRows = pclList(clDialog);
        // Item views take mouse events on their viewport, so the click goes there and not to the
        // tree widget.
        QTest::mouseClick(pclRows->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclRows, pclRows->topLevelItem(iRow)));
    }
    static void vChoose(QDialog& clDialog, const QString& clStrText)
    {
        QComboBox* pclCombo = pclChoice(clDialog);
        const int iIndex = pclCombo->findText(clStrText);
        // A failed ASSERT leaves only this helper; the calling steps carry on with the old choice.
        ASSERT_GE(iIndex, 0) << clStrText.toStdString();
        pclCombo->setFocus();
        // Key by key from the first entry, as the user would.
        QTest::keyClick(pclCombo, Qt::Key_Home);
        // The entry at index n takes n steps from Home, so the entries on the way become current
        // for a moment too.
        for (int i = 0; i < iIndex; ++i)
            QTest::keyClick(pclCombo, Qt::Key_Down);
    }
    // Column 4 is the replacement; it stays empty until a choice has been taken over.
    static QString cStrReplacement(QDialog& clDialog, int iRow) { return pclList(clDialog)->topLevelItem(iRow)->text(4); }
    // Field a0 to B.b5 (another type) and a2 to B.b1.
    void vMapBothToB(QDialog& clDialog)
    {
        vSelectRow(clDialog, 0);
        vChoose(clDialog, QStringLiteral("Bestände.b5 [Zahl]"));
        // Takes the choice over before the next row is selected; otherwise changing the row would
        // bring up the question about a choice not taken over.
        vClick(clDialog, "3");
        vSelectRow(clDialog, 1);
        vChoose(clDialog, QStringLiteral("Bestände.b1 [Text]"));
        vClick(clDialog, "3");
    }
    // The empty string covers the case without reports, as constLast needs a list with at least
    // one entry.
    QString cStrLastMessage() const { return m_clUser.m_aclReports.isEmpty() ? QString() : m_clUser.m_aclReports.constLast().clStrText; }

    long m_lA = 0;
    long m_lB = 0;
    long m_lDocument = 0;
    long m_lViewValue = 0;
    long m_lMaskValue = 0;
    CDataBasisChange::CSettings m_clStored;
};

} // namespace

TEST_F(CChangeDataBasisDlgTest, FieldsMovedToAnotherDataViewRewriteMaskAndViewAndCanBeRestored)
{
    vRun([this](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Datenbasis eines Dokuments ändern"));
        // Inside the steps an ASSERT ends only the lambda, so the checks after vRun still run.
        ASSERT_EQ(pclList(clDialog)->topLevelItemCount(), 2);
        const QTreeWidgetItem* pclFirst = pclList(clDialog)->topLevelItem(0);
        EXPECT_EQ(QStringList({pclFirst->text(0), pclFirst->text(1), pclFirst->text(2), pclFirst->text(3), pclFirst->text(4)}),
                  QStringList({"Artikel", "a0", "Text", "Spalte 0", ""}));
        EXPECT_EQ(pclList(clDialog)->topLevelItem(1)->text(1), QStringLiteral("a2"));
        // No row is selected, nothing is replaced and no earlier change is stored, so there is
        // nothing to take over, check, reset, restore or confirm.
        for (const char* pszId : {"1", "5", "1296", "3", "4", "1294", "1049", "1050"})
            EXPECT_FALSE(fEnabled(clDialog, pszId)) << pszId;
        vMapBothToB(clDialog);
        EXPECT_EQ(cStrReplacement(clDialog, 0), QStringLiteral("Bestände.b5 [Zahl]"));
        EXPECT_EQ(cStrReplacement(clDialog, 1), QStringLiteral("Bestände.b1 [Text]"));
        // "&Prüfen" only warns of the changed type.
        vClick(clDialog, "5");
        EXPECT_TRUE(cStrLastMessage().startsWith(QStringLiteral("Nicht typenidentische Datensichtfeldänderungen:\n")));
        // uiType carries buttons and icon in one number; the mask leaves the icon. An exclamation
        // mark is a warning, the hand in the conflict test a refusal.
        EXPECT_EQ(m_clUser.m_aclReports.constLast().uiType & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
        // Before OK the warning asks; No keeps the dialog open.
        m_clUser.vQueueAnswer(IDNO);
        vClick(clDialog, "1");
        EXPECT_TRUE(clDialog.isVisible());
        EXPECT_TRUE(cStrLastMessage().endsWith(QStringLiteral(" Wollen Sie die Änderungen trotzdem durchführen?")));
        // Answers are queued before the click, because the question comes up while the click is
        // still being handled.
        m_clUser.vQueueAnswer(IDYES);
        vClick(clDialog, "1");
        // The change is stored and remembered even though the document's
        // template file is missing, so its page cannot be regenerated now.
        EXPECT_FALSE(clDialog.isVisible());
    });
    // The last report is the failure to regenerate the page, which comes after the values have
    // been written.
    EXPECT_TRUE(m_clUser.m_aclReports.constLast().fException);
    EXPECT_EQ(CDataBasisChange::fReadSettingsText(m_clSettings.m_clValues.value(40), m_clStored), true);
    EXPECT_EQ(m_clStored.aclEntries.size(), 2);
    // a0 became b5, bit 5 or 32, and a2 became b1, bit 1 or 2: 32 + 2 = 34.
    EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lMaskValue, QStringLiteral("Value")), QStringLiteral("34"));
    // The mask alone would point at the wrong fields; the view value has to move to the other
    // table along with it.
    EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lViewValue, QStringLiteral("SourceTableId")), QString::number(m_lB));

    vRun([this](QDialog& clDialog) {
        ASSERT_EQ(pclList(clDialog)->topLevelItemCount(), 2);
        EXPECT_EQ(pclList(clDialog)->topLevelItem(0)->text(0), QStringLiteral("Bestände"));
        // Enabled now because setting 40 holds the two entries of the first run.
        ASSERT_TRUE(fEnabled(clDialog, "1296"));
        m_clUser.vQueueAnswer(IDYES);
        vClick(clDialog, "1296");
        EXPECT_EQ(cStrLastMessage(), QStringLiteral("Sollen die Einstellungen der letzten Datenbasis gesetzt werden?"));
        EXPECT_EQ(m_clUser.m_aclReports.constLast().clStrCaption, QStringLiteral("Datenbasis restaurieren"));
        // The way back turns b5 [Zahl] into a0 [Text], again a change of type, so an answer is
        // ready for the question on OK.
        m_clUser.vQueueAnswer(IDYES);
        vClick(clDialog, "1");
    });
    // b5 returns to a0 and b1 to a2, so the bits are 1 + 4 = 5, as SetUp stored them.
    EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lMaskValue, QStringLiteral("Value")), QStringLiteral("5"));
    EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lViewValue, QStringLiteral("SourceTableId")), QString::number(m_lA));
}

TEST_F(CChangeDataBasisDlgTest, TheCheckRefusesConflictsAndOkThenWritesNothing)
{
    struct SConflictCase {
        QString clStrFirst;
        QString clStrSecond;
        QString clStrFinding;
    };
    // In the first case both used fields would fall on one bit of the mask. In the second, a0 goes
    // to one table and a2 stays in the other, but the view value they share can name only one.
    const SConflictCase aclCases[] = {
        {QStringLiteral("Bestände.b1 [Text]"), QStringLiteral("Bestände.b1 [Text]"), QStringLiteral("Mehrfach angegebene Datensichtfelder:\n")},
        {QStringLiteral("Bestände.b1 [Text]"), QStringLiteral("Artikel.a1 [Text]"),
         QStringLiteral("Nicht eindeutige Änderung aller Felder einer Datensicht.\n")},
    };
    for (const SConflictCase& clCase : aclCases) {
        // Capturing by reference works because the steps run before vRun returns, while clCase is
        // still the current case.
        vRun([&](QDialog& clDialog) {
            vSelectRow(clDialog, 0);
            vChoose(clDialog, clCase.clStrFirst);
            vClick(clDialog, "3");
            vSelectRow(clDialog, 1);
            vChoose(clDialog, clCase.clStrSecond);
            vClick(clDialog, "3");
            vClick(clDialog, "5");
            EXPECT_TRUE(cStrLastMessage().contains(clCase.clStrFinding)) << cStrLastMessage().toStdString();
            EXPECT_EQ(m_clUser.m_aclReports.constLast().uiType & MB_ICONMASK, unsigned(MB_ICONHAND));
            // OK is pressed without a queued answer: a conflict is refused outright, whereas a
            // change of type can be confirmed.
            vClick(clDialog, "1");
            EXPECT_TRUE(clDialog.isVisible());
        });
        // Checked after each case, which also shows that the next one starts from the same data.
        EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lMaskValue, QStringLiteral("Value")), QStringLiteral("5"));
        EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lViewValue, QStringLiteral("SourceTableId")), QString::number(m_lA));
    }
}

TEST_F(CChangeDataBasisDlgTest, FiltersResetAndAChoiceNotTakenOver)
{
    vRun([this](QDialog& clDialog) {
        vSelectRow(clDialog, 0);
        EXPECT_EQ(pclChoice(clDialog)->currentText(), QStringLiteral("Artikel.a0 [Text]"));
        // Both filters are off, so the fields of both tables are offered: 3 + 6 = 9, the old field
        // included.
        EXPECT_EQ(pclChoice(clDialog)->count(), 9);
        // The name filter leaves only fields called a0, one in each table.
        QTest::mouseClick(clDialog.findChild<QCheckBox*>(QStringLiteral("1050")), Qt::LeftButton);
        QStringList clStrAryOffered;
        for (int i = 0; i < pclChoice(clDialog)->count(); ++i)
            clStrAryOffered << pclChoice(clDialog)->itemText(i);
        EXPECT_EQ(clStrAryOffered, QStringList({"Artikel.a0 [Text]", "Bestände.a0 [Text]"}));
        // Turned off again before the type filter goes on, so that each filter is counted by
        // itself.
        QTest::mouseClick(clDialog.findChild<QCheckBox*>(QStringLiteral("1050")), Qt::LeftButton);
        QTest::mouseClick(clDialog.findChild<QCheckBox*>(QStringLiteral("1049")), Qt::LeftButton);
        EXPECT_EQ(pclChoice(clDialog)->findText(QStringLiteral("Bestände.b5 [Zahl]")), -1);
        // Only b5 has another type than a0: 9 - 1 = 8.
        EXPECT_EQ(pclChoice(clDialog)->count(), 8);
        QTest::mouseClick(clDialog.findChild<QCheckBox*>(QStringLiteral("1049")), Qt::LeftButton);

        // Reset brings back the old field, OK is disabled again.
        vChoose(clDialog, QStringLiteral("Bestände.b3 [Text]"));
        vClick(clDialog, "3");
        EXPECT_TRUE(fEnabled(clDialog, "1"));
        vClick(clDialog, "4");
        EXPECT_EQ(cStrReplacement(clDialog, 0), QString());
        // The reset row was the only replacement, so no change is left to confirm.
        EXPECT_FALSE(fEnabled(clDialog, "1"));
        EXPECT_EQ(pclChoice(clDialog)->currentText(), QStringLiteral("Artikel.a0 [Text]"));

        // A choice left without "&Übernehmen" is asked for when another row is selected.
        vChoose(clDialog, QStringLiteral("Bestände.b4 [Text]"));
        m_clUser.vQueueAnswer(IDYES);
        // Selecting row 1 raises the question, but Yes stores the choice in row 0, the row being
        // left; the box then shows row 1's own field.
        vSelectRow(clDialog, 1);
        EXPECT_EQ(cStrLastMessage(), QStringLiteral("Soll die Auswahl des Ersatzdatensichtfeldes übernommen werden?"));
        EXPECT_EQ(m_clUser.m_aclReports.constLast().clStrCaption, QStringLiteral("Ersatzdatensichtfeld"));
        EXPECT_EQ(cStrReplacement(clDialog, 0), QStringLiteral("Bestände.b4 [Text]"));
        EXPECT_EQ(pclChoice(clDialog)->currentText(), QStringLiteral("Artikel.a2 [Text]"));
        vClick(clDialog, "2");
    });
    // Cancel keeps the boxes and the restore list as they were, and writes nothing.
    CDataBasisChange::CSettings clStored;
    // Cancel writes setting 40 as well, so it has to be readable here. The replacement b4 was
    // still pending in the list and must not appear among the entries.
    ASSERT_TRUE(CDataBasisChange::fReadSettingsText(m_clSettings.m_clValues.value(40), clStored));
    EXPECT_FALSE(clStored.fSameNames);
    EXPECT_TRUE(clStored.aclEntries.isEmpty());
    EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lMaskValue, QStringLiteral("Value")), QStringLiteral("5"));
}

TEST_F(CChangeDataBasisDlgTest, TheContextMenuListsWhereAFieldIsUsed)
{
    // Has to be set before the dialog runs. The width check further down shows that the stored
    // 9000 is not applied.
    m_clSettings.m_clValues[41] = QStringLiteral("5,5,9000,9000");   // does not fit: ignored
    vRun([this](QDialog& clDialog) {
        vSelectRow(clDialog, 1);
        // The menu keeps control inside sendEvent below, so the code that works it is queued first
        // and runs from the menu's own event loop.
        QTimer::singleShot(0, [this] {
            auto* pclMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(pclMenu);
            EXPECT_EQ(pclMenu->objectName(), QStringLiteral("230"));
            QAction* pclDetails = pclMenu->findChild<QAction*>(QStringLiteral("1295"));
            ASSERT_TRUE(pclDetails);
            EXPECT_EQ(pclDetails->text(), QStringLiteral("Details zur &Verwendung anzeigen..."));
            // Registered before trigger, which is what opens the usage list.
            vInNextDialog([this](QDialog& clUsage) {
                EXPECT_EQ(clUsage.windowTitle(), QStringLiteral("Details zur Verwendung des Datensichtfeldes 'Artikel.a2'"));
                EXPECT_LT(clUsage.width(), 9000);
                // Object names are unique only within one dialog: 1296 is the list here but the
                // restore button in the main dialog.
                auto* pclRows = clUsage.findChild<QTreeWidget*>(QStringLiteral("1296"));
                // a2 is used by the single mask value from SetUp, hence one row, running from the
                // presentation down to the parameter.
                ASSERT_EQ(pclRows->topLevelItemCount(), 1);
                const QTreeWidgetItem* pclRow = pclRows->topLevelItem(0);
                EXPECT_EQ(QStringList({pclRow->text(0), pclRow->text(1), pclRow->text(2), pclRow->text(3), pclRow->text(4), pclRow->text(5)}),
                          QStringList({"Shop", "Übersicht", "Liste", "Preise", "Tabelle", "Felder"}));
                // This button needs a selected row, so it is off until the click below.
                EXPECT_FALSE(fEnabled(clUsage, "3"));
                QTest::mouseClick(pclRows->viewport(), Qt::LeftButton, Qt::NoModifier, clRowClickPoint(pclRows, pclRow));
                EXPECT_TRUE(fEnabled(clUsage, "3"));
                // The cast relies on the next dialog being the usage list, which the title check
                // above has confirmed. The argument is the HelpDir of the coding from SetUp.
                EXPECT_EQ(static_cast<CFieldUsageDlg&>(clUsage).cStrActionHelpAddress(QStringLiteral("tabelle")),
                          QStringLiteral("http://127.0.0.1:8081/Aktionen/tabelle/default.htm"));
                vClick(clUsage, "1");
            });
            pclDetails->trigger();
            // Closing the menu lets sendEvent return, after which the main dialog can be
            // cancelled.
            pclMenu->close();
        });
        QTreeWidget* pclRows = pclList(clDialog);
        const QPoint clAt = clRowClickPoint(pclRows, pclRows->topLevelItem(1));
        // The event needs the point twice, relative to the viewport and on the screen.
        QContextMenuEvent clEvent(QContextMenuEvent::Mouse, clAt, pclRows->viewport()->mapToGlobal(clAt));
        QApplication::sendEvent(pclRows->viewport(), &clEvent);
        vClick(clDialog, "2");
    });
    // OK of the usage list keeps its place.
    EXPECT_EQ(m_clSettings.m_clValues.value(41).count(u','), 3);
    EXPECT_NE(m_clSettings.m_clValues.value(41), QStringLiteral("5,5,9000,9000"));
}

TEST_F(CChangeDataBasisDlgTest, AScopeWithoutFieldMasksListsNothingAndOffersNoChange)
{
    // vRun is not used here because it passes 0 as label id, and this test needs a label of its
    // own.
    vInNextDialog([](QDialog& clDialog) {
        EXPECT_EQ(clDialog.windowTitle(), QStringLiteral("Datenbasis einer Aktionsmarkenverknüpfung ändern"));
        EXPECT_EQ(pclList(clDialog)->topLevelItemCount(), 0);
        // With no rows listed, nothing can be selected, replaced or checked, and only Cancel is
        // pressed.
        for (const char* pszId : {"1", "5", "1296", "3", "4", "1294"})
            EXPECT_FALSE(fEnabled(clDialog, pszId)) << pszId;
        vClick(clDialog, "2");
    });
    CWindowInteraction clWindows;
    // An action label id that no value names.
    clWindows.vShowDataviewMapping(&m_clDatabase, &m_clInterface, nullptr, 0, 0, static_cast<int>(m_lDocument), 9999);
    EXPECT_EQ(cStrColumn(QStringLiteral("VARIABLEPARAMETER"), m_lMaskValue, QStringLiteral("Value")), QStringLiteral("5"));
}
