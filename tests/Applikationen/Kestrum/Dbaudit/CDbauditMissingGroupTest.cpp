// The check on records whose group is gone: a document, a template, an
// action and a resource that point nowhere else are kept and filed in the
// group "Allgemein" of their kind, made when there is none; a simulation
// only says so; a record that also points nowhere else still goes.
#include "DbauditProject.h"

#include "Applikationen/Kestrum/Dbaudit/CDbauditCheck.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CTextOutEdit.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct CGroupCase {
    En_DbDataType eTableId;
    const char* pszTable;
    const char* pszGroupColumn;
    En_DbDataType eGroupTable;
    const char* pszGroupTable;
    const char* pszDescription;
};

const CGroupCase s_aclCases[] = {
    {DBD_Document, "DOCUMENT", "DocumentGroupId", DBD_DocumentGroup, "DOCUMENTGROUP", "Allgemeine Dokumentengruppe"},
    {DBD_Template, "TEMPLATE", "TemplateGroupId", DBD_TemplateGroup, "TEMPLATEGROUP", "Allgemeine Vorlagengruppe"},
    {DBD_Coding, "CODING", "CodingGroupId", DBD_CodingGroup, "CODINGGROUP", "Allgemeine Aktionsgruppe"},
    {DBD_Resource, "RESOURCE", "ResourceGroupId", DBD_ResourceGroup, "RESOURCEGROUP", "Allgemeine Ressourcengruppe"},
};

class CDbauditMissingGroupTest : public CDbauditProject {
protected:
    // One record of each kind whose group does not exist: the document
    // "Start", the template "Haupt", the action "Verweis" (with no group
    // at all) and a new resource.
    void SetUp() override
    {
        CDbauditProject::SetUp();
        m_lResource = lAdd(DBD_Resource, {{"Name", COleVariant(QStringLiteral("Logo"))},
                                          {"Source", COleVariant(QStringLiteral("logo.png"))},
                                          {"Type", COleVariant(1L)},
                                          {"ResourceGroupId", COleVariant(4711L)}});
        vExecute(QStringLiteral("UPDATE DOCUMENT SET DocumentGroupId = 4712 WHERE ID = %1").arg(m_lStart));
        vExecute(QStringLiteral("UPDATE TEMPLATE SET TemplateGroupId = 4713 WHERE ID = %1").arg(m_lHaupt));
        vExecute(QStringLiteral("UPDATE CODING SET CodingGroupId = 0 WHERE ID = %1").arg(m_lAction));
        // No general groups yet: the correction makes them.
        for (const auto& clCase : s_aclCases)
            vExecute(QStringLiteral("DELETE FROM %1 WHERE Name = 'Allgemein'").arg(QString::fromUtf8(clCase.pszGroupTable)));
    }
    long lRecord(const CGroupCase& clCase)
    {
        switch (clCase.eTableId) {
        case DBD_Document: return m_lStart;
        case DBD_Template: return m_lHaupt;
        case DBD_Coding: return m_lAction;
        default: return m_lResource;
        }
    }
    QString cStrRun(bool fSimulate)
    {
        CTextOutEdit clProtocol;
        CDbauditCheck clCheck(&m_clDatabase, &m_clInterface, clProtocol);
        clCheck.m_fSimulate = fSimulate;
        clCheck.DoDbaudit();
        return clProtocol.cStrGetProtocol();
    }
    // The record's line, the finding and the step that follows it.
    QString cStrFinding(const CGroupCase& clCase, const QString& clStrStep)
    {
        return QStringLiteral("\r\n%1enthält eine ungültige Referenz auf\r\n%2\r\n%3")
            .arg(CDB::GetInstanceFromId(clCase.eTableId, &m_clDatabase, nullptr)->toString(lRecord(clCase)),
                 CDB::GetInstanceFromId(clCase.eGroupTable, &m_clDatabase, nullptr)->toString(), clStrStep);
    }
    QString cStrText(const QString& clStrSql)
    {
        CDaoRecordset clSet(&m_clDatabase);
        clSet.Open(dbOpenSnapshot, clStrSql);
        return clSet.IsEOF() ? QString() : clSet.GetFieldValue(0).cStrGetText();
    }

