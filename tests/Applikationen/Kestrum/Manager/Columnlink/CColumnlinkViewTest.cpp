// The record form loaded from its built library over a data view of an
// SQLite user database: layout, navigation, saving with its conversions,
// new and delete in transactions, and a save the database refuses.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CUserDbStructureDlg.h"
#include "BasicTools/CVarDatumArray.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/System/MessageBoxTypes.h"
#include "ColumnlinkFormFixture.h"

#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The DAO types of the bindings.
constexpr long s_lText = 10;
constexpr long s_lLong = 4;
constexpr long s_lCurrency = 5;
constexpr long s_lBoolean = 1;

// The application as the structure dialog asks it for the user database.
class CUserDatabaseInterface : public CManagerTestInterface {
public:
    explicit CUserDatabaseInterface(QString clStrUserDb) : m_clStrUserDb(std::move(clStrUserDb)) {}
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetAt(0)->iGetInt() == 3)
            pclRequest->GetAt(1)->AssignString(m_clStrUserDb);
        return CManagerTestInterface::iRequest(pclRequest);
    }

private:
    QString m_clStrUserDb;
};

} // namespace

class ColumnlinkViewTest : public ColumnlinkFormFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Kunden.db"));
        vSql("CREATE TABLE Kunden (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL, Preis CURRENCY, Aktiv BOOLEAN,"
             " Notiz TEXT);"
             "INSERT INTO Kunden (Name, Preis, Aktiv, Notiz) VALUES ('Anna', 1.5, 1, 'kurz'), ('Bert', 2, 0, NULL),"
             " ('Carla', NULL, 1, NULL);");
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "Kunden"},
                                         {"SqlCommand", "SELECT * FROM [Kunden] ORDER BY ID"}});
        vBind("ID", s_lLong);
        vBind("Name", s_lText);
        vBind("Preis", s_lCurrency, 3);
        vBind("Aktiv", s_lBoolean);
        vBind("Notiz", s_lText);
    }
    void vSql(const char* pszSql)
    {
        QProcess clShell;
        clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), m_clStrUserDb, QString::fromUtf8(pszSql)});
        ASSERT_TRUE(clShell.waitForFinished());
        ASSERT_EQ(clShell.exitCode(), 0) << clShell.readAllStandardError().toStdString();
    }
    QString cStrUser(const char* pszSql)
    {
        QProcess clShell;
        clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), m_clStrUserDb, QString::fromUtf8(pszSql)});
        clShell.waitForFinished();
        return QString::fromUtf8(clShell.readAllStandardOutput()).trimmed();
    }
    void vBind(const char* pszField, long lDaoType, long lValueType = 1)
    {
        lAdd(DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", m_lView}, {"Type", lValueType},
                                {"FieldType", lDaoType}, {"BlockSize", 64}, {"Position", m_iBindings++}});
    }
    void vOpen() { ColumnlinkFormFixture::vOpen(m_lView); }

    QString m_clStrUserDb;
    long m_lView = 0;
    int m_iBindings = 0;
};

TEST_F(ColumnlinkViewTest, ShowsTheFirstRecordInTheSlotsOfItsKinds)
{
    vSql("UPDATE Kunden SET Notiz = '123456789012345678901234567890123456789012345678901' WHERE ID = 2;");
    vOpen();
    EXPECT_EQ(cStrText("1012"), QStringLiteral("Kunden"));
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3"));
    EXPECT_EQ(cStrText("1005"), QStringLiteral("ID"));
    EXPECT_TRUE(pclEdit("1006")->isReadOnly()) << "the auto-increment key";
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Anna"));
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("1,50"));
    EXPECT_TRUE(pclControl("1078")->isVisibleTo(m_pclView) == false);
    EXPECT_TRUE(pclControl("1080")->isVisibleTo(m_pclView)) << "the yes/no pair of slot 4";
    // One 51-character value makes the note multi-line.
    EXPECT_TRUE(pclControl("1020")->isVisibleTo(m_pclView));
    EXPECT_FALSE(pclControl("1019")->isVisibleTo(m_pclView));
    EXPECT_FALSE(pclControl("1067")->isVisibleTo(m_pclView)) << "one page: no page row";
    EXPECT_FALSE(pclControl("1060")->isEnabled());
    EXPECT_TRUE(pclControl("1062")->isEnabled());
}

