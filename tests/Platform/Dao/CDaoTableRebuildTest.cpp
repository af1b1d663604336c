// Rebuilding a table under a new definition, on ids 1, 5 and 6 with an id
// counter at 9, a unique index and a plain one: every kind of rebuild keeps
// the rows, the ids, the next id and the indexes of the fields that remain;
// refused values go to the caller, and a cancelled rebuild changes nothing.
#include "DaoFixture.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

CDaoFieldInfo clFieldInfo(CDaoDatabase& clDatabase, const QString& clStrField)
{
    CDaoTableDef clTable(&clDatabase);
    clTable.Open(QStringLiteral("R"));
    CDaoFieldInfo clInfo;
    clTable.GetFieldInfo(clStrField, clInfo, AFX_DAO_ALL_INFO);
    return clInfo;
}

CDaoRebuildField clKept(CDaoDatabase& clDatabase, const char* pszField)
{
    CDaoRebuildField clField;
    clField.m_clInfo = clFieldInfo(clDatabase, QString::fromUtf8(pszField));
    clField.m_strSourceField = clField.m_clInfo.m_strName;
    return clField;
}

// Every row as "ID:value|value|...", in id order.
QStringList clRowsOf(CDaoDatabase& clDatabase)
{
    CDaoRecordset clSet(&clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM R ORDER BY ID"));
    QStringList clRows;
    for (; !clSet.IsEOF(); clSet.MoveNext()) {
        QStringList clValues;
        for (int i = 0; i < clSet.GetFieldCount(); ++i) {
            const COleVariant clValue = clSet.GetFieldValue(i);
            clValues << (clValue.vt == VT_NULL ? QStringLiteral("null") : clValue.cStrGetText());
        }
        clRows << clValues.join(QLatin1Char('|'));
    }
    return clRows;
}

QStringList clFieldNames(CDaoDatabase& clDatabase)
{
    CDaoTableDef clTable(&clDatabase);
    clTable.Open(QStringLiteral("R"));
    QStringList clNames;
    for (int i = 0; i < clTable.GetFieldCount(); ++i) {
        CDaoFieldInfo clInfo;
        clTable.GetFieldInfo(i, clInfo);
        clNames << clInfo.m_strName;
    }
    return clNames;
}

QStringList clIndexesOf(CDaoDatabase& clDatabase)
{
    CDaoTableDef clTable(&clDatabase);
    clTable.Open(QStringLiteral("R"));
    QStringList clIndexes;
    for (int i = 0; i < clTable.GetIndexCount(); ++i) {
        CDaoIndexInfo clInfo;
        clTable.GetIndexInfo(i, clInfo);
        QStringList clFields;
        for (const CDaoIndexFieldInfo& clField : clInfo.m_clFields)
            clFields << clField.m_strName;
        clIndexes << clInfo.m_strName + QLatin1Char('(') + clFields.join(QLatin1Char(',')) + QLatin1Char(')') +
                         (clInfo.m_bUnique ? QStringLiteral(" unique") : QString());
    }
    return clIndexes;
}

// Every row of a table as the file holds it, in id order: each value's
// storage class and its exact value.
QStringList clStoredRows(const QString& clStrFile, const char* pszTable)
{
    sqlite3* pDb = nullptr;
    sqlite3_open_v2(clStrFile.toUtf8().constData(), &pDb, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* pRows = nullptr;
    sqlite3_prepare_v2(pDb, QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QLatin1String(pszTable)).toUtf8().constData(), -1, &pRows, nullptr);
    QStringList clRows;
    while (sqlite3_step(pRows) == SQLITE_ROW) {
        QStringList clValues;
        for (int i = 0; i < sqlite3_column_count(pRows); ++i) {
            switch (sqlite3_column_type(pRows, i)) {
            case SQLITE_INTEGER: clValues << QString::number(sqlite3_column_int64(pRows, i)); break;
            case SQLITE_FLOAT: clValues << QStringLiteral("r") + QString::number(sqlite3_column_double(pRows, i), 'g', 17); break;
            case SQLITE_TEXT:
                clValues << QLatin1Char('"') + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pRows, i))) + QLatin1Char('"');
                break;
            case SQLITE_BLOB: clValues << QStringLiteral("blob"); break;
            default: clValues << QStringLiteral("null"); break;
            }
        }
        clRows << clValues.join(QLatin1Char('|'));
    }
    sqlite3_finalize(pRows);
    sqlite3_close(pDb);
    return clRows;
}

} // namespace