    long m_lResource = 0;
};

} // namespace

TEST_F(CDbauditMissingGroupTest, ASimulationSaysWhereTheRecordsWouldGoAndChangesNothing)
{
    const QString clStrProtocol = cStrRun(true);
    for (const auto& clCase : s_aclCases) {
        SCOPED_TRACE(clCase.pszTable);
        EXPECT_TRUE(clStrProtocol.contains(cStrFinding(clCase, QStringLiteral("Referenz müsste auf die Gruppe \"Allgemein\" korrigiert werden."))))
            << clStrProtocol.toStdString();
        EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM %1 WHERE Name = 'Allgemein'").arg(QString::fromUtf8(clCase.pszGroupTable))), 0);
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT DocumentGroupId FROM DOCUMENT WHERE ID = %1").arg(m_lStart)), 4712);
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Folgende Objekte"))) << clStrProtocol.toStdString();
}

TEST_F(CDbauditMissingGroupTest, ACorrectionFilesTheRecordsInTheGeneralGroupOfTheirKindAndKeepsThem)
{
    const long lLabels = lRows("VARIABLE");
    const QString clStrTemplateFile = QDir(CDB::pcGetKPH()->cStrGetTemplateDirectory()).filePath(QStringLiteral("Haupt.htm"));
    // The records as the referential pass writes them, before the object pass mends them.
    QStringList clStrAryFindings;
    for (const auto& clCase : s_aclCases)
        clStrAryFindings << cStrFinding(clCase, QStringLiteral("Referenz wird auf die Gruppe \"Allgemein\" korrigiert."));
    const QString clStrProtocol = cStrRun(false);
    for (const auto& clCase : s_aclCases) {
        SCOPED_TRACE(clCase.pszTable);
        const QString clStrTable = QString::fromUtf8(clCase.pszTable);
        EXPECT_TRUE(clStrProtocol.contains(clStrAryFindings[&clCase - s_aclCases])) << clStrProtocol.toStdString();
        const QString clStrGroup = cStrText(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                                                .arg(QString::fromUtf8(clCase.pszGroupColumn), clStrTable, QString::number(lRecord(clCase))));
        ASSERT_FALSE(clStrGroup.isEmpty()) << "the record is gone";
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Name FROM %1 WHERE ID = %2").arg(QString::fromUtf8(clCase.pszGroupTable), clStrGroup)),
                  QStringLiteral("Allgemein"));
        EXPECT_EQ(cStrText(QStringLiteral("SELECT Description FROM %1 WHERE ID = %2").arg(QString::fromUtf8(clCase.pszGroupTable), clStrGroup)),
                  QString::fromUtf8(clCase.pszDescription));
    }
    EXPECT_FALSE(clStrProtocol.contains(QStringLiteral("Folgende Objekte"))) << clStrProtocol.toStdString();
    EXPECT_EQ(lRows("VARIABLE"), lLabels);
    EXPECT_TRUE(QFileInfo(clStrTemplateFile).isFile());

    // What is left is sound.
    const QString clStrAgain = cStrRun(true);
    EXPECT_FALSE(clStrAgain.contains(QStringLiteral("enthält eine ungültige Referenz"))) << clStrAgain.toStdString();
}

TEST_F(CDbauditMissingGroupTest, ARecordThatAlsoPointsNowhereElseStillGoes)
{
    vExecute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = 999 WHERE ID = %1").arg(m_lStart));
    const QString clStrProtocol = cStrRun(false);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM DOCUMENT WHERE ID = %1").arg(m_lStart)), 0);
    EXPECT_TRUE(clStrProtocol.contains(QStringLiteral("\r\nFolgende Objekte werden gelöscht :\r\n"))) << clStrProtocol.toStdString();
    // The other kinds are kept as before; the document gets no group.
    EXPECT_EQ(clStrProtocol.count(QStringLiteral("Referenz wird auf die Gruppe \"Allgemein\" korrigiert.")), 3) << clStrProtocol.toStdString();
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM TEMPLATE WHERE ID = %1").arg(m_lHaupt)), 1);
}
