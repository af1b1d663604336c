/*
 * Supplies the behaviour common to rows and the defaults that special rows override. Edits are
 * passed to the list through TextChanged, and Tab moves the editor from row to row through
 * KeyDown. A row does not store its number but looks it up with iFindRow, because sorting and
 * toggling change it.
 */
#include "UiTools/PropertyList/CPropertyRow.h"

#include "UiTools/PropertyList/CPropertyList.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QApplication>
#include <QPainter>

void SPropertyRowDeleter::operator()(CPropertyRow* pclRow) const
{
    pclRow->vDetach();
    // Deletion waits for the event loop, so a row may be removed while one of its own methods is
    // still running.
    pclRow->deleteLater();
}

// pclList must not be null: the methods below use it unchecked.
CPropertyRow::CPropertyRow(const QString& clStrName, const QString& clStrGroup, const QString& clStrToolTip,
                           const CIPCValue& clValue, int iFlags, int iPosition, CPropertyList* pclList)
    : CInPlaceControl(clValue, iFlags, pclList), m_clStrName(clStrName), m_clStrGroup(clStrGroup),
      m_clStrToolTip(clStrToolTip), m_iPosition(iPosition), m_pclList(pclList)
{
}

bool CPropertyRow::fIsGroup() const
{
    return false;
}

bool CPropertyRow::fIsExpanded() const
{
    return true;
}

void CPropertyRow::vToggle() {}

QString CPropertyRow::cStrGetKey() const
{
    return m_clStrName;
}

void CPropertyRow::TextChanged()
{
    m_pclList->vOnValueChanged(m_clStrGroup, m_clStrName, clGetValue());
}

// Tab and Backtab return false, other keys true.
bool CPropertyRow::KeyDown(int iKey)
{
    if (iKey != Qt::Key_Tab && iKey != Qt::Key_Backtab)
        return true;
    const bool fBackwards = iKey == Qt::Key_Backtab || (QApplication::keyboardModifiers() & Qt::ShiftModifier);
    const int iStep = fBackwards ? -1 : 1;
    const int iOwn = m_pclList->iFindRow(this);
    // Skips headers and does not wrap: from row 3 going backwards with a header at 2, row 1 opens.
    // At either end nothing opens and the own editor stays. A row not in the list has iOwn -1 and
    // skips the loop.
    for (int i = iOwn + iStep; iOwn >= 0 && i >= 0 && i < m_pclList->iGetRowCount(); i += iStep) {
        if (m_pclList->fIsGroupRow(i))
            continue;
        // Opened directly: a row scrolled out of view has no place a click could reach.
        vHide();
        m_pclList->fEditCell(1, i);
        break;
    }
    return false;
}

void CPropertyRow::vDrawImage(int iImage, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    const QRect clArea(clRect.left(), clRect.top(), clRect.height() + 4, clRect.height());
    const COLORREF crFill = (uiState & s_uiStateSelected) ? InPlaceColors::crNavy : m_pclList->crGetBkColor();
    clDC.fillRect(clArea, InPlaceColors::clColor(crFill));
    // Without a picture only the background is painted. The picture is scaled to 22 x 20, whatever
    // the image size.
    if (const QPixmap* pclImage = m_pclList->pGetImage(iImage))
        clDC.drawPixmap(QRect(clRect.left(), clRect.top(), 22, 20), *pclImage);
}

// This and the defaults below equal what CPropertyList returns for a missing row.
int CPropertyRow::iGetType() const
{
    return 0;
}

QString CPropertyRow::cStrGetProperties() const
{
    return QString();
}

QString CPropertyRow::cStrGetIndexName() const
{
    return QString();
}

int CPropertyRow::iGetIndex() const
{
    return 0;
}

QString CPropertyRow::cStrGetParameterName() const
{
    return QString();
}

void CPropertyRow::vUpdateDependents() {}

void CPropertyRow::vRedraw()
{
    m_pclList->vRedrawRow(m_pclList->iFindRow(this));
}
