// The record search through the form's context menu and dialog 130: wildcard
// characters found as they stand, a field name with a quote and a bracket,
// occurrences inside a record before the next record, the end note, and a
// failing find ending with the end note and its cause.
#include "Applikationen/Kestrum/Manager/Columnlink/CColumnlinkSearchCriteria.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/TypeText.h"
#include "ColumnlinkFormFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Drives record searches through the form's dialog and checks where the form ends up. SetUp fills
// a small SQLite database, registers the view and its field bindings, and only then loads the
// plugin, notifies it of the view and shows the form. Each form test passes vSearch a callback
// that types and clicks in the dialog while it is open; positions and selections are copied into
// locals there and compared after vSearch returns. The last test needs no form and checks the
// criteria text and occurrence positions directly.
class ColumnlinkSearchTest : public ColumnlinkFormFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Suche.db"));
        QProcess clShell;
        clShell.start(QStringLiteral("sqlite3"),
                      {QStringLiteral("-batch"), m_clStrUserDb,
                       QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, \"Kunde's [Nr\" TEXT, Notiz TEXT);"
                                      "INSERT INTO T VALUES (1, 'axxb', 'ohne'), (2, 'eins', 'a*b und a*b'), (3, 'zwei', '[x]');")});
        ASSERT_TRUE(clShell.waitForFinished());
        ASSERT_EQ(clShell.exitCode(), 0);
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Suche"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "T"},
                                         {"SqlCommand", "SELECT * FROM [T] ORDER BY ID"}});
        int iPosition = 0;
        // Braced initializers are evaluated left to right, so FieldType reads iPosition before
        // Position increments it: ID gets type 4 at position 0, the two text fields get type 10 at
        // positions 1 and 2.
        for (const char* pszField : {"ID", "Kunde's [Nr", "Notiz"})
            lAdd(DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", m_lView}, {"Type", 1},
                                    {"FieldType", iPosition == 0 ? 4 : 10}, {"BlockSize", 64}, {"Position", iPosition++}});
        vLoadPlugin(COLUMNLINK_PLUGIN);
        vNotify(DBD_SourceTable, m_lView);
        vShow();
    }
    QString cStrCounter() const { return pclControl<QLabel>("1065")->text(); }
    QString cStrSelected(const char* pszId) const { return pclControl<QLineEdit>(pszId)->selectedText(); }

    QString m_clStrUserDb;
    long m_lView = 0;
};

TEST_F(ColumnlinkSearchTest, FindsWildcardCharactersAsTheyStandAndEachOccurrenceInTurn)
{
    QStringList clStrAryCounters;
    QStringList clStrArySelections;
    // The search starts on entry 1009, but its hits are read from 1013, the entry of Notiz.
    vSearch("1009", [&](QWidget* pclDialog) {
        vSetText(pclDialog, QStringLiteral("a*b"));
        vClick(pclDialog, "1022");
        vClick(pclDialog, "3");
        clStrAryCounters << cStrCounter();
        clStrArySelections << QString::number(pclControl<QLineEdit>("1013")->selectionStart());
        vClick(pclDialog, "1");
        clStrArySelections << QString::number(pclControl<QLineEdit>("1013")->selectionStart());
        vClick(pclDialog, "1");
        clStrAryCounters << cStrCounter();
    });
    // Record 1 holds 'axxb', which a*b would match as a pattern, so stopping at record 2 shows the
    // star was taken literally. The failed third find must leave the form on that record.
    EXPECT_EQ(clStrAryCounters, (QStringList{QStringLiteral("2. Datensatz von 3"), QStringLiteral("2. Datensatz von 3")}));
    // In 'a*b und a*b' the value begins at 0 and again at 8, so the second find moves within the
    // record instead of leaving it.
    EXPECT_EQ(clStrArySelections, (QStringList{QStringLiteral("0"), QStringLiteral("8")}));
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Keine weiteren Vorkommnisse des Suchwertes."))) << cStrReports().toStdString();

    vSearch("1013", [&](QWidget* pclDialog) {
        // As a character class [x] would stand for a single x; the three selected characters
        // checked below rule that reading out.
        vSetText(pclDialog, QStringLiteral("[x]"));
        vClick(pclDialog, "3");
        clStrAryCounters << cStrCounter();
        clStrArySelections << cStrSelected("1013");
    });
    EXPECT_EQ(clStrAryCounters.last(), QStringLiteral("3. Datensatz von 3"));
    EXPECT_EQ(clStrArySelections.last(), QStringLiteral("[x]"));
}

