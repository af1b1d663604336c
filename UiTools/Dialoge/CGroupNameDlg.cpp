/*
 * Asks for the name and description of a database object and, for templates, also for its group.
 * The caller sets the members before DoModal; vSetup copies them into the controls, and accept
 * writes name and description back. Every text change runs vCheckName, whose verdict is kept as
 * the enabled state of OK, and accept relies on that state. m_lGroupId is the exception: it
 * follows the group box while the dialog is open, so it can have changed even after a cancel.
 */
#include "UiTools/Dialoge/CGroupNameDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/CKestrumNameEdit.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CGroupNameRules.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CGroupNameDlg::CGroupNameDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, En_DbDataType eKind,
                             QWidget* pclParent)
    : QDialog(pclParent), m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_eKind(eKind)
{
    setObjectName(QStringLiteral("GroupNameDlg"));
    m_pclMessage = new QLabel(this);
    m_pclMessage->setObjectName(QStringLiteral("1208"));
    m_pclMessage->hide();
    auto* pclNameLabel = new QLabel(QStringLiteral("&Name:"), this);
    m_pclName = new CKestrumNameEdit(this);
    m_pclName->setObjectName(QStringLiteral("1071"));
    pclNameLabel->setBuddy(m_pclName);
    m_pclGroupLabel = new QLabel(QStringLiteral("&Gruppe:"), this);
    m_pclGroupLabel->setObjectName(QStringLiteral("1264"));
    m_pclGroups = new QComboBox(this);
    m_pclGroups->setObjectName(QStringLiteral("1028"));
    m_pclGroupLabel->setBuddy(m_pclGroups);
    m_pclNewGroup = new QPushButton(QStringLiteral("N&eu"), this);
    m_pclNewGroup->setObjectName(QStringLiteral("1050"));
    m_pclNewGroup->setAutoDefault(false);
    auto* pclDescriptionLabel = new QLabel(QStringLiteral("&Beschreibung:"), this);
    m_pclDescription = new QPlainTextEdit(this);
    m_pclDescription->setObjectName(QStringLiteral("1072"));
    m_pclDescription->setTabChangesFocus(true);
    m_pclDescription->setFixedHeight(m_pclDescription->fontMetrics().lineSpacing() * 4 + 12);
    pclDescriptionLabel->setBuddy(m_pclDescription);
    auto* pclLine = new QFrame(this);
    pclLine->setFrameShape(QFrame::HLine);
    pclLine->setFrameShadow(QFrame::Sunken);
    m_pclOk = new QPushButton(QStringLiteral("OK"), this);
    m_pclOk->setObjectName(QStringLiteral("1"));
    m_pclOk->setDefault(true);
    auto* pclCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    pclCancel->setObjectName(QStringLiteral("2"));
    pclCancel->setAutoDefault(false);

    auto* pclTop = new QGridLayout;
    pclTop->addWidget(pclNameLabel, 0, 0);
    pclTop->addWidget(m_pclGroupLabel, 0, 1);
    pclTop->addWidget(m_pclName, 1, 0);
    auto* pclGroupRow = new QHBoxLayout;
    pclGroupRow->addWidget(m_pclGroups, 1);
    pclGroupRow->addWidget(m_pclNewGroup);
    pclTop->addLayout(pclGroupRow, 1, 1);
    pclTop->setColumnStretch(0, 1);
    pclTop->setColumnStretch(1, 1);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclMessage);
    pclLayout->addLayout(pclTop);
    pclLayout->addWidget(pclDescriptionLabel);
    pclLayout->addWidget(m_pclDescription);
    pclLayout->addWidget(pclLine);
    pclLayout->addLayout(pclButtons);
    setMinimumWidth(440);

    connect(m_pclName, &QLineEdit::textChanged, this, &CGroupNameDlg::vCheckName);
    connect(m_pclDescription, &QPlainTextEdit::textChanged, this, &CGroupNameDlg::vCheckName);
    connect(m_pclOk, &QPushButton::clicked, this, &CGroupNameDlg::accept);
    connect(pclCancel, &QPushButton::clicked, this, &CGroupNameDlg::reject);
    connect(m_pclNewGroup, &QPushButton::clicked, this, &CGroupNameDlg::vOnNewTemplateGroup);
    // activated reports choices of the user and not setCurrentIndex, so refilling the box in
    // vFillTemplateGroups does not overwrite m_lGroupId.
    connect(m_pclGroups, &QComboBox::activated, this, [this](int iIndex) { m_lGroupId = m_pclGroups->itemData(iIndex).toLongLong(); });
    vSubclassWindow(this);
}

CGroupNameDlg::~CGroupNameDlg()
{
    CDB::CloseAndDeleteDBObject(m_pclRecord);
}

