/*
 * Stores a new document in a given presentation, based on a template picked from two linked lists.
 * Selecting a group refills the template list, and selecting a template opens m_clTemplate on it,
 * which is what enables OK and the preview. That record set is the shared state: accept() and the
 * preview work from it and not from the list. Refills run with the list's signals blocked, and the
 * selection made afterwards sets off the next step. accept() stores the document in a transaction
 * and brings its records and page up to date after the commit.
 */
#include "UiTools/Dialoge/Document/CNewDocumentDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"
#include "UiTools/Dialoge/Document/DocumentDialogParts.h"
#include "UiTools/Dialoge/OkCancelRow.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/BatchUpdate.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplateGroup/CDBTemplateGroup.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/CException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QFrame>
#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// This entry has no id and is recognised by its text, so filling, searching and comparing all have
// to use this constant.
const QString s_clStrNewDocumentAllGroups = QStringLiteral("(Alle)");

} // namespace

// Only the id of the fixed template is kept, not the set it came from. A null pointer becomes id
// 0, which means a free choice throughout the class.
CNewDocumentDlg::CNewDocumentDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, long lPresentationId,
                                 CDBTemplate* pclFixedTemplate, QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface),
      m_lPresentationId(lPresentationId), m_lFixedTemplateId(pclFixedTemplate ? pclFixedTemplate->m_lID : 0), m_clTemplate(pclDatabase)
{
    // Must precede the first selection at the end of the constructor, whose handlers open this
    // set.
    m_clTemplate.vInit(m_pclDatabase, m_pclApplicationInterface);
    setObjectName(QStringLiteral("NewDocumentDlg"));
    setWindowTitle(QStringLiteral("Neues Dokument"));
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1017"));
    auto* pclBox = new QGroupBox(QStringLiteral("Vorlage für das Dokument"), this);
    pclBox->setObjectName(QStringLiteral("1047"));
    m_pclGroups = new QListWidget(pclBox);
    m_pclGroups->setObjectName(QStringLiteral("1020"));
    // Sorted lists place each item themselves, so a row says nothing about the order of insertion;
    // entries are found again by text or id.
    m_pclGroups->setSortingEnabled(true);
    m_pclTemplates = new QListWidget(pclBox);
    m_pclTemplates->setObjectName(QStringLiteral("1019"));
    m_pclTemplates->setSortingEnabled(true);
    m_pclPreview = new QCheckBox(QStringLiteral("V&orlagenvorschau"), pclBox);
    m_pclPreview->setObjectName(QStringLiteral("1042"));
    m_pclDescription = new QPlainTextEdit(pclBox);
    m_pclDescription->setObjectName(QStringLiteral("1266"));
    m_pclDescription->setReadOnly(true);
    // Room for two lines of text and 12 pixels around them: a line spacing of 16 gives a height of
    // 44.
    m_pclDescription->setFixedHeight(m_pclDescription->fontMetrics().lineSpacing() * 2 + 12);
    m_pclNewTemplate = new QPushButton(QStringLiteral("Neue &Vorlage..."), pclBox);
    m_pclNewTemplate->setObjectName(QStringLiteral("1050"));
    m_pclNewTemplate->setAutoDefault(false);

    auto* pclBoxGrid = new QGridLayout(pclBox);
    pclBoxGrid->addWidget(pclDocumentDialogLabel("&Gruppe:", m_pclGroups, pclBox), 0, 0);
    pclBoxGrid->addWidget(pclDocumentDialogLabel("N&ame:", m_pclTemplates, pclBox), 0, 1);
    pclBoxGrid->addWidget(m_pclGroups, 1, 0, 2, 1);
    pclBoxGrid->addWidget(m_pclTemplates, 1, 1);
    pclBoxGrid->addWidget(m_pclPreview, 2, 1);
    pclBoxGrid->addWidget(m_pclDescription, 3, 0, 1, 2);
    auto* pclNewRow = new QHBoxLayout;
    pclNewRow->addStretch();
    pclNewRow->addWidget(m_pclNewTemplate);
    pclBoxGrid->addLayout(pclNewRow, 4, 0, 1, 2);
    auto* pclNameRow = new QHBoxLayout;
    pclNameRow->addWidget(pclDocumentDialogLabel("&Name:", m_pclName, this));
    pclNameRow->addWidget(m_pclName, 1);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addLayout(pclNameRow);
    pclLayout->addWidget(pclBox);
    pclLayout->addLayout(pclOkCancelRow(this));
    // Found by its object name, so the OK/Cancel row has to exist by now. The selection handlers
    // use the pointer without a test.
    m_pclOk = findChild<QPushButton*>(QStringLiteral("1"));
    setMinimumSize(420, 380);

    // The handlers must be connected before the first group is selected below, as that selection
    // is what fills the template list.
    connect(m_pclGroups, &QListWidget::currentRowChanged, this, &CNewDocumentDlg::vOnGroupSelected);
    connect(m_pclTemplates, &QListWidget::currentRowChanged, this, &CNewDocumentDlg::vOnTemplateSelected);
    connect(m_pclTemplates, &QListWidget::itemDoubleClicked, this, &CNewDocumentDlg::accept);
    connect(m_pclPreview, &QCheckBox::clicked, this, &CNewDocumentDlg::vOnPreviewToggled);
    connect(m_pclNewTemplate, &QPushButton::clicked, this, &CNewDocumentDlg::vOnNewTemplate);
    auto* pclHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pclHelp, &QShortcut::activated, this, [] {
        CDB::OpenHTMLHelp(QStringLiteral("presentation.chm::/hlp_extern/area_presentation/dokument/dokument_10.htm"), QString(), nullptr);
    });

    CDBDocument clDocuments(m_pclDatabase);
    clDocuments.vInit(m_pclDatabase, m_pclApplicationInterface);
    m_pclName->vSetAcceptedText(clDocuments.cStrGenerateUniqueName(QString(), QStringLiteral("PresentationId=%1").arg(m_lPresentationId)));
    // Stays off until vOnTemplateSelected has opened a template.
    m_pclOk->setEnabled(false);
    vFillGroups();
    if (m_lFixedTemplateId != 0) {
        // All groups, so that the fixed template is among those listed.
        vSelectAllGroups();
        // Disabling keeps the selection, so the fixed template stays chosen but cannot be changed.
        m_pclGroups->setEnabled(false);
        m_pclTemplates->setEnabled(false);
        m_pclNewTemplate->setEnabled(false);
    } else {
        // This row exists even without any stored group, because vFillGroups adds the entry for
        // all groups in every case.
        m_pclGroups->setCurrentRow(0);
    }
    m_pclName->setFocus();
    m_pclName->selectAll();
    vSubclassWindow(this);
}

