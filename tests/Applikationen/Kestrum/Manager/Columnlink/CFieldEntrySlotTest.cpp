// The form's entry controls under the user's keys and clicks: the combo
// completing a typed text with the first item that begins with it, the
// multi-line edit dropping its selection when the focus leaves and showing
// its scroll bar only while the lines do not fit, the yes/no pair with its
// change mark, neither of it ticked for an empty field, and the frames that
// mark a search hit; a short text saved from the multi-line entry rebuilds
// the form, which stays on the saved record.
#include "../support/UserDatabaseShell.h"
#include "../support/WaitFor.h"
#include "ColumnlinkFormFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

// Slot 1 ID, 2 Aktiv (yes/no), 3 and 4 Notiz (multi-line), 5 Bild (image combo).
class FieldEntrySlotTest : public ColumnlinkFormFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Eintraege.db"));
        vRunUserSql(m_clStrUserDb, QStringLiteral("CREATE TABLE E (ID INTEGER PRIMARY KEY, Aktiv BOOLEAN, Notiz TEXT, Bild TEXT);"
                                                  "INSERT INTO E VALUES (1, 1, 'eins' || char(10) || 'zwei', 'Logo'), (2, 0, 'x', 'Lo'), (3, NULL, 'y', 'Foto');"));
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Eintraege"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "E"},
                                                  {"SqlCommand", "SELECT * FROM [E] ORDER BY ID"}});
        const struct {
            const char* pszName;
            long lValueType;
            long lDaoType;
        } aclBindings[] = {{"ID", 1, 4}, {"Aktiv", 1, 1}, {"Notiz", 1, 10}, {"Bild", 4, 10}};
        int iPosition = 0;
        for (const auto& clBinding : aclBindings)
            lAdd(DBD_FieldBinding, {{"Name", clBinding.pszName}, {"FieldName", clBinding.pszName}, {"SourceTableId", m_lView},
                                    {"Type", clBinding.lValueType}, {"FieldType", clBinding.lDaoType}, {"BlockSize", 64}, {"Position", iPosition++}});
        const long lGroup = lAdd(DBD_ResourceGroup, {{"Name", "Bilder"}});
        for (const char* pszName : {"Logo", "Foto", "Logbuch"})
            lAdd(DBD_Resource, {{"Name", pszName}, {"Source", "b.gif"}, {"Type", 1}, {"ResourceGroupId", lGroup}});
        vOpen(m_lView);
    }
    QComboBox* pclCombo() const { return pclControl<QComboBox>("1104"); }
    QPlainTextEdit* pclNotes() const { return pclControl<QPlainTextEdit>("1014"); }
    void vKeys(QWidget* pclWidget, const QString& clStrKeys) { QTest::keyClicks(pclWidget, clStrKeys); }

    QString m_clStrUserDb;
    long m_lView = 0;
};

