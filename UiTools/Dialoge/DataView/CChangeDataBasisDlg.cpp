#include "UiTools/Dialoge/DataView/CChangeDataBasisDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/Dialoge/DataView/CFieldUsageDlg.h"
#include "UiTools/Dialoge/DataView/StoredDialogRect.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int s_iUsageDetailsCommand = 1295;

QPushButton* pclDataBasisButton(const char* pszId, const QString& clStrText, QWidget* pclParent)
{
    auto* pclButton = new QPushButton(clStrText, pclParent);
    pclButton->setObjectName(QLatin1String(pszId));
    pclButton->setAutoDefault(false);
    return pclButton;
}

} // namespace

CChangeDataBasisDlg::CChangeDataBasisDlg(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, QWidget* pclParent,
                                         long lPresentationId, long lTemplateId, long lDocumentId, long lVariableId)
    : QDialog(pclParent),
      m_pclDatabase(pclDatabase),
      m_pclApplicationInterface(pclApplicationInterface),
      m_clChange(pclDatabase, pclApplicationInterface, lPresentationId, lTemplateId, lDocumentId, lVariableId)
{
    setObjectName(QStringLiteral("ChangeDataBasisDlg"));
    m_pclList = new QTreeWidget(this);
    m_pclList->setObjectName(QStringLiteral("1290"));
    m_pclList->setRootIsDecorated(false);
    m_pclList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pclList->setHeaderLabels({QStringLiteral("Datensicht"), QStringLiteral("Feld"), QStringLiteral("Typ"), QStringLiteral("Kommentar"),
                                QStringLiteral("ersetzen durch Datensicht.Feld [Typ]")});
    m_pclList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pclList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, &CChangeDataBasisDlg::vOnRowSelected);
    connect(m_pclList, &QWidget::customContextMenuRequested, this, &CChangeDataBasisDlg::vShowContextMenu);

    m_pclChoice = new QComboBox(this);
    m_pclChoice->setObjectName(QStringLiteral("1294"));
    m_pclChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_pclChoice, &QComboBox::currentIndexChanged, this, [this] {
        vUpdateChoiceButtons();
        m_fChoicePending = m_pclTakeOver->isEnabled();
    });
    m_pclSameNames = new QCheckBox(QStringLiteral("nur gleich&namige Felder"), this);
    m_pclSameNames->setObjectName(QStringLiteral("1050"));
    m_pclSameTypes = new QCheckBox(QStringLiteral("nur gleiche Feld&typen"), this);
    m_pclSameTypes->setObjectName(QStringLiteral("1049"));
    connect(m_pclSameNames, &QCheckBox::clicked, this, &CChangeDataBasisDlg::vFillChoices);
    connect(m_pclSameTypes, &QCheckBox::clicked, this, &CChangeDataBasisDlg::vFillChoices);

    m_pclTakeOver = pclDataBasisButton("3", QStringLiteral("&Übernehmen"), this);
    m_pclReset = pclDataBasisButton("4", QStringLiteral("&Rücksetzen"), this);
    m_pclRestore = pclDataBasisButton("1296", QStringLiteral("&Wiederherstellen"), this);
    m_pclCheck = pclDataBasisButton("5", QStringLiteral("&Prüfen"), this);
    m_pclOk = pclDataBasisButton("1", QStringLiteral("OK"), this);
    m_pclOk->setDefault(true);
    QPushButton* pclCancel = pclDataBasisButton("2", QStringLiteral("Abbrechen"), this);
    connect(m_pclTakeOver, &QPushButton::clicked, this, &CChangeDataBasisDlg::vTakeOver);
    connect(m_pclReset, &QPushButton::clicked, this, &CChangeDataBasisDlg::vResetRow);
    connect(m_pclRestore, &QPushButton::clicked, this, &CChangeDataBasisDlg::vRestore);
    connect(m_pclCheck, &QPushButton::clicked, this, [this] { m_clChange.fCheck(false); });
    connect(m_pclOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pclCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* pclChoiceRow = new QGridLayout;
    auto* pclChoiceLabel = new QLabel(QStringLiteral("Ersatzdatensichtfeld:"), this);
    pclChoiceLabel->setBuddy(m_pclChoice);
    pclChoiceRow->addWidget(pclChoiceLabel, 0, 0);
    pclChoiceRow->addWidget(m_pclChoice, 0, 1);
    pclChoiceRow->addWidget(m_pclTakeOver, 0, 2);
    pclChoiceRow->addWidget(m_pclReset, 0, 3);
    auto* pclFilters = new QHBoxLayout;
    pclFilters->addWidget(m_pclSameNames);
    pclFilters->addWidget(m_pclSameTypes);
    pclFilters->addStretch();
    pclChoiceRow->addLayout(pclFilters, 1, 1);
    pclChoiceRow->setColumnStretch(1, 1);
    auto* pclButtons = new QHBoxLayout;
    pclButtons->addWidget(m_pclRestore);
    pclButtons->addWidget(m_pclCheck);
    pclButtons->addStretch();
    pclButtons->addWidget(m_pclOk);
    pclButtons->addWidget(pclCancel);
    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(m_pclList, 1);
    pclLayout->addLayout(pclChoiceRow);
    pclLayout->addLayout(pclButtons);
    resize(720, 420);

    auto* pclHelp = new QShortcut(QKeySequence::HelpContents, this);
    connect(pclHelp, &QShortcut::activated, this, [this] { CDBHelpServices::OpenHTMLHelp(m_clChange.cStrHelpTopic(), QString(), nullptr); });

    const CDataBasisChange::CSettings clSettings = m_clChange.clReadSettings();
    m_pclSameNames->setChecked(clSettings.fSameNames);
    m_pclSameTypes->setChecked(clSettings.fSameTypes);
    vApplyDialogRect(this, clSettings.clRect);
    m_clChange.vLoad();
    vFillList();
    vOnRowSelected();
    setWindowTitle(m_clChange.cStrTitle());
    vSubclassWindow(this);
}

