// Where the parts of the manager pane go for a pane size: the host window
// of the manager views, the centred no-manager text, and one bar with the
// manager tabs and the switched-on tool-bar buttons, right-aligned in a fixed
// order. The bar lies above the host window or, with the navigation setting,
// below it.
#pragma once

#include <QRect>
#include <QSize>

#include <array>

struct SManagerPaneLayout {
    // The buttons' bits in the order they are placed from the right
    // (controls 1080, 1081, 1083, 1087, 1084, 1085, 1086).
    static constexpr std::array<int, 7> s_aiPlacementBits = {1, 2, 4, 64, 32, 8, 16};
    static constexpr int s_iGap = 5;

    QRect clHost;
    QRect clText;
    QRect clTabs;
    // By placement order; a hidden button waits at the right-most place.
    std::array<QRect, 7> aclButtons;

    // clTextExtent: the no-manager text measured on one line break width.
    static SManagerPaneLayout clCompute(QSize clPane, QSize clTextExtent, int iBarHeight, int iTabHeight, QSize clButton,
                                        bool fBarBelow, int iButtonsOn);
};
