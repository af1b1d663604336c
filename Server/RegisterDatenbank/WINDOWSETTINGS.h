// The container's window settings as they are stored: 56 bytes of
// little-endian 32-bit fields, the record length (56; 0 means nothing is
// stored), the window placement (length 44, flags, show command, minimised
// and maximised positions, normal rectangle with exclusive right and bottom)
// and the navigation bar's extent and state.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

struct WINDOWSETTINGS {
    static constexpr int s_iSize = 56;
    static constexpr int s_iPlacementSize = 44;
    enum : std::int32_t { SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3 };
    enum : std::int32_t { NavAuf = 1, NavZu = 2 };

    std::int32_t iLength = 0;
    std::int32_t iPlacementLength = 0;
    std::int32_t iFlags = 0;
    std::int32_t iShowCmd = 0;
    QPoint clMinPosition;
    QPoint clMaxPosition;
    // Left, top, right and bottom as stored: right and bottom lie just outside.
    std::int32_t aiNormal[4] = {};
    std::int32_t iNavigationExtent = 0;
    std::int32_t iNavigationState = 0;

    // The normal rectangle as a window geometry.
    QRect clGetNormalRect() const;
    void vSetNormalRect(const QRect& clRect);

    QByteArray baToBytes() const;
    // A shorter record is read as far as it goes, the rest stays zero.
    static WINDOWSETTINGS clFromBytes(const QByteArray& baRecord);
    // 800 by 600 centred on the screen (a smaller screen dimension is used
    // whole), shown normally, navigation bar open and 156 pixels wide.
    static WINDOWSETTINGS clGetDefault(const QSize& clScreen);
};
