// The row of a Fliesskomma-Zahl parameter: a typed decimal number with the
// divider of "decimaldivider", set to a bound when the editor closes.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CFloatRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CFloatRow(const SParameterRowArgs& clArgs);

    void vHide() override;
    QChar cFilterChar(QChar cChar) override;

private:
    bool m_fDotMode;
};
