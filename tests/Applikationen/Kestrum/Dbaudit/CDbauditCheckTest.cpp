// The consistency check on one small project with planted faults: what a
// simulation reports and leaves alone, what a correction repairs and
// deletes, each pass alone, and an abort or a failure in the middle of the
// deletions.
#include "DbauditProject.h"

#include "Applikationen/Kestrum/Dbaudit/CDbauditCheck.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CTextOutEdit.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

class CDbauditCheckTest : public CDbauditProject {
protected:
    // The faults: a document on a template that does not exist (its label
    // and label parameter go with it), a label parameter naming a missing
    // resource, and two labels of "Start" bound to labels of the other
    // template, one of which has a namesake in its own.
    void SetUp() override
    {
        CDbauditProject::SetUp();
        vExecute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = 999 WHERE ID = %1").arg(m_lImpressum));
        m_lBrokenParameter = lAdd(DBD_VariableParameter, {{"VariableId", COleVariant(m_lStartTitel)},
                                                          {"DocumentId", COleVariant(m_lStart)},
                                                          {"CodingParameterId", COleVariant(m_lCodingParameter)},
                                                          {"ResourceId", COleVariant(4711L)}});
        m_lWrongTitel = lAdd(DBD_Variable, {{"Name", COleVariant(QStringLiteral("Titel"))},
                                            {"DocumentId", COleVariant(m_lStart)},
                                            {"TVariableId", COleVariant(m_lHauptTitel)},
                                            {"CodingId", COleVariant(m_lAction)}});
        m_lWrongFuss = lAdd(DBD_Variable, {{"Name", COleVariant(QStringLiteral("Fuss"))},
                                           {"DocumentId", COleVariant(m_lStart)},
                                           {"TVariableId", COleVariant(m_lNebenFuss)},
                                           {"CodingId", COleVariant(m_lAction)}});
        vExecute(QStringLiteral("UPDATE VARIABLE SET TVariableId = %1 WHERE ID = %2").arg(m_lNebenTitel).arg(m_lWrongTitel));
    }

    QString cStrRun(bool fSimulate, bool fReferential = true, bool fObject = true)
    {
        CTextOutEdit clProtocol;
        CDbauditCheck clCheck(&m_clDatabase, &m_clInterface, clProtocol);
        clCheck.m_fSimulate = fSimulate;
        clCheck.m_fReferential = fReferential;
        clCheck.m_fObject = fObject;
        clCheck.m_fnIsAborted = m_fnIsAborted;
        clCheck.DoDbaudit();
        m_fResult = clCheck.fGetResult();
        return clProtocol.cStrGetProtocol();
    }

    // A record's line as its class writes it, and the line of a reference that finds nothing.
    QString cStrRecord(En_DbDataType eTableId, long lId) { return CDB::GetInstanceFromId(eTableId, &m_clDatabase, nullptr)->toString(lId); }
    QString cStrMissing(En_DbDataType eTableId) { return CDB::GetInstanceFromId(eTableId, &m_clDatabase, nullptr)->toString(); }

    long lTVariableOf(long lLabel) { return lScalar(QStringLiteral("SELECT TVariableId FROM VARIABLE WHERE ID = %1").arg(lLabel)); }

    long m_lBrokenParameter = 0;
    long m_lWrongTitel = 0;
    long m_lWrongFuss = 0;
    std::function<bool()> m_fnIsAborted;
    bool m_fResult = false;
};

const char* const s_apszCounted[] = {"DOCUMENT", "VARIABLE", "VARIABLEPARAMETER", "TEMPLATE", "TVARIABLE", "CODING"};

