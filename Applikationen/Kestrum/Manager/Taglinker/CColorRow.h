// The row of a Farbe parameter: a colour as six hex digits, typed or picked,
// or a colour constant of the project; its icon area shows the colour.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CDBSystem;

class CColorRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CColorRow(const SParameterRowArgs& clArgs);

    void vSetSystem(CDBSystem* pclSystem) { m_pclSystem = pclSystem; }
    void vInit() override;
    bool fShowAt(const QRect& clCell) override;
    bool fIsValid(const CIPCValue& clValue) override;
    void vFillList() override;
    CIPCValue* pChooseValue(CIPCValue* pclEntry) override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;

    // "#rrggbb" of the current value, a constant's value for a reference;
    // throws "Systemwert existiert nicht" when the constant is gone.
    QString cStrCurrentColor();

private:
    CDBSystem* m_pclSystem = nullptr;
    bool m_fListFilled = false;
    int m_iImageSystem = -1;
};
