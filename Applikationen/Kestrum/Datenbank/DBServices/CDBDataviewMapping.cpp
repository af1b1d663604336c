// Whether action-label parameters in a scope use data views other than the
// built-in one over the documents, and the dialog that changes them.
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CInteraction.h"

// Counts the VariableParameter rows in a scope that point at a data view other than the documents
// view, and answers whether there is at least one. The narrowest id that is not 0 sets the scope:
// variable, then document, then template within the presentation, then the whole presentation.
// With document 12 given, the presentation and template ids play no part. DoDataviewMapping hands
// the same four ids to the dialog.
bool CDBRecordServices::CheckDataviewMapping(int iPresentationId, int iTemplateId, int iDocumentId, int iVariableId)
{
    // The %1 here is filled before a scope is appended, so the scope texts can number their own
    // placeholders from %1. Without a documents view the id is 0, and every parameter with a view
    // counts.
    const QString clStrCount =
        QStringLiteral("SELECT Count(ID) FROM VariableParameter WHERE (SourceTableID>0) AND (SourceTableID <> %1) AND ")
            .arg(lGetDocumentSourcetableId());
    QString clStrSql;
    if (iVariableId != 0)
        clStrSql = clStrCount + QStringLiteral("VariableID=%1").arg(iVariableId);
    else if (iDocumentId != 0)
        clStrSql = clStrCount + QStringLiteral("VariableID=ANY(SELECT ID FROM Variable WHERE DocumentID=%1)").arg(iDocumentId);
    else if (iTemplateId != 0)
        clStrSql = clStrCount + QStringLiteral("VariableID=ANY(SELECT ID FROM Variable WHERE DocumentID=ANY(SELECT ID FROM "
                                               "Document WHERE PresentationID=%1 AND TemplateID=%2))")
                                    .arg(QString::number(iPresentationId), QString::number(iTemplateId));
    else
        clStrSql = clStrCount + QStringLiteral("VariableID=ANY(SELECT ID FROM Variable WHERE DocumentID=ANY(SELECT ID FROM "
                                               "Document WHERE PresentationID=%1))")
                                    .arg(iPresentationId);
    CDaoRecordset clCount(clRecord().m_pDatabase);
    clCount.Open(dbOpenDynaset, clStrSql);
    const bool fOthers = clCount.GetFieldValue(0).dGetDouble() > 0;
    clCount.Close();
    return fOthers;
}

void CDBRecordServices::DoDataviewMapping(int iPresentationId, int iTemplateId, int iDocumentId, int iVariableId, QObject* pclParent)
{
    CInteraction::instance().vShowDataviewMapping(clRecord().m_pDatabase, clRecord().pcGetApplicationInterfaceOfRecord(), pclParent,
                                                  iPresentationId, iTemplateId, iDocumentId, iVariableId);
}
