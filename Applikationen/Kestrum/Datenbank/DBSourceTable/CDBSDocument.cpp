// The record class of data-view-to-document links.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSDocument.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Maps the table that links data views to documents, and appends new links to it. Static objects
// register the class under its table id and contribute the table's declaration for new project
// databases, both during static initialisation. Appending goes through a separate set, so the set
// it is called on is not moved.
static const CDBRecordClassRegistration<CDBSDocument> s_clCDBSDocumentRegistration(DBD_SDocument);

// The class declares no table, so that the schema check leaves the links
// alone; a new project database gets the table from here.
static void vDeclareSDocumentTable(CTableDeclaration& clTable)
{
    clTable.vAddField(QStringLiteral("DocumentId"), dbLong, 4, 0);
    clTable.vAddField(QStringLiteral("SourceTableId"), dbLong, 4, 0);
}
static const CProjectDatabasePart s_clSDocumentTablePart(QStringLiteral("SDOCUMENT"), &vDeclareSDocumentTable, nullptr);

CDBSDocument::CDBSDocument(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_SDocument;
    // Must equal the number of DFX calls in DoFieldExchange; a new column needs both changed, and
    // the declaration above.
    m_nFields = 3;
}

QString CDBSDocument::GetDefaultSQL()
{
    return QStringLiteral("[SDOCUMENT]");
}

void CDBSDocument::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[DocumentId]", m_lDocumentId);
    DFX_Long(pFX, "[SourceTableId]", m_lSourceTableId);
}

long CDBSDocument::lNew(long lDocumentId, long lSourceTableId)
{
    CDBSDocument clLinks(m_pDatabase);
    clLinks.vInit(m_pDatabase, m_pclApplicationInterface);
    try {
        // The condition is meant to match no row, as the set serves only for appending.
        clLinks.vOpen(QStringLiteral("SELECT * FROM [SDOCUMENT] WHERE ID = 0"));
        clLinks.AddNew();
        clLinks.m_lDocumentId = lDocumentId;
        clLinks.m_lSourceTableId = lSourceTableId;
        clLinks.Update();
        // After Update, DAO does not stand on the appended row. Moving to it by bookmark loads its
        // fields, and only then does m_lID hold the new id.
        clLinks.SetBookmark(clLinks.GetLastModifiedBookmark());
        const long lId = clLinks.m_lID;
        clLinks.Close();
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        return lId;
    } catch (const CException& e) {
        if (clLinks.IsOpen())
            clLinks.Close();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen eines SDOCUMENT>-Eintrags"), e);
    }
}
