// Keeps the controls of a dialog without layout at their anchors while the
// dialog is resized: each direct child is captured with its design rectangle
// in the dialog's design size, and follows size changes of the dialog by its
// anchors (edges fixed to the far side, sizes following, half or proportional
// steps), relative to the dialog or to a group box it lies in. Unanchored
// children stay at their design place.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

class CAnchorResizer : public QObject {
    Q_OBJECT
public:
    // How a position or size follows: 0 fixed, 1 half the growth, 2 proportional.
    enum Mode { Fixed = 0, HalfStep = 1, Proportional = 2 };
    struct SAnchor {
        bool fRightFixed = false;
        bool fBottomFixed = false;
        bool fWidthFollows = false;    // left and right fixed
        bool fHeightFollows = false;   // top and bottom fixed
        int iHorizontalMode = Fixed;
        int iVerticalMode = Fixed;
        int iWidthMode = Fixed;
        int iHeightMode = Fixed;
        // Laid out in this captured sibling's rectangle instead of the dialog's;
        // a group earlier in the child order is placed first in the same pass.
        QWidget* pclGroup = nullptr;
    };
    // What happens below and beside the design size.
    enum class Limit {
        ShrinkToo,     // both axes follow in both directions
        MinimumSize,   // an axis not bigger than designed keeps the design
        Centre,        // sizes stay, the design is centred in the dialog
    };

    // Captures the dialog's direct children at the dialog's current size.
    explicit CAnchorResizer(QWidget* pclDialog, Limit eLimit = Limit::MinimumSize);

    void vSetAnchor(QWidget* pclChild, const SAnchor& clAnchor);
    // Places every captured child for the dialog's current size.
    void vApply();

    // The value v of design extent D at current extent C in the mode.
    static int iFollow(int iDesign, int iCurrent, int iValue, int iMode);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    struct SEntry {
        QPointer<QWidget> pclWidget;
        QRect clDesign;
        SAnchor clAnchor;
        QRect clCurrent;   // of the last pass; empty before the first
    };
    SEntry* pclCapture(QWidget* pclChild);
    const SEntry* pclFindEntry(const QWidget* pclWidget) const;

    QWidget* m_pclDialog;
    Limit m_eLimit;
    QSize m_clDesignSize;
    QList<SEntry> m_aEntries;
};
