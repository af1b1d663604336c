/*
 * Asks for a name and copies the action on which the source set stands. The constructor proposes a
 * generated name; accept trims the input, refuses an empty or taken name and only then makes the
 * copy. A refusal or a caught failure returns before done, so the dialog stays open for another
 * try and m_lCopyId remains 0.
 */
#include "UiTools/Dialoge/Document/CDuplicateCodingDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CActionDuplication.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

// The source must not be null and must outlive the dialog: it is used here for the proposal and
// again in accept.
CDuplicateCodingDlg::CDuplicateCodingDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                         CDBCoding* pclSource, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_pclSource(pclSource)
{
    setObjectName(QStringLiteral("DuplicateCodingDlg"));
    setWindowTitle(QStringLiteral("Aktion duplizieren"));
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclDocumentDialogLabel("&Name der neuen Aktion:", m_pclName, this));
    pclLayout->addWidget(m_pclName);
    pclLayout->addWidget(pclDocumentDialogSeparator(this));
    pclLayout->addLayout(pclOkCancelRow(this));
    setMinimumWidth(360);
    m_pclName->vSetAcceptedText(m_pclSource->cStrGenerateUniqueName(m_pclSource->m_clStrName, QString()));
    m_pclName->setFocus();
    // Selected after the proposal is set, so that typing replaces it as a whole.
    m_pclName->selectAll();
    vSubclassWindow(this);
}

int CDuplicateCodingDlg::DoModal()
{
    return exec();
}

void CDuplicateCodingDlg::accept()
{
    // The trimmed name serves both the check and the copy, so " A " is looked up and stored as
    // "A".
    const QString clStrName = m_pclName->text().trimmed();
    // A nameless copy could never be told apart.
    if (clStrName.isEmpty()) {
        QApplication::beep();
        m_pclName->setFocus();
        return;
    }
    // The name is passed as the value for the question mark, so a quote in it cannot break the
    // condition.
    if (!m_pclSource->IsEmptyResult(QStringLiteral("Name=?"), DBD_Coding, {COleVariant(clStrName)})) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Aktionsname ist schon vergeben.\r\nBitte wählen Sie einen anderen Namen."),
            MB_OK | MB_ICONHAND, QStringLiteral("Neue Aktion"));
        m_pclName->setFocus();
        return;
    }
    try {
        // The id is assigned only when the call returns; a CException is reported and leaves it
        // unchanged.
        m_lCopyId = lDuplicateAction(*m_pclSource, clStrName);
    } catch (const CException& e) {
        vReportDocumentDialogFailure(e, m_pclApplicationInterface);
        return;
    }
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    done(IDOK);
}

void CDuplicateCodingDlg::reject()
{
    // IDCANCEL is 2, whereas the inherited version would end the dialog with 0.
    done(IDCANCEL);
}