TEST_F(FieldEntrySlotTest, TheComboCompletesTypingWithTheFirstItemBeginningWithIt)
{
    QComboBox* pclBox = pclCombo();
    QLineEdit* pclTyping = pclBox->lineEdit();
    ASSERT_TRUE(pclBox->isVisibleTo(m_pclView));
    EXPECT_EQ(pclBox->currentText(), QStringLiteral("Logo"));
    EXPECT_EQ(pclBox->currentIndex(), pclBox->findText(QStringLiteral("Logo")));

    pclTyping->setFocus();
    pclTyping->selectAll();
    // What the user typed, what the entry then shows, and which part of it is selected.
    const struct {
        const char* pszKeys;
        const char* pszShown;
        const char* pszSelected;
    } aclSteps[] = {
        {"f", "Foto", "oto"},
        {"x", "Fx", ""},
        {"\b", "F", ""},
        {"\b", "", ""},
        {"l", "Logbuch", "ogbuch"},
        {"og", "Logbuch", "buch"},
        {"o", "Logo", ""},
        {"\b", "Log", ""},
    };
    for (const auto& clStep : aclSteps) {
        const QString clStrKeys = QString::fromUtf8(clStep.pszKeys);
        if (clStrKeys == QStringLiteral("\b"))
            QTest::keyClick(pclTyping, Qt::Key_Backspace);
        else
            vKeys(pclTyping, clStrKeys);
        EXPECT_EQ(pclTyping->text(), QString::fromUtf8(clStep.pszShown)) << "after " << clStep.pszKeys;
        EXPECT_EQ(pclTyping->selectedText(), QString::fromUtf8(clStep.pszSelected)) << "after " << clStep.pszKeys;
    }
    vKeys(pclTyping, QStringLiteral("b"));
    EXPECT_EQ(pclBox->currentIndex(), pclBox->findText(QStringLiteral("Logbuch")));
    EXPECT_EQ(cStrText("1018"), QStringLiteral("Bild *"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT Bild FROM E WHERE ID = 1;")), QStringLiteral("Logbuch"));

    // A stored value is shown as it is, also when an item begins with it.
    vClick("1062");
    EXPECT_EQ(pclBox->currentText(), QStringLiteral("Lo"));
    EXPECT_EQ(pclBox->currentIndex(), -1);
    EXPECT_EQ(cStrText("1018"), QStringLiteral("Bild"));
}

TEST_F(FieldEntrySlotTest, TheMultiLineEntryDropsItsSelectionWhenTheFocusLeaves)
{
    QPlainTextEdit* pclEdit = pclNotes();
    pclEdit->setFocus();
    pclEdit->selectAll();
    // Ctrl+Down goes to the next entry: the selection goes.
    QTest::keyClick(pclEdit, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_TRUE(pclCombo()->hasFocus() || pclCombo()->lineEdit()->hasFocus());
    EXPECT_FALSE(pclEdit->textCursor().hasSelection());
    EXPECT_EQ(pclEdit->toPlainText(), QStringLiteral("eins\nzwei"));

    // The context menu keeps the selection it works on.
    pclEdit->setFocus();
    pclEdit->selectAll();
    vChooseFromMenu(QStringLiteral("&Kopieren"));
    QContextMenuEvent clEvent(QContextMenuEvent::Mouse, QPoint(2, 2), pclEdit->viewport()->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(pclEdit->viewport(), &clEvent);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("eins\nzwei"));
    EXPECT_TRUE(pclEdit->textCursor().hasSelection());
}

TEST_F(FieldEntrySlotTest, TheScrollBarShowsWhileTheLinesDoNotFit)
{
    QPlainTextEdit* pclEdit = pclNotes();
    // A window of two lines.
    const int iLine = pclEdit->fontMetrics().lineSpacing();
    const int iMargins = 2 * pclEdit->frameWidth() + 2 * static_cast<int>(pclEdit->document()->documentMargin());
    pclEdit->setFixedHeight(2 * iLine + iMargins + 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pclEdit->verticalScrollBar()->isVisible()) << "two lines fit";
    pclEdit->setFocus();
    pclEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(pclEdit, Qt::Key_Return);
    vKeys(pclEdit, QStringLiteral("drei"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pclEdit->verticalScrollBar()->isVisible()) << "three lines do not";
    // Deleted down to one line, the scroll bar goes again.
    pclEdit->selectAll();
    QTest::keyClick(pclEdit, Qt::Key_Backspace);
    vKeys(pclEdit, QStringLiteral("eins"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(pclEdit->verticalScrollBar()->isVisible());
}

TEST_F(FieldEntrySlotTest, NeinOnAStoredJaMarksTheChangeAndHitsAreFramed)
{
    auto* pclYes = pclControl<QRadioButton>("1076");
    auto* pclNo = pclControl<QRadioButton>("1077");
    auto* pclYesFrame = pclControl<QGroupBox>("1099");
    auto* pclNoFrame = pclControl<QGroupBox>("1115");
    EXPECT_TRUE(pclYes->isChecked());
    EXPECT_FALSE(pclYesFrame->isVisible() || pclNoFrame->isVisible()) << "frames mark search hits only";
    QTest::mouseClick(pclNo, Qt::LeftButton);
    EXPECT_TRUE(pclNo->isChecked());
    EXPECT_EQ(cStrText("1008"), QStringLiteral("Aktiv *"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 2);
    vToolbar(TOOLBAR_RESTORE);
    EXPECT_TRUE(pclYes->isChecked());
    EXPECT_EQ(cStrText("1008"), QStringLiteral("Aktiv"));

    // A search for "Nein" selects 0 to 4 of the yes/no entry: only the frame around "Nein".
    bool fYesFramed = true;
    bool fNoFramed = false;
    QString clStrCounter;
    vSearch("1006", [&](QWidget* pclDialog) {
        vSetText(pclDialog, QStringLiteral("Nein"));
        vClick(pclDialog, "1019");
        vClick(pclDialog, "1022");
        vClick(pclDialog, "1");
        clStrCounter = cStrText("1065");
        fYesFramed = pclYesFrame->isVisible();
        fNoFramed = pclNoFrame->isVisible();
    });
    EXPECT_EQ(clStrCounter, QStringLiteral("2. Datensatz von 3"));
    EXPECT_FALSE(fYesFramed);
    EXPECT_TRUE(fNoFramed);
    // Back in the form, going on from the entry takes the marks away.
    QApplication::setActiveWindow(m_pclPane.get());
    ASSERT_EQ(QApplication::focusWidget(), pclNo) << "the hit's entry has the focus";
    EXPECT_TRUE(pclNoFrame->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_FALSE(pclYesFrame->isVisible() || pclNoFrame->isVisible());
}

TEST_F(FieldEntrySlotTest, AnEmptyYesNoFieldTicksNeitherUntilTheUserChooses)
{
    auto* pclYes = pclControl<QRadioButton>("1076");
    auto* pclNo = pclControl<QRadioButton>("1077");
    const QString clStrStored = QStringLiteral("SELECT quote(Aktiv) FROM E WHERE ID = 3;");
    const struct {
        const char* pszStep;
        std::function<void()> fnStep;
        bool fYes;
        bool fNo;
        const char* pszStored;
    } aclSteps[] = {
        {"to the empty record", [this] { vClick("1062"); vClick("1062"); }, false, false, "NULL"},
        {"Nein clicked and applied", [&] { QTest::mouseClick(pclNo, Qt::LeftButton); vToolbar(TOOLBAR_APPLY); }, false, true, "0"},
    };
    for (const auto& clStep : aclSteps) {
        clStep.fnStep();
        EXPECT_EQ(cStrText("1065"), QStringLiteral("3. Datensatz von 3")) << clStep.pszStep;
        EXPECT_EQ(pclYes->isChecked(), clStep.fYes) << clStep.pszStep;
        EXPECT_EQ(pclNo->isChecked(), clStep.fNo) << clStep.pszStep;
        EXPECT_EQ(cStrUserQuery(m_clStrUserDb, clStrStored), QString::fromUtf8(clStep.pszStored)) << clStep.pszStep;
    }
    // The pair stays one choice: "Ja" clears "Nein".
    QTest::mouseClick(pclYes, Qt::LeftButton);
    EXPECT_FALSE(pclNo->isChecked());
    EXPECT_EQ(cStrReports(), QString());
}

TEST_F(FieldEntrySlotTest, TheFormRebuiltAfterASaveStaysOnTheSavedRecord)
{
    vClick("1062");
    vClick("1062");
    ASSERT_EQ(cStrText("1065"), QStringLiteral("3. Datensatz von 3"));
    pclNotes()->setFocus();
    pclNotes()->selectAll();
    vTypeText(pclNotes(), QStringLiteral("kurz"));
    const int iReloads = m_clInterface.m_iRenotified;
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrReports(), QString());
    EXPECT_EQ(cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT Notiz FROM E WHERE ID = 3;")), QStringLiteral("kurz"));
    // A short text in a multi-line entry: the form asks the host to notify it again.
    ASSERT_TRUE(fWaitFor([&] { return m_clInterface.m_iRenotified == iReloads + 1; }));
    vNotify(DBD_SourceTable, m_lView);
    EXPECT_EQ(cStrText("1065"), QStringLiteral("3. Datensatz von 3"));
    EXPECT_EQ(pclNotes()->toPlainText(), QStringLiteral("kurz"));
    // Chosen again in the tree, the data view starts at its first record.
    vNotify(DBD_SourceTable, m_lView);
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3"));
}