TEST_F(ColumnlinkViewTest, StepsThroughTheRecordsAndWrapsWithCtrlPage)
{
    vOpen();
    vClick("1062");
    EXPECT_EQ(cStrText("1065"), QStringLiteral("2. Datensatz von 3"));
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Bert"));
    vClick("1063");
    EXPECT_EQ(cStrText("1065"), QStringLiteral("3. Datensatz von 3"));
    EXPECT_FALSE(pclControl("1062")->isEnabled());
    QTest::keyClick(pclEdit("1009"), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3"));
    QTest::keyClick(pclEdit("1009"), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(cStrText("1065"), QStringLiteral("3. Datensatz von 3"));
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Carla"));
}

TEST_F(ColumnlinkViewTest, SavesTextsAmountsAndYesNoAndRefusesANonNumber)
{
    vOpen();
    vRetype("1009", QStringLiteral("Anne"));
    EXPECT_EQ(cStrText("1008"), QStringLiteral("Name *"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 2);
    // The point is the decimal comma, also before three digits.
    vRetype("1013", QStringLiteral("1.234"));
    QTest::mouseClick(pclControl<QWidget>("1081"), Qt::LeftButton);
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrUser("SELECT Name, Preis, Aktiv FROM Kunden WHERE ID = 1;"), QStringLiteral("Anne|1.234|0"));
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("1,234"));
    EXPECT_EQ(cStrText("1008"), QStringLiteral("Name"));
    EXPECT_EQ(m_clInterface.m_clButtons.value(TOOLBAR_APPLY), 3);
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_SourceTable).GetSize(), 1);

    vRetype("1013", QStringLiteral("abc"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Der eingegebene Wert \"abc\" ist keine gültige Zahl."))) << cStrReports().toStdString();
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("abc"));
    EXPECT_EQ(cStrUser("SELECT Preis FROM Kunden WHERE ID = 1;"), QStringLiteral("1.234"));
}

TEST_F(ColumnlinkViewTest, ANewRecordIsCommittedOrRolledBack)
{
    vOpen();
    vClick("1064");
    EXPECT_EQ(cStrText("1065"), QStringLiteral("4. Datensatz von 4"));
    EXPECT_FALSE(pclControl("1100")->isEnabled());
    vTypeText(pclEdit("1009"), QStringLiteral("Dora"));
    vToolbar(TOOLBAR_RESTORE);
    EXPECT_EQ(cStrUser("SELECT COUNT(*) FROM Kunden;"), QStringLiteral("3"));
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 3"));

    vClick("1064");
    vTypeText(pclEdit("1009"), QStringLiteral("Dora"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrUser("SELECT Name FROM Kunden WHERE ID = 4;"), QStringLiteral("Dora"));
    EXPECT_EQ(cStrText("1065"), QStringLiteral("4. Datensatz von 4"));
    EXPECT_EQ(pclEdit("1006")->text(), QStringLiteral("4")) << "the new record's key";
    EXPECT_TRUE(pclControl("1100")->isEnabled());
}

TEST_F(ColumnlinkViewTest, TheCancelledNewRecordOfAnEmptyViewLeavesTheMessageAndNoCounter)
{
    vSql("DELETE FROM Kunden;");
    vOpen();
    vToolbar(TOOLBAR_RESTORE);
    EXPECT_TRUE(pclControl<QPlainTextEdit>("1109")->toPlainText().contains(QStringLiteral("Die Datensicht hat keine Datensätze.")));
    EXPECT_TRUE(pclControl("1064")->isEnabled());
    EXPECT_EQ(cStrText("1065"), QString());
}

TEST_F(ColumnlinkViewTest, WhatIsTypedIntoTheNewRecordOfAnEmptyViewIsAskedForBeforeTheFormLetsGo)
{
    vSql("DELETE FROM Kunden;");
    vOpen();
    EXPECT_TRUE(fIsHideAble(false)) << "the untouched new record of an empty view is no change";
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
    // The empty view lays out its new record as any other; the second slot is the name.
    vTypeText(pclEdit("1009"), QStringLiteral("Anna"));
    m_clInteraction.vQueueAnswer(IDCANCEL);
    EXPECT_FALSE(fIsHideAble(false));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(QStringLiteral("Die aktuellen Änderungen sind noch nicht gespeichert.")));
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Anna"));
    m_clInteraction.vQueueAnswer(IDOK);
    EXPECT_TRUE(fIsHideAble(false));
    EXPECT_EQ(cStrUser("SELECT Name FROM Kunden;"), QStringLiteral("Anna"));
}

