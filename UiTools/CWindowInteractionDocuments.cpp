// The window answers of the new-action, duplicate-action and document
// requests: each runs its dialog modally on the application's thread over
// the set the record code gives, bound to that set's database.
#include "UiTools/CWindowInteraction.h"

#include "UiTools/Dialoge/Document/CDuplicateCodingDlg.h"
#include "UiTools/Dialoge/Document/CDuplicateDocumentDlg.h"
#include "UiTools/Dialoge/Document/CNewCodingDlg.h"
#include "UiTools/Dialoge/Document/CNewDocumentDlg.h"
#include "UiTools/Dialoge/Document/CRenameDocumentDlg.h"
#include "UiTools/Dialoge/Document/CTemplateFromDocumentDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

// The document the set stands on; null when it is no document set or stands on none.
CDBDocument* pclWindowDocumentOf(CDB& clSet)
{
    // The order matters: a set of another type casts to null and is asked nothing more, and
    // IsRecord is asked only of an open set.
    auto* pclDocument = dynamic_cast<CDBDocument*>(&clSet);
    return pclDocument && pclDocument->IsOpen() && pclDocument->IsRecord() ? pclDocument : nullptr;
}

} // namespace

// Needs an open template set standing on a record, else it returns without a dialog. Database and
// application interface are taken from that template, so the caller does not pass them.
void CWindowInteraction::vNewDocument(CDB& clTemplate, long lPresentationId, QObject* pclParent)
{
    auto* pclTemplate = dynamic_cast<CDBTemplate*>(&clTemplate);
    if (!pclTemplate || !pclTemplate->IsOpen() || !pclTemplate->IsRecord())
        return;
    iRunOnGuiThread([&] {
        return CNewDocumentDlg(pclTemplate->m_pDatabase, pclTemplate->pcGetApplicationInterfaceOfRecord(), lPresentationId, pclTemplate,
                               pclGetDialogParent(pclParent))
            .DoModal();
    });
}

// Opens the same dialog as vNewDocument with null in the template's place. With no set to take
// them from, the database and the application interface have to come from the caller.
void CWindowInteraction::vNewDocumentInPresentation(long lPresentationId, QObject* pclParent, CDaoDatabase* pclDatabase,
                                                    CApplikationInterface* pclApplicationInterface)
{
    iRunOnGuiThread([&] {
        return CNewDocumentDlg(pclDatabase, pclApplicationInterface, lPresentationId, nullptr, pclGetDialogParent(pclParent)).DoModal();
    });
}

void CWindowInteraction::vRenameDocument(CDB& clDocument, QObject* pclParent)
{
    CDBDocument* pclDocument = pclWindowDocumentOf(clDocument);
    // The check comes before iRunOnGuiThread, so an unsuitable set costs no thread change and the
    // lambda can use the pointer without testing it again.
    if (!pclDocument)
        return;
    iRunOnGuiThread([&] {
        return CRenameDocumentDlg(pclDocument->m_pDatabase, pclDocument->pcGetApplicationInterfaceOfRecord(), pclDocument,
                                  pclGetDialogParent(pclParent))
            .DoModal();
    });
}

// Works on the record the set stands on at the time of the call; a closed set, or one without a
// current record, is left alone and nothing is reported.
void CWindowInteraction::vDuplicateDocument(CDB& clDocument, QObject* pclParent)
{
    CDBDocument* pclDocument = pclWindowDocumentOf(clDocument);
    if (!pclDocument)
        return;
    iRunOnGuiThread([&] {
        return CDuplicateDocumentDlg(pclDocument->m_pDatabase, pclDocument->pcGetApplicationInterfaceOfRecord(), pclDocument,
                                     pclGetDialogParent(pclParent))
            .DoModal();
    });
}

// The set given is the document that serves as the source, not a template: a CDBTemplate passed
// here fails the cast in pclWindowDocumentOf and the call does nothing.
void CWindowInteraction::vTemplateFromDocument(CDB& clDocument, QObject* pclParent)
{
    CDBDocument* pclDocument = pclWindowDocumentOf(clDocument);
    if (!pclDocument)
        return;
    iRunOnGuiThread([&] {
        return CTemplateFromDocumentDlg(pclDocument->m_pDatabase, pclDocument->pcGetApplicationInterfaceOfRecord(), pclDocument,
                                        pclGetDialogParent(pclParent))
            .DoModal();
    });
}

long CWindowInteraction::lNewAction(long lGroupId, QObject* pclParent, CDaoDatabase* pclDatabase,
                                    CApplikationInterface* pclApplicationInterface)
{
    // Captured by reference, because the lambda's own int result carries the dialog's answer and
    // not the id.
    long lActionId = 0;
    iRunOnGuiThread([&] {
        CNewCodingDlg clDialog(pclDatabase, pclApplicationInterface, lGroupId, pclGetDialogParent(pclParent));
        const int iResult = clDialog.DoModal();
        // Read after DoModal and before the dialog leaves scope, whatever the answer was. The
        // caller therefore gets the id the dialog holds at that point, even when it was not closed
        // with OK.
        lActionId = clDialog.lGetActionId();
        return iResult;
    });
    return lActionId;
}

// Makes the same three checks as pclWindowDocumentOf, written out here because that helper accepts
// only document sets.
void CWindowInteraction::vDuplicateAction(CDB& clAction, QObject* pclParent)
{
    auto* pclAction = dynamic_cast<CDBCoding*>(&clAction);
    if (!pclAction || !pclAction->IsOpen() || !pclAction->IsRecord())
        return;
    iRunOnGuiThread([&] {
        return CDuplicateCodingDlg(pclAction->m_pDatabase, pclAction->pcGetApplicationInterfaceOfRecord(), pclAction,
                                   pclGetDialogParent(pclParent))
            .DoModal();
    });
}