TEST_F(CDbauditCheckTest, ASimulationReportsEveryFaultAndWhatWouldGoButChangesNothing)
{
    std::map<std::string, long> clBefore;
    for (const char* pszTable : s_apszCounted)
        clBefore[pszTable] = lRows(pszTable);

    const QString clStrProtocol = cStrRun(true);

    EXPECT_TRUE(clStrProtocol.startsWith(QStringLiteral("BORVANE Telluvo! Datenbank-Konsistenzüberprüfungssimulation\r\n\r\n"
                                                        "Überprüfe referenzielle Integrität :\r\n")));
    const QString clStrReference = QStringLiteral("\r\n%1enthält eine ungültige Referenz auf\r\n%2");
    EXPECT_TRUE(clStrProtocol.contains(clStrReference.arg(cStrRecord(DBD_Document, m_lImpressum), cStrMissing(DBD_Template))));
    EXPECT_TRUE(clStrProtocol.contains(clStrReference.arg(cStrRecord(DBD_VariableParameter, m_lBrokenParameter), cStrMissing(DBD_Resource))));
    for (const long lLabel : {m_lImpressumTitel, m_lWrongTitel, m_lWrongFuss})
        EXPECT_TRUE(clStrProtocol.contains(
            QStringLiteral("\r\n%1enthält eine ungültige Referenz auf eine Vorlagenaktionsmarke.").arg(cStrRecord(DBD_Variable, lLabel))));
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Referenz wird korrigiert.")));
    // The label parameters without a resource, the action "(Keine)" without a group.
    EXPECT_EQ(clStrProtocol.count(QStringLiteral("enthält eine ungültige Referenz auf\r\n")), 2) << clStrProtocol.toStdString();
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("\r\nÜberprüfe Tabellen :\r\nÜberprüfe Tabelle \"DBD_Coding\" :\r\n")));
    // The document goes with its label and that label's parameter.
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("\r\nFolgende Objekte müssten gelöscht werden :\r\n%1    %2        %3%4")
                                           .arg(cStrRecord(DBD_Document, m_lImpressum), cStrRecord(DBD_Variable, m_lImpressumTitel),
                                                cStrRecord(DBD_VariableParameter, lScalar(QStringLiteral("SELECT ID FROM VARIABLEPARAMETER WHERE VariableId = %1").arg(m_lImpressumTitel))),
                                                cStrRecord(DBD_VariableParameter, m_lBrokenParameter))));
    EXPECT_TRUE(clStrProtocol.endsWith(QStringLiteral("\r\nKonsistenzprüfung abgeschlossen.\r\n")));

    for (const char* pszTable : s_apszCounted)
        EXPECT_EQ(lRows(pszTable), clBefore[pszTable]) << pszTable;
    EXPECT_EQ(lTVariableOf(m_lWrongTitel), m_lNebenTitel);
    EXPECT_FALSE(m_fResult);
}

TEST_F(CDbauditCheckTest, ACorrectionRepointsTheLabelAndDeletesTheCollectedRecordsWithTheirDependents)
{
    const long lParameters = lRows("VARIABLEPARAMETER");
    const QString clStrProtocol = cStrRun(false);

    EXPECT_TRUE(clStrProtocol.startsWith(QStringLiteral("BORVANE Telluvo! Datenbank-Konsistenzüberprüfung\r\n\r\n")));
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Vorlagenaktionsmarke.\r\nReferenz wird korrigiert.")));
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("\r\nFolgende Objekte werden gelöscht :\r\n")));
    EXPECT_EQ(lTVariableOf(m_lWrongTitel), m_lHauptTitel);
    // Without a namesake in its own template the label stays as it is.
    EXPECT_EQ(lTVariableOf(m_lWrongFuss), m_lNebenFuss);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT WHERE ID = %1").arg(m_lImpressum)), 0);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLE WHERE ID = %1").arg(m_lImpressumTitel)), 0);
    EXPECT_EQ(lRows("VARIABLEPARAMETER"), lParameters - 2);
    EXPECT_EQ(lRows("DOCUMENT"), 1);
    EXPECT_TRUE(m_fResult);

    // What is left is sound, apart from the label without a namesake.
    const QString clStrAgain = cStrRun(true);
    EXPECT_EQ(clStrAgain.count(QStringLiteral("enthält eine ungültige Referenz")), 1) << clStrAgain.toStdString();
    EXPECT_FALSE(clStrAgain.contains(QStringLiteral("Folgende Objekte")));
}

