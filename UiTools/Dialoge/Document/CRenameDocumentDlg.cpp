/*
 * Gives the document on which the caller's record set stands a new name. The name from the time of
 * opening is kept as a copy, and both the OK button and accept() compare against it. accept()
 * saves through the set, then brings dependent records up to date, and at last sends the changes.
 * An unchanged name counts as OK but touches no data.
 */
#include "UiTools/Dialoge/Document/CRenameDocumentDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QLabel>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

// The old name is copied, so the comparison still holds after the set's own field has changed.
CRenameDocumentDlg::CRenameDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                       CDBDocument* pclDocument, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_pclDocument(pclDocument),
      m_clStrOldName(pclDocument->m_clStrName)
{
    setObjectName(QStringLiteral("RenameDocumentDlg"));
    setWindowTitle(QStringLiteral("Dokument umbenennen"));
    auto* pclOldName = new QLineEdit(m_clStrOldName, this);
    pclOldName->setObjectName(QStringLiteral("1205"));
    // Read-only and not disabled, so the old name can still be selected and copied.
    pclOldName->setReadOnly(true);
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1018"));
    auto* pclGrid = new QGridLayout;
    pclGrid->addWidget(pclDocumentDialogLabel("&Alter Name:", pclOldName, this), 0, 0);
    pclGrid->addWidget(pclOldName, 0, 1);
    pclGrid->addWidget(pclDocumentDialogLabel("&Neuer Name:", m_pclName, this), 1, 0);
    pclGrid->addWidget(m_pclName, 1, 1);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclGrid);
    pclLayout->addWidget(pclDocumentDialogSeparator(this));
    pclLayout->addLayout(pclOkCancelRow(this));
    // The OK button is known by its object name only. It must be found before the name is set,
    // because that can already run vOnNameChanged, which uses the pointer unchecked.
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    setMinimumWidth(360);
    connect(m_pclName, &QLineEdit::textChanged, this, &CRenameDocumentDlg::vOnNameChanged);
    m_pclName->vSetAcceptedText(m_clStrOldName);
    // Called by hand so that OK starts out right even if setting the text emitted no signal; with
    // the old name in the edit it is off.
    vOnNameChanged();
    m_pclName->setFocus();
    m_pclName->selectAll();
    vSubclassWindow(this);
}

int CRenameDocumentDlg::DoModal()
{
    return exec();
}

void CRenameDocumentDlg::vOnNameChanged()
{
    // Letter case counts; blanks around the name do not. No document is nameless.
    const QString clStrName = m_pclName->text().trimmed();
    // With the old name "Plan", the entry "Plan " is trimmed to the same name and leaves OK off,
    // while "plan" switches it on.
    m_pclOk->setEnabled(!clStrName.isEmpty() && clStrName != m_clStrOldName);
}

void CRenameDocumentDlg::accept()
{
    const QString clStrName = m_pclName->text().trimmed();
    if (clStrName.isEmpty())
        return;
    if (clStrName != m_clStrOldName) {
        try {
            // False means that the name was not saved; the dialog stays open. Presentation,
            // template and last argument are 0 or null here, whereas a new document passes its
            // presentation and template.
            if (!m_pclDocument->fCheckAndSaveValidDocumentNameAndSource(&clStrName, this, 0, nullptr, 0))
                return;
            // Runs only after the name was saved, so that what depends on the document is redone
            // with the new name.
            m_pclDocument->vInvalidateWithDependents();
            m_pclDocument->vUpdateInvalideRecords();
        } catch (const CException& e) {
            vReportDocumentDialogFailure(e, m_pclApplicationInterface);
            return;
        }
        // Reached only after a rename that went through; an unchanged name has nothing to send.
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    }
    done(IDOK);
}

void CRenameDocumentDlg::reject()
{
    done(IDCANCEL);
}
