// The field-order dialog.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CFieldOrderDlg.h"

#include "Applikationen/Kestrum/Rowsmith/Dialogs/PaneControls.h"
#include "Controls/Tintkit/SchemedWindows.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <numeric>
#include <utility>

// Lets the user reorder a list of names and keeps the result as a permutation of their original
// positions. The constructor fills m_clOrder with 0, 1, 2 and so on beside the list, and from then
// on vMove changes both in step, so row i of the list stays the name at index m_clOrder[i].
// Selection changes lead to vUpdateButtons, which offers just the moves that are possible. accept
// compares the permutation with the identity, so fChanged has its answer only after OK.
CFieldOrderDlg::CFieldOrderDlg(const QStringList& clStrAryNames, QWidget* pclParent)
    : QDialog(pclParent), m_clOrder(static_cast<size_t>(clStrAryNames.size()))
{
    setObjectName(QStringLiteral("FieldOrderDlg"));
    setWindowTitle(QStringLiteral("Reihenfolge der Felder ändern"));
    std::iota(m_clOrder.begin(), m_clOrder.end(), 0);
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclGroup = new QGroupBox(QStringLiteral("Feldreihenfolge"), this);
    auto* pclRow = new QHBoxLayout(pclGroup);
    m_pclList = new QListWidget(pclGroup);
    m_pclList->setObjectName(QStringLiteral("9018"));
    m_pclList->addItems(clStrAryNames);
    pclRow->addWidget(m_pclList, 1);
    auto* pclMoves = new QVBoxLayout;
    m_pclUp = pclMakeButton(QStringLiteral("&Hoch"), 9019, pclGroup);
    m_pclDown = pclMakeButton(QStringLiteral("&Runter"), 9020, pclGroup);
    pclMoves->addWidget(m_pclUp);
    pclMoves->addWidget(m_pclDown);
    pclMoves->addStretch();
    pclRow->addLayout(pclMoves);
    pclLayout->addWidget(pclGroup);
    auto* pclButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pclButtons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    pclLayout->addWidget(pclButtons);
    connect(pclButtons, &QDialogButtonBox::accepted, this, &CFieldOrderDlg::accept);
    connect(pclButtons, &QDialogButtonBox::rejected, this, &CFieldOrderDlg::reject);
    connect(m_pclUp, &QPushButton::clicked, this, [this] { vMove(-1); });
    connect(m_pclDown, &QPushButton::clicked, this, [this] { vMove(1); });
    connect(m_pclList, &QListWidget::currentRowChanged, this, &CFieldOrderDlg::vUpdateButtons);
    connect(m_pclList, &QListWidget::itemSelectionChanged, this, &CFieldOrderDlg::vUpdateButtons);
    m_pclList->setCurrentRow(-1);
    vUpdateButtons();
    vSubclassWindow(this);
}

void CFieldOrderDlg::vUpdateButtons()
{
    // A list can have a current row without a selected one, so the row counts only while something
    // is selected; -1 then switches both buttons off.
    const int iRow = m_pclList->selectedItems().isEmpty() ? -1 : m_pclList->currentRow();
    m_pclUp->setEnabled(iRow > 0);
    m_pclDown->setEnabled(iRow >= 0 && iRow < m_pclList->count() - 1);
}

void CFieldOrderDlg::vMove(int iBy)
{
    const int iRow = m_pclList->currentRow();
    const int iTo = iRow + iBy;
    if (iRow < 0 || iTo < 0 || iTo >= m_pclList->count())
        return;
    // The order follows the list: with {0, 1, 2}, moving row 1 down swaps entries 1 and 2 to {0,
    // 2, 1}, so clOrder()[1] is 2.
    std::swap(m_clOrder[static_cast<size_t>(iRow)], m_clOrder[static_cast<size_t>(iTo)]);
    // takeItem hands the item over without deleting it, and insertItem gives it back to the list.
    QListWidgetItem* pclItem = m_pclList->takeItem(iRow);
    m_pclList->insertItem(iTo, pclItem);
    m_pclList->setCurrentRow(iTo);
    m_pclList->setFocus();
    vUpdateButtons();
}

void CFieldOrderDlg::accept()
{
    // Compares the final order, not the moves made: a name moved down and up again leaves {0, 1,
    // 2} and counts as unchanged.
    for (size_t i = 0; i < m_clOrder.size(); ++i)
        m_fChanged = m_fChanged || m_clOrder[i] != static_cast<int>(i);
    QDialog::accept();
}
