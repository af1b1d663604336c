/*
 * Shows the constants in a list and edits them through two objects that share one current
 * constant: m_clManager selects and stores, m_clConstants holds the fields the dialog reads back.
 * The row commands rely on fSelect having run for the selected row, which vOnSelectionChanged
 * does. An edit in place runs from vStartEdit to vEndEdit, which is reached by Return, Escape,
 * loss of focus, a change of selection or an attempt to close. After a store the cells are filled
 * from m_clConstants, and colour cells pass through vShowValue.
 */
#include "UiTools/Dialoge/CConstantsDlg.h"

#include "Controls/Tintkit/SchemedWindows.h"
#include "UiTools/CListCtrlManager.h"
#include "UiTools/Dialoge/CConstantValueEdit.h"
#include "UiTools/Dialoge/CNewConstantDlg.h"
#include "UiTools/Dialoge/DialogHelp.h"

#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int s_iConstantsTopicId = 176;

// A colour's value cell begins with this mark; the list shows the colour as a sample.
constexpr QChar s_cConstantsColorMark(0x01);

} // namespace

CConstantsDlg::CConstantsDlg(CDBSystem& clConstants, QWidget* pclParent)
    : QDialog(pclParent), m_clConstants(clConstants), m_clManager(clConstants)
{
    setObjectName(QStringLiteral("ConstantsDlg"));
    setWindowTitle(QStringLiteral("Konstantenverwaltung"));

    m_pclList = new CListCtrlManager(this);
    m_pclList->setObjectName(QStringLiteral("1209"));
    m_pclList->vSetColumns({QStringLiteral("Name"), QStringLiteral("Typ"), QStringLiteral("Wert")});
    m_pclList->vSetSortable(true);
    m_pclList->vSetAutoColumnWidth(true);
    m_pclList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pclList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A child of the viewport, so that vStartEdit can place it in the coordinates visualItemRect
    // returns; no layout moves it.
    m_pclEditor = new CConstantValueEdit(m_pclList->viewport());
    m_pclEditor->setObjectName(QStringLiteral("1211"));
    m_pclEditor->hide();
    m_pclEditor->installEventFilter(this);

    struct SCommand {
        const char* pszId;
        const char* pszText;
    };
    const SCommand aclCommands[5] = {{"1053", "&Neu"}, {"1051", "&Umbenennen"}, {"1052", "&Bearbeiten"},
                                     {"1054", "&Editor"}, {"1050", "&Löschen"}};
    auto* pclCommandColumn = new QVBoxLayout;
    for (int i = 0; i < 5; ++i) {
        m_apclCommands[i] = new QPushButton(QString::fromUtf8(aclCommands[i].pszText), this);
        m_apclCommands[i]->setObjectName(QString::fromLatin1(aclCommands[i].pszId));
        // Otherwise a focused command button would become the default and take Return from
        // "Beenden".
        m_apclCommands[i]->setAutoDefault(false);
        pclCommandColumn->addWidget(m_apclCommands[i]);
    }
    pclCommandColumn->addStretch();
    m_pclNew = m_apclCommands[0];
    connect(m_pclNew, &QPushButton::clicked, this, &CConstantsDlg::vOnNew);
    connect(m_apclCommands[1], &QPushButton::clicked, this, [this] { vStartEdit(ColumnName); });
    connect(m_apclCommands[2], &QPushButton::clicked, this, [this] { vStartEdit(ColumnValue); });
    connect(m_apclCommands[3], &QPushButton::clicked, this, &CConstantsDlg::vOnEditor);
    connect(m_apclCommands[4], &QPushButton::clicked, this, &CConstantsDlg::vOnDelete);

    auto* pclListGroup = new QGroupBox(QStringLiteral("Erfasste &Konstanten"), this);
    auto* pclListRow = new QHBoxLayout(pclListGroup);
    pclListRow->addWidget(m_pclList, 1);
    pclListRow->addLayout(pclCommandColumn);

    m_pclInformation = new QPlainTextEdit(this);
    m_pclInformation->setObjectName(QStringLiteral("1210"));
    m_pclInformation->setReadOnly(true);
    m_pclInformation->setFixedHeight(m_pclInformation->fontMetrics().lineSpacing() * 6);
    auto* pclInformationGroup = new QGroupBox(QStringLiteral("Information zur ausgewählten Konstante"), this);
    (new QVBoxLayout(pclInformationGroup))->addWidget(m_pclInformation);

    auto* pclFinish = new QPushButton(QStringLiteral("Beenden"), this);
    pclFinish->setObjectName(QStringLiteral("1"));
    pclFinish->setDefault(true);
    connect(pclFinish, &QPushButton::clicked, this, &CConstantsDlg::accept);
    auto* pclBottom = new QHBoxLayout;
    pclBottom->addStretch();
    pclBottom->addWidget(pclFinish);

    auto* pclLayout = new QVBoxLayout(this);
    pclLayout->addWidget(pclListGroup, 1);
    pclLayout->addWidget(pclInformationGroup);
    pclLayout->addLayout(pclBottom);
    resize(560, 420);

    connect(m_pclList, &QTreeWidget::itemSelectionChanged, this, &CConstantsDlg::vOnSelectionChanged);
    connect(m_pclList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pclRow, int iColumn) {
        // vStartEdit works on the selected row, so the clicked one is made current first; a change
        // of row runs vOnSelectionChanged before the edit opens.
        m_pclList->setCurrentItem(pclRow);
        vStartEdit(iColumn);
    });
    vAddDialogHelp(this, s_iConstantsTopicId);

    // The selection signal is connected by now, so selecting the first row can load its
    // information and enable the commands; an empty list leaves them disabled.
    vEnableCommands(false);
    vFillList();
    if (m_pclList->topLevelItemCount() > 0)
        m_pclList->fSelectAndFocus(0);
    pclFinish->setFocus();
    vSubclassWindow(this);
}