TEST_F(CDbauditCheckTest, EachPassRunsAloneAsItsSwitchSays)
{
    const struct {
        bool fReferential;
        bool fObject;
    } aclCases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& clCase : aclCases) {
        const QString clStrProtocol = cStrRun(true, clCase.fReferential, clCase.fObject);
        EXPECT_EQ(clStrProtocol.contains(QStringLiteral("Überprüfe referenzielle Integrität :")), clCase.fReferential);
        EXPECT_EQ(clStrProtocol.contains(QStringLiteral("Überprüfe Tabellen :")), clCase.fObject);
        // Only the referential pass finds the dangling document here.
        EXPECT_EQ(clStrProtocol.contains(QStringLiteral("Folgende Objekte müssten gelöscht werden :")), clCase.fReferential);
        EXPECT_TRUE(clStrProtocol.endsWith(QStringLiteral("Konsistenzprüfung abgeschlossen.\r\n")));
    }
}

TEST_F(CDbauditCheckTest, ASoundProjectPassesBothChecks)
{
    // Take the faults back.
    vExecute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = %1 WHERE ID = %2").arg(m_lHaupt).arg(m_lImpressum));
    vExecute(QStringLiteral("DELETE FROM VARIABLEPARAMETER WHERE ID = %1").arg(m_lBrokenParameter));
    vExecute(QStringLiteral("DELETE FROM VARIABLE WHERE ID IN (%1, %2)").arg(m_lWrongTitel).arg(m_lWrongFuss));
    const QString clStrProtocol = cStrRun(false);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Überprüfe referenzielle Integrität :\r\nOK\r\n"))) << clStrProtocol.toStdString();
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("enthält eine ungültige Referenz"))) << clStrProtocol.toStdString();
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Folgende Objekte")));
}

TEST_F(CDbauditCheckTest, AnAbortEndsThePassesAndStillRegeneratesWhatWasCorrected)
{
    // The request comes while the referential pass walks its first tables.
    int iAsked = 0;
    m_fnIsAborted = [&] { return ++iAsked > 3; };
    const long lDocuments = lRows("DOCUMENT");
    const QString clStrProtocol = cStrRun(false);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("Vorgang abgebrochen"))) << clStrProtocol.toStdString();
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Überprüfe Tabellen :")));
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Konsistenzprüfung abgeschlossen.")));
    EXPECT_EQ(lRows("DOCUMENT"), lDocuments);
    EXPECT_TRUE(m_fResult);
}

TEST_F(CDbauditCheckTest, AFailureInsideAGroupDeletesNothingOfThatGroupAndTheNextGroupFollows)
{
    // A second table's group: a resource link to a resource that does not exist.
    const long lLink = lAdd(DBD_PResource, {{"PresentationId", COleVariant(m_lPresentation)}, {"ResourceId", COleVariant(4712L)}});
    // The database refuses to delete the document's last label parameter.
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open(path(QStringLiteral("Kestrum.mdb")).toUtf8().constData(), &pDb), SQLITE_OK);
    const QByteArray baTrigger = QStringLiteral("CREATE TRIGGER Gesperrt BEFORE DELETE ON VARIABLEPARAMETER WHEN OLD.VariableId = %1 "
                                                "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                                     .arg(m_lImpressumTitel)
                                     .toUtf8();
    ASSERT_EQ(sqlite3_exec(pDb, baTrigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(pDb);

    const QString clStrProtocol = cStrRun(false, true, false);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("***Ausnahmefehler beim Löschen von Datensätzen in Tabelle \"DBD_Document\""))) << clStrProtocol.toStdString();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT WHERE ID = %1").arg(m_lImpressum)), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM VARIABLE WHERE ID = %1").arg(m_lImpressumTitel)), 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM PRESOURCE WHERE ID = %1").arg(lLink)), 0);
}

} // namespace
