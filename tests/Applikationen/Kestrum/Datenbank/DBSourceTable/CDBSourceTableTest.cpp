// Data views on a real project database: paths and addresses, the kinds of
// source fields, the built-in data view over the documents, the sealed
// connect string, duplication with the field bindings, the table check and
// the menu's greyed items.
#include "DataViewRecordFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/CSecretBox.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class CDBSourceTableTest : public DataViewRecordFixture {
protected:
    // Reads the column with its own recordset, past CDBSourceTable, so the tests see the text as
    // it rests in the table and not what the getter makes of it. The row must exist, since nothing
    // checks for an empty result before GetFieldValue.
    QString stored(long lId)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT DatabaseOpenParameters FROM SOURCETABLE WHERE ID = %1").arg(lId));
        return clSet.GetFieldValue(0).cStrGetText();
    }
    // True needs an item that is there and disabled. A command the menu lacks gives false just
    // like an enabled one, so EXPECT_FALSE on it does not prove that the item exists.
    bool fGrayed(CMenu& clMenu, unsigned uiId)
    {
        const CMenu::CItem* pclItem = clMenu.pclFindCommand(uiId);
        return pclItem && !pclItem->fEnabled;
    }
};

} // namespace

TEST(CDBSourceTablePathsTest, RelativePathsAbsoluteAddressesAndFieldKinds)
{
    // A drive letter alone leaves a path relative, while a backslash or slash makes it count as
    // not relative, even in daten\kunden.mdb. The empty path is not relative either.
    const std::pair<const char*, bool> aRelative[] = {
        {"kunden.mdb", true}, {"C:kunden.mdb", true}, {"daten\\kunden.mdb", false}, {"/tmp/kunden.db", false}, {"", false},
    };
    for (const auto& [pszPath, fRelative] : aRelative)
        EXPECT_EQ(CDBSourceTable::fIsRelativePath(QString::fromUtf8(pszPath)), fRelative) << pszPath;
    EXPECT_EQ(CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("a\\b.mdb")), QStringLiteral("a\\b.mdb"));
    EXPECT_EQ(CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("kunden.mdb")),
              QDir(CDB::pcGetKPH()->cStrGetDatabaseDirectory()).filePath(QStringLiteral("kunden.mdb")));

    // An empty address counts as absolute. The scheme is matched regardless of case, as MailTo:
    // shows, and mail:x shows that a colon alone is not enough.
    const std::pair<const char*, bool> aAddresses[] = {
        {"", true}, {"http://example.org/a.gif", true}, {"MailTo:otto@example.org", true}, {"logo.gif", false}, {"mail:x", false},
    };
    for (const auto& [pszText, fAbsolute] : aAddresses)
        EXPECT_EQ(CDBSourceTable::fIsAbsoluteUrl(QString::fromUtf8(pszText)), fAbsolute) << pszText;

    // Each pair holds the DAO type and the kind expected for it. Type 5 alone gives 3, and 0 is
    // the answer for 9, 11 and 0, so a caller cannot tell these three apart by the kind.
    const std::pair<int, int> aKinds[] = {{1, 1}, {2, 1}, {8, 1}, {10, 1}, {12, 1}, {3, 2}, {4, 2}, {6, 2}, {7, 2}, {5, 3}, {9, 0}, {11, 0}, {0, 0}};
    for (const auto& [iDao, iKind] : aKinds)
        EXPECT_EQ(CDBSourceTable::iGetKestrumTypeFromDaoType(iDao), iKind) << iDao;
}

