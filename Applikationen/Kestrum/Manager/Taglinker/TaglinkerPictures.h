// The plug-in's 20 x 20 pictures by their ids; magenta is transparent.
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"

#include <QString>

namespace TaglinkerPictures {

constexpr COLORREF s_crMask = 0xFF00FF;
inline QString cStrPicture(int iId)
{
    return QStringLiteral(":/Taglinker/%1.png").arg(iId);
}

} // namespace TaglinkerPictures
