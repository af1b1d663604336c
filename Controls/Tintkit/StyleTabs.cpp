// Tab controls in two looks: ordinary tabs with flat outlines over a page
// frame that opens under the selected tab, and the button look with hot and
// pressed tabs, a check mark on the selected tab and one width for all tabs.
#include "Controls/Tintkit/StyleDrawing.h"

#include "Controls/Tintkit/CTintkitApp.h"
#include "Controls/Tintkit/SchemeElement.h"
#include "Controls/Tintkit/TintkitColors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace Tintkit {

namespace {

// Element and states of a tab control; the marked one uses the marked area.
struct STabLook {
    int iType;
    int iNormal;
    int iSelected;
    int iBorder;
    int iHot;
    bool fImages;
    bool fCheckMark;
};

// Chooses the element for one tab bar. A marked bar takes TK_MarkedArea and shows its selected tab
// in the pressed colours; any other bar takes TK_TabControl. The two flags are then worked out
// from the current scheme, so the look is asked for again at each drawing or measuring call and
// not kept.
STabLook clTabLook(const QWidget* pclTabBar)
{
    STabLook clLook = iElementType(pclTabBar) == TK_MarkedArea
        ? STabLook{TK_MarkedArea, TK_MarkedNormal, TK_Pressed, TK_MarkedNormal, TK_MarkedNormal, false, false}
        : STabLook{TK_TabControl, TK_Normal, TK_Normal, TK_UnselectedTabFrame, TK_Hot, false, false};
    // A scheme whose tab background equals its frame hides item images; the
    // check mark shows where the selected tab has no colour of its own.
    clLook.fImages = Crf_GetBkColor(clLook.iType) != Crf_GetBorderColorEx(clLook.iType, clLook.iBorder);
    // For TK_TabControl both states are TK_Normal, so the two colours are equal and the mark is
    // on. For the marked area it depends on whether the scheme gives TK_Pressed a background of
    // its own.
    clLook.fCheckMark = Crf_GetBkColorEx(clLook.iType, clLook.iSelected) == Crf_GetBkColorEx(clLook.iType, clLook.iNormal);
    return clLook;
}

struct STabColours {
    QColor clBack;
    QColor clText;
    QColor clBorder;
};

// Picks the colours by rank: selected comes before pressed and hot, so a selected tab does not
// react to the pointer. Pressed with the pointer on the tab gives the pressed fill; pressed with
// the pointer moved away looks merely hot. On a marked bar iHot is TK_MarkedNormal, so there
// hovering changes the border but not the fill.
STabColours clButtonTabColours(const STabLook& clLook, const QStyleOptionTab& clOption)
{
    const int iType = clLook.iType;
    STabColours clColours{clBkColor(iType, clLook.iNormal), clTextColor(iType), clBorderColor(iType, clLook.iBorder)};
    const bool fHot = clOption.state & QStyle::State_MouseOver;
    const bool fPressed = clOption.state & QStyle::State_Sunken;
    if (clOption.state & QStyle::State_Selected)
        clColours = {clBkColor(iType, clLook.iSelected), clTextColor(iType, clLook.iSelected), clBorderColor(iType, clLook.iSelected)};
    else if (fPressed && fHot)
        clColours = {clBkColor(iType, TK_Pressed), clColours.clText, clBorderColor(iType, TK_Hot)};
    else if (fPressed || fHot)
        clColours = {clBkColor(iType, clLook.iHot), clColours.clText, clBorderColor(iType, TK_Hot)};
    // Comes last because it replaces the text colour of whichever case was taken; fill and border
    // stay, so a disabled selected tab can still be told from the others.
    if (!(clOption.state & QStyle::State_Enabled))
        clColours.clText = clTextColor(iType, TK_Disabled);
    return clColours;
}

// Vertical bars are not south and are therefore drawn like tabs above the page.
bool fIsSouthTab(const QStyleOptionTab& clOption)
{
    return clOption.shape == QTabBar::RoundedSouth || clOption.shape == QTabBar::TriangularSouth;
}

bool fIsLastTab(const QStyleOptionTab& clOption)
{
    return clOption.position == QStyleOptionTab::End || clOption.position == QStyleOptionTab::OnlyOneTab;
}

// Shared by shape and label, so that icon, mark and text stay inside the painted frame. A tab of
// 100 x 24 gives a frame of 96 x 20, which leaves 4 pixels between neighbouring frames.
QRect clTabFrameRect(const QStyleOptionTab& clOption)
{
    return clOption.rect.adjusted(2, 2, -2, -2);
}

// Draws each tab with a left line and a line on its outer edge, but none towards the page. The
// left line of the next tab serves as the divider, so only the last tab needs a full right line.
void vDrawPlainTabShape(const QStyleOptionTab& clOption, QPainter& clPainter)
{
    const bool fSelected = clOption.state & QStyle::State_Selected;
    const bool fSouth = fIsSouthTab(clOption);
    QRect clRect = clOption.rect;
    // Unselected tabs stand 2 pixels lower and leave the page frame's line
    // under them visible; the selected one covers it, so the frame opens.
    if (!fSelected) {
        // With a tab 20 pixels high from row 0, a north tab keeps rows 2 to 18 and a south tab
        // rows 1 to 17. Either way the single row next to the page stays unpainted.
        if (fSouth)
            clRect.adjust(0, 1, 0, -2);
        else
            clRect.adjust(0, 2, 0, -1);
    }
    clPainter.fillRect(clRect, clBkColor(TK_TabControl));
    const QColor clLine(Qt::black);
    clPainter.fillRect(QRect(clRect.left(), clRect.top(), 1, clRect.height()), clLine);
    clPainter.fillRect(QRect(clRect.left(), fSouth ? clRect.bottom() : clRect.top(), clRect.width(), 1), clLine);
    // A selected tab before the end stands 2 pixels further out than its right neighbour, whose
    // left line starts only below that step. The 2-pixel stub closes this gap at the outer corner:
    // at the top for north tabs, at the bottom for south tabs.
    if (fIsLastTab(clOption))
        clPainter.fillRect(QRect(clRect.right(), clRect.top(), 1, clRect.height()), clLine);
    else if (fSelected)
        clPainter.fillRect(QRect(clRect.right(), fSouth ? clRect.bottom() - 1 : clRect.top(), 1, 2), clLine);
}

void vDrawPlainTabLabel(const QStyleOptionTab& clOption, QPainter& clPainter)
{
    const bool fHot = clOption.state & QStyle::State_MouseOver;
    const bool fEnabled = clOption.state & QStyle::State_Enabled;
    QRect clRect = clOption.rect;
    // Takes the same 2 pixels off the outer side as the shape does, which moves the centred text
    // one pixel towards the page. If the offsets in vDrawPlainTabShape change, these must follow.
    if (!(clOption.state & QStyle::State_Selected))
        clRect.adjust(0, fIsSouthTab(clOption) ? 0 : 2, 0, fIsSouthTab(clOption) ? -2 : 0);
    // Disabled is tested first, so a disabled tab under the pointer does not light up.
    clPainter.setPen(clTextColor(TK_TabControl, !fEnabled ? TK_Disabled : fHot ? TK_Hot : TK_Normal));
    clPainter.drawText(clRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, clOption.text);
    if ((clOption.state & QStyle::State_Selected) && (clOption.state & QStyle::State_HasFocus))
        vDrawFocusRect(clPainter, clRect.adjusted(1, 1, -1, -1), clTextColor(TK_TabControl));
}

} // namespace

