// The row of a Mehrfachauswahl parameter: several of the options its
// Properties list ("min;max;name;name..."), picked in the selection dialog.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/COptionRow.h"

class CMultiSelectionRow : public COptionRow {
    Q_OBJECT
public:
    explicit CMultiSelectionRow(const SParameterRowArgs& clArgs);

protected:
    bool fIsMask() const override { return true; }
};
