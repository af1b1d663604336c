#include "Applikationen/Kestrum/Manager/Taglinker/MaskNames.h"

#include <cstdint>

QString cStrJoinMaskNames(const QStringList& clStrAryNames, int iMask, const QString& clStrNone)
{
    const auto ulMask = static_cast<std::uint32_t>(iMask);
    QStringList clStrAryChosen;
    for (int i = 0; i < clStrAryNames.size() && i < 32; ++i)
        if (ulMask & (std::uint32_t{1} << i))
            clStrAryChosen << clStrAryNames[i];
    return clStrAryChosen.isEmpty() ? clStrNone : clStrAryChosen.join(QStringLiteral(", "));
}
