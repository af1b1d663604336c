// The Parameter tab's four move buttons: categories and parameters change
// places in the tree, and the rows follow with their Position and Group.
#include "Applikationen/Kestrum/Manager/Actiondesk/CTabDlgParameter.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CActiondeskView.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CNodeData.h"
#include "Exception/CKestrumException.h"

#include <QPushButton>
#include <QTreeWidget>

// A parameter's Position: its category's order in the high half.
static constexpr long s_lPositionCategoryShift = 16;

// ---- Moving categories and parameters.

void CTabDlgParameter::vEnableMoveButtons()
{
    QTreeWidgetItem* pclItem = m_pclTree->currentItem();
    const CNodeData* pclData = pclNode(pclItem);
    // The placeholder is the empty category at the end of the tree. It only receives parameters
    // and cannot be moved itself.
    const bool fMovable = !m_fReadOnly && pclData && !fIsPlaceholder(pclItem);
    // All four buttons start enabled and the cases below take pairs away. A parameter that is not
    // the first of its category keeps all four.
    for (QPushButton* pclButton : m_apclMoveButtons)
        pclButton->setEnabled(fMovable);
    if (!fMovable)
        return;
    const auto vEnable = [this](EMove eFirst, EMove eSecond, bool fEnable) {
        // The buttons lie in the array in the order of EMove: MoveDown gives 1219 - 1217 = 2.
        m_apclMoveButtons[eFirst - MoveTop]->setEnabled(fEnable);
        m_apclMoveButtons[eSecond - MoveTop]->setEnabled(fEnable);
    };
    if (pclData->m_fIsCategory) {
        const int iIndex = m_pclTree->indexOfTopLevelItem(pclItem);
        vEnable(MoveTop, MoveUp, iIndex > 0);
        // The last real category is the one directly before the placeholder. This relies on the
        // placeholder staying last, so that iIndex + 1 exists for a real category.
        vEnable(MoveDown, MoveBottom, !fIsPlaceholder(m_pclTree->topLevelItem(iIndex + 1)));
    } else if (pclItem->parent()->indexOfChild(pclItem) == 0) {
        // A first child can still go up into the category before its own, so only the first
        // parameter of the first category loses Top and Up. Down stays enabled even at the very
        // end, where the placeholder takes the parameter.
        vEnable(MoveTop, MoveUp, m_pclTree->indexOfTopLevelItem(pclItem->parent()) > 0);
    }
}

// The tree is changed first and the rows are then written from it. If either step throws, the tree
// no longer matches the rows, hence the reload before the exception goes on.
void CTabDlgParameter::vOnMove(EMove eMove)
{
    QTreeWidgetItem* pclItem = m_pclTree->currentItem();
    const CNodeData* pclData = pclNode(pclItem);
    if (!pclData || fIsPlaceholder(pclItem) || m_fReadOnly)
        return;
    // Pending edits are written first: the move forgets the current node.
    vApplyParameterChanges();
    m_pclTree->setUpdatesEnabled(false);
    m_fTreeUpdate = true;
    try {
        if (pclData->m_fIsCategory)
            vMoveCategory(pclItem, eMove);
        else
            vMoveParameter(pclItem, eMove);
        // Items taken out of a QTreeWidget lose their expanded state and the selection, so both
        // are restored.
        m_pclTree->expandAll();
        m_pclTree->setCurrentItem(pclItem);
        vRenumberAndWrite(true);
    } catch (...) {
        // Flag and updates are reset before the reload, so that the rebuild runs under normal
        // conditions.
        m_fTreeUpdate = false;
        m_pclTree->setUpdatesEnabled(true);
        // The tree shows the rows again as they are stored.
        vReloadParameters();
        throw;
    }
    m_fTreeUpdate = false;
    m_pclTree->setUpdatesEnabled(true);
    vShowItem(pclItem);
}

// The parameters below travel with their category item. Their new Position values come later from
// vRenumberAndWrite.
void CTabDlgParameter::vMoveCategory(QTreeWidgetItem* pclCategory, EMove eMove)
{
    const int iIndex = m_pclTree->indexOfTopLevelItem(pclCategory);
    // The placeholder takes the last place: with three categories the count is 4 and the last real
    // index is 2.
    const int iLastReal = m_pclTree->topLevelItemCount() - 2;
    int iTarget = iIndex;
    switch (eMove) {
    case MoveTop: iTarget = 0; break;
    case MoveUp: iTarget = std::max(0, iIndex - 1); break;
    case MoveDown: iTarget = std::min(iLastReal, iIndex + 1); break;
    case MoveBottom: iTarget = iLastReal; break;
    }
    // The target counts in the list without the taken item. Moving A down in A, B, C gives target
    // 1; taking A leaves B, C, and inserting at 1 gives B, A, C.
    m_pclTree->insertTopLevelItem(iTarget, m_pclTree->takeTopLevelItem(iIndex));
}

