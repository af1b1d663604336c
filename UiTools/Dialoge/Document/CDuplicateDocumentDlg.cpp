/*
 * Copies one document, with a name and a target presentation picked by the user, by way of the
 * source record set passed in by the caller. The constructor proposes a name that is free beside
 * the source and preselects the source's own presentation. A change of target swaps the name only
 * when it is taken there, and accept() repeats that check before it calls lDuplicate. The name
 * check reads the target from the combo box at the moment it is asked, so it follows the current
 * choice.
 */
#include "UiTools/Dialoge/Document/CDuplicateDocumentDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/COleVariant.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QLabel>
#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>

CDuplicateDocumentDlg::CDuplicateDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                                             CDBDocument* pclSource, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_pclSource(pclSource)
{
    setObjectName(QStringLiteral("DuplicateDocumentDlg"));
    setWindowTitle(QStringLiteral("Dokument duplizieren"));
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    m_pclTargets = new QComboBox(this);
    m_pclTargets->setObjectName(QStringLiteral("1206"));
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclDocumentDialogLabel("&Name des neuen Dokumentes:", m_pclName, this));
    pclLayout->addWidget(m_pclName);
    pclLayout->addWidget(pclDocumentDialogLabel("&Zielpräsentation:", m_pclTargets, this));
    pclLayout->addWidget(m_pclTargets);
    pclLayout->addWidget(pclDocumentDialogSeparator(this));
    pclLayout->addLayout(pclOkCancelRow(this));
    setMinimumWidth(360);

    // Unique within the source's presentation, because that is the target preselected further
    // down.
    m_pclName->vSetAcceptedText(m_pclSource->cStrGenerateUniqueName(
        m_pclSource->m_clStrName, QStringLiteral("PresentationID=%1").arg(m_pclSource->m_lPresentationId)));
    CDBPresentation clPresentations(m_pclDatabase);
    clPresentations.vInit(m_pclDatabase, m_pclApplicationInterface);
    clPresentations.Open(dbOpenSnapshot, QString(), dbReadOnly);
    for (; !clPresentations.IsEOF(); clPresentations.MoveNext())
        m_pclTargets->addItem(clPresentations.m_clStrName, qlonglong(clPresentations.m_lID));
    clPresentations.Close();
    // Sorting moves each text together with its id, so the preselection searches by id and comes
    // after it. A missing id gives index -1, which leaves nothing selected and makes accept()
    // refuse.
    m_pclTargets->model()->sort(0);
    m_pclTargets->setCurrentIndex(m_pclTargets->findData(qlonglong(m_pclSource->m_lPresentationId)));
    // Connected last, so that filling and preselecting do not run the handler and the name
    // proposed above stays.
    connect(m_pclTargets, &QComboBox::currentIndexChanged, this, &CDuplicateDocumentDlg::vOnTargetChanged);
    m_pclName->setFocus();
    m_pclName->selectAll();
    vSubclassWindow(this);
}

int CDuplicateDocumentDlg::DoModal()
{
    return exec();
}

long CDuplicateDocumentDlg::lTargetId() const
{
    return long(m_pclTargets->currentData().toLongLong());
}

bool CDuplicateDocumentDlg::fNameTaken(const QString& clStrName) const
{
    // A match means taken, hence the negation. The target id is part of the condition, so the same
    // name in another presentation is no clash.
    return !m_pclSource->IsEmptyResult(QStringLiteral("Name=? AND PresentationId=?"), DBD_Document,
                                       {COleVariant(clStrName), COleVariant(lTargetId())});
}

void CDuplicateDocumentDlg::vOnTargetChanged()
{
    // A name that is free in the new target stays, even one typed by hand. If it is taken in
    // presentation 7, a new one is generated under "PresentationID=7".
    if (fNameTaken(m_pclName->text()))
        m_pclName->vSetAcceptedText(
            m_pclSource->cStrGenerateUniqueName(QString(), QStringLiteral("PresentationID=%1").arg(lTargetId())));
}

void CDuplicateDocumentDlg::accept()
{
    const QString clStrName = m_pclName->text().trimmed();
    // No document is nameless; a copy without a target has nowhere to go.
    if (clStrName.isEmpty() || m_pclTargets->currentIndex() < 0) {
        QApplication::beep();
        return;
    }
    // Typing is not checked as it happens, so a taken name first shows up here; the dialog stays
    // open for another one.
    if (fNameTaken(clStrName)) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Der von Ihnen gewählte Dokumentenname ist in der Präsentation \"%1\" schon vergeben.\r\n"
                           "Bitte wählen Sie einen anderen Namen.")
                .arg(m_pclTargets->currentText()),
            MB_OK | MB_ICONHAND, QStringLiteral("Dokument duplizieren"));
        m_pclName->setFocus();
        return;
    }
    try {
        m_lCopyId = m_pclSource->lDuplicate(lTargetId(), clStrName);
        m_pclSource->vUpdateInvalideRecords();
    } catch (const CException& e) {
        vReportDocumentDialogFailure(e, m_pclApplicationInterface);
        return;
    }
    done(IDOK);
}

void CDuplicateDocumentDlg::reject()
{
    // The base class would end with Rejected, which is 0; DoModal hands out the Windows code
    // IDCANCEL instead.
    done(IDCANCEL);
}
