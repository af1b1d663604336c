/*
 * Pure arithmetic: pane, text, bar and button sizes go in, and the rectangles for the host window,
 * text, tabs and buttons come out, with no state kept between calls.
 */
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerPaneLayout.h"

#include <algorithm>

SManagerPaneLayout SManagerPaneLayout::clCompute(QSize clPane, QSize clTextExtent, int iBarHeight, int iTabHeight,
                                                 QSize clButton, bool fBarBelow, int iButtonsOn)
{
    SManagerPaneLayout clLayout;
    // At least 1, because the text height below divides by it.
    const int iWidth = std::max(clPane.width(), 1);
    int iHeight = clPane.height();

    // The one-line text's area divided by the pane width estimates its wrapped height. A text of
    // 400 x 16 in a pane 100 wide gives 6400 / 100 + 10 = 74; in a wide pane the second term keeps
    // one line plus 10, here 26.
    const int iTextHeight = std::max(clTextExtent.width() * clTextExtent.height() / iWidth + 10, clTextExtent.height() + 10);
    clLayout.clText = QRect(0, (iHeight - iTextHeight) / 2, iWidth, iTextHeight);

    int iTop = 0;
    int iTabTop = 0;
    int iButtonTop = 0;
    if (!fBarBelow) {
        iTabTop = (iBarHeight - iTabHeight) / 2;
        iButtonTop = (iBarHeight - clButton.height()) / 2;
        iTop = iBarHeight;
        iHeight -= iBarHeight;
    } else {
        iHeight -= iBarHeight + 1;
        iTabTop = iHeight + (iBarHeight - iTabHeight) / 2;
        // The buttons share the tabs' bar.
        iButtonTop = iHeight + (iBarHeight - clButton.height()) / 2;
    }

    const int iStep = clButton.width() + s_iGap;
    const int iRightMost = iWidth - iStep;
    int iOnCount = 0;
    for (const int iBit : s_aiPlacementBits)
        iOnCount += (iButtonsOn & iBit) ? 1 : 0;
    // With width 400, buttons 20 wide and two switched on, a step is 25 and the tabs get 400 - 50
    // - 5 = 345. Starting at 5 they end at 350, where the left button begins.
    const int iTabWidth = iOnCount == 0 ? iWidth : iWidth - iOnCount * iStep - s_iGap;

    clLayout.clHost = QRect(0, iTop, iWidth + 1, iHeight + 1);
    clLayout.clTabs = QRect(s_iGap, iTabTop, iTabWidth, iTabHeight);
    int k = 0;
    for (std::size_t i = 0; i < s_aiPlacementBits.size(); ++i) {
        const bool fOn = iButtonsOn & s_aiPlacementBits[i];
        // k advances for switched-on buttons alone, so a hidden one leaves no hole in the row.
        const int iLeft = fOn ? iRightMost - (k++) * iStep : iRightMost;
        clLayout.aclButtons[i] = QRect(QPoint(iLeft, iButtonTop), clButton);
    }
    return clLayout;
}