int CConstantsDlg::DoModal()
{
    return exec();
}

void CConstantsDlg::vFillList()
{
    m_pclList->vDeleteAllEntries();
    for (const CConstantsManager::CRow& clRow : m_clManager.aclRows()) {
        m_pclList->vAddListEntry(m_pclList->topLevelItemCount(), false, {clRow.clStrName, clRow.clStrType, clRow.clStrValueCell});
        vShowValue(m_pclList->topLevelItem(m_pclList->topLevelItemCount() - 1));
    }
}

// The mark is removed as it is read: the mark and "ff0000" leave the text "ff0000" and a sample of
// QColor("#ff0000"). A second call on the same cell would find no mark and take the sample away,
// so call it once after each text set with the mark.
void CConstantsDlg::vShowValue(QTreeWidgetItem* pclRow)
{
    // A colour's cell shows its sample before the value.
    QString clStrCell = pclRow->text(ColumnValue);
    if (clStrCell.startsWith(s_cConstantsColorMark)) {
        clStrCell.remove(0, 1);
        pclRow->setText(ColumnValue, clStrCell);
        pclRow->setData(ColumnValue, Qt::DecorationRole, QColor(clStrCell.startsWith(u'#') ? clStrCell : u'#' + clStrCell));
    } else {
        pclRow->setData(ColumnValue, Qt::DecorationRole, QVariant());
    }
}

QTreeWidgetItem* CConstantsDlg::pclCurrentRow() const
{
    const QList<QTreeWidgetItem*> aclSelected = m_pclList->selectedItems();
    return aclSelected.isEmpty() ? nullptr : aclSelected.first();
}

void CConstantsDlg::vEnableCommands(bool fEnable)
{
    // Starts at 1: "Neu" at index 0 needs no selection and is switched separately by vStartEdit
    // and vEndEdit.
    for (int i = 1; i < 5; ++i)
        m_apclCommands[i]->setEnabled(fEnable);
}