void vDrawTabShape(const QStyleOptionTab& clOption, QPainter& clPainter, const QWidget* pclTabBar)
{
    if (!fIsButtonLook(pclTabBar)) {
        vDrawPlainTabShape(clOption, clPainter);
        return;
    }
    const STabColours clColours = clButtonTabColours(clTabLook(pclTabBar), clOption);
    const QRect clFrame = clTabFrameRect(clOption);
    clPainter.fillRect(clFrame, clColours.clBack);
    vFrameRect(clPainter, clFrame, clColours.clBorder);
}

// Fills the frame from the left: icon, then check mark, then the text centred in what remains. It
// works out look and colours with the same helpers as vDrawTabShape, so the text colour belongs to
// the fill already painted.
void vDrawTabLabel(const QStyle&, const QStyleOptionTab& clOption, QPainter& clPainter, const QWidget* pclTabBar)
{
    if (!fIsButtonLook(pclTabBar)) {
        vDrawPlainTabLabel(clOption, clPainter);
        return;
    }
    const STabLook clLook = clTabLook(pclTabBar);
    const STabColours clColours = clButtonTabColours(clLook, clOption);
    const QRect clFrame = clTabFrameRect(clOption);
    QRect clTextRect = clFrame;
    // Each drawn item moves the left edge of clTextRect by its width, so the order of these two
    // blocks decides the order on screen. The icon is centred in height: 16 pixels in a frame of
    // 20 start 2 pixels below its top.
    if (clLook.fImages && !clOption.icon.isNull()) {
        const QSize clIconSize = clOption.iconSize;
        const QPixmap clPixmap = clOption.icon.pixmap(clIconSize);
        clPainter.drawPixmap(clFrame.left() + 1, clFrame.top() + (clFrame.height() - clIconSize.height()) / 2, clPixmap);
        clTextRect.setLeft(clTextRect.left() + clIconSize.width());
    }
    // Only a fill of exactly 0 counts as black here; a very dark grey still gets the black mark.
    if ((clOption.state & QStyle::State_Selected) && clLook.fCheckMark) {
        // A black mark on a coloured tab, a white one on a black tab.
        const int iImage = crRefFromColor(clColours.clBack) != 0 ? TK_ImgCheckBlack : TK_ImgCheckWhite;
        CTintkitApp::clGet().clImageList().vDraw(
            clPainter, iImage, QPoint(clTextRect.left(), clFrame.top() + (clFrame.height() - iImageSizeY) / 2));
        clTextRect.setLeft(clTextRect.left() + iImageWidth);
    }
    clPainter.setPen(clColours.clText);
    clPainter.drawText(clTextRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, clOption.text);
    // Unlike the plain look, this asks for an enabled tab and not for a selected one, and the
    // rectangle surrounds only the text area, without icon and mark.
    if ((clOption.state & QStyle::State_HasFocus) && (clOption.state & QStyle::State_Enabled))
        vDrawFocusRect(clPainter, clTextRect.adjusted(2, 2, -2, -2), clColours.clText);
}