class CDaoTableRebuildTest : public DaoFixture {
protected:
    void SetUp() override
    {
        DaoFixture::SetUp();
        vCreateR();
    }

    void vCreateR()
    {
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("R"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Name"), dbText, 20);
        clTable.CreateField(QStringLiteral("Wert"), dbText, 10);
        clTable.CreateField(QStringLiteral("Punkte"), dbLong, 4);
        CDaoIndexInfo clName;
        clName.m_strName = QStringLiteral("NameIdx");
        clName.m_clFields = {{QStringLiteral("Name"), false}};
        clName.m_bUnique = true;
        clTable.CreateIndex(clName);
        CDaoIndexInfo clPunkte;
        clPunkte.m_strName = QStringLiteral("PunkteIdx");
        clPunkte.m_clFields = {{QStringLiteral("Punkte"), true}};
        clTable.CreateIndex(clPunkte);
        clTable.Append();
        const char* apszRows[] = {"'a', '12', 1", "'b', 'x', 2", "'c', 'x', 3", "'d', 'x', 4", "'e', 'abc', 5", "'f', '-5', 6",
                                  "'g', 'x', 7", "'h', 'x', 8", "'i', 'x', 9"};
        for (const char* pszRow : apszRows)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO R (Name, Wert, Punkte) VALUES (%1)").arg(QLatin1String(pszRow)));
        m_clDatabase.Execute(QStringLiteral("DELETE FROM R WHERE ID NOT IN (1, 5, 6)"));
    }

    // The id the next new row gets (the row stays).
    long lNextId()
    {
        m_clDatabase.Execute(QStringLiteral("INSERT INTO R (ID) VALUES (NULL)"));
        return clScalar(QStringLiteral("SELECT max(ID) FROM R")).lVal;
    }
};

TEST_F(CDaoTableRebuildTest, EveryKindKeepsRowsIdsNextIdAndTheIndexesOfRemainingFields)
{
    const QStringList clBothIndexes{QStringLiteral("NameIdx(Name) unique"), QStringLiteral("PunkteIdx(Punkte)")};
    const struct {
        const char* pszKind;
        std::function<std::vector<CDaoRebuildField>(CDaoDatabase&)> fnFields;
        QStringList clFields;
        QStringList clRows;
        QStringList clIndexes;
        int iRefusals;
    } aclCases[] = {
        {"rename a field",
         [](CDaoDatabase& db) {
             auto clFields = std::vector<CDaoRebuildField>{clKept(db, "ID"), clKept(db, "Name"), clKept(db, "Wert"), clKept(db, "Punkte")};
             clFields[1].m_clInfo.m_strName = QStringLiteral("Titel");
             return clFields;
         },
         {"ID", "Titel", "Wert", "Punkte"},
         {"1|a|12|1", "5|e|abc|5", "6|f|-5|6"},
         {"NameIdx(Titel) unique", "PunkteIdx(Punkte)"},
         0},
        {"text to long with a word",
         [](CDaoDatabase& db) {
             auto clFields = std::vector<CDaoRebuildField>{clKept(db, "ID"), clKept(db, "Name"), clKept(db, "Wert"), clKept(db, "Punkte")};
             clFields[2].m_clInfo.m_nType = dbLong;
             clFields[2].m_clInfo.m_lSize = 4;
             return clFields;
         },
         {"ID", "Name", "Wert", "Punkte"},
         {"1|a|12|1", "5|e|0|5", "6|f|-5|6"},
         clBothIndexes,
         1},
        {"reorder",
         [](CDaoDatabase& db) {
             return std::vector<CDaoRebuildField>{clKept(db, "Punkte"), clKept(db, "Wert"), clKept(db, "ID"), clKept(db, "Name")};
         },
         {"Punkte", "Wert", "ID", "Name"},
         {"1|12|1|a", "5|abc|5|e", "6|-5|6|f"},
         clBothIndexes,
         0},
        {"new field",
         [](CDaoDatabase& db) {
             CDaoRebuildField clNew;
             clNew.m_clInfo.m_strName = QStringLiteral("Neu");
             clNew.m_clInfo.m_nType = dbLong;
             clNew.m_clInfo.m_strDefaultValue = QStringLiteral("7");
             return std::vector<CDaoRebuildField>{clKept(db, "ID"), clKept(db, "Name"), clKept(db, "Wert"), clKept(db, "Punkte"), clNew};
         },
         {"ID", "Name", "Wert", "Punkte", "Neu"},
         {"1|a|12|1|7", "5|e|abc|5|7", "6|f|-5|6|7"},
         clBothIndexes,
         0},
        {"deleted field",
         [](CDaoDatabase& db) { return std::vector<CDaoRebuildField>{clKept(db, "ID"), clKept(db, "Name"), clKept(db, "Wert")}; },
         {"ID", "Name", "Wert"},
         {"1|a|12", "5|e|abc", "6|f|-5"},
         {"NameIdx(Name) unique"},
         0},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszKind);
        m_clDatabase.DeleteTableDef(QStringLiteral("R"));
        vCreateR();
        int iRefusals = 0;
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Open(QStringLiteral("R"));
        m_clWorkspace.BeginTrans();
        clTable.Rebuild(clCase.fnFields(m_clDatabase), [&](const CDaoRefusedValue& clRefused) {
            ++iRefusals;
            EXPECT_EQ(clRefused.m_strTable, QStringLiteral("R"));
            EXPECT_EQ(clRefused.m_strField, QStringLiteral("Wert"));
            EXPECT_EQ(clRefused.m_lRow, 2);
            EXPECT_EQ(clRefused.m_pclError->lGetErrorCode(), 3421);
            return COleVariant(QStringLiteral("0"));
        });
        m_clWorkspace.CommitTrans();
        EXPECT_EQ(iRefusals, clCase.iRefusals);
        EXPECT_EQ(clFieldNames(m_clDatabase), clCase.clFields);
        EXPECT_EQ(clRowsOf(m_clDatabase), clCase.clRows);
        EXPECT_EQ(clIndexesOf(m_clDatabase), clCase.clIndexes);
        EXPECT_EQ(lNextId(), 10);
    }
}

