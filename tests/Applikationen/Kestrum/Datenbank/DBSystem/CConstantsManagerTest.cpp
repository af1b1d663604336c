// The constants manager's steps on a real project database, the user
// answering through scripted dialogs: the list rows, selection, renaming
// within unique names, new constants, values from the edit, the colour
// picker and the text editor, deletion after the question, and closing.
#include "Applikationen/Kestrum/Datenbank/DBSystem/CConstantsManager.h"

#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Datenbank/support/CDialogInteraction.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "Platform/System/MessageBoxTypes.h"

#include <gtest/gtest.h>

namespace {

// Drives a CConstantsManager over the SYSTEM table while m_clUser answers its dialogs and keeps
// what they asked. SetUp prepares the set m_clConstants, a test then adds its rows, and manager()
// opens the set and builds the manager on it. Manager and fixture share that set, so a test can
// read the selected constant straight from it. Changes are checked in three places: the tables,
// the shared list of invalid records and the notifications counted by m_clRenotified.
class CConstantsManagerTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The invalid records are reached through a static call and outlive a single test, so
        // marks of an earlier test would otherwise show up here.
        CDB::clGetInvalidRecords().vRemoveDBObjects();
        // The set was constructed without a database and gets it here. It reports to
        // m_clRenotified instead of the fixture's own interface, which lets a test count the
        // notifications of the manager's set alone.
        m_clConstants.vInit(&m_clDatabase, &m_clRenotified);
    }
    void TearDown() override
    {
        // The set reads from the fixture's database, so it is closed before the base class clears
        // up.
        m_clConstants.Close();
        ProjectFixture::TearDown();
    }
    // The manager over every constant, as the application opens it.
    CConstantsManager& manager()
    {
        m_clConstants.vOpen();
        // The manager works on m_clConstants itself. A second call destroys the first manager, and
        // references to it become invalid.
        m_pclManager = std::make_unique<CConstantsManager>(m_clConstants);
        return *m_pclManager;
    }

    const CDBRecordClassRegistration<CDBSystem> m_clRealClass{DBD_System};
    CRecordingInterface m_clRenotified;
    CDBSystem m_clConstants{nullptr};
    // Declared after m_clConstants and therefore destroyed before the set it works on.
    std::unique_ptr<CConstantsManager> m_pclManager;
    CDialogInteraction m_clUser;
};

} // namespace

TEST_F(CConstantsManagerTest, RowsSelectionAndNamesStayUnique)
{
    lAdd(DBD_System, {{"Name", "Firma"}, {"Value", "Muster"}, {"Type", 1}});
    lAdd(DBD_System, {{"Name", "Breite"}, {"Value", "640"}, {"Type", 2}});
    lAdd(DBD_System, {{"Name", "Grund"}, {"Value", "#ffffff"}, {"Type", 3}});
    CConstantsManager& clManager = manager();
    QStringList clStrAryRows;
    for (const CConstantsManager::CRow& clRow : clManager.aclRows())
        clStrAryRows << clRow.clStrName + u'|' + clRow.clStrType + u'|' + clRow.clStrValueCell;
    // The stored types 1, 2 and 3 appear as Text, Zahl and Farbe. A colour's cell starts with the
    // character \x01; the escape ends there because "#" is no hex digit.
    EXPECT_EQ(clStrAryRows, (QStringList{"Firma|Text|Muster", "Breite|Zahl|640", QStringLiteral("Grund|Farbe|\x01#ffffff")}));

    EXPECT_FALSE(clManager.fSelect(QStringLiteral("Fehlt")));
    // "breite" finds "Breite": selecting ignores case, and the later steps work on this constant.
    ASSERT_TRUE(clManager.fSelect(QStringLiteral("breite")));
    EXPECT_EQ(clManager.cStrInformation(), QStringLiteral("Ganzzahl ohne Längenbeschränkung\r\n\r\nDie Konstante wird nicht benutzt"));
    EXPECT_TRUE(clManager.clStrAryContexts().isEmpty());

    // "FIRMA" clashes with "Firma" despite the different case. The refusal leaves one report and
    // does not count as a change.
    EXPECT_FALSE(clManager.fStoreName(QStringLiteral("FIRMA")));
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrCaption, QStringLiteral("Umbenennen"));
    EXPECT_EQ(m_clUser.m_aclReports[0].uiType, unsigned(MB_OK | MB_ICONHAND));
    EXPECT_EQ(m_clUser.m_aclReports[0].clStrText,
              QStringLiteral("Der von Ihnen gewählte Konstantenname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."));
    EXPECT_FALSE(clManager.fChanged());
    // The selected constant must not clash with itself, so its own name is accepted but leaves the
    // changed flag unset.
    EXPECT_TRUE(clManager.fStoreName(QStringLiteral("Breite")));
    EXPECT_FALSE(clManager.fChanged()) << "the same name changes nothing";
    EXPECT_TRUE(clManager.fStoreName(QStringLiteral("Höhe")));
    EXPECT_TRUE(clManager.fChanged());

    EXPECT_EQ(clManager.cStrNewName(), QStringLiteral("Neue Konstante"));
    EXPECT_TRUE(clManager.fAcceptNewName(QStringLiteral("Neue Konstante")));
    clManager.lNew(QStringLiteral("Neue Konstante"), CDBSystem::TypeColor);
    // Read from the set, not from the manager: creating the constant has moved the shared set to
    // the new row.
    EXPECT_EQ(m_clConstants.m_clStrValue, QStringLiteral("#0000cc")) << "the new constant is selected";
    EXPECT_EQ(clManager.cStrNewName(), QStringLiteral("Neue Konstante (2)"));
    // "Höhe" exists only since the renaming above, so the check sees stored names and ignores case
    // for umlauts too.
    EXPECT_FALSE(clManager.fAcceptNewName(QStringLiteral("höhe")));
    EXPECT_EQ(m_clUser.m_aclReports.last().clStrCaption, QStringLiteral("Namenskonflikt"));
    // The renamed constant keeps its ID and with it the second place, and the refused names have
    // left no rows.
    EXPECT_EQ(clNames(QStringLiteral("SELECT * FROM SYSTEM ORDER BY ID")), (QStringList{"Firma", "Höhe", "Grund", "Neue Konstante"}));
}

