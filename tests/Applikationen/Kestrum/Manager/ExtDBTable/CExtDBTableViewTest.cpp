// The definition form loaded from its built library over a data view of an
// SQLite user database: the table and field choice with the commands it
// stores, a typed command tested before it is stored (one that would change
// data is refused and the table keeps its rows), switching back to the table
// choice, the property list's editors, the connection error text, and the
// form in a colour scheme loaded later, with the property list left to colour itself.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "support/DarkScheme.h"
#include "ExtDBTableFormFixture.h"
#include "../support/UserDatabaseShell.h"

// The tests work the form as a user would, with clicks, keys and selections, and then read what
// reached the project database through cStrRow for the view record and cStrBinding for its field
// bindings. SetUp creates the user database and a view record on it; vOpen then shows the form for
// that record, so a test that needs another starting state changes the record before opening.
// Messages are collected in m_clInteraction.m_aclReports, and an answer to a question has to be
// queued before the click that raises it. Controls are addressed by their numeric names.
class ExtDBTableViewTest : public ExtDBTableFormFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the temporary path and the project database used
        // below come from it.
        ExtDBTableFormFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Artikel.db"));
        // Two tables, so that the table list has a choice to offer. The CURRENCY column gives
        // Preis a field type with an own list of allowed types, and the two rows are what the
        // refused deletions must leave in place.
        vRunUserSql(m_clStrUserDb, QStringLiteral("CREATE TABLE Artikel (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Preis CURRENCY);"
                                                "INSERT INTO Artikel (Name, Preis) VALUES ('Schraube', 1.5), ('Mutter', 2);"
                                                "CREATE TABLE Orte (Ort TEXT);"));
        // Table name and command agree and the command takes all fields, so the form opens on the
        // table choice with every field selected.
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Artikel"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "Artikel"},
                                         {"SqlCommand", "SELECT * FROM [Artikel]"}});
    }

    QString m_clStrUserDb;
};

TEST_F(ExtDBTableViewTest, ShowsTheTableChoiceAndTheFieldProperties)
{
    vOpen();
    const auto* pclTables = pclControl<QComboBox>("1011");
    // The entries are "(Keine)", Artikel and Orte.
    ASSERT_EQ(pclTables->count(), 3) << cStrReports().toStdString();
    EXPECT_EQ(pclTables->itemText(0), QStringLiteral("(Keine)"));
    EXPECT_EQ(pclTables->currentText(), QStringLiteral("Artikel"));
    // 1201 is the button for the table choice and 1202 the one for a typed command; 1013 is the
    // command's editor, which is locked while the table choice is active.
    EXPECT_TRUE(pclControl<QRadioButton>("1201")->isChecked());
    EXPECT_FALSE(pclControl("1013")->isEnabled());
    EXPECT_EQ(clSelectedFields(), (QStringList{"ID", "Name", "Preis"}));
    ASSERT_EQ(pclProperties()->iGetRowCount(), 3);
    // Cells are addressed as column, then row. The columns are the field name, alias, type, remark
    // and block size, numbered 0 to 4, and row 2 is the field Preis.
    EXPECT_EQ(pclProperties()->cStrGetItemText(0, 2), QStringLiteral("Preis"));
    EXPECT_EQ(pclProperties()->cStrGetItemText(2, 2), QStringLiteral("Betrag"));
    EXPECT_EQ(pclProperties()->cStrGetItemText(4, 2), QStringLiteral("64"));
    // 1019 shows the error of a command that cannot run, so it is hidden here.
    EXPECT_FALSE(pclControl("1019")->isVisibleTo(m_pclView));
}

