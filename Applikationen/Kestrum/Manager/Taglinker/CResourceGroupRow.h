// The row of a Ressourcengruppe parameter: one of the project's resource
// groups, picked from the list; "(Keine)" names none.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CDBResourceGroup;

class CResourceGroupRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CResourceGroupRow(const SParameterRowArgs& clArgs);

    void vSetResourceGroups(CDBResourceGroup* pclGroups) { m_pclGroups = pclGroups; }
    void vInit() override;
    void vFillList() override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;

private:
    CDBResourceGroup* m_pclGroups = nullptr;
    bool m_fListFilled = false;
    int m_iImageGroup = -1;
};
