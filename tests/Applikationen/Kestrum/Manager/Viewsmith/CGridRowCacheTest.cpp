// The grid's rows over a SQLite table: the new-record row after the last
// record, a held row written back when left, a refused write that keeps what
// was typed and asks Retry/Cancel (once within 100 ms), amounts read as the
// cell shows them, defaults shown as they are typed, and a deletion that
// counts as a change.
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridRowCache.h"

#include "Applikationen/Kestrum/Manager/Viewsmith/CDataGridModel.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CException.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

class CGridRowCacheTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        TempDirFixture::SetUp();
        m_clDatabase.Create(path(QStringLiteral("artikel.db")));
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("Artikel"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        CDaoFieldInfo clName;
        clName.m_strName = QStringLiteral("Name");
        clName.m_nType = dbText;
        clName.m_lSize = 50;
        clName.m_bRequired = true;
        clTable.CreateField(clName);
        clTable.CreateField(QStringLiteral("Menge"), dbLong, 4);
        clTable.CreateField(QStringLiteral("Preis"), dbCurrency, 8);
        clTable.Append();
    }
    void vOpen()
    {
        m_clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Artikel"));
        m_clCache.vAttach(&m_clSet);
    }
    QStringList clRow(long lRow)
    {
        QStringList clTexts;
        for (int i = 0; i < m_clCache.iColumnCount(); ++i)
            clTexts << m_clCache.cStrCellText(lRow, i);
        return clTexts;
    }

    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CDaoRecordset m_clSet{&m_clDatabase};
    QStringList m_clStrAryQuestions;
    QStringList m_clStrAryCauses;
    bool m_fRetry = true;
    qint64 m_llNow = 1000;
    CGridRowCache m_clCache{[this](const QString& clStrQuestion, const CException& clCause) {
                                m_clStrAryQuestions << clStrQuestion;
                                m_clStrAryCauses << clCause.cStrGetErrorMessage();
                                return m_fRetry;
                            },
                            [this] { return m_llNow; }, QStringLiteral("EUR")};
};

TEST_F(CGridRowCacheTest, AnEmptySetShowsOnlyTheNewRecordRow)
{
    vOpen();
    EXPECT_EQ(m_clCache.lRecordCount(), 0);
    EXPECT_EQ(m_clCache.lRowCount(), 1);
    // A whole number without a default is empty in a new record, so it shows empty.
    EXPECT_EQ(clRow(0), (QStringList{"(AutoWert)", "", "", ""}));
}