TEST_F(ExtDBTableViewTest, SomeAllAndNoFieldsAndNoTableStoreTheirCommands)
{
    vOpen();
    // A change of the selection is stored at once, without a button to confirm it.
    pclFields()->item(2)->setSelected(false);
    EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT [ID], [Name] FROM [Artikel]"));
    EXPECT_EQ(pclProperties()->iGetRowCount(), 2);
    // With the third field back all are chosen, and the command returns to * instead of listing
    // three names.
    pclFields()->item(2)->setSelected(true);
    EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT * FROM [Artikel]"));

    // Emptied so that front() below is the message about the empty selection.
    m_clInteraction.m_aclReports.clear();
    pclFields()->clearSelection();
    ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_EQ(m_clInteraction.m_aclReports.front().clStrText, QStringLiteral("Sie müssen mindestens ein Feld auswählen"));
    EXPECT_EQ(m_clInteraction.m_aclReports.front().clStrCaption, QStringLiteral("Warnung"));
    // The form does not stay without a field: it selects the first one again and stores the
    // command for it.
    EXPECT_EQ(clSelectedFields(), (QStringList{"ID"}));
    EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT [ID] FROM [Artikel]"));

    // Emptied first, so the one entry counted below can only come from choosing no table.
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    pclControl<QComboBox>("1011")->setCurrentIndex(0);
    // The expression joins both columns, so one query checks them together.
    EXPECT_EQ(cStrRow("TableName & \"|\" & SqlCommand"), QStringLiteral("???|SELECT * FROM [???]"));
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_SourceTable).GetSize(), 1);
    EXPECT_TRUE(pclControl("1019")->isVisibleTo(m_pclView));
    const QString clStrSqlError = pclControl<QPlainTextEdit>("1019")->toPlainText();
    EXPECT_TRUE(clStrSqlError.startsWith(QStringLiteral("Folgende Fehler traten beim Ausführen des SQL-Kommandos der Datensicht \"Artikel\" auf :")));
    // The database's error in the system's words, and not the engine's own (English) text.
    EXPECT_TRUE(clStrSqlError.contains(QStringLiteral("Die Eingabetabelle oder -abfrage »???« wurde nicht gefunden."))) << clStrSqlError.toStdString();
    for (const char* pszEngine : {"no such table", "Meldung des Datenbankmoduls"})
        EXPECT_FALSE(clStrSqlError.contains(QLatin1String(pszEngine))) << clStrSqlError.toStdString();
    // Without a table there are no fields to choose from.
    EXPECT_EQ(pclFields()->count(), 0);
}

TEST_F(ExtDBTableViewTest, ATypedCommandIsTestedAndOneThatWouldChangeDataIsRefused)
{
    vOpen();
    pclControl<QRadioButton>("1202")->click();
    // The typed command and the table choice exclude each other: one button opens the editor and
    // locks the field list.
    EXPECT_TRUE(pclControl("1013")->isEnabled());
    EXPECT_FALSE(pclFields()->isEnabled());
    for (const char* pszCommand : {"DELETE FROM Artikel", "SELECT * FROM Artikel; DELETE FROM Artikel", "SELECT * FROM Fehlt"}) {
        // IDCANCEL is the answer to the error message that the refused command brings up.
        vApplyCommand(QString::fromUtf8(pszCommand), IDCANCEL);
        // Fatal, because front() must not be called on an empty list.
        ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty()) << pszCommand;
        EXPECT_TRUE(m_clInteraction.m_aclReports.front().clStrText.startsWith(
            QStringLiteral("Fehler beim Ausführen des SQL-Kommandos :\r\n%1").arg(QString::fromUtf8(pszCommand))))
            << m_clInteraction.m_aclReports.front().clStrText.toStdString();
        // The cause in the system's words only.
        EXPECT_FALSE(m_clInteraction.m_aclReports.front().clStrText.contains(QStringLiteral("Meldung des Datenbankmoduls")))
            << m_clInteraction.m_aclReports.front().clStrText.toStdString();
        // Cancel brings the command back that was stored before the typing.
        EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT * FROM [Artikel]"));
        EXPECT_EQ(pclControl<QPlainTextEdit>("1013")->toPlainText(), QStringLiteral("SELECT * FROM [Artikel]"));
        // With the stored text back in the editor there is nothing left to apply.
        EXPECT_FALSE(pclControl("1203")->isEnabled());
    }
    // Asked of the user database itself and not through the form; both rows must still be there.
    EXPECT_EQ(cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT COUNT(*) FROM Artikel;")), QStringLiteral("2"));

    // A line break is a blank to the test; the command is stored as typed.
    vTypeCommand(QStringLiteral("SELECT Name"));
    // The break is entered with the Return key, as a user would, and ends up as \n in the stored
    // command.
    QTest::keyClick(pclControl("1013"), Qt::Key_Return);
    vTypeText(pclControl("1013"), QStringLiteral("FROM Artikel"));
    QTest::mouseClick(pclControl<QPushButton>("1203"), Qt::LeftButton);
    EXPECT_EQ(cStrRow("TableName & \"|\" & CustomSqlCommand & \"|\" & SqlCommand"), QStringLiteral("???|-1|SELECT Name\nFROM Artikel"));
    // The command selects only Name, so the property list shrinks from three rows to one.
    EXPECT_EQ(pclProperties()->iGetRowCount(), 1);
    EXPECT_EQ(pclControl<QComboBox>("1011")->currentIndex(), 0);
}