int CChangeDataBasisDlg::DoModal()
{
    return exec();
}

// ---- The list

void CChangeDataBasisDlg::vFillList()
{
    const QSignalBlocker clBlock(m_pclList);
    m_pclList->setUpdatesEnabled(false);
    m_pclList->clear();
    bool fAnyChanged = false;
    for (const CDataBasisChange::CFieldMapEntry& clEntry : m_clChange.m_aclEntries) {
        fAnyChanged = fAnyChanged || clEntry.fIsChanged();
        new QTreeWidgetItem(m_pclList, {m_clChange.cStrViewName(clEntry.lOldView), m_clChange.cStrFieldName(clEntry.lOldField),
                                        CDBFieldBinding::cStrTypeName(clEntry.lOldType), m_clChange.cStrFieldRemark(clEntry.lOldField),
                                        clEntry.fIsChanged() ? m_clChange.cStrFieldText(clEntry.lNewField) : QString()});
    }
    if (m_iCurrent >= 0 && m_iCurrent < m_pclList->topLevelItemCount())
        m_pclList->setCurrentItem(m_pclList->topLevelItem(m_iCurrent));
    m_pclList->setUpdatesEnabled(true);
    m_pclOk->setEnabled(fAnyChanged);
    m_pclCheck->setEnabled(fAnyChanged);
    m_pclRestore->setEnabled(m_clChange.fCanRestore());
}

void CChangeDataBasisDlg::vOnRowSelected()
{
    const QList<QTreeWidgetItem*> aclSelected = m_pclList->selectedItems();
    const int iSelected = aclSelected.isEmpty() ? -1 : m_pclList->indexOfTopLevelItem(aclSelected.constFirst());
    if (iSelected >= 0 && m_fChoicePending && m_iCurrent >= 0 && iSelected != m_iCurrent
        && CInteraction::instance().iMessageBox(QStringLiteral("Soll die Auswahl des Ersatzdatensichtfeldes übernommen werden?"),
                                                MB_YESNO | MB_ICONQUESTION, QStringLiteral("Ersatzdatensichtfeld"))
               == IDYES) {
        m_clChange.fTakeOver(m_iCurrent, m_pclChoice->currentText());
        m_iCurrent = iSelected;
        vFillList();
    }
    m_fChoicePending = false;
    m_iCurrent = iSelected;
    const bool fRow = m_iCurrent >= 0;
    for (QWidget* pclControl : std::initializer_list<QWidget*>{m_pclSameNames, m_pclSameTypes, m_pclChoice})
        pclControl->setEnabled(fRow);
    if (fRow) {
        vFillChoices();
        return;
    }
    m_pclChoice->clear();
    m_pclTakeOver->setEnabled(false);
    m_pclReset->setEnabled(false);
}

// ---- The replacement of the current row

void CChangeDataBasisDlg::vFillChoices()
{
    if (m_iCurrent < 0)
        return;
    const CDataBasisChange::CFieldMapEntry& clEntry = m_clChange.m_aclEntries.at(m_iCurrent);
    {
        const QSignalBlocker clBlock(m_pclChoice);
        m_pclChoice->clear();
        m_pclChoice->addItems(m_clChange.clStrAryChoices(m_iCurrent, m_pclSameNames->isChecked(), m_pclSameTypes->isChecked()));
        // The replacement wins when it is offered.
        for (const long lField : {clEntry.lOldField, clEntry.lNewField}) {
            const int iIndex = m_pclChoice->findText(m_clChange.cStrFieldText(lField));
            if (iIndex >= 0)
                m_pclChoice->setCurrentIndex(iIndex);
        }
    }
    vUpdateChoiceButtons();
    m_fChoicePending = false;
}

