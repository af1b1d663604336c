// The pictures of the navigation bar's buttons, 20 x 20 pixels on a
// transparent ground, by their bitmap numbers.
#pragma once

#include <QIcon>

enum EN_NavigationBarPicture {
    NBP_ToggleClosed = 138,
    NBP_ToggleOpen = 156,
    NBP_ExpandAll = 157,
    NBP_CollapseAll = 158,
    NBP_ExpandBelow = 159,
    NBP_CollapseBelow = 160,
};

inline constexpr int iNavigationBarPictureSize = 20;

QIcon clNavigationBarPicture(EN_NavigationBarPicture enPicture);