void CTabDlgParameter::vMoveParameter(QTreeWidgetItem* pclParameter, EMove eMove)
{
    QTreeWidgetItem* pclCategory = pclParameter->parent();
    const int iIndex = pclCategory->indexOfChild(pclParameter);
    const int iCategory = m_pclTree->indexOfTopLevelItem(pclCategory);
    switch (eMove) {
    case MoveTop:
        // Top means the top of the whole tree, not of the parameter's own category.
        vMoveParameterTo(pclParameter, m_pclTree->topLevelItem(0), 0);
        break;
    case MoveUp:
        // Inside the category the parameter changes places with the one above. A first child goes
        // to the end of the category before (-1), and in the first category nothing happens.
        if (iIndex > 0)
            pclCategory->insertChild(iIndex - 1, pclCategory->takeChild(iIndex));
        else if (iCategory > 0)
            vMoveParameterTo(pclParameter, m_pclTree->topLevelItem(iCategory - 1), -1);
        break;
    case MoveDown:
        // A last child goes to the start of the next category. After the last real category that
        // is the placeholder, so the index iCategory + 1 is present there too.
        if (iIndex + 1 < pclCategory->childCount())
            pclCategory->insertChild(iIndex + 1, pclCategory->takeChild(iIndex));
        else
            vMoveParameterTo(pclParameter, m_pclTree->topLevelItem(iCategory + 1), 0);
        break;
    case MoveBottom:
        // The last top-level item is the placeholder, so Bottom puts the parameter into a new
        // category at the end.
        vMoveParameterTo(pclParameter, m_pclTree->topLevelItem(m_pclTree->topLevelItemCount() - 1), 0);
        break;
    }
}

void CTabDlgParameter::vMoveParameterTo(QTreeWidgetItem* pclParameter, QTreeWidgetItem* pclCategory, int iIndex)
{
    QTreeWidgetItem* pclOld = pclParameter->parent();
    if (pclOld == pclCategory) {
        pclOld->insertChild(iIndex == -1 ? pclOld->childCount() - 1 : iIndex, pclOld->takeChild(pclOld->indexOfChild(pclParameter)));
        return;
    }
    // The item must leave its old parent first: Qt does not insert an item that still has one.
    pclOld->takeChild(pclOld->indexOfChild(pclParameter));
    pclCategory->insertChild(iIndex == -1 ? pclCategory->childCount() : iIndex, pclParameter);
    // The placeholder became a real category: a new one follows it.
    if (fIsPlaceholder(pclCategory)) {
        // Takes the placeholder mark off, without which vRenumberAndWrite would skip the category
        // and its new parameter. The 0 is provisional; the real order is set there.
        pclNode(pclCategory)->m_lOrder = 0;
        vAppendPlaceholder();
    }
    // A category exists only as the Group text of its parameters, so it goes when its last one
    // leaves.
    if (pclOld->childCount() == 0)
        vDropNode(pclOld);
}

// First the whole tree is turned into a list of target values, then the rows are compared with it.
// With fWriteGroups false only Position is written.
void CTabDlgParameter::vRenumberAndWrite(bool fWriteGroups)
{
    struct SRow {
        long lId, lPosition;
        QString clStrGroup;
    };
    QList<SRow> aclRows;
    long lCategory = 0;
    for (int iCategory = 0; iCategory < m_pclTree->topLevelItemCount(); ++iCategory) {
        QTreeWidgetItem* pclCategory = m_pclTree->topLevelItem(iCategory);
        if (fIsPlaceholder(pclCategory))
            continue;
        pclNode(pclCategory)->m_lOrder = lCategory;
        for (int iChild = 0; iChild < pclCategory->childCount(); ++iChild) {
            CNodeData* pclChild = pclNode(pclCategory->child(iChild));
            // The second parameter of the third category gets (2 << 16) + 1 = 131073. Sorting by
            // this value gives the tree order as long as a category has fewer than 65536
            // parameters.
            pclChild->m_lOrder = (lCategory << s_lPositionCategoryShift) + iChild;
            aclRows.append({pclChild->m_lParameterId, pclChild->m_lOrder, pclCategory->text(0)});
        }
        ++lCategory;
    }
    CDataModelTransaction clTransaction(m_pclRows->m_pDatabase, m_pclView->m_pclApplikationInterface);
    bool fChanged = false;
    for (const SRow& clRow : aclRows) {
        // A missing row throws before vCommit is reached.
        if (!m_pclRows->FindFirstValue(QStringLiteral("ID"), clRow.lId))
            THROW_KESTRUM(QStringLiteral("Aktionsparameter #%1 nicht gefunden").arg(clRow.lId));
        const bool fGroup = fWriteGroups && m_pclRows->m_clStrGroup != clRow.clStrGroup;
        // Unchanged rows are left alone: in a tree already numbered this way, one step up inside a
        // category writes two rows.
        if (m_pclRows->m_lPosition == clRow.lPosition && !fGroup)
            continue;
        m_pclRows->Edit();
        m_pclRows->m_lPosition = clRow.lPosition;
        if (fGroup)
            m_pclRows->m_clStrGroup = clRow.clStrGroup;
        m_pclRows->Update();
        fChanged = true;
    }
    clTransaction.vCommit();
    if (fChanged)
        m_pclRows->Requery();
}