TEST_F(ColumnlinkViewTest, ARefusedSaveKeepsTheTypedValuesAndStays)
{
    vOpen();
    vClick("1064");
    vTypeText(pclEdit("1013"), QStringLiteral("7,25"));
    // Name is NOT NULL: the database refuses, and the question answers "stay".
    m_clInteraction.vQueueAnswer(IDOK);
    EXPECT_FALSE(fIsHideAble(false));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Fehler beim Speichern der geänderten Daten"))) << cStrReports().toStdString();
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Das Feld »Name« muss einen Wert enthalten."))) << cStrReports().toStdString();
    for (const char* pszEngine : {"Meldung des Datenbankmoduls", "NOT NULL constraint failed"})
        EXPECT_FALSE(cStrReports().contains(QLatin1String(pszEngine))) << cStrReports().toStdString();
    EXPECT_EQ(pclEdit("1013")->text(), QStringLiteral("7,25"));
    EXPECT_EQ(cStrText("1065"), QStringLiteral("4. Datensatz von 4"));
    EXPECT_TRUE(fIsHideAble(true) == false) << "changes pending: the stay flag refuses at once";
    // The new record is still pending: completing it saves everything typed.
    vTypeText(pclEdit("1009"), QStringLiteral("Emil"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrUser("SELECT Name, Preis FROM Kunden WHERE ID = 4;"), QStringLiteral("Emil|7.25"));
}

TEST_F(ColumnlinkViewTest, AFailedEditOfAStoredRecordLeavesItAsItWas)
{
    // The trigger fails after the row and the log were written: outside a
    // transaction of its own the refused edit would stay in the table.
    vSql("CREATE TABLE Protokoll (Name TEXT);"
         "CREATE TRIGGER Sperre AFTER UPDATE ON Kunden WHEN NEW.Name = 'Xaver' BEGIN"
         " INSERT INTO Protokoll VALUES (NEW.Name); SELECT RAISE(FAIL, 'Xaver ist gesperrt'); END;");
    vOpen();
    vRetype("1009", QStringLiteral("Xaver"));
    m_clInteraction.vQueueAnswer(IDOK);
    EXPECT_FALSE(fIsHideAble(false)) << "a failed save answers stay";
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Xaver ist gesperrt"))) << cStrReports().toStdString();
    EXPECT_EQ(cStrUser("SELECT Name FROM Kunden WHERE ID = 1; SELECT COUNT(*) FROM Protokoll;"), QStringLiteral("Anna\n0"));
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Xaver"));
    EXPECT_EQ(cStrText("1008"), QStringLiteral("Name *"));
    // No transaction is left open: others write, and the next save commits.
    vSql("INSERT INTO Protokoll VALUES ('frei');");
    vRetype("1009", QStringLiteral("Xenia"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_EQ(cStrUser("SELECT Name FROM Kunden WHERE ID = 1;"), QStringLiteral("Xenia"));
}

TEST_F(ColumnlinkViewTest, DeletesInATransactionAndMarksTheDataViewOutOfDate)
{
    vOpen();
    vClick("1063");
    m_clInteraction.vQueueAnswer(IDYES);
    vClick("1100");
    EXPECT_EQ(cStrUser("SELECT COUNT(*) FROM Kunden;"), QStringLiteral("2"));
    EXPECT_EQ(cStrText("1065"), QStringLiteral("2. Datensatz von 2"));
    EXPECT_EQ(pclEdit("1009")->text(), QStringLiteral("Bert"));
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_SourceTable).GetSize(), 1);
}

TEST_F(ColumnlinkViewTest, ADataViewThatCannotOpenShowsItsErrors)
{
    vChange(DBD_SourceTable, m_lView, {{"SqlCommand", "SELECT * FROM [Fehlt]"}});
    vOpen();
    auto* pclMessage = pclControl<QPlainTextEdit>("1109");
    EXPECT_TRUE(pclMessage->isVisibleTo(m_pclView));
    EXPECT_TRUE(pclMessage->toPlainText().startsWith(QStringLiteral("Beim Zugriff auf die Datensicht \"Kunden\" traten folgende Fehler auf")));
    EXPECT_FALSE(pclControl("1062")->isEnabled());
    EXPECT_FALSE(pclControl("1064")->isEnabled());
    EXPECT_EQ(cStrText("1065"), QString()) << "no record counter without records";
    // Mended elsewhere: the change of its data view reloads the form.
    m_clInterface.vQueueChange(DBD_SourceTable, m_lView, KoC_Modified);
    vDataChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_clInterface.m_iRenotified, 1);
}

