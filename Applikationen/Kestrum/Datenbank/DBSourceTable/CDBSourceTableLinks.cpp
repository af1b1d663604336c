// A data view's links to the resources and documents that its pictures and
// hyperlinks name (tables SRESOURCE and SDOCUMENT), rebuilt from its
// contents: the contents are read first, then the old links are replaced
// by the new ones in one transaction, one link per resource or document.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSResource.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewReferences.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewRequests.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Exception/CKestrumException.h"

#include <QSet>

namespace {

// A picture or hyperlink field of the view. clStrFieldName is used to read the column, clStrName
// to name the field in warnings.
struct SLinkedField {
    QString clStrFieldName;
    QString clStrName;
    long lType = 0;
};

// Ids in the order they were first named.
struct SLinkedIds {
    // Adds an ID once. The set answers whether it is known and the list keeps the order: adding 5,
    // 9 and 5 again leaves 5, 9. Both must change together.
    void vAdd(long lId)
    {
        if (!clSeen.contains(lId)) {
            clSeen.insert(lId);
            alIds.append(lId);
        }
    }
    QList<long> alIds;
    QSet<long> clSeen;
};

} // namespace

// Works on the view with the given ID through recordsets of its own, so the current record of this
// object plays no part. vUpdate calls it after UpdateFieldBindings, since the bindings decide
// which fields are read. Errors are wrapped and thrown.
void CDBSourceTable::UpdateDatabaseLinks(long lId)
{
    try {
        QList<SLinkedField> clAryFields;
        CDaoRecordset clBindings(m_pDatabase);
        // Other field types name no resource or document, so their bindings are left out.
        clBindings.Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1) AND (Type = %2 OR Type = %3)")
                            .arg(QString::number(lId), QString::number(FVT_Image), QString::number(FVT_Link)),
                        dbReadOnly);
        for (; !clBindings.IsEOF(); clBindings.MoveNext())
            clAryFields.append({cStrColumnText(clBindings.GetFieldValue(QStringLiteral("FieldName"))),
                                cStrColumnText(clBindings.GetFieldValue(QStringLiteral("Name"))),
                                lColumnLong(clBindings.GetFieldValue(QStringLiteral("Type")))});
        clBindings.Close();

        SLinkedIds clResources;
        SLinkedIds clDocuments;
        CDBSourceTable clRow(m_pDatabase);
        clRow.vInit(m_pDatabase, m_pclApplicationInterface);
        clRow.vOpen(QStringLiteral("SELECT * FROM SOURCETABLE WHERE (ID = %1)").arg(lId));
        // Contents are read only when there is a field to read and the stored flags mark both
        // connection and query as valid. Otherwise the ID lists stay empty, and the steps below
        // still remove the old links, leaving the view with none.
        if (!clAryFields.isEmpty() && clRow.IsRecord() && clRow.m_fDBValid && clRow.m_fSQLValid) {
            CDataView clView(true);
            clRow.InitializeDataView(clView, 4);
            CDataViewReferences clReferences(m_pDatabase, m_pclApplicationInterface);
            // One suppression for resources, one for presentations and documents, for this run.
            bool fResourceWarningsSuppressed = false;
            bool fDocumentWarningsSuppressed = false;
            const auto vWarn = [](const QString& clStrText, bool& fSuppressed) {
                CDataViewRequests::instance().vSuppressibleWarning(clStrText, fSuppressed, nullptr);
            };
            long lRow = 0;
            // MoveFirst throws on an empty DAO recordset, so the result is remembered and also
            // guards the loop.
            const bool fEmpty = clView.IsEmpty();
            if (!fEmpty)
                clView.MoveFirst();
            for (; !fEmpty && !clView.IsEOF(); clView.MoveNext()) {
                // Raised before the fields are read, so the first row appears as row 1 in
                // warnings.
                ++lRow;
                for (const SLinkedField& clField : clAryFields) {
                    const QString clStrText = clView.GetFieldValue(clField.clStrFieldName, static_cast<OP_FIELDVALUETYPE>(clField.lType));
                    // An absolute URL refers to no resource or document of the database and gives
                    // no link.
                    if (fIsAbsoluteUrl(clStrText))
                        continue;
                    const QString clStrHead = CDataViewReferences::cStrWarningHead(clRow.m_clStrName, clField.clStrName, lRow);
                    if (clField.lType == FVT_Image) {
                        // A name that is not found yields a warning and no link, and reading goes
                        // on with the next field.
                        if (const CDataViewReferences::SResource* pclResource = clReferences.pclFindResource(clStrText))
                            clResources.vAdd(pclResource->lId);
                        else
                            vWarn(clStrHead + CDataViewReferences::cStrUnknownResource(clStrText), fResourceWarningsSuppressed);
                        continue;
                    }
                    // The first two outcomes have no document and add nothing. A missing label
                    // falls into the last branch: the document was found, so it is linked, without
                    // a warning at this point.
                    const CDataViewReferences::SLink clLink = clReferences.clResolveLink(clStrText);
                    if (clLink.eFound == CDataViewReferences::SLink::Found::NoPresentation)
                        vWarn(clStrHead + QStringLiteral("\"%1\" ist kein gültiger Präsentationsname").arg(clStrText),
                              fDocumentWarningsSuppressed);
                    else if (clLink.eFound == CDataViewReferences::SLink::Found::NoDocument)
                        vWarn(clStrHead
                                  + QStringLiteral("\"%1\" ist kein gültiger Dokumentenname innerhalb der Präsentation \"%2\"")
                                        .arg(clStrText, clLink.clStrPresentation),
                              fDocumentWarningsSuppressed);
                    else
                        clDocuments.vAdd(clLink.lDocumentId);
                }
            }
            // The view is closed before the transaction starts, so the reading of its contents
            // lies outside it.
            clView.CloseDatabase();
        }
        clRow.Close();

        // Every delete and insert lies between this line and vCommit. Deleting outside the
        // transaction could leave the view without links if an insert then failed.
        CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
        CDBSResource clResourceLinks(m_pDatabase);
        clResourceLinks.vInit(m_pDatabase, m_pclApplicationInterface);
        clResourceLinks.vOpen(QStringLiteral("SELECT * FROM SRESOURCE WHERE (SourceTableId = %1)").arg(lId));
        // All old links of the view go, including those still needed. They are created again
        // below, so no comparison of old and new is required.
        clResourceLinks.vDeleteAllWithDependents(true, nullptr);
        clResourceLinks.Close();
        CDBSDocument clDocumentLinks(m_pDatabase);
        clDocumentLinks.vInit(m_pDatabase, m_pclApplicationInterface);
        clDocumentLinks.vOpen(QStringLiteral("SELECT * FROM SDOCUMENT WHERE (SourceTableId = %1)").arg(lId));
        clDocumentLinks.vDeleteAllWithDependents(true, nullptr);
        clDocumentLinks.Close();
        // Each ID occurs once in the list, which gives one link per resource however many rows
        // name it.
        for (const long lResourceId : clResources.alIds)
            clResourceLinks.lNew(lResourceId, lId);
        for (const long lDocumentId : clDocuments.alIds)
            clDocumentLinks.lNew(lDocumentId, lId);
        clTransaction.vCommit();
        // Comes after vCommit, so that this run's own transaction does not hold the changes back.
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    } catch (CException& e) {
        // The exception is completed before it is wrapped, so the wrapping takes in what was
        // added.
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der Datenbanklinks einer Datensicht"), e);
    }
}