TEST_F(ExtDBTableViewTest, SwitchingBackFromATypedCommandAsksFirst)
{
    vChange(DBD_SourceTable, m_lView, {{"CustomSqlCommand", 1}, {"SqlCommand", "SELECT Name FROM Artikel"}});
    vOpen();
    EXPECT_TRUE(pclControl<QRadioButton>("1202")->isChecked());
    // The question comes up during the click, so the answer has to be waiting already.
    m_clInteraction.vQueueAnswer(IDNO);
    pclControl<QRadioButton>("1201")->click();
    EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrCaption, QStringLiteral("SQL-Kommando löschen?"));
    // After a no, the click is taken back: the typed command stays chosen and stored.
    EXPECT_TRUE(pclControl<QRadioButton>("1202")->isChecked());
    EXPECT_EQ(cStrRow("SqlCommand"), QStringLiteral("SELECT Name FROM Artikel"));

    m_clInteraction.vQueueAnswer(IDYES);
    pclControl<QRadioButton>("1201")->click();
    // The same table's command is written again.
    EXPECT_EQ(cStrRow("CustomSqlCommand & \"|\" & SqlCommand"), QStringLiteral("0|SELECT * FROM [Artikel]"));
    // The rewritten command takes all fields, so all three are selected again.
    EXPECT_EQ(clSelectedFields(), (QStringList{"ID", "Name", "Preis"}));
}

TEST_F(ExtDBTableViewTest, TheFieldPropertiesAreCheckedAndStored)
{
    vOpen();
    // Column 1 of row 1 is the alias of the field Name; 51 characters is one too many.
    vEditCell(1, 1, QString(51, u'a'));
    ASSERT_FALSE(m_clInteraction.m_aclReports.isEmpty());
    EXPECT_TRUE(m_clInteraction.m_aclReports.back().clStrText.startsWith(QStringLiteral("Der eingegebene Text ist zu lang (51 Zeichen).")));
    // Collides with the alias of the field Preis, as case is ignored.
    vEditCell(1, 1, QStringLiteral("preis"));
    EXPECT_TRUE(m_clInteraction.m_aclReports.back().clStrText.startsWith(QStringLiteral("Der eingegebene Text wird bereits verwendet.")));
    // Neither refused alias reached the database, and the cell below shows the old one again.
    EXPECT_EQ(cStrBinding("Name", "Name"), QStringLiteral("Name"));
    EXPECT_EQ(pclProperties()->cStrGetItemText(1, 1), QStringLiteral("Name"));
    vEditCell(1, 1, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(cStrBinding("Name", "Name"), QStringLiteral("Bezeichnung"));

    // Earlier messages are still in the list, so the count is kept and compared afterwards.
    const int iReports = static_cast<int>(m_clInteraction.m_aclReports.size());
    // One below the range, one above it and one that is no number; each leaves the 64 from the
    // start in place.
    for (const char* pszSize : {"9", "65", "zehn"}) {
        vEditCell(4, 1, QString::fromUtf8(pszSize));
        EXPECT_EQ(cStrBinding("BlockSize", "Name"), QStringLiteral("64")) << pszSize;
    }
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), iReports) << "a block size is refused without a message";
    vEditCell(4, 1, QStringLiteral("10"));
    EXPECT_EQ(cStrBinding("BlockSize", "Name"), QStringLiteral("10"));
    vEditCell(3, 1, QStringLiteral("Artikelname"));
    EXPECT_EQ(cStrBinding("Remark", "Name"), QStringLiteral("Artikelname"));
    // Escape keeps what was stored.
    ASSERT_TRUE(pclProperties()->fEditCell(3, 1));
    auto* pclEditor = qobject_cast<QLineEdit*>(pclProperties()->pclGetActiveEditor()->pclGetWnd());
    vTypeText(pclEditor, QStringLiteral("verworfen"));
    QTest::keyClick(pclEditor, Qt::Key_Escape);
    EXPECT_EQ(cStrBinding("Remark", "Name"), QStringLiteral("Artikelname"));
    EXPECT_EQ(pclProperties()->cStrGetItemText(3, 1), QStringLiteral("Artikelname"));

    // The type column offers what the field's DAO type allows.
    EXPECT_EQ(clOfferedTypes(2), (QStringList{"Betrag", "Text"}));
    auto* pclTypes = qobject_cast<QComboBox*>(pclProperties()->pclGetActiveEditor()->pclGetWnd());
    ASSERT_NE(pclTypes, nullptr);
    // Index 1 is "Text" in the list just checked, and it is stored as type 1.
    pclTypes->setCurrentIndex(1);
    QTest::keyClick(pclTypes, Qt::Key_Return);
    EXPECT_EQ(cStrBinding("Type", "Preis"), QStringLiteral("1"));
}

