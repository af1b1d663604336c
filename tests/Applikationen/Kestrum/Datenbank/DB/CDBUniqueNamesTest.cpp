// Unique names by numbering and the consistency steps on a real project database.
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"

#include "BasicTools/CTextOutEdit.h"

#include <gtest/gtest.h>

// Each test fills a project database of its own through the inherited lAdd and opens records on it
// with pclOpen.
class CDBUniqueNamesTest : public ProjectFixture {};

TEST_F(CDBUniqueNamesTest, NamesAreNumberedUntilNoRecordHasThem)
{
    lAdd(DBD_Template, {{"Name", "Neue Vorlage"}});
    // Lower case on purpose: the comparison ignores case, so this row blocks "Neue Vorlage (2)"
    // and pushes the numbering on to 3.
    lAdd(DBD_Template, {{"Name", "neue vorlage (2)"}});
    // The quotes in the name must survive being put into a search condition; otherwise the lookup
    // would break or miss the row.
    lAdd(DBD_Template, {{"Name", "Sag \"Hallo\""}});
    const long lOwn = lAdd(DBD_Template, {{"Name", "Eigene"}});
    auto pclTemplates = pclOpen(DBD_Template);

    struct Case { QString clStrName; QString clStrFurther; QString clStrExpected; };
    // An empty name falls back to the table's default, "Neue Vorlage". That is taken, and so is
    // number 2, so the result is "Neue Vorlage (3)". A free name comes back unchanged.
    const Case aCases[] = {
        {QString(), QString(), QStringLiteral("Neue Vorlage (3)")},
        {QStringLiteral("Sag \"Hallo\""), QString(), QStringLiteral("Sag \"Hallo\" (2)")},
        {QStringLiteral("Frei"), QString(), QStringLiteral("Frei")},
        {QStringLiteral("Eigene"), QString(), QStringLiteral("Eigene (2)")},
        // The further condition leaves the record itself out.
        {QStringLiteral("Eigene"), QStringLiteral("ID <> %1").arg(lOwn), QStringLiteral("Eigene")},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(pclTemplates->cStrGenerateUniqueName(c.clStrName, c.clStrFurther).toStdString(), c.clStrExpected.toStdString())
            << c.clStrName.toStdString();

    lAdd(DBD_Document, {{"Name", "x"}, {"Source", "seite.htm"}});
    lAdd(DBD_Document, {{"Name", "y"}, {"Source", "seite2.htm"}});
    // The search runs in the table given as argument, not in the one the object stands on. With
    // false as second argument the number goes before the extension: seite.htm and seite2.htm are
    // taken, so seite3.htm results.
    EXPECT_EQ(pclTemplates->cStrGenerateUniqueField(QStringLiteral("seite.htm"), false, DBD_Document, QStringLiteral("Source"), QString()),
              QStringLiteral("seite3.htm"));
    EXPECT_TRUE(pclTemplates->IsEmptyResult(QStringLiteral("Name = 'Keine'"), DBD_Document));
    // The asterisk is the wildcard of the DAO dialect; the pattern matches both rows added above.
    EXPECT_FALSE(pclTemplates->IsEmptyResult(QStringLiteral("Source LIKE 'seite*'"), DBD_Document));
}

TEST_F(CDBUniqueNamesTest, StepsReportAndCorrectUnlessSimulating)
{
    lAdd(DBD_Template, {{"Name", "Plan/Alt"}});
    // This record and the next differ only in case and therefore count as duplicates. Its id is
    // kept to leave the record itself out of the search later.
    const long lDouble = lAdd(DBD_Template, {{"Name", "Plan"}});
    lAdd(DBD_Template, {{"Name", "PLAN"}});
    auto pclTemplates = pclOpen(DBD_Template);
    auto& clTemplate = static_cast<CTestRecord&>(*pclTemplates);
    // Taken before any correction, because the description contains the name, and the protocol is
    // expected to quote the old one.
    const QString clStrRecord = pclTemplates->toString();

    CTextOutEdit clProtocol;
    bool fConsistent = true;
    // The fourth argument is the record's own field, passed by reference. Simulating, the step
    // writes to the protocol and clears fConsistent, but neither the row nor the reports may
    // change.
    clTemplate.EnsureNameIsLegal(&clProtocol, true, fConsistent, clTemplate.m_clStrName);
    EXPECT_FALSE(fConsistent);
    EXPECT_EQ(clProtocol.cStrGetProtocol(),
              clStrRecord + QStringLiteral("Der Name enthält ungültige Zeichen. Diese Zeichen werden herausgefiltert\r\n\r\n"));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE ORDER BY ID")).first(), QStringLiteral("Plan/Alt")) << "simulated";
    EXPECT_TRUE(m_clInterface.m_aclReports.empty());

    // The same call without simulation now stores the corrected name. fConsistent is still false
    // from the first call, so it says nothing new here.
    clTemplate.EnsureNameIsLegal(&clProtocol, false, fConsistent, clTemplate.m_clStrName);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE ORDER BY ID")).first(), QStringLiteral("Plan_Alt"));
    EXPECT_EQ(pclTemplates->GetName(), QStringLiteral("Plan_Alt")) << "back on the changed record";

    // "Plan" is taken by another record (without regard to case): numbered.
    pclTemplates->MoveNext();
    bool fUnique = true;
    // Without this condition the record would find itself and count as a duplicate. The
    // std::string is a named variable because c_str() points into it and must stay valid during
    // the call.
    const std::string strCondition = QStringLiteral("ID <> %1").arg(lDouble).toStdString();
    fUnique = clTemplate.EnsureFieldIsUnique(&clProtocol, false, fConsistent, clTemplate.m_clStrName, "Name", strCondition.c_str(), "Der Name");
    // The answer describes the state found, not the result: it is false although the name has just
    // been made unique.
    EXPECT_FALSE(fUnique);
    // The protocol keeps growing over the steps, so only its end is compared.
    EXPECT_TRUE(clProtocol.cStrGetProtocol().endsWith(QStringLiteral("Der Name ist nicht eindeutig. Der Name wird eindeutig gemacht\r\n\r\n")));
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM TEMPLATE ORDER BY ID")),
              (QStringList{QStringLiteral("Plan_Alt"), QStringLiteral("Plan (2)"), QStringLiteral("PLAN")}));
    // lDouble - 1 is the first record, as the rows were added one after the other. Two reports for
    // three steps: the simulated one sent none. The third record, "PLAN", was not touched.
    const std::vector<CChangeReport> aclExpected = {{DBD_Template, lDouble - 1, KoC_Modified}, {DBD_Template, lDouble, KoC_Modified}};
    EXPECT_EQ(m_clInterface.m_aclReports, aclExpected);
}

