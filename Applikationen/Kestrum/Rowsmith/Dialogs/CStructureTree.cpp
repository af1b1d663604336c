// The structure dialog's tree with its selection lock.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CStructureTree.h"

#include "Applikationen/Kestrum/Rowsmith/Dialogs/RowsmithCommand.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Screens mouse presses and navigation keys before QTreeWidget handles them. The callback given at
// construction is asked anew for each event that needs a decision, so its answer may change at any
// time; a refused event returns before the base class is called.
CStructureTree::CStructureTree(std::function<bool()> fnMayChangeSelection, QWidget* pclParent)
    : QTreeWidget(pclParent), m_fnMayChangeSelection(std::move(fnMayChangeSelection))
{
}

void CStructureTree::mousePressEvent(QMouseEvent* pclEvent)
{
    const QTreeWidgetItem* pclItem = itemAt(pclEvent->position().toPoint());
    // A press on empty space or on the current item goes through without asking the callback.
    if (pclItem && pclItem != currentItem() && !m_fnMayChangeSelection()) {
        vWarningBeep();
        return;
    }
    QTreeWidget::mousePressEvent(pclEvent);
}

void CStructureTree::keyPressEvent(QKeyEvent* pclEvent)
{
    switch (pclEvent->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!m_fnMayChangeSelection()) {
            vWarningBeep();
            return;
        }
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(pclEvent);
}
