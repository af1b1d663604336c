// The copy of a document: a new row in a presentation of choice, with the
// same template, group and meta data, and a copy of every action label with
// its parameter values, so that the copy's page comes out like the original.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"

namespace {

// The values of one label are copied to the label of the copy.
void vDuplicateDocumentLabelValues(CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface, long lSourceLabelId,
                                   long lCopyLabelId)
{
    CDBVariableParameter clSourceValues(pclDatabase);
    clSourceValues.vInit(pclDatabase, pclInterface);
    clSourceValues.Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM %1 WHERE VariableId=%2").arg(clSourceValues.GetDefaultSQL(), QString::number(lSourceLabelId)),
                        dbReadOnly);
    if (clSourceValues.IsEmpty()) {
        clSourceValues.Close();
        return;
    }
    CDBVariableParameter clCopies(pclDatabase);
    clCopies.vInit(pclDatabase, pclInterface);
    clCopies.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE ID = 0"), dbAppendOnly);
    for (; !clSourceValues.IsEOF(); clSourceValues.MoveNext()) {
        clCopies.AddNew();
        clCopies.m_clStrValue = clSourceValues.m_clStrValue;
        clCopies.m_lType = clSourceValues.m_lType;
        clCopies.m_lCodingParameterId = clSourceValues.m_lCodingParameterId;
        clCopies.m_lDocumentId = clSourceValues.m_lDocumentId;
        clCopies.m_lResourceId = clSourceValues.m_lResourceId;
        clCopies.m_lSystemId = clSourceValues.m_lSystemId;
        clCopies.m_lSourceTableId = clSourceValues.m_lSourceTableId;
        // A resource-group parameter's value is its group: without it the
        // copy's label would show nothing there.
        clCopies.m_lResourceGroupId = clSourceValues.m_lResourceGroupId;
        clCopies.m_lVariableId = lCopyLabelId;
        clCopies.Update();
    }
    clCopies.Close();
    clSourceValues.Close();
}

} // namespace

long CDBDocument::lDuplicate(long lTargetPresentationId, const QString& clStrName)
{
    const long lSourceId = m_lID;
    QString clStrMapped = clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrMapped);
    const qsizetype iDot = m_clStrSource.lastIndexOf(u'.');
    const QString clStrFileName =
        cStrGenerateUniqueField(clStrMapped + (iDot < 0 ? QString() : m_clStrSource.mid(iDot)), false, DBD_Document,
                                QStringLiteral("Source"), QStringLiteral("PresentationId=%1").arg(lTargetPresentationId));

    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    CDBDocument clCopy(m_pDatabase);
    clCopy.vInit(m_pDatabase, m_pclApplicationInterface);
    clCopy.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = 0"), dbAppendOnly);
    clCopy.AddNew();
    clCopy.m_lTemplateId = m_lTemplateId;
    clCopy.m_lDocumentGroupId = m_lDocumentGroupId;
    clCopy.m_clStrTitle = m_clStrTitle;
    clCopy.m_clStrDescription = m_clStrDescription;
    clCopy.m_clStrKeywords = m_clStrKeywords;
    clCopy.m_clStrLanguage = m_clStrLanguage;
    clCopy.m_clStrAuthor = m_clStrAuthor;
    clCopy.m_clStrExtension = m_clStrExtension;
    clCopy.m_lPresentationId = lTargetPresentationId;
    clCopy.m_clStrName = clStrName;
    clCopy.m_clStrSource = clStrFileName;
    clCopy.m_fIsStartdocument = false;
    clCopy.Update();
    clCopy.SetBookmark(clCopy.GetLastModifiedBookmark());
    const long lCopyId = clCopy.m_lID;

    CDBVariable clSourceLabels(m_pDatabase);
    clSourceLabels.vInit(m_pDatabase, m_pclApplicationInterface);
    clSourceLabels.Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM %1 WHERE DocumentId=%2").arg(clSourceLabels.GetDefaultSQL(), QString::number(lSourceId)),
                        dbReadOnly);
    if (!clSourceLabels.IsEmpty()) {
        CDBVariable clLabels(m_pDatabase);
        clLabels.vInit(m_pDatabase, m_pclApplicationInterface);
        clLabels.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLE WHERE ID = 0"), dbAppendOnly);
        for (; !clSourceLabels.IsEOF(); clSourceLabels.MoveNext()) {
            clLabels.AddNew();
            clLabels.m_lCodingId = clSourceLabels.m_lCodingId;
            clLabels.m_clStrName = clSourceLabels.m_clStrName;
            clLabels.m_lTVariableId = clSourceLabels.m_lTVariableId;
            clLabels.m_lDocumentId = lCopyId;
            // The anchor is a property of the label the user set, like its action.
            clLabels.m_fCreatesNamedAnchor = clSourceLabels.m_fCreatesNamedAnchor;
            clLabels.Update();
            clLabels.SetBookmark(clLabels.GetLastModifiedBookmark());
            vDuplicateDocumentLabelValues(m_pDatabase, m_pclApplicationInterface, clSourceLabels.m_lID, clLabels.m_lID);
        }
        clLabels.Close();
    }
    clSourceLabels.Close();
    clTransaction.vCommit();

    // Marked once committed, so that a rollback leaves no mark on a row that is gone.
    clCopy.vInvalidateWithDependents();
    clCopy.Close();
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vNotifyChange(DBD_Document, lSourceId, KoC_Modified);
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lCopyId;
}
