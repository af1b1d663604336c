// Indexes of table definitions: every kind reads back as it was written,
// also after the file was closed; unique indexes refuse duplicates; renamed
// fields and tables keep their indexes, deleted fields take theirs along.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <gtest/gtest.h>

namespace {

// Creates indexes through CDaoTableDef and reads them back as short texts, so that a table's whole
// index list can be compared at once. clIndex builds the description CreateIndex takes, and
// cStrDescribe turns one that was read into text. clIndexesOf opens a table definition of its own
// on each call instead of asking the one that made the change. The fixture class supplies the
// indexes the tests start from, and the tests then reopen the file, insert clashing rows, or
// rename and delete what the indexes depend on.
CDaoIndexInfo clIndex(const char* pszName, std::vector<CDaoIndexFieldInfo> clFields, bool fPrimary, bool fUnique, bool fIgnoreNulls,
                      bool fRequired)
{
    CDaoIndexInfo clInfo;
    clInfo.m_strName = QString::fromUtf8(pszName);
    clInfo.m_clFields = std::move(clFields);
    clInfo.m_bPrimary = fPrimary;
    clInfo.m_bUnique = fUnique;
    clInfo.m_bIgnoreNulls = fIgnoreNulls;
    clInfo.m_bRequired = fRequired;
    return clInfo;
}

// "Name(+Ort-)" for an index over Name ascending and Ort descending, with its flags.
QString cStrDescribe(const CDaoIndexInfo& clInfo)
{
    QString clStr = clInfo.m_strName + QLatin1Char('(');
    // Fields follow each other without a separator, the sign after each giving its direction: Ort
    // ascending and Punkte descending under the name OrtPunkte become "OrtPunkte(Ort+Punkte-)".
    for (const CDaoIndexFieldInfo& clField : clInfo.m_clFields)
        clStr += clField.m_strName + (clField.m_bDescending ? QLatin1Char('-') : QLatin1Char('+'));
    clStr += QLatin1Char(')');
    // The flags are added in a fixed order, primary, unique, ignorenulls, required, and the
    // expected texts have to use the same one.
    if (clInfo.m_bPrimary)
        clStr += QStringLiteral(" primary");
    if (clInfo.m_bUnique)
        clStr += QStringLiteral(" unique");
    if (clInfo.m_bIgnoreNulls)
        clStr += QStringLiteral(" ignorenulls");
    if (clInfo.m_bRequired)
        clStr += QStringLiteral(" required");
    return clStr;
}

QStringList clIndexesOf(CDaoDatabase& clDatabase, const QString& clStrTable)
{
    CDaoTableDef clTable(&clDatabase);
    clTable.Open(clStrTable);
    QStringList clIndexes;
    // The list is not sorted here, so the comparisons also fix the order in which GetIndexInfo
    // delivers: by index name, not by creation.
    for (int i = 0; i < clTable.GetIndexCount(); ++i) {
        // A fresh description for each index keeps flags and fields of the one before out of the
        // text.
        CDaoIndexInfo clInfo;
        clTable.GetIndexInfo(i, clInfo);
        clIndexes << cStrDescribe(clInfo);
    }
    return clIndexes;
}

} // namespace

class CDaoTableDefIndexTest : public DaoFixture {
protected:
    // Puts four kinds on KUNDE: a primary key, a unique index, one over two fields with mixed
    // directions, and a unique one that ignores nulls. The stored rows have to satisfy them
    // already: the three names differ, and the three null values in Notiz do not count for
    // OhneLeere.
    void vCreateKinds()
    {
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Open(QStringLiteral("KUNDE"));
        clTable.CreateIndex(clIndex("PrimaryKey", {{"ID", false}}, true, true, false, true));
        clTable.CreateIndex(clIndex("NameEindeutig", {{"Name", false}}, false, true, false, false));
        clTable.CreateIndex(clIndex("OrtPunkte", {{"Ort", false}, {"Punkte", true}}, false, false, false, false));
        clTable.CreateIndex(clIndex("OhneLeere", {{"Notiz", false}}, false, true, true, false));
    }

