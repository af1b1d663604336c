// Reading unbound column values of the data-view classes: a Null column
// (an empty text is stored as Null) reads as "" or 0.
#pragma once

#include "Platform/Dao/COleVariant.h"

#include <QString>

inline QString cStrColumnText(const COleVariant& clValue)
{
    return clValue.IsNull() ? QString() : clValue.cStrGetText();
}

inline long lColumnLong(const COleVariant& clValue)
{
    return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
}
