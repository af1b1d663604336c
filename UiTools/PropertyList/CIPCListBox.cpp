#include "UiTools/PropertyList/CIPCListBox.h"

#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/CInPlaceControl.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Every entry as high as the owner's cells, drawn by the owner.
class CIPCListBoxDelegate : public QStyledItemDelegate {
public:
    CIPCListBoxDelegate(CInPlaceControl* pclOwner, CIPCListBoxModel* pclModel, QObject* pclParent)
        : QStyledItemDelegate(pclParent), m_pclOwner(pclOwner), m_pclModel(pclModel)
    {
    }

    void paint(QPainter* pclPainter, const QStyleOptionViewItem& clOption, const QModelIndex& clIndex) const override
    {
        const CIPCValue* pclValue = m_pclModel->pGetValue(clIndex.row());
        if (!pclValue)
            return;
        const unsigned uiState = (clOption.state & QStyle::State_Selected) ? CInPlaceControl::s_uiStateSelected : 0;
        m_pclOwner->vDrawValue(*pclValue, *pclPainter, clOption.rect.adjusted(2, 0, 0, 0), uiState,
                               InPlaceColors::crOwnBackground);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(1, qMax(1, m_pclOwner->iGetRowHeight()));
    }

private:
    CInPlaceControl* m_pclOwner;
    CIPCListBoxModel* m_pclModel;
};

} // namespace

void CIPCListBoxModel::vSetValues(std::vector<CIPCValue*> vecValues)
{
    beginResetModel();
    m_vecValues = std::move(vecValues);
    endResetModel();
}

CIPCValue* CIPCListBoxModel::pGetValue(int iRow) const
{
    return iRow >= 0 && iRow < rowCount() ? m_vecValues[static_cast<size_t>(iRow)] : nullptr;
}

int CIPCListBoxModel::rowCount(const QModelIndex& clParent) const
{
    return clParent.isValid() ? 0 : static_cast<int>(m_vecValues.size());
}

QVariant CIPCListBoxModel::data(const QModelIndex& clIndex, int iRole) const
{
    const CIPCValue* pclValue = pGetValue(clIndex.row());
    if (pclValue && iRole == Qt::DisplayRole)
        return pclValue->cStrGetText();
    return QVariant();
}

CIPCListBox::CIPCListBox(CIPCListBoxDlg* pclDialog, CInPlaceControl* pclOwner)
    : QListView(pclDialog), m_pclDialog(pclDialog), m_pclOwner(pclOwner), m_clModel(this)
{
    setObjectName(QStringLiteral("1002"));
    setFrameShape(QFrame::NoFrame);
    setModel(&m_clModel);
    setItemDelegate(new CIPCListBoxDelegate(pclOwner, &m_clModel, this));
    // All rows are one height: the view never measures them one by one.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
}

void CIPCListBox::mouseMoveEvent(QMouseEvent* pclEvent)
{
    const QModelIndex clIndex = indexAt(pclEvent->position().toPoint());
    if (clIndex.isValid() && clIndex != currentIndex())
        setCurrentIndex(clIndex);
    QListView::mouseMoveEvent(pclEvent);
}

void CIPCListBox::mousePressEvent(QMouseEvent* pclEvent)
{
    const QModelIndex clIndex = indexAt(pclEvent->position().toPoint());
    if (clIndex.isValid() && pclEvent->button() == Qt::LeftButton) {
        m_iChosen = clIndex.row();
        m_pclDialog->vStop();
    }
    QListView::mousePressEvent(pclEvent);
}

void CIPCListBox::keyPressEvent(QKeyEvent* pclEvent)
{
    const int iKey = pclEvent->key();
    if ((iKey == Qt::Key_Return || iKey == Qt::Key_Enter) && currentIndex().isValid()) {
        m_iChosen = currentIndex().row();
        m_pclDialog->vStop();
        return;
    }
    if (iKey == Qt::Key_Escape) {
        m_iChosen = -1;
        m_pclDialog->vStop();
        return;
    }
    QListView::keyPressEvent(pclEvent);
}

void CIPCListBox::focusOutEvent(QFocusEvent* pclEvent)
{
    QListView::focusOutEvent(pclEvent);
    if (m_pclDialog->fIsRunning()) {
        m_iChosen = -1;
        m_pclDialog->vStop();
    }
}