    // Gives a second table an index that is also called PrimaryKey. It is not required, unlike the
    // one on KUNDE, so the two can be told apart when read back. The table is appended first, so
    // the index is made on a stored table.
    void vCreateKundenCopy()
    {
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("ZWEITE"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.Append();
        clTable.CreateIndex(clIndex("PrimaryKey", {{"ID", false}}, true, true, false, false));
    }
};

TEST_F(CDaoTableDefIndexTest, EveryKindReadsBackAsWrittenAfterReopening)
{
    vCreateKinds();
    const QStringList clExpected{QStringLiteral("NameEindeutig(Name+) unique"), QStringLiteral("OhneLeere(Notiz+) unique ignorenulls"),
                                 QStringLiteral("OrtPunkte(Ort+Punkte-)"), QStringLiteral("PrimaryKey(ID+) primary unique required")};
    EXPECT_EQ(clIndexesOf(m_clDatabase, QStringLiteral("KUNDE")), clExpected);
    // Closing and opening again makes the list come from the file. The lower-case table name must
    // find the same table.
    m_clDatabase.Close();
    m_clDatabase.Open(m_clStrPath);
    EXPECT_EQ(clIndexesOf(m_clDatabase, QStringLiteral("kunde")), clExpected);
    // A definition made in memory stores its indexes with the table.
    CDaoTableDef clNew(&m_clDatabase);
    clNew.Create(QStringLiteral("NEU"));
    clNew.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
    clNew.CreateIndex(clIndex("PrimaryKey", {{"ID", false}}, true, true, false, false));
    clNew.Append();
    EXPECT_EQ(clIndexesOf(m_clDatabase, QStringLiteral("NEU")), QStringList{QStringLiteral("PrimaryKey(ID+) primary unique")});
    // The index catalogue is a system table.
    CDaoTableDefInfo clInfo;
    m_clDatabase.GetTableDefInfo(QStringLiteral("__DaoIndexes"), clInfo);
    // Only the system bit is compared, so further attributes may be set.
    EXPECT_EQ(clInfo.m_lAttributes & dbSystemObject, dbSystemObject);
}

TEST_F(CDaoTableDefIndexTest, UniqueIndexesRefuseDuplicatesAndIgnoredNullsNeverClash)
{
    vCreateKinds();
    // The name Meier is taken, so NameEindeutig refuses the row with 3022, whatever the town.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Ort) VALUES ('Meier', 'Köln')")); }), 3022);
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('Ohne1')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name) VALUES ('Ohne2')"));
    // The three original rows and the two just added make 5; the refused insert left nothing
    // behind.
    EXPECT_EQ(clScalar(QStringLiteral("SELECT count(*) FROM KUNDE WHERE Notiz IS NULL")).lVal, 5);
    m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Notiz) VALUES ('Mit1', 'x')"));
    // "X" clashes with the "x" stored one line earlier: the unique index compares text without
    // regard to case.
    EXPECT_EQ(lErrorOf([&] { m_clDatabase.Execute(QStringLiteral("INSERT INTO KUNDE (Name, Notiz) VALUES ('Mit2', 'X')")); }), 3022);
}

TEST_F(CDaoTableDefIndexTest, RefusalsOfBadIndexes)
{
    vCreateKinds();
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("KUNDE"));
    // Each case has one flaw, in this order: a name taken in other case, a second primary key, a
    // field KUNDE lacks, no fields at all, and a bracket in the name.
    const struct {
        CDaoIndexInfo clInfo;
        long lError;
    } aclCases[] = {
        {clIndex("nameeindeutig", {{"Punkte", false}}, false, false, false, false), 3284},
        {clIndex("Zweiter", {{"Name", false}}, true, true, false, false), 3283},
        {clIndex("Fehlt", {{"Telefon", false}}, false, false, false, false), 3265},
        {clIndex("Leer", {}, false, false, false, false), 3264},
        {clIndex("A]B", {{"Name", false}}, false, false, false, false), 3125},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.clInfo.m_strName.toStdString());
        EXPECT_EQ(lErrorOf([&] { clTable.CreateIndex(clCase.clInfo); }), clCase.lError);
    }
    EXPECT_EQ(lErrorOf([&] { clTable.DeleteIndex(QStringLiteral("Fehlt")); }), 3265);
    // Still the four of vCreateKinds, so no refused call stored or removed an index.
    EXPECT_EQ(clTable.GetIndexCount(), 4);
}

TEST_F(CDaoTableDefIndexTest, RenamesKeepIndexesAndADeletedFieldTakesItsIndexesAlong)
{
    vCreateKinds();
    // Another table may use the same index name.
    vCreateKundenCopy();
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("KUNDE"));
    clTable.RenameField(QStringLiteral("Name"), QStringLiteral("Nachname"));
    // Punkte is only the second field of OrtPunkte, yet the whole index goes with it although Ort
    // remains.
    clTable.DeleteField(QStringLiteral("Punkte"));
    clTable.SetName(QStringLiteral("KUNDEN"));
    // The definition goes on working under the table's new name, and index names are found without
    // regard to case.
    clTable.DeleteIndex(QStringLiteral("ohneleere"));
    // Of the four, OrtPunkte went with its field and OhneLeere by name. NameEindeutig keeps its
    // own name but now lists Nachname.
    EXPECT_EQ(clIndexesOf(m_clDatabase, QStringLiteral("KUNDEN")),
              (QStringList{QStringLiteral("NameEindeutig(Nachname+) unique"), QStringLiteral("PrimaryKey(ID+) primary unique required")}));
    EXPECT_EQ(clIndexesOf(m_clDatabase, QStringLiteral("ZWEITE")), QStringList{QStringLiteral("PrimaryKey(ID+) primary unique")});
    m_clDatabase.DeleteTableDef(QStringLiteral("KUNDEN"));
    // Deleting the table takes its two entries out of the catalogue; the one left is the primary
    // key of ZWEITE.
    EXPECT_EQ(clScalar(QStringLiteral("SELECT count(*) FROM __DaoIndexes")).lVal, 1);
}