TEST_F(CDaoTableRebuildTest, ACancelledRefusalLeavesTheTableAsItWas)
{
    const QStringList clRowsBefore = clRowsOf(m_clDatabase);
    auto clFields = std::vector<CDaoRebuildField>{clKept(m_clDatabase, "ID"), clKept(m_clDatabase, "Name"), clKept(m_clDatabase, "Wert")};
    clFields[2].m_clInfo.m_nType = dbLong;
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("R"));
    EXPECT_EQ(lErrorOf([&] { clTable.Rebuild(clFields, [](const CDaoRefusedValue&) -> COleVariant { vThrowDao(3001); }); }), 3001);
    // Without a replacement the refusal itself ends the rebuild.
    EXPECT_EQ(lErrorOf([&] { clTable.Rebuild(clFields); }), 3421);
    // A refusal in the one-statement copy (a text that no longer fits) is asked too.
    auto clShorter = std::vector<CDaoRebuildField>{clKept(m_clDatabase, "ID"), clKept(m_clDatabase, "Wert")};
    clShorter[1].m_clInfo.m_lSize = 2;
    EXPECT_EQ(lErrorOf([&] { clTable.Rebuild(clShorter); }), 3163);
    EXPECT_EQ(clFieldNames(m_clDatabase), (QStringList{QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Wert"), QStringLiteral("Punkte")}));
    EXPECT_EQ(clRowsOf(m_clDatabase), clRowsBefore);
    EXPECT_EQ(clIndexesOf(m_clDatabase), (QStringList{QStringLiteral("NameIdx(Name) unique"), QStringLiteral("PunkteIdx(Punkte)")}));
    EXPECT_EQ(m_clDatabase.GetTableDefCount(), 4);  // catalogue, index catalogue, KUNDE, R: no working table left
    EXPECT_EQ(lNextId(), 10);
}

TEST_F(CDaoTableRebuildTest, AppendedRowsKeepTheirIdsInAnyOrderAndRefusedValuesAreAsked)
{
    m_clDatabase.Execute(QStringLiteral("DELETE FROM R"));
    const std::vector<std::vector<COleVariant>> clRows{{COleVariant(1L), COleVariant(QStringLiteral("a")), COleVariant(QStringLiteral("12"))},
                                                       {COleVariant(6L), COleVariant(QStringLiteral("f")), COleVariant(QStringLiteral("viel"))},
                                                       {COleVariant(5L), COleVariant(QStringLiteral("e")), COleVariant(QStringLiteral("-5"))}};
    size_t iNext = 0;
    QStringList clAsked;
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("R"));
    clTable.AppendRows(
        {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Punkte")},
        [&](std::vector<COleVariant>& clValues) {
            if (iNext == clRows.size())
                return false;
            clValues = clRows[iNext++];
            return true;
        },
        [&](const CDaoRefusedValue& clRefused) {
            clAsked << QStringLiteral("%1:%2").arg(clRefused.m_strField, QString::number(clRefused.m_lRow));
            return COleVariant(0L);
        });
    EXPECT_EQ(clAsked, QStringList{QStringLiteral("Punkte:2")});
    EXPECT_EQ(clRowsOf(m_clDatabase), (QStringList{QStringLiteral("1|a|null|12"), QStringLiteral("5|e|null|-5"), QStringLiteral("6|f|null|0")}));
    EXPECT_EQ(lNextId(), 10);
}

// A type change copies its rows in one statement unless a value is refused;
// then row by row, asking. Both ways store the same values, each converted as
// SetFieldValue converts it, and a field that keeps its type keeps its values.
TEST_F(CDaoTableRebuildTest, ATypeChangeStoresTheSameValuesWhetherOrNotARowIsRefused)
{
    struct Change {
        const char* pszField;
        short nType;
        long lSize;
    };
    const struct {
        const char* pszKind;
        std::vector<Change> clChanges;
        QStringList clRows;
    } aclCases[] = {
        {"texts to a number and a date, numbers to other numbers and a text",
         {{"Zahl", dbLong, 4}, {"Datum", dbDate, 8}, {"Ja", dbInteger, 2}, {"Betrag", dbDouble, 8}, {"Wert", dbCurrency, 8},
          {"Tag", dbDouble, 8}, {"Menge", dbText, 20}},
         {"1|\"a\"|12|r45657.4375|-1|r1.2344999999999999|r3.1415999999999999|r45657.4375|\"2147483647\"",
          "2|\"b\"|-5000|r45323.336805555555|0|r-0.5|r12.5|r0.25|\"-5\"",
          "3|\"c\"|1234|null|null|null|null|null|null",
          "4|\"d\"|42|null|null|null|null|null|null"}},
        {"numbers and a date to texts, a text to a number",
         {{"Zahl", dbDouble, 8}, {"Datum", dbText, 50}, {"Ja", dbText, 6}, {"Betrag", dbText, 30}, {"Wert", dbText, 30},
          {"Tag", dbText, 30}, {"Menge", dbCurrency, 8}},
         {"1|\"a\"|r12|\"31.12.2024 10:30\"|\"Wahr\"|\"1,2345\"|\"3,14159265358979\"|\"31.12.2024 10:30:00\"|r2147483647",
          "2|\"b\"|r-5000|\"1.2.24 8:05\"|\"Falsch\"|\"-0,5\"|\"12,5\"|\"06:00:00\"|r-5",
          "3|\"c\"|r1234.5|null|null|null|null|null|null",
          "4|\"d\"|r42|null|null|null|null|null|null"}},
    };
    auto vCreateW = [&](bool fWithRefusedRow) {
        // The table of the case before goes (none before the first).
        lErrorOf([&] { m_clDatabase.DeleteTableDef(QStringLiteral("W")); });
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("W"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Name"), dbText, 20);
        clTable.CreateField(QStringLiteral("Zahl"), dbText, 20);
        clTable.CreateField(QStringLiteral("Datum"), dbMemo, 0);
        clTable.CreateField(QStringLiteral("Ja"), dbBoolean, 1);
        clTable.CreateField(QStringLiteral("Betrag"), dbCurrency, 8);
        clTable.CreateField(QStringLiteral("Wert"), dbDouble, 8);
        clTable.CreateField(QStringLiteral("Tag"), dbDate, 8);
        clTable.CreateField(QStringLiteral("Menge"), dbLong, 4);
        clTable.Append();
        const QString clStrInsert = QStringLiteral("INSERT INTO W (Name, Zahl, Datum, Ja, Betrag, Wert, Tag, Menge) VALUES (%1)");
        const char* apszRows[] = {"'a', '12', '31.12.2024 10:30', True, 1.2345, 3.14159265358979, 45657.4375, 2147483647",
                                  "'b', '-5000', '1.2.24 8:05', False, -0.5, 12.5, 0.25, -5",
                                  "'c', '1.234,5', Null, Null, Null, Null, Null, Null",
                                  "'d', ' 42 ', Null, Null, Null, Null, Null, Null"};
        for (const char* pszRow : apszRows)
            m_clDatabase.Execute(clStrInsert.arg(QLatin1String(pszRow)));
        if (fWithRefusedRow)
            m_clDatabase.Execute(clStrInsert.arg(QStringLiteral("'z', 'zwölf', Null, Null, Null, Null, Null, Null")));
    };
    for (const auto& clCase : aclCases) {
        for (const bool fWithRefusedRow : {false, true}) {
            SCOPED_TRACE(std::string(clCase.pszKind) + (fWithRefusedRow ? ", row by row" : ", in one statement"));
            vCreateW(fWithRefusedRow);
            CDaoTableDef clTable(&m_clDatabase);
            clTable.Open(QStringLiteral("W"));
            std::vector<CDaoRebuildField> clFields;
            for (int i = 0; i < clTable.GetFieldCount(); ++i) {
                CDaoRebuildField clField;
                clTable.GetFieldInfo(i, clField.m_clInfo, AFX_DAO_ALL_INFO);
                clField.m_strSourceField = clField.m_clInfo.m_strName;
                for (const Change& clChange : clCase.clChanges) {
                    if (clField.m_clInfo.m_strName == QLatin1String(clChange.pszField)) {
                        clField.m_clInfo.m_nType = clChange.nType;
                        clField.m_clInfo.m_lSize = clChange.lSize;
                    }
                }
                clFields.push_back(clField);
            }
            QStringList clAsked;
            clTable.Rebuild(clFields, [&](const CDaoRefusedValue& clRefused) {
                clAsked << QStringLiteral("%1:%2").arg(clRefused.m_strField, QString::number(clRefused.m_lRow));
                return COleVariant::Null();
            });
            QStringList clExpected = clCase.clRows;
            if (fWithRefusedRow)
                clExpected << QStringLiteral("5|\"z\"|null|null|null|null|null|null|null");
            EXPECT_EQ(clAsked, fWithRefusedRow ? QStringList{QStringLiteral("Zahl:5")} : QStringList{});
            EXPECT_EQ(clStoredRows(m_clStrPath, "W"), clExpected);
        }
    }
}
