// Importing records that the project has already: constants, document groups
// and object scripts that match existing ones give way to them, so a second
// import of the same archive adds none of them, and the report says why for
// constants and scripts; data views over the same data give way to the
// existing ones, the view of the documents always, and the report says so.
#include "Applikationen/Kestrum/Datenbank/DB/ImportFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBDocumentGroup/CDBDocumentGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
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

namespace {

// The data views and their field bindings with their own record classes.
class DataViewImportTest : public ImportReplacementTest {
protected:
    long lView(const char* pszName, const char* pszPath, const char* pszSql, const char* pszParameters, CDaoDatabase* pclDatabase)
    {
        const long lId = lAdd(DBD_SourceTable, {{"Name", pszName}, {"SqlCommand", pszSql}}, pclDatabase);
        // A text left out stays without a value (NULL).
        for (const auto& [pszColumn, pszValue] : {std::pair{"DatabasePath", pszPath}, std::pair{"DatabaseOpenParameters", pszParameters}})
            if (pszValue)
                (pclDatabase ? *pclDatabase : m_clDatabase)
                    .Execute(QStringLiteral("UPDATE SOURCETABLE SET %1 = '%2' WHERE ID = %3")
                                 .arg(QLatin1String(pszColumn), QString::fromUtf8(pszValue), QString::number(lId)));
        for (const char* pszField : {"ID", "Name"})
            lAdd(DBD_FieldBinding, {{"SourceTableId", lId}, {"FieldName", pszField}, {"Name", pszField}, {"Type", 1}}, pclDatabase);
        return lId;
    }
    const CDBRecordClassRegistration<CDBSourceTable> m_clViews{DBD_SourceTable};
    const CDBRecordClassRegistration<CDBFieldBinding> m_clBindings{DBD_FieldBinding};
};

} // namespace

TEST_F(DataViewImportTest, DataViewsOverTheSameDataGiveWayToTheExistingOnesAndTheReportSaysWhy)
{
    // In the archive: views whose paths or open parameters have no value, or
    // a connect string; the built-in view of the documents, in the old form
    // of its path; and a view over other data.
    lView("Kundenliste", "kunden.db", "SELECT * FROM [Kunden]", nullptr, nullptr);
    lView("Artikelliste", "kunden.db", "SELECT * FROM [Artikel]", nullptr, nullptr);
    lView("Lagerliste", nullptr, "SELECT * FROM [Lager]", "ODBC;DSN=Lager", nullptr);
    lView("Preisliste", "kunden.db", "SELECT * FROM [Preise]", nullptr, nullptr);
    m_clDatabase.Execute(QStringLiteral("UPDATE SOURCETABLE SET DatabasePath = '..\\Kestrum.mdb' WHERE Name = 'Dokumente'"));
    // The target has them under other names, a path in other letters.
    const struct {
        const char* pszImported;
        const char* pszExisting;
        long lExisting;
    } aclSame[] = {
        {"Kundenliste", "Kunden", lView("Kunden", "kunden.db", "SELECT * FROM [Kunden]", nullptr, &m_clTarget)},
        {"Artikelliste", "Artikel", lView("Artikel", "Kunden.DB", "SELECT * FROM [Artikel]", nullptr, &m_clTarget)},
        {"Lagerliste", "Lager", lView("Lager", nullptr, "SELECT * FROM [Lager]", "ODBC;DSN=Lager", &m_clTarget)},
        {"Dokumente", "Dokumente", lScalar(QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name = 'Dokumente'"), &m_clTarget)},
    };
    const long lViewsBefore = lScalar(QStringLiteral("SELECT Count(*) FROM SOURCETABLE"), &m_clTarget);
    const long lBindingsBefore = lScalar(QStringLiteral("SELECT Count(*) FROM FIELDBINDING"), &m_clTarget);
    ASSERT_GT(aclSame[3].lExisting, 0) << "a new project has the view of its documents";

    const QString clStrReport = importedReport(exportTables({DBD_SourceTable, DBD_FieldBinding}));

    // Only the view over other data comes in, with its two bindings.
    EXPECT_EQ(clNames(QStringLiteral("SELECT Name FROM SOURCETABLE ORDER BY ID"), &m_clTarget),
              (QStringList{"Dokumente", "Kunden", "Artikel", "Lager", "Preisliste"}));
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM SOURCETABLE"), &m_clTarget), lViewsBefore + 1);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT Count(*) FROM FIELDBINDING"), &m_clTarget), lBindingsBefore + 2);
    const qsizetype iSection = clStrReport.indexOf(QStringLiteral("<!-- Datensichten -->\r\n\r\n"));
    ASSERT_GE(iSection, 0) << clStrReport.toStdString();
    for (const auto& clSame : aclSame) {
        SCOPED_TRACE(clSame.pszImported);
        const qsizetype iLine = clStrReport.indexOf(QStringLiteral("Die importierte Datensicht \"%1\" (ID ").arg(QLatin1String(clSame.pszImported)), iSection);
        ASSERT_GE(iLine, 0) << clStrReport.toStdString();
        const qsizetype iEnd = clStrReport.indexOf(QStringLiteral("ersetzt, da sie sich auf dieselben Daten bezieht.\r\n\r\n"), iLine);
        ASSERT_GT(iEnd, iLine) << clStrReport.toStdString();
        EXPECT_TRUE(clStrReport.mid(iLine, iEnd - iLine)
                        .contains(QStringLiteral(")\r\nwird durch die Datensicht \"%1\" (ID %2 / ")
                                      .arg(QLatin1String(clSame.pszExisting), QString::number(clSame.lExisting))))
            << clStrReport.toStdString();
    }
    EXPECT_FALSE(clStrReport.contains(QStringLiteral("Preisliste"))) << clStrReport.toStdString();
}