TEST_F(ColumnlinkViewTest, TheStepLabelFollowsTheMultiStepModeAlsoWhenItFallsBack)
{
    vSql("INSERT INTO Kunden (Name) VALUES ('D'), ('E'), ('F'), ('G'), ('H'), ('I'), ('J'), ('K'), ('L');");
    vOpen();
    EXPECT_EQ(cStrText("1073"), QStringLiteral("  |<    >|  =  (Anfang, Ende)"));
    vChooseFromMenu(QStringLiteral("+ - 10 Datensätze"));
    QContextMenuEvent clEvent(QContextMenuEvent::Mouse, QPoint(2, 2), pclControl("1060")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(pclControl("1060"), &clEvent);
    EXPECT_EQ(cStrText("1073"), QStringLiteral("  |<    >|  =  (-10, +10)"));
    // Below ten records the step of ten falls back to start and end.
    for (int i = 0; i < 3; ++i) {
        m_clInteraction.vQueueAnswer(IDYES);
        vClick("1100");
    }
    EXPECT_EQ(cStrText("1065"), QStringLiteral("1. Datensatz von 9"));
    EXPECT_EQ(cStrText("1073"), QStringLiteral("  |<    >|  =  (Anfang, Ende)"));
}

TEST_F(ColumnlinkViewTest, FieldNamesThatCannotBeReadAreReported)
{
    m_clDatabase.Execute(QStringLiteral("DROP TABLE FIELDBINDING"));
    vOpen();
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Fehler beim Ermitteln der Feldnamen für den Managers Columnlink")))
        << cStrReports().toStdString();
}

// The host gives the focus to the form itself (Ctrl+Tab into the manager):
// an entry takes it with its text selected, the one last used if any.
TEST_F(ColumnlinkViewTest, TheFocusGivenToTheFormShowsInAnEntry)
{
    vOpen();
    m_pclView->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), pclEdit("1006"));
    EXPECT_EQ(pclEdit("1006")->selectedText(), QStringLiteral("1"));
    QTest::mouseClick(pclEdit("1009"), Qt::LeftButton);
    m_pclPane->setFocus(Qt::OtherFocusReason);
    ASSERT_NE(QApplication::focusWidget(), pclEdit("1009"));
    m_pclView->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), pclEdit("1009"));
    EXPECT_EQ(pclEdit("1009")->selectedText(), QStringLiteral("Anna"));

    // Without entries, the first button that takes the focus.
    vSql("DELETE FROM Kunden;");
    vNotify(DBD_SourceTable, m_lView);
    vToolbar(TOOLBAR_RESTORE);
    m_pclPane->setFocus(Qt::OtherFocusReason);
    m_pclView->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QApplication::focusWidget() && m_pclView->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(QApplication::focusWidget(), m_pclView);
}