TEST_F(CConstantsManagerTest, NewValuesComeFromTheEditThePickerOrTheEditorAndMarkTheUsers)
{
    const long lGrund = lAdd(DBD_System, {{"Name", "Grund"}, {"Value", "#ffffff"}, {"Type", 3}});
    const long lLabel = lAdd(DBD_Variable, {{"Name", "L"}});
    // This row ties label L to the constant; through it a new colour reaches the label as a user
    // to be marked.
    lAdd(DBD_VariableParameter, {{"VariableId", lLabel}, {"SystemId", lGrund}});
    CConstantsManager& clManager = manager();
    ASSERT_TRUE(clManager.fSelect(QStringLiteral("Grund")));

    // No answer has been set yet, which the picker step takes as cancelling.
    EXPECT_FALSE(clManager.fPickColor()) << "cancelled";
    EXPECT_EQ(m_clUser.m_clStrAsked, QStringLiteral("#ffffff|Farbwert für Konstante \"Grund\""));
    EXPECT_FALSE(clManager.fChanged());
    m_clUser.m_clStrAnswer = QStringLiteral("#FF8001");
    EXPECT_TRUE(clManager.fPickColor());
    // The answer "#FF8001" is stored in lower case; the editor further down is offered "#ff8001".
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SYSTEM WHERE Value = '#ff8001'")), 1);
    EXPECT_EQ(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Variable), (MyCArray<long, long>{lLabel}));
    EXPECT_TRUE(clManager.fChanged());

    m_clUser.m_clStrAnswer = QStringLiteral("#ff8001");
    // The answer equals the stored value, so nothing is written and the result is false.
    EXPECT_FALSE(clManager.fEditValue(nullptr)) << "the editor gave the same text back";
    EXPECT_EQ(m_clUser.m_clStrAsked, QStringLiteral("#ff8001|1|7"));
    m_clUser.m_clStrAnswer = QStringLiteral("#000000");
    EXPECT_TRUE(clManager.fEditValue(nullptr));
    // Stores the text without any dialog, replacing the "#000000" that came from the editor.
    clManager.vStoreValue(QStringLiteral("#123456"));
    // The alias presents the values as a Name column, so that clNames can list them.
    EXPECT_EQ(clNames(QStringLiteral("SELECT Value AS Name FROM SYSTEM")), (QStringList{"#123456"}));

    clManager.vFinish();
    // Three values were stored, yet closing notifies just once.
    EXPECT_EQ(m_clRenotified.m_iRenotified, 1);
    EXPECT_TRUE(CDB::clGetInvalidRecords().clArrayDBObjectID(DBD_Variable).isEmpty()) << "regenerated on closing";
}

TEST_F(CConstantsManagerTest, DeletionAsksFirstAndHandsTheValueToTheUsers)
{
    const long lFirma = lAdd(DBD_System, {{"Name", "Firma"}, {"Value", "Muster"}, {"Type", 1}});
    // Several users show that deletion serves every parameter of the constant and not just the
    // first one found.
    for (int i = 0; i < 3; ++i)
        lAdd(DBD_VariableParameter, {{"Value", "vorher"}, {"SystemId", lFirma}});
    CConstantsManager& clManager = manager();
    ASSERT_TRUE(clManager.fSelect(QStringLiteral("Firma")));

    // The answer has to be queued beforehand, because the question is asked and answered inside
    // fDelete.
    m_clUser.vQueueAnswer(IDNO);
    EXPECT_FALSE(clManager.fDelete());
    EXPECT_EQ(m_clUser.m_aclReports.last().clStrText, QStringLiteral("Wollen Sie die Konstante wirklich löschen?"));
    EXPECT_EQ(m_clUser.m_aclReports.last().clStrCaption, QStringLiteral("Konstante löschen"));
    // The mask leaves only the button set, so the check does not depend on icon or default button.
    EXPECT_EQ(m_clUser.m_aclReports.last().uiType & MB_TYPEMASK, unsigned(MB_YESNO));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SYSTEM")), 1);
    clManager.vFinish();
    EXPECT_EQ(m_clRenotified.m_iRenotified, 0) << "nothing changed";

    // The selection has survived both the refusal and vFinish, so the same constant can be deleted
    // without selecting it again.
    m_clUser.vQueueAnswer(IDYES);
    EXPECT_TRUE(clManager.fDelete());
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SYSTEM")), 0);
    // Each parameter takes over the value "Muster" and drops its link; otherwise it would refer to
    // a constant that is gone.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLEPARAMETER WHERE Value = 'Muster' AND SystemId = 0")), 3);
    clManager.vFinish();
    EXPECT_EQ(m_clRenotified.m_iRenotified, 1);
}