void CConstantsDlg::vOnSelectionChanged()
{
    // The set still stands on the old constant here, so the typed text is stored there; fSelect
    // below then moves to the new row.
    if (fIsEditing())
        vEndEdit(true);
    QTreeWidgetItem* pclRow = pclCurrentRow();
    const bool fSelected = pclRow && m_clManager.fSelect(pclRow->text(ColumnName));
    m_pclInformation->setPlainText(fSelected ? m_clManager.cStrInformation() : QString());
    vEnableCommands(fSelected);
}

// Opens the editor over a name or value cell. Type and text come from m_clConstants, so its
// current constant must be that of the selected row. Nothing happens without a selected row,
// during an edit or for the type column.
void CConstantsDlg::vStartEdit(int iColumn)
{
    QTreeWidgetItem* pclRow = pclCurrentRow();
    if (!pclRow || fIsEditing() || (iColumn != ColumnName && iColumn != ColumnValue))
        return;
    if (iColumn == ColumnValue && m_clConstants.m_lType == CDBSystem::TypeColor) {
        if (m_clManager.fPickColor()) {
            pclRow->setText(ColumnValue, s_cConstantsColorMark + m_clConstants.m_clStrValue);
            vShowValue(pclRow);
        }
        return;
    }
    m_pclEditRow = pclRow;
    m_iEditColumn = iColumn;
    // The widths of the columns before the cell, less the scroll offset: with columns of 120 and
    // 60 pixels and a scroll of 30, the value cell starts at 150.
    int iLeft = 0;
    for (int i = 0; i < iColumn; ++i)
        iLeft += m_pclList->columnWidth(i);
    const QRect clCell = m_pclList->visualItemRect(pclRow);
    m_pclEditor->setGeometry(iLeft - m_pclList->horizontalScrollBar()->value(), clCell.top(),
                             m_pclList->columnWidth(iColumn), qMax(clCell.height(), m_pclEditor->sizeHint().height()));
    // A name goes in as type 0, which lets every text through; fStoreName decides on it when the
    // edit ends.
    m_pclEditor->vSetCheck(iColumn == ColumnValue ? m_clConstants.m_lType : 0,
                           iColumn == ColumnValue ? &m_clManager.clStrAryContexts() : nullptr);
    m_pclEditor->vSetAcceptedText(iColumn == ColumnValue ? m_clConstants.m_clStrValue : m_clConstants.m_clStrName);
    m_pclEditor->selectAll();
    // All five commands stay off until vEndEdit, so none of them can change the current constant
    // under the editor.
    m_pclNew->setEnabled(false);
    vEnableCommands(false);
    m_pclEditor->show();
    m_pclEditor->setFocus();
}

// Closes the editor and, with fStore, writes its text to the name or the value of the current
// constant. Without fStore the text is dropped and the row keeps what it shows.
void CConstantsDlg::vEndEdit(bool fStore)
{
    if (!fIsEditing())
        return;
    // Cleared first: a message of the store takes the focus, which ends no edit twice.
    QTreeWidgetItem* pclRow = m_pclEditRow;
    const int iColumn = m_iEditColumn;
    m_pclEditRow = nullptr;
    m_iEditColumn = -1;
    const QString clStrText = m_pclEditor->text();
    // Hiding the focused editor moves the focus as well; fIsEditing is false by now, so the filter
    // does not store again.
    m_pclEditor->hide();
    m_pclNew->setEnabled(true);
    vEnableCommands(true);
    if (!fStore)
        return;
    if (iColumn == ColumnValue) {
        m_clManager.vStoreValue(clStrText);
        // The cell takes what the set holds after the store, not the typed text.
        pclRow->setText(ColumnValue, m_clConstants.m_clStrValue);
    } else if (m_clManager.fStoreName(clStrText)) {
        pclRow->setText(ColumnName, m_clConstants.m_clStrName);
    }
    // Selected again under the name now in force, so that the information is read for the constant
    // as it stands after the store.
    m_clManager.fSelect(m_clConstants.m_clStrName);
    m_pclInformation->setPlainText(m_clManager.cStrInformation());
}

