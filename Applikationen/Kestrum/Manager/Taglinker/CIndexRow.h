// The row of an Index parameter: the number of indexed rows, kept within
// "minamount" and "maxamount" when the editor closes.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CIndexRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CIndexRow(const SParameterRowArgs& clArgs);

    void vHide() override;
};