TEST_F(CDBUniqueNamesTest, TextAndFileNameStepsAndTheBaseCheck)
{
    // One fault per field: a bell character in the name, an umlaut and a space in the file name.
    lAdd(DBD_Document, {{"Name", "Start\aSeite"}, {"Source", "Über uns.htm"}});
    auto pclDocuments = pclOpen(DBD_Document);
    auto& clDocument = static_cast<CTestRecord&>(*pclDocuments);
    CTextOutEdit clProtocol;
    bool fConsistent = true;
    clDocument.EnsureNotBinary(&clProtocol, false, fConsistent, clDocument.m_clStrName, "Der Name");
    // A reference, so that the correction lands in the record's own field and is written with it.
    // The index has to be that of the Source text; the count on Source below would be 0 otherwise.
    QString& clStrSource = clDocument.m_aclStrTexts[2];
    clDocument.EnsureFileNameIsLegal(&clProtocol, false, fConsistent, clStrSource);
    EXPECT_FALSE(fConsistent);
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM DOCUMENT")), QStringList{QStringLiteral("StartSeite")});
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT WHERE Source = 'Ueber_uns.htm'")), 1);
    EXPECT_TRUE(clProtocol.cStrGetProtocol().contains(QStringLiteral("Der Name enthält binäre Zeichen. Diese Zeichen werden herausgefiltert\r\n\r\n")));
    EXPECT_TRUE(clProtocol.cStrGetProtocol().endsWith(QStringLiteral("Der Dateiname enthält ungültige Zeichen. Er wird korrigiert.\r\n\r\n")));

    // A new flag is needed because the old one is already false. A step that finds nothing to
    // correct must leave it true.
    bool fStillConsistent = true;
    clDocument.EnsureNotBinary(&clProtocol, false, fStillConsistent, clDocument.m_clStrName, "Der Name");
    EXPECT_TRUE(fStillConsistent);

    CTextOutEdit clBase;
    // The two keys serve to be counted: the base check answers false and writes a single line with
    // the table, the number of keys and the simulation mark.
    QList<qint64> clToDelete{CDB::Int64Key(DBD_Document, 1), CDB::Int64Key(DBD_Document, 2)};
    EXPECT_FALSE(pclDocuments->CheckTableConsistency(&clBase, &clToDelete, true));
    EXPECT_EQ(clBase.cStrGetProtocol(),
              QStringLiteral("CDB::CheckTableConsistency() aufgerufen (Tabelle \"DBD_Document\" / 2 zu löschende Datensätze / Simulation )\r\n"));
}