// Sees the editor's events before the editor does. Return and Escape end the edit and are
// consumed; passed on, they could reach the dialog, where Return presses "Beenden" and Escape
// rejects. Loss of focus stores the text and lets the event go on.
bool CConstantsDlg::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    if (pclWatched == m_pclEditor && fIsEditing()) {
        if (pclEvent->type() == QEvent::FocusOut && m_pclEditor->isVisible())
            vEndEdit(true);
        if (pclEvent->type() == QEvent::KeyPress) {
            const int iKey = static_cast<QKeyEvent*>(pclEvent)->key();
            if (iKey == Qt::Key_Escape) {
                vEndEdit(false);
                return true;
            }
            if (iKey == Qt::Key_Return || iKey == Qt::Key_Enter) {
                vEndEdit(true);
                return true;
            }
        }
    }
    return QDialog::eventFilter(pclWatched, pclEvent);
}

void CConstantsDlg::vOnNew()
{
    CNewConstantDlg clDialog(m_clManager.cStrNewName(), CDBSystem::TypeText,
                             [this](const QString& clStrName) { return m_clManager.fAcceptNewName(clStrName); }, this);
    if (clDialog.DoModal() != IDOK)
        return;
    m_clManager.lNew(clDialog.cStrGetName(), clDialog.lGetType());
    const QString clStrValue = m_clConstants.m_lType == CDBSystem::TypeColor ? s_cConstantsColorMark + m_clConstants.m_clStrValue
                                                                             : m_clConstants.m_clStrValue;
    m_pclList->vAddListEntry(m_pclList->topLevelItemCount(), false,
                             {m_clConstants.m_clStrName, CDBSystem::cStrTypeWord(m_clConstants.m_lType), clStrValue});
    QTreeWidgetItem* pclRow = m_pclList->topLevelItem(m_pclList->topLevelItemCount() - 1);
    vShowValue(pclRow);
    // Selecting the row runs vOnSelectionChanged, which must come before vStartEdit opens the
    // editor, or the picker for a colour.
    m_pclList->setCurrentItem(pclRow);
    vStartEdit(ColumnValue);
}

void CConstantsDlg::vOnEditor()
{
    QTreeWidgetItem* pclRow = pclCurrentRow();
    if (!pclRow || !m_clManager.fEditValue(this))
        return;
    // The mark is put on again, since vShowValue would otherwise clear the colour's sample.
    pclRow->setText(ColumnValue, m_clConstants.m_lType == CDBSystem::TypeColor ? s_cConstantsColorMark + m_clConstants.m_clStrValue
                                                                                : m_clConstants.m_clStrValue);
    vShowValue(pclRow);
}

void CConstantsDlg::vOnDelete()
{
    QTreeWidgetItem* pclRow = pclCurrentRow();
    if (!pclRow || !m_clManager.fDelete())
        return;
    delete pclRow;
    // An empty list has no row to select, so the handler is called directly to clear the
    // information and switch the commands off.
    if (m_pclList->topLevelItemCount() > 0)
        m_pclList->fSelectAndFocus(0);
    else
        vOnSelectionChanged();
}

void CConstantsDlg::accept()
{
    // With an edit running, this call only stores it and the dialog stays open; the next one
    // finishes and closes.
    if (fIsEditing()) {
        vEndEdit(true);
        return;
    }
    m_clManager.vFinish();
    done(IDOK);
}

void CConstantsDlg::reject()
{
    if (fIsEditing()) {
        vEndEdit(false);
        return;
    }
    done(IDCANCEL);
}
