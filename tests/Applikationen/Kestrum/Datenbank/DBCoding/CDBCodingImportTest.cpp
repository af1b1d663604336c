// Actions and documents that arrive in an object archive, through two real
// project databases: of two actions of one producer the newer one stays and
// the import report says which; a foreign producer's namesake is numbered;
// the placeholder always gives way; imported documents without their
// presentation join the project's one.
#include "../DBDocument/DocumentFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"

#include <gtest/gtest.h>

namespace {

// Carries records from a source database through an archive file into the project database of the
// base fixture, then checks which rows remain there. lVersioned writes an action with a chosen
// producer and year into either database, vCarry exports from the source and imports into the
// project, and clStrBodyOf shows by the body which of two namesakes survived. Rows must be in both
// databases before vCarry runs, as the conflicts are settled during the import.
class ActionImport : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        CProjectDatabase::vOpen(m_clSource, path(QStringLiteral("Quelle.mdb")));
    }
    void TearDown() override
    {
        // The source is closed before the base fixture tears down. The test for an open database
        // covers a SetUp that stopped before opening it.
        if (m_clSource.IsOpen())
            m_clSource.Close();
        DocumentFixture::TearDown();
    }
    // An action of the database with its producer and version year.
    long lVersioned(CDaoDatabase& clDatabase, const char* pszName, const char* pszProducer, int iYear, const char* pszBody)
    {
        CDBCoding clAction(&clDatabase);
        clAction.vInit(&clDatabase, nullptr);
        // No row is wanted here: the condition gives an empty set that serves only for adding.
        clAction.vOpen(QStringLiteral("SELECT * FROM CODING WHERE ID = 0"));
        clAction.AddNew();
        clAction.m_clStrName = QString::fromUtf8(pszName);
        clAction.m_clStrProducer = QString::fromUtf8(pszProducer);
        // Only the year varies, so two actions with the same year have exactly equal versions.
        clAction.m_clVersion = COleDateTime(iYear, 1, 1, 0, 0, 0);
        clAction.m_clStrBodyFormat = QString::fromUtf8(pszBody);
        clAction.m_clStrParameterMarker = QStringLiteral("%%");
        clAction.m_clStrLegalContext = QStringLiteral(" HTM HTML ");
        clAction.Update();
        // After Update a DAO record set does not stand on the row just added. Without moving to
        // the last modified bookmark, m_lID would not be the new action's ID.
        clAction.SetBookmark(clAction.GetLastModifiedBookmark());
        return clAction.m_lID;
    }
    // Exports the source's records of the table (all of them) and imports the file here.
    void vCarry(En_DbDataType eTableId, const QString& clStrCondition)
    {
        const QString clStrArchive = path(QStringLiteral("Objekte.qka"));
        // The class is chosen by the table ID, which lets the same helper carry actions and
        // documents.
        std::unique_ptr<CDB> pclExported = CDB::GetInstanceFromId(eTableId, &m_clSource, nullptr);
        pclExported->vOpen(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pclExported->GetDefaultSQL(), clStrCondition));
        pclExported->vExport(clStrArchive, nullptr);
        // The exporting set is closed before the import starts, so nothing holds source records
        // open while the file is read.
        pclExported->Close();
        pclOpen(eTableId)->vImport(clStrArchive, false);
    }
    QString clStrBodyOf(const char* pszName)
    {
        // The name is put between double quotes in the query, so it must not contain one itself.
        auto pcl = pclOpened<CDBCoding>(QStringLiteral("SELECT * FROM CODING WHERE Name = \"%1\"").arg(QString::fromUtf8(pszName)));
        // A missing action gives a marker and not an empty text, so it can't be confused with an
        // action whose body is empty.
        return pcl->IsRecord() ? pcl->m_clStrBodyFormat : QStringLiteral("<keine>");
    }

    // Has to be declared before m_clSource, which takes its address: members are built in this
    // order and destroyed in reverse, so the workspace outlives the database.
    CDaoWorkspace m_clSourceWorkspace;
    CDaoDatabase m_clSource{&m_clSourceWorkspace};
};

} // namespace