TEST_F(CDBSourceTableTest, ANewProjectHoldsTheDocumentsViewWhichIsNeverUnusedNorEdited)
{
    std::unique_ptr<CDBSourceTable> pclDocuments = pclViews(QStringLiteral("SELECT * FROM SOURCETABLE WHERE Name = \"Dokumente\""));
    ASSERT_TRUE(pclDocuments->IsRecord());
    EXPECT_EQ(pclDocuments->m_clStrDatabasePath, QStringLiteral("Kestrum.mdb"));
    EXPECT_TRUE(pclDocuments->fIsOnProjectDatabase());
    EXPECT_EQ(pclDocuments->lGetDocumentSourcetableId(), pclDocuments->m_lID);
    // With true the call only asks whether the row could be deleted and removes nothing: Kunden
    // gets true below and is still there in the count at the end.
    EXPECT_FALSE(pclDocuments->fDeleteUnused(true));
    std::unique_ptr<CMenu> pclMenu = pclDocuments->GetContextMenu(false);
    EXPECT_TRUE(fGrayed(*pclMenu, DB_PopUpId_Process));
    EXPECT_TRUE(fGrayed(*pclMenu, DB_PopUpId_Delete));

    const long lKunden = lAddView(QStringLiteral("Kunden"), QStringLiteral("kunden.db"), QStringLiteral("SELECT * FROM [T]"));
    std::unique_ptr<CDBSourceTable> pclKunden = pclView(lKunden);
    EXPECT_TRUE(pclKunden->fDeleteUnused(true));
    pclMenu = pclKunden->GetContextMenu(false);
    EXPECT_FALSE(fGrayed(*pclMenu, DB_PopUpId_Process));
    EXPECT_FALSE(fGrayed(*pclMenu, DB_PopUpId_Delete));
    // A value of an action label uses it: no more deleting.
    lAdd(DBD_VariableParameter, {{"SourceTableId", lKunden}, {"Value", "Js"}});
    pclKunden = pclView(lKunden);
    EXPECT_FALSE(pclKunden->fDeleteUnused(true));
    pclMenu = pclKunden->GetContextMenu(false);
    EXPECT_TRUE(fGrayed(*pclMenu, DB_PopUpId_Delete));
    // Deleting where nothing is unused has nothing to do and succeeds.
    EXPECT_TRUE(pclKunden->fDeleteUnused(false));
    EXPECT_TRUE(pclDocuments->fDeleteUnused(false));
    // Both calls above return true although neither row may go, so only this count shows that
    // nothing was removed.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM SOURCETABLE WHERE ID IN (%1, %2)")
                          .arg(QString::number(lKunden), QString::number(pclDocuments->m_lID))),
              2);
}

TEST_F(CDBSourceTableTest, AConnectStringWithAPasswordIsSealedAtRestAndNeverReadInClearByColumn)
{
    const QString clStrConnect = QStringLiteral("ODBC;DSN=Kunden;UID=otto;PWD=geheim;");
    const long lSecret = lAddView(QStringLiteral("Geheim"), QString(), QStringLiteral("SELECT * FROM T"), clStrConnect);
    EXPECT_TRUE(CSecretBox::fIsSealed(stored(lSecret)));
    EXPECT_FALSE(stored(lSecret).contains(QStringLiteral("geheim")));
    std::unique_ptr<CDBSourceTable> pclRow = pclView(lSecret);
    EXPECT_EQ(pclRow->cStrGetDatabaseOpenParameters(), clStrConnect);
    // What reads the column (an archive being written) gets the sealed form.
    EXPECT_TRUE(CSecretBox::fIsSealed(pclRow->GetFieldValue(QStringLiteral("DatabaseOpenParameters")).cStrGetText()));
    EXPECT_FALSE(pclRow->toString().contains(QStringLiteral("geheim")));

    const long lPlain = lAddView(QStringLiteral("Offen"), QString(), QStringLiteral("SELECT * FROM T"), QStringLiteral("ODBC;DSN=Kunden;"));
    EXPECT_EQ(stored(lPlain), QStringLiteral("ODBC;DSN=Kunden;"));

    // A password stored in clear by an earlier version is sealed on the next store.
    CDaoRecordset clRaw(&m_clDatabase);
    // This recordset writes past CDBSourceTable, so the password reaches the column in clear
    // without being sealed on the way.
    clRaw.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = %1").arg(lPlain));
    clRaw.Edit();
    clRaw.SetFieldValue(QStringLiteral("DatabaseOpenParameters"), COleVariant(QStringLiteral("ODBC;DSN=K;Password={a;b}")));
    clRaw.Update();
    clRaw.Close();
    pclRow = pclView(lPlain);
    pclRow->Edit();
    // Only m_fReadOnly is changed, so the sealing has to come from storing the row and not from
    // setting a new connect string.
    pclRow->m_fReadOnly = true;
    pclRow->Update();
    EXPECT_TRUE(CSecretBox::fIsSealed(stored(lPlain)));
    // The braces keep the semicolon inside the value, and the whole string must come back
    // unchanged after sealing and opening.
    EXPECT_EQ(pclView(lPlain)->cStrGetDatabaseOpenParameters(), QStringLiteral("ODBC;DSN=K;Password={a;b}"));
}

