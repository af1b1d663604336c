// The windows of the data views' requests and of the data basis change.
#include "UiTools/CWindowInteractionDataViews.h"

#include "UiTools/CWindowInteraction.h"
#include "UiTools/Dialoge/DataView/CChangeDataBasisDlg.h"
#include "UiTools/Dialoge/DataView/CDuplicateDataViewDlg.h"
#include "UiTools/Dialoge/DataView/CEditDataViewDlg.h"
#include "UiTools/Dialoge/DataView/CSuppressibleWarningDlg.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QObject>

// Answers the data views' requests by building each dialog inside a lambda for iRunOnGuiThread, so
// that the dialog and its parent are made on the thread that shows them. What the user entered
// goes back through the caller's references, and comparing the dialog's result with IDOK gives the
// bool answer. vInstallWindowDataViewRequests puts one static object in charge of these requests
// and hands back to the previous one when the application object is destroyed.
bool CWindowDataViewRequests::fEditDataView(CDataViewFields& clFields, long lId, QObject* pclParent, CDaoDatabase* pclDatabase,
                                            CApplikationInterface* pclApplicationInterface)
{
    return CWindowInteraction::iRunOnGuiThread([&] {
               CEditDataViewDlg clDialog(clFields, lId, pclDatabase, pclApplicationInterface,
                                         CWindowInteraction::pclGetDialogParent(pclParent));
               const int iAnswer = clDialog.DoModal();
               if (iAnswer == IDOK)
                   clFields = clDialog.clGetFields();
               return iAnswer;
           })
           == IDOK;
}

bool CWindowDataViewRequests::fChooseDuplicateName(QString& clStrName, const std::function<bool(const QString&)>& fnIsTaken,
                                                   QObject* pclParent)
{
    return CWindowInteraction::iRunOnGuiThread([&] {
               CDuplicateDataViewDlg clDialog(clStrName, fnIsTaken, CWindowInteraction::pclGetDialogParent(pclParent));
               const int iAnswer = clDialog.DoModal();
               // The name is read while the dialog still exists and only after OK; any other
               // answer skips this write and makes the method return false.
               if (iAnswer == IDOK)
                   clStrName = clDialog.cStrGetName();
               return iAnswer;
           })
           == IDOK;
}

void CWindowDataViewRequests::vSuppressibleWarning(const QString& clStrText, bool& fSuppress, QObject* pclParent)
{
    // A flag that is already true ends the call before any thread change. Otherwise the dialog
    // gets the flag's address, so the caller's variable must outlive the call.
    if (fSuppress)
        return;
    CWindowInteraction::iRunOnGuiThread(
        [&] { return CSuppressibleWarningDlg(clStrText, &fSuppress, CWindowInteraction::pclGetDialogParent(pclParent)).DoModal(); });
}

void CWindowInteraction::vShowDataviewMapping(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, QObject* pclParent,
                                              int iPresentationId, int iTemplateId, int iDocumentId, int iVariableId)
{
    // The return type is written out so that the dialog's result and IDCANCEL need not have the
    // same type. The try stands inside the lambda, which catches the exception on the thread that
    // runs the dialog.
    iRunOnGuiThread([&]() -> int {
        try {
            return CChangeDataBasisDlg(pclDatabase, pclApplicationInterface, pclGetDialogParent(pclParent), iPresentationId, iTemplateId,
                                       iDocumentId, iVariableId)
                .DoModal();
        } catch (CException& e) {
            // The scope could not be read: reported, nothing changed.
            if (pclApplicationInterface)
                pclApplicationInterface->vCompleteDaoException(e);
            CKestrumException(e).ReportError(MB_OK);
            return IDCANCEL;
        }
    });
}

void vInstallWindowDataViewRequests(QObject* pclApplication)
{
    // Static because the installed pointer is used long after this function has returned.
    static CWindowDataViewRequests s_clWindowDataViewRequests;
    CDataViewRequests* pclPrevious = CDataViewRequests::pclInstall(&s_clWindowDataViewRequests);
    QObject::connect(pclApplication, &QObject::destroyed, [pclPrevious] { CDataViewRequests::pclInstall(pclPrevious); });
}
