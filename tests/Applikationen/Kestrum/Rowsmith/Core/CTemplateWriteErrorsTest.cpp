// A text field becomes a number field on rows that hold words: every refused
// value is asked once, a value for all rows is asked no more unless it is
// refused itself, and "Abbrechen" leaves the table as it was. The texts typed
// become values of the field's type before they are written.
#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"
#include "Applikationen/Kestrum/Rowsmith/Core/CTemplateWriteErrors.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

class CTemplateWriteErrorsTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        m_clDatabase.Create(path(QStringLiteral("User%1.mdb").arg(++m_iRun)));
        CDaoTableDef clTable(&m_clDatabase);
        clTable.Create(QStringLiteral("T"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.CreateField(QStringLiteral("Wert"), dbText, 10);
        clTable.Append();
        for (const char* psz : {"1", "a", "12abc", "-5", "c"})
            m_clDatabase.Execute(QStringLiteral("INSERT INTO T (Wert) VALUES ('%1')").arg(QLatin1String(psz)));
    }
    void TearDown() override { m_clDatabase.Close(); }

    QStringList clValues()
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Wert FROM T ORDER BY ID"));
        QStringList clValues;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clValues << clSet.GetFieldValue(0).cStrGetText();
        return clValues;
    }

    // Changes Wert to a field of the type, answering each question from the list.
    QString cStrChangeTo(short nType, const std::vector<CWriteErrorAnswer>& clAnswers, QStringList& clAskedValues)
    {
        size_t iAnswer = 0;
        CTemplateWriteErrors clErrors([&](const QString& clStrMessage, const QString& clStrValue) {
            clAskedValues << clStrValue;
            m_clStrLastMessage = clStrMessage;
            return iAnswer < clAnswers.size() ? clAnswers[iAnswer++] : CWriteErrorAnswer{};
        });
        CTableTemplate clTemplate = CTableTemplate::clOfTable(m_clDatabase, QStringLiteral("T"));
        clTemplate.vChangeField(QStringLiteral("Wert"), QStringLiteral("Wert"), QString(), 8, nType, false, false);
        try {
            clTemplate.vRebuildTable(m_clDatabase, clErrors.fnReplacement());
        } catch (const CPellmoorException& e) {
            return e.cStrGetFullText();
        }
        return QString();
    }

    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    QString m_clStrLastMessage;
    int m_iRun = 0;
};

TEST_F(CTemplateWriteErrorsTest, EachRefusedValueIsAskedUnlessAValueStandsForAll)
{
    const struct {
        const char* pszCase;
        short nType;
        std::vector<CWriteErrorAnswer> clAnswers;
        QStringList clAsked;
        QStringList clValues;
    } aclCases[] = {
        {"each asked", dbLong, {{true, "7", false}, {true, "8", false}, {true, "8", false}}, {"a", "12abc", "c"}, {"1", "7", "8", "-5", "8"}},
        {"zero for all", dbLong, {{true, "0", true}}, {"a"}, {"1", "0", "0", "-5", "0"}},
        // A whole number is the number the text starts with: a word is 0, never refused.
        {"a word for all", dbLong, {{true, "abc", true}}, {"a"}, {"1", "0", "0", "-5", "0"}},
        // A replacement for all that is refused itself is asked again, row by row.
        {"refused replacement", dbCurrency, {{true, "x", true}, {true, "2", false}, {true, "3", false}, {true, "4", false}},
         {"a", "x", "x", "x"}, {"1", "2", "3", "-5", "4"}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        SetUp();
        QStringList clAsked;
        EXPECT_EQ(cStrChangeTo(clCase.nType, clCase.clAnswers, clAsked), QString());
        EXPECT_EQ(clAsked, clCase.clAsked);
        EXPECT_EQ(clValues(), clCase.clValues);
        TearDown();
    }
}

TEST(CTemplateWriteErrors, TypedTextsBecomeValuesOfTheFieldsType)
{
    const struct {
        short nType;
        const char* pszText;
        VARTYPE vt;
        double dValue;   // the number, the amount or the date; unused for texts and empty values
    } aclCases[] = {
        {dbLong, "abc", VT_I4, 0},
        {dbLong, "12abc", VT_I4, 12},
        {dbLong, " -5", VT_I4, -5},
        {dbInteger, "7", VT_I4, 7},
        {dbDouble, "1.5x", VT_R8, 1.5},
        {dbSingle, "x", VT_R8, 0},
        {dbCurrency, "1.234,50", VT_CY, 1234.5},
        {dbCurrency, "12.5", VT_CY, 12.5},
        {dbCurrency, "Euro", VT_BSTR, 0},
        {dbDate, "31.12.2024", VT_DATE, COleDateTime(2024, 12, 31, 0, 0, 0).m_dt},
        {dbDate, "gestern", VT_BSTR, 0},
        {dbBoolean, "JA", VT_BOOL, 1},
        {dbBoolean, "nein", VT_BOOL, 0},
        {dbText, "12abc", VT_BSTR, 0},
        {dbBinary, "12", VT_EMPTY, 0},
    };
    for (const auto& clCase : aclCases) {
        const COleVariant clValue = CTemplateWriteErrors::clTextToValue(clCase.nType, QString::fromUtf8(clCase.pszText));
        EXPECT_EQ(clValue.vt, clCase.vt) << clCase.nType << " " << clCase.pszText;
        if (clCase.vt == VT_BSTR) {
            EXPECT_EQ(clValue.cStrGetText(), QString::fromUtf8(clCase.pszText)) << clCase.pszText;
        } else if (clCase.vt == VT_BOOL) {
            EXPECT_EQ(clValue.boolVal == VARIANT_TRUE, clCase.dValue != 0) << clCase.pszText;
        } else if (clCase.vt != VT_EMPTY) {
            EXPECT_DOUBLE_EQ(clValue.dGetDouble(), clCase.dValue) << clCase.nType << " " << clCase.pszText;
        }
    }
}

TEST_F(CTemplateWriteErrorsTest, CancellingLeavesTheTableAsItWas)
{
    QStringList clAsked;
    const QString clStrError = cStrChangeTo(dbLong, {}, clAsked);
    EXPECT_TRUE(clStrError.startsWith(QStringLiteral("Fehler beim Erzeugen einer neuen Tabelle"))) << clStrError.toStdString();
    EXPECT_TRUE(m_clStrLastMessage.startsWith(
        QStringLiteral("Fehler beim Schreiben eines Feldwerts :\r\nTabelle\t: \"T\"\r\nFeld\t: \"Wert\"\r\nZeile\t: 2\r\n\r\nDAO-Fehlermeldung :\r\n")))
        << m_clStrLastMessage.toStdString() << clStrError.toStdString();
    EXPECT_TRUE(clStrError.contains(QStringLiteral("Datentypkonvertierungsfehler")));
    EXPECT_EQ(clValues(), (QStringList{QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("12abc"), QStringLiteral("-5"), QStringLiteral("c")}));
    CDaoFieldInfo clWert;
    CDaoTableDef clTable(&m_clDatabase);
    clTable.Open(QStringLiteral("T"));
    clTable.GetFieldInfo(QStringLiteral("Wert"), clWert);
    EXPECT_EQ(clWert.m_nType, dbText);
}