TEST_F(ColumnlinkSearchTest, SearchesAFieldWithAQuoteAndABracketInItsName)
{
    QString clStrSelected;
    vSearch("1009", [&](QWidget* pclDialog) {
        vSetText(pclDialog, QStringLiteral("zwei"));
        vClick(pclDialog, "1019");
        vClick(pclDialog, "1");
        clStrSelected = cStrSelected("1009");
    });
    // Read after vSearch has returned, so the form must also stay on the hit once the search is
    // over.
    EXPECT_EQ(cStrCounter(), QStringLiteral("3. Datensatz von 3"));
    EXPECT_EQ(clStrSelected, QStringLiteral("zwei"));
    vSearch("1009", [&](QWidget* pclDialog) {
        vSetText(pclDialog, QStringLiteral("fehlt"));
        vClick(pclDialog, "3");
    });
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Der Suchwert wurde nicht gefunden."))) << cStrReports().toStdString();
}

// The table goes away under the open dialog, before the first find or after a hit.
struct CFailingFindCase {
    bool fHitBefore;
    // Start of the expected report, including the blank line that separates the note from the
    // cause.
    const char* pszNote;
};
class ColumnlinkFailingFindTest : public ColumnlinkSearchTest, public ::testing::WithParamInterface<CFailingFindCase> {};

TEST_P(ColumnlinkFailingFindTest, EndsTheSearchWithTheNoteAndItsCause)
{
    const CFailingFindCase& clCase = GetParam();
    vSearch("1009", [&](QWidget* pclDialog) {
        vSetText(pclDialog, QStringLiteral("eins"));
        if (clCase.fHitBefore)
            vClick(pclDialog, "3");
        QProcess clShell;
        clShell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), m_clStrUserDb, QStringLiteral("DROP TABLE T;")});
        // ASSERT_TRUE returns from this lambda only; the checks after vSearch still run if it
        // fails.
        ASSERT_TRUE(clShell.waitForFinished());
        vClick(pclDialog, "3");
    });
    // Must stop the test on a mismatch, because the next line indexes the first report.
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1) << cStrReports().toStdString();
    const CScriptedInteraction::Report& clNote = m_clInteraction.m_aclReports[0];
    EXPECT_FALSE(clNote.fException);
    EXPECT_EQ(clNote.clStrCaption, QStringLiteral("Hinweis"));
    EXPECT_EQ(clNote.uiType, unsigned(MB_OK | MB_ICONASTERISK));
    // The note and, after it, the cause.
    EXPECT_TRUE(clNote.clStrText.startsWith(QString::fromUtf8(clCase.pszNote))) << clNote.clStrText.toStdString();
    // Together with startsWith this proves that some cause follows, without fixing its wording.
    // strlen counts bytes and size() UTF-16 units, which agree only while the notes are plain
    // ASCII; an umlaut would count as two bytes but one unit.
    EXPECT_GT(clNote.clStrText.size(), qsizetype(strlen(clCase.pszNote))) << clNote.clStrText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterAHit, ColumnlinkFailingFindTest,
                         ::testing::Values(CFailingFindCase{false, "Der Suchwert wurde nicht gefunden.\r\n\r\n"},
                                           CFailingFindCase{true, "Keine weiteren Vorkommnisse des Suchwertes.\r\n\r\n"}));

TEST(ColumnlinkSearchCriteriaTest, QuotesNamesAndLiteralWildcards)
{
    using namespace ColumnlinkSearchCriteria;
    // Each of * ? # [ is put in brackets to lose its wildcard meaning, and the double quote is
    // doubled to stay inside the literal. The outer stars come from s_iPart; the apostrophe needs
    // no escaping.
    EXPECT_EQ(cStrCriteria({{QStringLiteral("Kunde's [Nr"), false}}, QStringLiteral("a*b?#[\""), s_iPart),
              QStringLiteral("[Kunde's [Nr] LIKE \"*a[*]b[?][#][[]\"\"*\""));
    EXPECT_EQ(cStrCriteria({{QStringLiteral("T.Name"), false}, {QStringLiteral("Aktiv"), true}}, QStringLiteral("ja"), s_iWhole),
              QStringLiteral("[T].[Name] LIKE \"ja\" OR [Aktiv] = True"));
    // Neither field yields a condition: a name containing ] gives none, and abc is no yes/no value
    // for Aktiv. The result is then an empty string, not a partial expression.
    EXPECT_EQ(cStrCriteria({{QStringLiteral("x]y"), false}, {QStringLiteral("Aktiv"), true}}, QStringLiteral("abc"), s_iStart), QString());
    EXPECT_EQ(iOccurrence(QStringLiteral("A*B UND A*B"), QStringLiteral("A*B"), s_iPart, 2), 8);
    // The first occurrence that counts for s_iEnd is the one at 8, since the one at 0 does not
    // reach the end of the text.
    EXPECT_EQ(iOccurrence(QStringLiteral("A*B UND A*B"), QStringLiteral("A*B"), s_iEnd, 1), 8);
    EXPECT_EQ(iOccurrence(QStringLiteral("A*B UND A*B"), QStringLiteral("A*B"), s_iWhole, 1), -1);
}