TEST_F(ActionImport, TheNewerVersionOfOneProducerStaysAndTheReportSaysSo)
{
    struct Case {
        const char* pszName;
        const char* pszProducer;
        int iExistingYear;
        int iImportedYear;
        const char* pszBody;     // the body that stays
        const char* pszReport;   // part of the report; null: none about it
    };
    // The body tells the winner: alt was in the project, neu came with the archive. 2010 against
    // 2010 keeps alt, since an equal version does not replace; 2010 against 2012 gives neu; 2012
    // against 2010 keeps alt.
    const Case aCases[] = {
        {"Gleich", "Hersteller", 2010, 2010, "alt", "ersetzt die importierte Aktion \"Gleich\""},
        {"Neuer", "Hersteller", 2010, 2012, "neu", "Die importierte Aktion \"Neuer\""},
        {"Aelter", "Hersteller", 2012, 2010, "alt", "ersetzt die importierte Aktion \"Aelter\""},
    };
    // All pairs are written first and then imported in one go, so a single report has to speak
    // about each of them.
    for (const Case& c : aCases) {
        lVersioned(m_clDatabase, c.pszName, c.pszProducer, c.iExistingYear, "alt");
        lVersioned(m_clSource, c.pszName, c.pszProducer, c.iImportedYear, "neu");
    }
    // The two halves together match every row that has a name, which brings the source's
    // placeholder into the archive as well.
    vCarry(DBD_Coding, QStringLiteral("Name <> \"(Keine)\" OR Name = \"(Keine)\""));
    ASSERT_EQ(m_clDialogs.m_aclStrImportReports.size(), 1);
    const QString& clStrReport = m_clDialogs.m_aclStrImportReports[0];
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(clStrBodyOf(c.pszName), QString::fromUtf8(c.pszBody));
        // The asterisk would also find a numbered namesake such as one made for a foreign
        // producer, so a count of 1 shows that nothing was kept beside the winner.
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM CODING WHERE Name LIKE \"%1*\"").arg(QString::fromUtf8(c.pszName))), 1);
        EXPECT_TRUE(clStrReport.contains(QString::fromUtf8(c.pszReport))) << clStrReport.toStdString();
    }
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM CODING WHERE Name = \"(Keine)\"")), 1) << "the placeholder gave way silently";
    EXPECT_FALSE(clStrReport.contains(QStringLiteral("(Keine)")));
}

TEST_F(ActionImport, AForeignProducersNamesakeIsKeptUnderANumberedName)
{
    // The imported action is newer, yet the existing body stays: versions are compared only
    // between actions of the same producer.
    lVersioned(m_clDatabase, "Galerie", "Hier", 2010, "alt");
    lVersioned(m_clSource, "Galerie", "Dort", 2012, "neu");
    vCarry(DBD_Coding, QStringLiteral("Name = \"Galerie\""));
    EXPECT_EQ(clStrBodyOf("Galerie"), QStringLiteral("alt"));
    // Two matches are the untouched Galerie and the imported one under its extended name.
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM CODING WHERE Name LIKE \"Galerie*\"")), 2);
}

TEST_F(ActionImport, DocumentsWithoutTheirPresentationJoinTheProjectsOneAndLoseTheStartFlag)
{
    for (const auto& [pszName, pszSource, iStart] : {std::tuple{"Start", "start.htm", 1}, std::tuple{"Mehr", "mehr.htm", 0}}) {
        CDaoRecordset clDocuments(&m_clSource);
        clDocuments.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = 0"));
        clDocuments.AddNew();
        clDocuments.SetFieldValue(QStringLiteral("Name"), COleVariant(QString::fromUtf8(pszName)));
        clDocuments.SetFieldValue(QStringLiteral("Source"), COleVariant(QString::fromUtf8(pszSource)));
        // This test adds no presentation to the source, so 77 is a link that the import has to
        // replace with the project's own.
        clDocuments.SetFieldValue(QStringLiteral("PresentationId"), COleVariant(77L));
        clDocuments.SetFieldValue(QStringLiteral("IsStartdocument"), COleVariant(iStart != 0));
        clDocuments.Update();
    }
    // The project's default publication names the start document's file: index.htm.
    vCarry(DBD_Document, QStringLiteral("ID > 0"));
    CDaoRecordset clImported(&m_clDatabase);
    // The order by ID keeps the rows in the order they were added, which the fixed list below
    // relies on.
    clImported.Open(dbOpenSnapshot, QStringLiteral("SELECT Source, PresentationId, IsStartdocument FROM DOCUMENT ORDER BY ID"));
    QStringList clStrAryRows;
    for (; !clImported.IsEOF(); clImported.MoveNext())
        clStrAryRows << QStringLiteral("%1 %2 %3")
                            .arg(clImported.GetFieldValue(0).cStrGetText(), QString::number(static_cast<long>(clImported.GetFieldValue(1).dGetDouble())), QString::number(clImported.GetFieldValue(2).dGetDouble() != 0 ? 1 : 0));
    // Each row reads source, presentation, start flag. Start came with start.htm and flag 1 and
    // ends as index.htm with 0; Mehr keeps mehr.htm, as only the start document's file is renamed.
    // Both now belong to m_lPresentation.
    EXPECT_EQ(clStrAryRows, (QStringList{QStringLiteral("index.htm %1 0").arg(m_lPresentation), QStringLiteral("mehr.htm %1 0").arg(m_lPresentation)}));
}
