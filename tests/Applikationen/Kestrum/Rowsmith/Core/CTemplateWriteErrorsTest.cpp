// A text field becomes a long field on rows that hold words: every refused
// value is asked once, a value for all rows is asked no more unless it is
// refused itself, and "Abbrechen" leaves the table as it was.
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

    // Changes Wert to a long field, answering each question from the list.
    QString cStrChangeToLong(const std::vector<CWriteErrorAnswer>& clAnswers, QStringList& clAskedValues)
    {
        size_t iAnswer = 0;
        CTemplateWriteErrors clErrors([&](const QString& clStrMessage, const QString& clStrValue) {
            clAskedValues << clStrValue;
            m_clStrLastMessage = clStrMessage;
            return iAnswer < clAnswers.size() ? clAnswers[iAnswer++] : CWriteErrorAnswer{};
        });
        CTableTemplate clTemplate = CTableTemplate::clOfTable(m_clDatabase, QStringLiteral("T"));
        clTemplate.vChangeField(QStringLiteral("Wert"), QStringLiteral("Wert"), QString(), 4, dbLong, false, false);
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
        std::vector<CWriteErrorAnswer> clAnswers;
        QStringList clAsked;
        QStringList clValues;
    } aclCases[] = {
        {"each asked", {{true, "7", false}, {true, "8", false}, {true, "8", false}}, {"a", "12abc", "c"}, {"1", "7", "8", "-5", "8"}},
        {"zero for all", {{true, "0", true}}, {"a"}, {"1", "0", "0", "-5", "0"}},
        // A replacement for all that is refused itself is asked again, row by row.
        {"refused replacement", {{true, "x", true}, {true, "2", false}, {true, "3", false}, {true, "4", false}},
         {"a", "x", "x", "x"}, {"1", "2", "3", "-5", "4"}},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszCase);
        SetUp();
        QStringList clAsked;
        EXPECT_EQ(cStrChangeToLong(clCase.clAnswers, clAsked), QString());
        EXPECT_EQ(clAsked, clCase.clAsked);
        EXPECT_EQ(clValues(), clCase.clValues);
        TearDown();
    }
}

TEST_F(CTemplateWriteErrorsTest, CancellingLeavesTheTableAsItWas)
{
    QStringList clAsked;
    const QString clStrError = cStrChangeToLong({}, clAsked);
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