// The form of an empty data view holds its new record in a transaction of
// the workspace; a reload of the same data view (after a save that changed
// a field's kind, a changed definition, "Aktualisieren") must end it, or
// the user database stays locked for every other connection until the
// program ends.
TEST_F(ColumnlinkViewTest, AReloadOfTheSameDataViewLeavesNoTransactionOpen)
{
    vSql("DELETE FROM Kunden;");
    vOpen();
    ASSERT_EQ(m_clWorkspace.iGetTransactionDepth(), 1) << "the empty view's new record";
    vNotify(DBD_SourceTable, m_lView);
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 1) << "only the reloaded form's new record";
    vSend(CMD_HIDE);
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 0);
    // A data view and then the structure dialog open the user database on
    // the workspace; the dialog creates a table at once.
    CDaoDatabase clDataView(&m_clWorkspace);
    clDataView.Open(m_clStrUserDb);
    CDaoDatabase clStructure(&m_clWorkspace);
    clStructure.Open(m_clStrUserDb);
    CDaoTableDef clTable(&clStructure);
    clTable.Create(QStringLiteral("Neu"));
    clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    EXPECT_NO_THROW(clTable.Append());
    clTable.Close();
    clStructure.Close();
    clDataView.Close();
    EXPECT_EQ(cStrUser("SELECT count(*) FROM sqlite_master WHERE name = 'Neu';"), QStringLiteral("1"));
}

// While the form of an empty data view holds its new record in the
// workspace's transaction, "Neue Tabelle" of the structure dialog makes the
// table through a database of its own in the same workspace: it is made at
// once, without waiting on the form, and the record typed afterwards is
// stored beside it.
TEST_F(ColumnlinkViewTest, TheStructureDialogMakesATableWhileTheFormHoldsANewRecord)
{
    vSql("DELETE FROM Kunden;");
    vOpen();
    ASSERT_EQ(m_clWorkspace.iGetTransactionDepth(), 1) << "the empty view's new record";
    {
        CUserDatabaseInterface clApplication(m_clStrUserDb);
        CUserDbStructureDlg clDialog(&m_clDatabase, &clApplication, nullptr);
        clDialog.show();
        QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("9001")), Qt::LeftButton);
        auto* pclName = clDialog.findChild<QWidget*>(QStringLiteral("NewTableSettingsDlg"))->findChild<QLineEdit*>(QStringLiteral("9008"));
        ASSERT_EQ(pclName->text(), QStringLiteral("Neue Tabelle"));
        QTest::mouseClick(clDialog.findChild<QWidget*>(QStringLiteral("NewTableSettingsDlg"))->findChild<QPushButton*>(QStringLiteral("9041")),
                          Qt::LeftButton);
        EXPECT_TRUE(cStrReports().isEmpty()) << cStrReports().toStdString();
        auto* pclTree = clDialog.findChild<QTreeWidget*>(QStringLiteral("9000"));
        EXPECT_EQ(pclTree->findItems(QStringLiteral("Neue Tabelle"), Qt::MatchExactly).size(), 1);
    }
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 1) << "the form's new record is still pending";
    // The empty view lays out its new record as any other; the second slot is the name.
    vTypeText(pclEdit("1009"), QStringLiteral("Dora"));
    vToolbar(TOOLBAR_APPLY);
    EXPECT_TRUE(cStrReports().isEmpty()) << cStrReports().toStdString();
    EXPECT_EQ(m_clWorkspace.iGetTransactionDepth(), 0);
    EXPECT_EQ(cStrUser("SELECT Name FROM Kunden;"), QStringLiteral("Dora"));
    EXPECT_EQ(cStrUser("SELECT count(*) FROM sqlite_master WHERE name = 'Neue Tabelle';"), QStringLiteral("1"));
}