int CGroupNameDlg::DoModal()
{
    vSetup();
    return exec();
}

// An empty name on entry means a new object, anything else an existing one; this decides the
// caption and how the name is checked.
void CGroupNameDlg::vSetup()
{
    m_fNew = m_clStrName.isEmpty();
    m_pclRecord = CDB::GetInstanceFromId(m_eKind, m_pclDatabase, m_pclApplicationInterface);
    const bool fTemplate = m_eKind == DBD_Template;
    m_pclGroupLabel->setVisible(fTemplate);
    m_pclGroups->setVisible(fTemplate);
    m_pclNewGroup->setVisible(fTemplate);
    if (fTemplate)
        vFillTemplateGroups();
    setWindowTitle(CGroupNameRules::cStrCaption(m_eKind, m_fNew));
    // Set before the name goes into the edit, because a text change there runs vCheckName, which
    // compares with the old name.
    m_clStrOldName = m_fNew ? QString() : m_clStrName;
    m_pclName->vSetAcceptedText(m_clStrName);
    m_pclDescription->setPlainText(m_clStrDescription);
    // Setting an empty name in an empty edit reports no change, so the check is also made
    // directly; a new object then starts with its message and OK disabled if the rules refuse an
    // empty name.
    vCheckName();
    m_pclName->setFocus();
}

void CGroupNameDlg::vCheckName()
{
    // The text signals are connected in the constructor, but there is no record to check against
    // until vSetup has fetched one.
    if (!m_pclRecord)
        return;
    const QString clStrMessage = CGroupNameRules::cStrCheckName(*m_pclRecord, m_pclName->text(), m_fNew, m_clStrOldName);
    if (clStrMessage.isEmpty()) {
        // Clearing the text matters for the beep below: if the same error comes back after a valid
        // name, it counts as new and sounds again.
        m_pclMessage->clear();
        m_pclMessage->hide();
        m_pclOk->setEnabled(true);
        return;
    }
    // An empty name for a new object is the normal start and not a mistake, so its message appears
    // without a beep. Otherwise the beep comes when the message changes, not with each key typed
    // under the same message.
    const bool fNewPrompt = m_fNew && m_pclName->text().isEmpty();
    if (clStrMessage != m_pclMessage->text() && !fNewPrompt)
        QApplication::beep();
    m_pclMessage->setText(clStrMessage);
    m_pclMessage->show();
    m_pclOk->setEnabled(false);
}

// Reads all template groups anew and selects the one in m_lGroupId. Without a record object for
// groups the box stays as it is.
void CGroupNameDlg::vFillTemplateGroups()
{
    std::unique_ptr<CDB> pclGroups = CDB::GetInstanceFromId(DBD_TemplateGroup, m_pclDatabase, m_pclApplicationInterface);
    if (!pclGroups)
        return;
    pclGroups->vOpen();
    m_pclGroups->clear();
    for (; !pclGroups->IsEOF(); pclGroups->MoveNext()) {
        const long lId = pclGroups->GetID();
        // Without a given group the first one read is taken, which need not be the first in the
        // sorted box.
        if (m_lGroupId == 0)
            m_lGroupId = lId;
        m_pclGroups->addItem(pclGroups->GetFieldValue(QStringLiteral("Name")).cStrGetText(), qlonglong(lId));
    }
    // Sorted like the combo box of a list that sorts itself.
    m_pclGroups->model()->sort(0);
    // Sorting has moved the rows, so the selection is found by the id stored with each entry. An
    // id that is not among them gives -1, no selection.
    m_pclGroups->setCurrentIndex(m_pclGroups->findData(qlonglong(m_lGroupId)));
    pclGroups->Close();
}

void CGroupNameDlg::vOnNewTemplateGroup()
{
    std::unique_ptr<CDB> pclGroups = CDB::GetInstanceFromId(DBD_TemplateGroup, m_pclDatabase, m_pclApplicationInterface);
    if (!pclGroups)
        return;
    pclGroups->vOpen();
    const long lNewId = pclGroups->lNew(this);
    pclGroups->Close();
    if (lNewId <= 0)
        return;
    // Set before the refill, which then selects the new group. An id of 0 or less has returned
    // above and leaves box and selection alone.
    m_lGroupId = lNewId;
    vFillTemplateGroups();
}

void CGroupNameDlg::accept()
{
    // A disabled OK means that vCheckName refused the name, so a call that does not come from the
    // button cannot get past the check either.
    if (!m_pclOk->isEnabled())
        return;
    m_clStrDescription = m_pclDescription->toPlainText();
    m_clStrName = CGroupNameRules::cStrAcceptedName(m_pclName->text());
    done(IDOK);
}

void CGroupNameDlg::reject()
{
    done(IDCANCEL);
}
