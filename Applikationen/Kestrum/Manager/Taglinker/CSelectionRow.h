// The row of an Auswahl parameter: the options the selection settings give
// (a text list or a data view's records), one picked from the list or, for
// a multiple selection, several in the selection dialog.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/COptionRow.h"

class CDBSourceTable;

class CSelectionRow : public COptionRow {
    Q_OBJECT
public:
    explicit CSelectionRow(const SParameterRowArgs& clArgs);

    void vSetDataViews(CDBSourceTable* pclDataViews) { m_pclDataViews = pclDataViews; }
    void vInit() override;
    // The masks of a multiple selection cover the option names; one option
    // has no mask.
    int iGetNameCount() const override { return m_fMultiSel ? COptionRow::iGetNameCount() : 0; }

protected:
    bool fIsMask() const override { return m_fMultiSel; }
    bool fIsOptionChosen(long lDependsIndex) const override;

private:
    void vReadOptions();

    CDBSourceTable* m_pclDataViews = nullptr;
    bool m_fMultiSel = false;
};
