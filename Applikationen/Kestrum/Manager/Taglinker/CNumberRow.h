// The row of a Zahl parameter: a typed whole number kept within "minvalue"
// and "maxvalue" when the editor closes, or a number constant of the project.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CDBSystem;

class CNumberRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CNumberRow(const SParameterRowArgs& clArgs);

    void vSetSystem(CDBSystem* pclSystem) { m_pclSystem = pclSystem; }
    void vInit() override;
    void vFillList() override;
    void vHide() override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;

private:
    CDBSystem* m_pclSystem = nullptr;
    bool m_fListFilled = false;
    int m_iImageSystem = -1;
    int m_iImageLiteral = -1;
};