TEST_F(ExtDBTableViewTest, TabAndShiftTabMoveThroughTheTypeComboRowAfterRow)
{
    vOpen();
    // The cell being edited after each key, and the editor holding the focus.
    const auto fnPress = [&](Qt::Key eKey, Qt::KeyboardModifiers eModifiers = Qt::NoModifier) {
        // The editor is fetched again after the key, since Tab may have moved on to a different
        // one. The result reads column/row, so "1/2" is the alias of the third field.
        QTest::keyClick(pclProperties()->pclGetActiveEditor()->pclGetWnd(), eKey, eModifiers);
        const QWidget* pclEditor = pclProperties()->pclGetActiveEditor()->pclGetWnd();
        return QStringLiteral("%1/%2%3").arg(QString::number(pclProperties()->iGetEditColumn()), QString::number(pclProperties()->iGetEditRow()),
                                             pclEditor->hasFocus() ? QString() : QStringLiteral(" ohne Fokus"));
    };
    // Starts in the last column of row 1, so that the first Tab has to change rows.
    ASSERT_TRUE(pclProperties()->fEditCell(4, 1));
    // Tab goes on in column 1 of the next row; column 0, the field name, is passed over.
    EXPECT_EQ(fnPress(Qt::Key_Tab), QStringLiteral("1/2"));
    EXPECT_EQ(fnPress(Qt::Key_Tab), QStringLiteral("2/2"));
    auto* pclTypes = qobject_cast<QComboBox*>(pclProperties()->pclGetActiveEditor()->pclGetWnd());
    ASSERT_NE(pclTypes, nullptr);
    // Only chosen in the combo so far; the Tab that follows has to store it.
    pclTypes->setCurrentIndex(pclTypes->findText(QStringLiteral("Text")));
    EXPECT_EQ(fnPress(Qt::Key_Tab), QStringLiteral("3/2"));
    EXPECT_EQ(cStrBinding("Type", "Preis"), QStringLiteral("1")) << "Tab stores the chosen type";
    EXPECT_EQ(fnPress(Qt::Key_Tab, Qt::ShiftModifier), QStringLiteral("2/2"));
    // Qt reports Shift+Tab from a keyboard as Key_Backtab, while the other presses send Key_Tab
    // with the modifier. Both have to move backwards.
    EXPECT_EQ(fnPress(Qt::Key_Backtab, Qt::ShiftModifier), QStringLiteral("1/2"));
    // Backwards from column 1 the edit returns to the last column of the row above.
    EXPECT_EQ(fnPress(Qt::Key_Tab, Qt::ShiftModifier), QStringLiteral("4/1"));
    // Nothing follows the last cell of the last row.
    ASSERT_TRUE(pclProperties()->fEditCell(2, 2));
    // The pointer taken earlier is used again, because opening the type cell brings back the same
    // combo.
    pclTypes->setCurrentIndex(pclTypes->findText(QStringLiteral("Betrag")));
    // No key is pressed in the combo this time: opening another cell is what ends its edit.
    ASSERT_TRUE(pclProperties()->fEditCell(4, 2));
    fnPress(Qt::Key_Tab);
    // Tab on the very last cell closes the edit. The editor object remains, but its window is
    // hidden.
    EXPECT_FALSE(pclProperties()->pclGetActiveEditor()->pclGetWnd()->isVisible());
    EXPECT_EQ(cStrBinding("Type", "Preis"), QStringLiteral("3")) << "opening another cell ends the combo's edit and stores it";
}

TEST_F(ExtDBTableViewTest, TheHostIsToldTheFormsHelpTopic)
{
    vOpen();
    QString clStrTopic;
    // The topic is a page within a compiled help file: the name of the .chm, then :: and the path
    // of the page.
    EXPECT_EQ(m_pclManager->HR_GetHelpTopic(&clStrTopic), 0);
    EXPECT_EQ(clStrTopic, QStringLiteral("mdefinition.chm::/hlp_extern/area_manager/definition/daten/index.htm"));
}

