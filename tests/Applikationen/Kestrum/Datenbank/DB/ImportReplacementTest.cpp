// Importing records that the project has already: constants, document groups
// and object scripts that match existing ones give way to them, so a second
// import of the same archive adds none of them, and the report says why for
// constants and scripts.
#include "Applikationen/Kestrum/Datenbank/DB/ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CGZipFile.h"

#include <gtest/gtest.h>

namespace {

class ImportReplacementTest : public ImportFixture {
protected:
    // Imports the archive into the target quietly; the replacement report.
    QString importedReport(const QString& clStrArchive)
    {
        CGZipFile clFile(clStrArchive, CFile::modeRead);
        CQKArchive clArchive(&clFile, true);
        std::unique_ptr<CDB> pclAny = CDB::GetInstanceFromId(DBD_TemplateGroup, &m_clTarget, &m_clTargetInterface);
        EXPECT_TRUE(pclAny->fImport_LoadAndDecide(&clArchive) && pclAny->fImport_Insert(&clArchive, true)) << errors().join(u'|').toStdString();
        const QString clStrReport = clArchive.cStrGetReplacementReport();
        clArchive.clGetArchive().Close();
        return clStrReport;
    }
    const CDBRecordClassRegistration<CDBDocumentGroup> m_clGroups{DBD_DocumentGroup};
};

} // namespace

TEST_F(ImportReplacementTest, ASecondImportKeepsTheConstantsGroupsAndScriptsOfTheFirst)
{
    lAdd(DBD_System, {{"Name", "Firma"}, {"Value", "Muster"}, {"Type", 1}});
    lAdd(DBD_DocumentGroup, {{"Name", "Allgemein"}, {"Description", "alle"}});
    lAdd(DBD_DBObjectScript, {{"Name", "Prüfen"}, {"Script", "x = 1"}, {"Extensions", " htm "}});
    const QString clStrArchive = exportTables({DBD_System, DBD_DocumentGroup, DBD_DBObjectScript});
    importedReport(clStrArchive);
    const QString clStrSecond = importedReport(clStrArchive);
    for (const char* pszTable : {"SYSTEM", "DocumentGroup", "OBJECTSCRIPT"})
        EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM %1").arg(QLatin1String(pszTable)), &m_clTarget), 1) << pszTable;
    EXPECT_TRUE(clStrSecond.contains(QStringLiteral("Konstante \"Firma\" (ID 2 / Wert Muster / Typ Text)\r\nersetzt die Konstante \"Firma\" "
                                                    "(ID 1 / Wert Muster / Typ Text)\r\nda sie identisch ist.\r\n\r\n")))
        << clStrSecond.toStdString();
    EXPECT_TRUE(clStrSecond.contains(QStringLiteral("OBJECTSCRIPT \"Prüfen\" (ID 2)\r\nwird durch die OBJECTSCRIPT \"Prüfen\" (ID 1)\r\n"
                                                    "ersetzt, da sie skriptgleich sind.\r\n\r\n")))
        << clStrSecond.toStdString();
    EXPECT_FALSE(clStrSecond.contains(QStringLiteral("Allgemein"))) << "a group gives way silently";
}