void CChangeDataBasisDlg::vUpdateChoiceButtons()
{
    if (m_iCurrent < 0)
        return;
    const CDataBasisChange::CFieldMapEntry& clEntry = m_clChange.m_aclEntries.at(m_iCurrent);
    m_pclTakeOver->setEnabled(m_pclChoice->currentIndex() >= 0
                              && m_pclChoice->currentText() != m_clChange.cStrFieldText(clEntry.lNewField));
    m_pclReset->setEnabled(clEntry.fIsChanged());
}

void CChangeDataBasisDlg::vTakeOver()
{
    if (m_iCurrent < 0)
        return;
    m_clChange.fTakeOver(m_iCurrent, m_pclChoice->currentText());
    m_fChoicePending = false;
    vFillList();
    vUpdateChoiceButtons();
}

void CChangeDataBasisDlg::vResetRow()
{
    if (m_iCurrent < 0)
        return;
    m_clChange.m_aclEntries[m_iCurrent].vResetToOld();
    vFillList();
    vFillChoices();
}

void CChangeDataBasisDlg::vRestore()
{
    if (CInteraction::instance().iMessageBox(QStringLiteral("Sollen die Einstellungen der letzten Datenbasis gesetzt werden?"),
                                             MB_YESNO | MB_ICONQUESTION, QStringLiteral("Datenbasis restaurieren"))
        != IDYES)
        return;
    m_clChange.vRestore();
    vFillList();
    vFillChoices();
}

// ---- Where a field is used

void CChangeDataBasisDlg::vShowContextMenu(const QPoint& clPosition)
{
    if (m_iCurrent < 0)
        return;
    QMenu clMenu(this);
    clMenu.setObjectName(QStringLiteral("230"));
    QAction* pclDetails = clMenu.addAction(QStringLiteral("Details zur &Verwendung anzeigen..."));
    pclDetails->setObjectName(QString::number(s_iUsageDetailsCommand));
    connect(pclDetails, &QAction::triggered, this, &CChangeDataBasisDlg::vShowUsage);
    clMenu.exec(m_pclList->viewport()->mapToGlobal(clPosition));
}

void CChangeDataBasisDlg::vShowUsage()
{
    if (m_iCurrent < 0)
        return;
    const CDataBasisChange::CFieldMapEntry& clEntry = m_clChange.m_aclEntries.at(m_iCurrent);
    try {
        CDaoRecordset clUsage(m_pclDatabase);
        clUsage.Open(dbOpenSnapshot, m_clChange.cStrUsageSql(m_iCurrent), dbReadOnly);
        CFieldUsageDlg clDialog(m_pclApplicationInterface, clUsage,
                                QStringLiteral("Details zur Verwendung des Datensichtfeldes '%1.%2'")
                                    .arg(m_clChange.cStrViewName(clEntry.lOldView), m_clChange.cStrFieldName(clEntry.lOldField)),
                                this);
        clUsage.Close();
        clDialog.DoModal();
    } catch (CException& e) {
        vReportFailure(e);
    }
}

// ---- Closing

void CChangeDataBasisDlg::vReportFailure(CException& e)
{
    if (m_pclApplicationInterface)
        m_pclApplicationInterface->vCompleteDaoException(e);
    CKestrumException(e).ReportError(MB_OK);
}

void CChangeDataBasisDlg::vWriteSettings(const QList<CDataBasisChange::CFieldMapEntry>& aclEntries)
{
    m_clChange.vWriteSettings({m_pclSameNames->isChecked(), m_pclSameTypes->isChecked(), geometry(), aclEntries});
}

void CChangeDataBasisDlg::accept()
{
    if (!m_clChange.fCheck(true))
        return;
    bool fWritten = false;
    try {
        fWritten = m_clChange.fApply();
    } catch (CException& e) {
        // The change is one transaction: nothing was written, the dialog stays.
        vReportFailure(e);
        return;
    }
    // The change is stored: it is remembered for a restore and the dialog
    // closes, also when a page cannot be regenerated now.
    vWriteSettings(m_clChange.m_aclEntries);
    if (fWritten) {
        try {
            m_clChange.vUpdateAfterApply();
        } catch (CException& e) {
            vReportFailure(e);
        }
    }
    done(IDOK);
}

void CChangeDataBasisDlg::reject()
{
    vWriteSettings(m_clChange.m_aclRestore);
    done(IDCANCEL);
}