void vDrawTabPaneFrame(const QRect& clRect, QPainter& clPainter, const QWidget* pclTabWidget)
{
    if (!fIsButtonLook(pclTabWidget))
        vFrameRect(clPainter, clRect, clBorderColor(TK_TabControl));
}

// Widens tabs of the button look to one common width and keeps the base height. A null widget, one
// that is not a QTabBar, or a bar in the plain look gets the base size back.
QSize clButtonTabSize(const QStyleOptionTab& clOption, const QSize& clBaseSize, const QWidget* pclTabBar)
{
    const QTabBar* pclBar = qobject_cast<const QTabBar*>(pclTabBar);
    if (!pclBar || !fIsButtonLook(pclBar))
        return clBaseSize;
    const STabLook clLook = clTabLook(pclBar);
    bool fImagesDrawn = false;
    // The loop does not run when the scheme hides images, so icons that will not be drawn take no
    // room.
    for (int i = 0; clLook.fImages && i < pclBar->count(); ++i)
        fImagesDrawn = fImagesDrawn || !pclBar->tabIcon(i).isNull();
    if (clLook.iType != TK_MarkedArea && !clLook.fCheckMark && !fImagesDrawn)
        return clBaseSize;
    // Every tab gets the width of the widest text plus the room for the
    // frame, the check mark and the image.
    const int iExtra = 8 + (clLook.fImages ? iImageWidth : 0) + (clLook.fCheckMark ? iImageWidth : 0)
        + (fImagesDrawn ? clOption.iconSize.width() : 0);
    // The ampersand marks a mnemonic and is not drawn, so "&Open" is measured as "Open". Measuring
    // all tabs on each call gives every tab the same result, whichever one was asked about.
    const QFontMetrics clMetrics = pclBar->fontMetrics();
    int iWidest = 0;
    for (int i = 0; i < pclBar->count(); ++i)
        iWidest = qMax(iWidest, clMetrics.horizontalAdvance(QString(pclBar->tabText(i)).remove(QLatin1Char('&'))));
    return QSize(iWidest + iExtra, clBaseSize.height());
}

} // namespace Tintkit