CNewDocumentDlg::~CNewDocumentDlg()
{
    // The set stays open from the last selection until here, whether the dialog ended with OK or
    // Cancel.
    if (m_clTemplate.IsOpen())
        m_clTemplate.Close();
}

int CNewDocumentDlg::DoModal()
{
    return exec();
}

void CNewDocumentDlg::vFillGroups()
{
    // Clearing and adding would otherwise run vOnGroupSelected on a half-filled list. No group is
    // selected afterwards; that is left to the caller.
    const QSignalBlocker clQuiet(m_pclGroups);
    m_pclGroups->clear();
    CDBTemplateGroup clGroups(m_pclDatabase);
    clGroups.vInit(m_pclDatabase, m_pclApplicationInterface);
    // The group "(Keine)" is not offered, so its templates can come up only under the entry for
    // all groups.
    clGroups.vOpen(QStringLiteral("SELECT * FROM [TEMPLATEGROUP] WHERE Name<>\"(Keine)\""));
    for (; !clGroups.IsEOF(); clGroups.MoveNext()) {
        auto* pclItem = new QListWidgetItem(clGroups.m_clStrName);
        pclItem->setData(Qt::UserRole, qlonglong(clGroups.m_lID));
        m_pclGroups->addItem(pclItem);
    }
    clGroups.Close();
    m_pclGroups->addItem(s_clStrNewDocumentAllGroups);
}

