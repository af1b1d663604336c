/*
 * Places the children of a dialog by calculating from their design rectangles on each pass, so
 * rounding does not add up over many resizes. The constructor captures the children and watches
 * the dialog; a resize event then runs vApply, which gets the moved and resized values from
 * iFollow. Anchors set through vSetAnchor take effect at the next pass.
 */
#include "UiTools/CAnchorResizer.h"

#include <QEvent>
#include <QWidget>

CAnchorResizer::CAnchorResizer(QWidget* pclDialog, Limit eLimit)
    : QObject(pclDialog), m_pclDialog(pclDialog), m_eLimit(eLimit), m_clDesignSize(pclDialog->size())
{
    for (QObject* pclChild : pclDialog->children()) {
        if (auto* pclWidget = qobject_cast<QWidget*>(pclChild); pclWidget && !pclWidget->isWindow())
            pclCapture(pclWidget);
    }
    pclDialog->installEventFilter(this);
}

// Returns the existing entry or appends one with the child's present geometry as its design. The
// pointer leads into the list, so it holds only until the next append.
CAnchorResizer::SEntry* CAnchorResizer::pclCapture(QWidget* pclChild)
{
    for (SEntry& clEntry : m_aEntries) {
        if (clEntry.pclWidget == pclChild)
            return &clEntry;
    }
    m_aEntries.append(SEntry{pclChild, pclChild->geometry(), SAnchor(), QRect()});
    return &m_aEntries.last();
}

const CAnchorResizer::SEntry* CAnchorResizer::pclFindEntry(const QWidget* pclWidget) const
{
    for (const SEntry& clEntry : m_aEntries) {
        // Entries of deleted widgets hold null; without the null check an anchor without a group
        // would match one of them.
        if (pclWidget && clEntry.pclWidget == pclWidget)
            return &clEntry;
    }
    return nullptr;
}

void CAnchorResizer::vSetAnchor(QWidget* pclChild, const SAnchor& clAnchor)
{
    pclCapture(pclChild)->clAnchor = clAnchor;
}

// With design 400, current 500 and value 300, Fixed gives 400, HalfStep 350 and Proportional 375.
int CAnchorResizer::iFollow(int iDesign, int iCurrent, int iValue, int iMode)
{
    const int iGrowth = iCurrent - iDesign;
    if (iMode == Fixed)
        return iValue <= 0 ? 0 : iValue + iGrowth;
    // The stepped modes never shrink.
    if (iGrowth <= 0)
        return iValue;
    if (iMode == HalfStep)
        return iValue + iGrowth / 2;
    if (iDesign == 0)
        return iCurrent;
    // 16.16 fixed point as the stored layouts were computed; a value of 0 counts as 1.
    const qint64 lValue = iValue == 0 ? 1 : iValue;
    // The quotient is truncated before the multiplication: 300 in a design of 300 grown to 400
    // gives 399.
    return int(((qint64(iCurrent) * 65536) / iDesign * lValue) >> 16);
}

void CAnchorResizer::vApply()
{
    const int iWidth = m_pclDialog->width();
    const int iHeight = m_pclDialog->height();
    const bool fKeepX = m_eLimit == Limit::Centre || (m_eLimit == Limit::MinimumSize && m_clDesignSize.width() >= iWidth);
    const bool fKeepY = m_eLimit == Limit::Centre || (m_eLimit == Limit::MinimumSize && m_clDesignSize.height() >= iHeight);
    const int iShiftX = m_eLimit == Limit::Centre ? (iWidth - m_clDesignSize.width()) / 2 : 0;
    const int iShiftY = m_eLimit == Limit::Centre ? (iHeight - m_clDesignSize.height()) / 2 : 0;
    for (SEntry& clEntry : m_aEntries) {
        const QRect& clD = clEntry.clDesign;
        const SAnchor& a = clEntry.clAnchor;
        // The reference: the dialog, or the group with its place of this pass (or of the last one).
        QRect clRefDesign(QPoint(0, 0), m_clDesignSize);
        QRect clRefNow(QPoint(0, 0), QSize(iWidth, iHeight));
        // A child at x 120 in a group at x 100 has offset 20; if the group now stands at 150, an
        // unanchored child goes to 170.
        if (const SEntry* pclGroup = pclFindEntry(a.pclGroup); pclGroup && pclGroup != &clEntry) {
            clRefDesign = pclGroup->clDesign;
            clRefNow = pclGroup->clCurrent.width() > 0 ? pclGroup->clCurrent : pclGroup->clDesign;
        }
        QRect clNow = clD.translated(iShiftX, iShiftY);
        if (!fKeepX) {
            const int iX = clD.x() - clRefDesign.x();
            const int iDesign = clRefDesign.width();
            clNow.setX(clRefNow.x() + (a.fRightFixed || a.iHorizontalMode != Fixed
                                           ? iFollow(iDesign, clRefNow.width(), iX, a.iHorizontalMode) : iX));
            // Must follow setX, which moves only the left edge and so changes the width.
            clNow.setWidth(a.fWidthFollows || a.iWidthMode != Fixed ? iFollow(iDesign, clRefNow.width(), clD.width(), a.iWidthMode)
                                                                   : clD.width());
        }
        if (!fKeepY) {
            const int iY = clD.y() - clRefDesign.y();
            const int iDesign = clRefDesign.height();
            clNow.setY(clRefNow.y() + (a.fBottomFixed || a.iVerticalMode != Fixed
                                           ? iFollow(iDesign, clRefNow.height(), iY, a.iVerticalMode) : iY));
            clNow.setHeight(a.fHeightFollows || a.iHeightMode != Fixed
                                ? iFollow(iDesign, clRefNow.height(), clD.height(), a.iHeightMode) : clD.height());
        }
        clEntry.clCurrent = clNow;
        // The entry of a deleted widget stays in the list and is only skipped here.
        if (clEntry.pclWidget)
            clEntry.pclWidget->setGeometry(clNow);
    }
}

bool CAnchorResizer::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // The dialog already has its new size when the event arrives, so vApply can read it.
    if (pclWatched == m_pclDialog && pclEvent->type() == QEvent::Resize)
        vApply();
    return QObject::eventFilter(pclWatched, pclEvent);
}
