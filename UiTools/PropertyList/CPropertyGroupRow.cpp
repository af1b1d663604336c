#include "UiTools/PropertyList/CPropertyGroupRow.h"

#include "UiTools/PropertyList/CPropertyList.h"

#include <QScrollBar>

CPropertyGroupRow::CPropertyGroupRow(const QString& clStrGroup, CPropertyList* pclList)
    : CPropertyRow(QString(), clStrGroup, QString(), CIPCValue(QString()), 16, -1, pclList)
{
}

CPropertyGroupRow::~CPropertyGroupRow() = default;

bool CPropertyGroupRow::fShowAt(const QRect&)
{
    return false;
}

void CPropertyGroupRow::vHide() {}

bool CPropertyGroupRow::fIsGroup() const
{
    return true;
}

bool CPropertyGroupRow::fIsExpanded() const
{
    return m_fExpanded;
}

void CPropertyGroupRow::vToggle()
{
    CPropertyList* pclList = pclGetList();
    const int iOwn = pclList->iFindRow(this);
    if (iOwn < 0)
        return;
    const int iTop = pclList->verticalScrollBar()->value();
    if (m_fExpanded) {
        // The run of rows under this header, up to the next header. While
        // collapsed they are this header's children, so they go with it also
        // when the list goes down.
        while (iOwn + 1 < pclList->iGetRowCount() && !pclList->fIsGroupRow(iOwn + 1)) {
            CPropertyRowPtr pclRow = pclList->pTakeItem(iOwn + 1);
            pclRow->setParent(this);
            m_vecHidden.insert(m_vecHidden.begin(), std::move(pclRow));
        }
    } else {
        for (CPropertyRowPtr& pclRow : m_vecHidden) {
            pclRow->setParent(parentWidget());
            pclList->vInsertItem(iOwn + 1, std::move(pclRow));
        }
        m_vecHidden.clear();
    }
    m_fExpanded = !m_fExpanded;
    pclList->verticalScrollBar()->setValue(iTop);
    pclList->viewport()->update();
}