void CNewDocumentDlg::vSelectAllGroups()
{
    // Sorting decides where the entry stands, so it is searched by its text.
    const QList<QListWidgetItem*> aclAll = m_pclGroups->findItems(s_clStrNewDocumentAllGroups, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_pclGroups->setCurrentRow(aclAll.isEmpty() ? 0 : m_pclGroups->row(aclAll.first()));
}

// Fills the template list for the selected group and shows the group's description. The template
// chosen before is dropped, since it may not be in the new list.
void CNewDocumentDlg::vOnGroupSelected()
{
    const QListWidgetItem* pclGroup = m_pclGroups->currentItem();
    if (!pclGroup)
        return;
    // Switching off the button is not enough: accept() looks at the set, so that is closed too.
    m_pclOk->setEnabled(false);
    if (m_clTemplate.IsOpen())
        m_clTemplate.Close();
    {
        // Keeps vOnTemplateSelected from running during the refill. The block around it ends the
        // silence before the fixed template is selected below, which needs the signal.
        const QSignalBlocker clQuiet(m_pclTemplates);
        m_pclTemplates->clear();
        CDBTemplate clTemplates(m_pclDatabase);
        clTemplates.vInit(m_pclDatabase, m_pclApplicationInterface);
        if (pclGroup->text() == s_clStrNewDocumentAllGroups) {
            clTemplates.vOpen(QStringLiteral("SELECT * FROM %1").arg(clTemplates.GetDefaultSQL()));
            m_pclDescription->setPlainText(QStringLiteral("Dieser Gruppeneintrag enthält die Vorlagen aller Gruppen."));
        } else {
            const long lGroupId = long(pclGroup->data(Qt::UserRole).toLongLong());
            // Both values go in through one arg() call, which takes strings; it replaces in a
            // single pass, so a percent sign in the first cannot be taken for a placeholder.
            clTemplates.vOpen(QStringLiteral("SELECT * FROM %1 WHERE TemplateGroupId=%2").arg(clTemplates.GetDefaultSQL(), QString::number(lGroupId)));
            CDBTemplateGroup clGroup(m_pclDatabase);
            clGroup.vInit(m_pclDatabase, m_pclApplicationInterface);
            clGroup.vOpen(QStringLiteral("SELECT * FROM TEMPLATEGROUP WHERE ID=%1").arg(lGroupId));
            // A group whose record is gone shows an empty description.
            m_pclDescription->setPlainText(clGroup.IsRecord() ? clGroup.m_clStrDescription : QString());
            clGroup.Close();
        }
        for (; !clTemplates.IsEOF(); clTemplates.MoveNext()) {
            auto* pclItem = new QListWidgetItem(clTemplates.m_clStrName);
            pclItem->setData(Qt::UserRole, qlonglong(clTemplates.m_lID));
            m_pclTemplates->addItem(pclItem);
        }
        clTemplates.Close();
    }
    // Disabled but not unchecked, so a preview switched on earlier returns with the next template
    // chosen.
    m_pclPreview->setEnabled(false);
    if (m_lFixedTemplateId != 0)
        vSelectTemplate(m_lFixedTemplateId);
}

void CNewDocumentDlg::vSelectTemplate(long lTemplateId)
{
    // Setting the row emits currentRowChanged, and through it vOnTemplateSelected opens the
    // template. When no entry has the id, the selection stays as it is.
    for (int i = 0; i < m_pclTemplates->count(); ++i)
        if (m_pclTemplates->item(i)->data(Qt::UserRole).toLongLong() == lTemplateId) {
            m_pclTemplates->setCurrentRow(i);
            return;
        }
}

void CNewDocumentDlg::vOnTemplateSelected()
{
    const QListWidgetItem* pclTemplate = m_pclTemplates->currentItem();
    if (!pclTemplate)
        return;
    // One set serves all choices, so the previous template is closed before the next is opened.
    if (m_clTemplate.IsOpen())
        m_clTemplate.Close();
    m_clTemplate.vOpen(QStringLiteral("SELECT * FROM TEMPLATE WHERE ID=%1").arg(pclTemplate->data(Qt::UserRole).toLongLong()));
    // A template deleted since the list was filled leaves the set open but without a record; that
    // is why accept() and the preview test for both.
    if (!m_clTemplate.IsRecord())
        return;
    m_pclOk->setEnabled(true);
    m_pclDescription->setPlainText(m_clTemplate.m_clStrDescription);
    m_pclPreview->setEnabled(true);
    // With the box checked, the preview follows the selection from template to template.
    if (m_pclPreview->isChecked())
        vOnPreviewToggled();
}

void CNewDocumentDlg::vOnPreviewToggled()
{
    if (!m_pclPreview->isChecked()) {
        CDB::CloseHTMLHelp(false);
        return;
    }
    if (m_clTemplate.IsOpen() && m_clTemplate.IsRecord())
        CDB::OpenHTMLHelp(m_clTemplate.cStrSourceUrl(), QStringLiteral("Vorlagenvorschau"), nullptr);
}

void CNewDocumentDlg::vOnNewTemplate()
{
    const long lTemplateId = CInteraction::instance().lNewTemplate(0, this, m_pclDatabase, m_pclApplicationInterface);
    // No template was made: lists and selection stay untouched.
    if (lTemplateId == 0)
        return;
    // These steps build on each other. The refill leaves no group selected, so selecting the entry
    // for all groups counts as a change and reloads the templates; only then is there a row for
    // the new one.
    vFillGroups();
    // All groups, so that the new template is among those listed.
    vSelectAllGroups();
    vSelectTemplate(lTemplateId);
}

void CNewDocumentDlg::accept()
{
    // A double click on a template leads here as well as OK, so the choice is tested on the set
    // itself.
    if (!m_clTemplate.IsOpen() || !m_clTemplate.IsRecord()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Wählen Sie zuerst eine Vorlage aus, auf deren Basis ein neues Dokument erzeugt werden soll."),
            MB_OK | MB_ICONHAND, QStringLiteral("Neues Dokument"));
        return;
    }
    const QString clStrName = m_pclName->text().trimmed();
    // No document is nameless.
    if (clStrName.isEmpty()) {
        QApplication::beep();
        m_pclName->setFocus();
        return;
    }
    try {
        CDBDocument clDocument(m_pclDatabase);
        clDocument.vInit(m_pclDatabase, m_pclApplicationInterface);
        {
            // The document and its action labels: all or nothing, so that a
            // second OK after a failure does not meet a half-made document.
            CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
            // A refused name leaves before vCommit and keeps the dialog open with the template
            // still chosen.
            if (!clDocument.fCheckAndSaveValidDocumentNameAndSource(&clStrName, this, m_lPresentationId, &m_clTemplate, 0))
                return;
            // The set stands on the document it stored.
            clDocument.vCreateVariables(m_clTemplate);
            clTransaction.vCommit();
        }
        // Taken from the set after the commit, while it still stands on the stored document.
        m_lDocumentId = clDocument.m_lID;
        clDocument.vInvalidateWithDependents();
        // The flag is global, so it has to be cleared on both ways out. The inner handler catches
        // everything for that reason and rethrows; a CException then reaches the report below.
        g_fBatchUpdate = true;
        try {
            clDocument.vUpdateInvalideRecords();
        } catch (...) {
            g_fBatchUpdate = false;
            throw;
        }
        g_fBatchUpdate = false;
        // Pages are built on demand: the new one is asked for now, so it exists at once.
        clDocument.vEnsureUptodate();
        // The transaction ended with the inner block, so the changes are sent outside it.
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        clDocument.Close();
    } catch (const CException& e) {
        vReportDocumentDialogFailure(e, m_pclApplicationInterface);
        return;
    }
    done(IDOK);
}

void CNewDocumentDlg::reject()
{
    done(IDCANCEL);
}

void CNewDocumentDlg::done(int iResult)
{
    // accept() and reject() both end here. An OK that fails does not, so the preview stays open
    // for the next try.
    CDB::CloseHTMLHelp(false);
    QDialog::done(iResult);
}