TEST(CDBSourceTablePasswordTextTest, PasswordsAreMaskedForShowingAndKeptThroughAnEdit)
{
    struct Case {
        const char* pszConnect;
        bool fPassword;
        const char* pszMasked;
    };
    // Key names are matched regardless of case, and the blanks around the equals sign stay. A
    // value in braces ends at the first single closing brace: in {a;}}b} the doubled brace stands
    // for one, so the value is a;}b and its semicolon does not end it. PWD as the value of DSN is
    // no password. The mask is three stars for six letters as for one, so it does not give away
    // the length.
    const Case aCases[] = {
        {"ODBC;DSN=K;UID=u;PWD=geheim;", true, "ODBC;DSN=K;UID=u;PWD=***;"},
        {"ODBC;DSN=K;pwd = x", true, "ODBC;DSN=K;pwd = ***"},
        {"ODBC;DRIVER={X};PASSWORD={a;}}b};UID=u", true, "ODBC;DRIVER={X};PASSWORD=***;UID=u"},
        {"ODBC;DSN=PWD;UID=u", false, "ODBC;DSN=PWD;UID=u"},
        {"dBASE III;", false, "dBASE III;"},
    };
    for (const Case& c : aCases) {
        const QString clStrConnect = QString::fromUtf8(c.pszConnect);
        EXPECT_EQ(CDBSourceTable::fHoldsPassword(clStrConnect), c.fPassword) << c.pszConnect;
        EXPECT_EQ(CDBSourceTable::cStrWithoutPassword(clStrConnect), QString::fromUtf8(c.pszMasked)) << c.pszConnect;
    }
}

TEST_F(CDBSourceTableTest, DuplicatingCopiesTheRowAndItsBindingsInOrder)
{
    const long lSource = lAddView(QStringLiteral("Kunden"), QStringLiteral("kunden.db"), QStringLiteral("SELECT * FROM [T]"));
    // The binding of position 1 goes in first, so the order of the rows differs from the order by
    // position that the lists below expect.
    lAddBinding(lSource, "Zweites", 1, 2, 16);
    lAddBinding(lSource, "Erstes", 0, 3, 32);
    lAdd(DBD_SDocument, {{"DocumentId", 5}, {"SourceTableId", lSource}});
    std::unique_ptr<CDBSourceTable> pclSource = pclView(lSource);
    const long lCopy = pclSource->lDuplicate(QStringLiteral("Kunden 2"));
    ASSERT_NE(lCopy, lSource);
    std::unique_ptr<CDBSourceTable> pclCopy = pclView(lCopy);
    EXPECT_EQ(pclCopy->m_clStrName, QStringLiteral("Kunden 2"));
    EXPECT_EQ(pclCopy->m_clStrSqlCommand, QStringLiteral("SELECT * FROM [T]"));
    EXPECT_EQ(clBindings(lCopy), (QStringList{"Erstes@0:3", "Zweites@1:2"}));
    // 16 + 32 = 48: the block sizes are copied too, which the binding texts cannot show, as they
    // hold name, position and type.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT SUM(BlockSize) FROM FIELDBINDING WHERE SourceTableId = %1").arg(lCopy)), 48);
    // The source must keep its own rows: they are copied, not moved to the new ID.
    EXPECT_EQ(clBindings(lSource), (QStringList{"Erstes@0:3", "Zweites@1:2"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM SDOCUMENT WHERE SourceTableId = %1").arg(lCopy)), 0);

    const long lBare = lAddView(QStringLiteral("Leer"), QStringLiteral("leer.db"), QStringLiteral("SELECT * FROM [T]"));
    const long lBareCopy = pclView(lBare)->lDuplicate(QStringLiteral("Leer 2"));
    EXPECT_TRUE(clBindings(lBareCopy).isEmpty());
}

TEST_F(CDBSourceTableTest, TheCheckFindsNamesTwiceAndTheTextsSayWhichView)
{
    // The two views differ in database and command, so the shared name alone must make the check
    // fail.
    const long lFirst = lAddView(QStringLiteral("Kunden"), QStringLiteral("a.db"), QStringLiteral("SELECT * FROM A"));
    lAddView(QStringLiteral("Kunden"), QStringLiteral("b.db"), QStringLiteral("SELECT * FROM B"));
    CTextOutEdit clProtocol;
    EXPECT_FALSE(pclViews()->CheckTableConsistency(&clProtocol, nullptr, true));
    EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(QStringLiteral("Der Name"))) << clProtocol.cStrGetProtocol().toStdString();
    EXPECT_EQ(pclView(lFirst)->toString(),
              QStringLiteral("Datensicht \"Kunden\" (ID %1 / Datenbank \"a.db\" / Sql-Kommando \"SELECT * FROM A\")\r\n").arg(lFirst));
    EXPECT_EQ(pclView(-5)->toString(), QStringLiteral("Datensicht \"???\" (ungültig)\r\n"));
}