// The new-record row shows the fields' defaults as the user types such values
// (the structure dialog keeps them as literals), and a record written from
// it without typing there gets them.
TEST_F(CGridRowCacheTest, TheNewRecordRowShowsTheDefaultsAsTheyAreTyped)
{
    {
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("Posten"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        const struct {
            const char* pszName;
            short nType;
            const char* pszDefault;
        } aclFields[] = {{"Name", dbText, "\"Neu \"\"A\"\"\""}, {"Menge", dbLong, "42"}, {"Preis", dbCurrency, "1.5"},
                         {"Datum", dbDate, "#2025-12-24#"}, {"Aktiv", dbBoolean, "-1"}};
        for (const auto& clField : aclFields) {
            CDaoFieldInfo clInfo;
            clInfo.m_strName = QString::fromLatin1(clField.pszName);
            clInfo.m_nType = clField.nType;
            clInfo.m_lSize = clField.nType == dbText ? 50 : 0;
            clInfo.m_bAllowZeroLength = true;
            clInfo.m_strDefaultValue = QString::fromUtf8(clField.pszDefault);
            clTable.CreateField(clInfo);
        }
        clTable.Append();
    }
    m_clSet.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM Posten"));
    // FIELDBINDING types: 1 Text, 2 Zahl, 3 Betrag.
    m_clCache.vAttach(&m_clSet, {1, 1, 2, 3, 1, 1});
    const QStringList clStrAryShown{"(AutoWert)", "Neu \"A\"", "42", "1,50 EUR", "24.12.2025", "Ja"};
    EXPECT_EQ(clRow(0), clStrAryShown);
    m_clCache.vWriteCell(0, 2, QStringLiteral("7"));
    ASSERT_TRUE(m_clCache.fWriteRowCache());
    EXPECT_EQ(clRow(0), (QStringList{"1", "Neu \"A\"", "7", "1,50 EUR", "24.12.2025", "Ja"}));
    EXPECT_EQ(clRow(1), clStrAryShown);
}

TEST_F(CGridRowCacheTest, ANewRecordIsWrittenWhenItsRowIsLeft)
{
    vOpen();
    m_clCache.vWriteCell(0, 1, QStringLiteral("Schraube"));
    m_clCache.vWriteCell(0, 3, QStringLiteral("1.234,50 EUR"));
    EXPECT_EQ(m_clCache.lCachedRow(), 0);
    ASSERT_TRUE(m_clCache.fWriteRowCache());
    EXPECT_TRUE(m_clCache.fChanged());
    EXPECT_EQ(m_clCache.lRowCount(), 2);
    // Menge was not typed into, so it stays empty as it showed.
    EXPECT_EQ(clRow(0), (QStringList{"1", "Schraube", "", "1234,50 EUR"}));
    EXPECT_TRUE(m_clStrAryQuestions.isEmpty());
}

TEST_F(CGridRowCacheTest, ARefusedWriteKeepsTheTextsAndAsksOnceWithin100Ms)
{
    vOpen();
    m_clCache.vWriteCell(0, 3, QStringLiteral("12,50"));
    m_fRetry = true;
    EXPECT_FALSE(m_clCache.fWriteRowCache());
    ASSERT_EQ(m_clStrAryQuestions.size(), 1);
    EXPECT_TRUE(m_clStrAryQuestions[0].startsWith(QString::fromUtf8("Fehler beim Schreiben einer nicht vollständigen Zeile")));
    EXPECT_TRUE(m_clStrAryCauses[0].contains(QString::fromUtf8("Sie müssen einen Wert für Feld \"Name\" angeben")));
    EXPECT_EQ(m_clCache.cStrCellText(0, 3), QStringLiteral("12,50"));

    // The second failure 99 ms later asks nothing and keeps the row.
    m_llNow += 99;
    m_clCache.vWriteCell(0, 1, QStringLiteral("Mutter"));
    m_clCache.vWriteCell(0, 3, QStringLiteral("abc"));
    EXPECT_FALSE(m_clCache.fWriteRowCache());
    EXPECT_EQ(m_clStrAryQuestions.size(), 1);

    // 100 ms after that it asks again, about the field; Cancel drops the row.
    m_llNow += 100;
    m_fRetry = false;
    EXPECT_TRUE(m_clCache.fWriteRowCache());
    ASSERT_EQ(m_clStrAryQuestions.size(), 2);
    EXPECT_TRUE(m_clStrAryQuestions[1].startsWith(QString::fromUtf8("Fehler beim Schreiben der Daten für das Feld \"Preis\"")));
    EXPECT_TRUE(m_clStrAryCauses[1].contains(QString::fromUtf8("Der eingegebene Wert \"abc\" ist keine gültige Zahl.")));
    EXPECT_EQ(m_clCache.lCachedRow(), -1);
    EXPECT_EQ(m_clCache.lRecordCount(), 0);
    EXPECT_FALSE(m_clCache.fChanged());
}

TEST_F(CGridRowCacheTest, AnEditAndDeletingTheOnlyRecord)
{
    m_clDatabase.Execute(QStringLiteral("INSERT INTO Artikel (Name, Menge, Preis) VALUES (\"Nagel\", 3, 2.5)"));
    vOpen();
    ASSERT_EQ(m_clCache.lRecordCount(), 1);
    EXPECT_EQ(clRow(0), (QStringList{"1", "Nagel", "3", "2,50 EUR"}));
    m_clCache.vWriteCell(0, 3, QStringLiteral("-1,23456"));
    // Moving on to the new-record row writes the held one back.
    m_clCache.vWriteCell(1, 1, QStringLiteral("Dübel"));
    EXPECT_EQ(m_clCache.lCachedRow(), 1);
    // The amount kept to a ten-thousandth shows with every place it has.
    EXPECT_EQ(m_clCache.cStrCellText(0, 3), QStringLiteral("-1,2346 EUR"));
    EXPECT_TRUE(m_clCache.fChanged());

    m_clCache.vClearChanged();
    m_clCache.vDeleteRow(0);
    EXPECT_TRUE(m_clCache.fChanged());
    EXPECT_EQ(m_clCache.lRecordCount(), 0);
    CDaoRecordset clLeft(&m_clDatabase);
    clLeft.Open(dbOpenSnapshot, QStringLiteral("SELECT COUNT(*) FROM Artikel"));
    EXPECT_EQ(clLeft.GetFieldValue(0).dGetDouble(), 0.0);
}

TEST_F(CGridRowCacheTest, TheModelAddsANewRecordRowWhenOneIsWritten)
{
    vOpen();
    CDataGridModel clModel(m_clCache);
    clModel.vReset();
    ASSERT_EQ(clModel.rowCount(), 1);
    EXPECT_EQ(clModel.headerData(0, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_FALSE(clModel.flags(clModel.index(0, 0)) & Qt::ItemIsEditable);
    ASSERT_TRUE(clModel.setData(clModel.index(0, 1), QStringLiteral("Schraube")));
    EXPECT_EQ(clModel.data(clModel.index(0, 1)).toString(), QStringLiteral("Schraube"));
    // Leaving the row writes it and opens the next new-record row.
    EXPECT_TRUE(clModel.fLeaveRow(1));
    EXPECT_EQ(clModel.rowCount(), 2);
    EXPECT_EQ(clModel.data(clModel.index(0, 0)).toString(), QStringLiteral("1"));
    EXPECT_EQ(clModel.headerData(1, Qt::Vertical).toString(), QStringLiteral("*"));

    // An edited new-record row is followed by one more row, to which the user can leave it.
    ASSERT_TRUE(clModel.setData(clModel.index(1, 3), QStringLiteral("abc")));
    EXPECT_EQ(clModel.rowCount(), 3);
    // A refused row keeps the user on it and the model as it was.
    m_fRetry = true;
    EXPECT_FALSE(clModel.setData(clModel.index(0, 1), QStringLiteral("Mutter")));
    EXPECT_EQ(clModel.rowCount(), 3);
    EXPECT_EQ(clModel.data(clModel.index(1, 3)).toString(), QStringLiteral("abc"));
}
