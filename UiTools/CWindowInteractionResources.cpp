// The window answers of the presentation rename and the resource requests:
// each request runs its dialog modally on the application's thread.
#include "UiTools/CWindowInteraction.h"

#include "UiTools/Dialoge/CRenamePresentationDlg.h"
#include "UiTools/Dialoge/Resource/CAppletConflictDlg.h"
#include "UiTools/Dialoge/Resource/CEditResourceDlg.h"
#include "UiTools/Dialoge/Resource/CFixResourceTypeDlg.h"
#include "UiTools/Dialoge/Resource/CResourceBatchCaptureDlg.h"
#include "UiTools/Dialoge/Resource/CSelectResourceDlg.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/System/MessageBoxTypes.h"

namespace {

// Gives an empty string when there is no path handler; both resource dialogs that take this folder
// are then still opened, with the empty one.
QString cStrWindowResourcesFolder()
{
    CKestrumPathHandler* pclPaths = CDBRecordServices::pcGetKPH();
    return pclPaths ? pclPaths->cStrGetResourceDirectory() : QString();
}

} // namespace

// The lambda turns the dialog's answer into 1 or 0, which the comparison at the end makes true or
// false. Name and description are written together after OK, so the caller never sees one of them
// changed without the other by this code.
bool CWindowInteraction::fRenamePresentation(CPresentationRename& clRename, QObject* pclParent)
{
    return iRunOnGuiThread([&] {
        CRenamePresentationDlg clDialog(clRename, pclGetDialogParent(pclParent));
        if (clDialog.DoModal() != IDOK)
            return 0;
        clRename.clStrName = clDialog.cStrGetName();
        clRename.clStrDescription = clDialog.cStrGetDescription();
        return 1;
    }) != 0;
}

bool CWindowInteraction::fEditResource(CResourceEdit& clResource, QObject* pclParent, CDaoDatabase* pclDatabase,
                                       CApplikationInterface* pclApplicationInterface)
{
    return iRunOnGuiThread([&] {
        CEditResourceDlg clDialog(pclDatabase, pclApplicationInterface, clResource, cStrWindowResourcesFolder(),
                                  pclGetDialogParent(pclParent));
        if (clDialog.DoModal() != IDOK)
            return 0;
        // Replaces the caller's whole resource with the dialog's after OK, not single fields. The
        // dialog must still be alive here, so this stands before the return.
        clResource = clDialog.clGetResource();
        return 1;
    }) != 0;
}

bool CWindowInteraction::fSelectResources(CResourceSelection& clSelection, QObject* pclParent, CDaoDatabase* pclDatabase,
                                          CApplikationInterface* pclApplicationInterface)
{
    return iRunOnGuiThread([&] {
        CSelectResourceDlg clDialog(pclDatabase, pclApplicationInterface, clSelection.fMultiple, clSelection.lType,
                                    clSelection.alLeaveOut, pclGetDialogParent(pclParent));
        if (clDialog.DoModal() != IDOK)
            return 0;
        // Only the chosen ids are written back; the type, the multiple flag and the ids to leave
        // out serve as input. The previous list is replaced, not extended.
        clSelection.alChosen = clDialog.alGetChosenIds();
        return 1;
    }) != 0;
}

CInteraction::AppletConflict CWindowInteraction::eDecideAppletConflict(const QString& clStrImportedName,
                                                                       const QString& clStrImportedSource,
                                                                       const QString& clStrExistingName,
                                                                       const QString& clStrExistingSource)
{
    // Abort is the value returned if the lambda never gets as far as storing an answer.
    AppletConflict eAnswer = AppletConflict::Abort;
    iRunOnGuiThread([&] {
        // The import runs without a window of its own.
        CAppletConflictDlg clDialog(clStrImportedName, clStrImportedSource, clStrExistingName, clStrExistingSource,
                                    pclGetDialogParent());
        // The result of DoModal is not used, since the decision is an AppletConflict value read
        // from the dialog afterwards. The 0 returned below only satisfies the int that
        // iRunOnGuiThread expects.
        clDialog.DoModal();
        eAnswer = clDialog.eGetAnswer();
        return 0;
    });
    return eAnswer;
}

QList<long> CWindowInteraction::alCaptureResources(long lGroupId, long lType, QObject* pclParent, CDaoDatabase* pclDatabase,
                                                   CApplikationInterface* pclApplicationInterface)
{
    QList<long> alCaptured;
    iRunOnGuiThread([&] {
        CResourceBatchCaptureDlg clDialog(pclDatabase, pclApplicationInterface, cStrWindowResourcesFolder(), lGroupId, lType,
                                          pclGetDialogParent(pclParent));
        clDialog.DoModal();
        // Taken however the dialog was closed, unlike the OK-only write-back of fSelectResources:
        // the ids the dialog reports as new reach the caller even after a cancel. The list is
        // empty when it reports none.
        alCaptured = clDialog.alGetNewIds();
        return 0;
    });
    return alCaptured;
}

// lType changes only together with the answer true. After false it still holds the caller's value,
// as the dialog is not given it.
bool CWindowInteraction::fCorrectResourceType(const QString& clStrResource, long& lType, QObject* pclParent)
{
    return iRunOnGuiThread([&] {
        CFixResourceTypeDlg clDialog(clStrResource, pclGetDialogParent(pclParent));
        if (clDialog.DoModal() != IDOK)
            return 0;
        lType = clDialog.lGetType();
        return 1;
    }) != 0;
}