TEST_F(ExtDBTableViewTest, ADatabaseThatCannotBeOpenedShowsTheConnectionError)
{
    // Each case sets either a file path or a connect string and leaves the other null. The last
    // member is a piece of the text that must appear in the message.
    const struct {
        const char* pszCase;
        const char* pszPath;
        const char* pszConnect;
        const char* pszGerman;
    } aclCases[] = {
        {"a missing database file", "fehlt/Artikel.db", nullptr, "wurde nicht gefunden."},
        // The driver manager's own text is English; its state is not.
        {"an ODBC source nobody set up", nullptr, "ODBC;DSN=FehltÜberall", "ODBC-Status: IM002"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        // Comparing addresses works because the loop variable is a reference into the array and
        // not a copy.
        const bool fFirst = &clCase == &aclCases[0];
        // The second case empties the path with Null, so that only the connect string is left to
        // open the view with.
        if (clCase.pszPath)
            vChange(DBD_SourceTable, m_lView, {{"DatabasePath", path(QString::fromUtf8(clCase.pszPath))}});
        else
            m_clDatabase.Execute(QStringLiteral("UPDATE SOURCETABLE SET DatabasePath = Null, DatabaseOpenParameters = '%1' WHERE ID = %2")
                                     .arg(QString::fromUtf8(clCase.pszConnect), QString::number(m_lView)));
        // The changed view selected again, as after a change elsewhere.
        if (fFirst) {
            // The form is opened once; the second case reuses it and so also checks that the error
            // text is replaced.
            vOpen();
        } else {
            // The notification comes first, so that the form learns of the changed record before
            // it is shown again.
            vNotify(DBD_SourceTable, m_lView);
            vShow();
        }
        // 1012 gives way to 1017, which shows the connection error, when the database cannot be
        // opened.
        EXPECT_FALSE(pclControl("1012")->isVisibleTo(m_pclView));
        ASSERT_TRUE(pclControl("1017")->isVisibleTo(m_pclView));
        const QString clStrText = pclControl<QPlainTextEdit>("1017")->toPlainText();
        EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Folgende Fehler traten beim Verbindungsaufbau zu der Datenbank der Datensicht \"Artikel\" auf :")))
            << clStrText.toStdString();
        EXPECT_TRUE(clStrText.contains(QString::fromUtf8(clCase.pszGerman))) << clStrText.toStdString();
        // Fragments of the engine's and the driver manager's own texts, none of which may reach
        // the user.
        for (const char* pszEngine : {"Meldung des Datenbankmoduls", "unable to open", "Data source name"})
            EXPECT_FALSE(clStrText.contains(QLatin1String(pszEngine))) << clStrText.toStdString();
    }
}

TEST_F(ExtDBTableViewTest, TheFormTakesASchemeLoadedFromItsFileAndThePropertyListColoursItself)
{
    vOpen();
    // The form must already be under the scheme before the colours change; otherwise the checks
    // below would say nothing about switching.
    ASSERT_TRUE(Tintkit::fIsSchemedWindow(m_pclView));
    // The scheme is saved to a file and loaded from there, so the colours take the same way as a
    // scheme the user picks.
    vLoadColors(DarkScheme::clStrSave(path(QStringLiteral("Dunkel.col"))));
    vSend(CMD_COLORCHANGED);
    // Lets the pending repaints run before any pixel is read.
    QApplication::processEvents();
    // Takes the colour from a picture of the whole pane, with the widget's point mapped into it,
    // so it is what the user would see there.
    const auto clShown = [this](QWidget* pclWidget, const QPoint& clPoint) {
        return m_pclPane->grab().toImage().pixelColor(pclWidget->mapTo(m_pclPane.get(), clPoint));
    };
    // Below and right of the rows, inside the pane.
    const auto clEmptyCorner = [](QWidget* pclViewport) { return pclViewport->visibleRegion().boundingRect().bottomRight() - QPoint(4, 4); };
    QWidget* pclFieldRows = pclFields()->viewport();
    QWidget* pclPropertyRows = pclProperties()->viewport();

    EXPECT_EQ(clShown(m_pclView, QPoint(1, 1)), Tintkit::clColorFromRef(DarkScheme::crDialog));
    EXPECT_EQ(clShown(pclFieldRows, clEmptyCorner(pclFieldRows)), Tintkit::clColorFromRef(DarkScheme::crListBox));
    // The list keeps a style of its own, so its background in the last check cannot come from the
    // scheme's style.
    EXPECT_NE(pclProperties()->style(), Tintkit::CTintkitStyle::pclInstance()) << "left out of the scheme";
    EXPECT_EQ(clShown(pclPropertyRows, clEmptyCorner(pclPropertyRows)), Tintkit::clColorFromRef(DarkScheme::crListBox))
        << "its own background, taken on the colour change";
}
