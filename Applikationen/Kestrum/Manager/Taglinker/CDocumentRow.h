// The row of a Dokument parameter: a document or a named anchor in one, from
// the view's list of both, shown sorted.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CDocumentRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CDocumentRow(const SParameterRowArgs& clArgs);

    void vSetDocuments(const CIPCValueArray* pclDocuments) { m_pclDocuments = pclDocuments; }
    void vInit() override;
    void vFillList() override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;

private:
    const CIPCValueArray* m_pclDocuments = nullptr;
    bool m_fListFilled = false;
    int m_iImageReference = -1;
    int m_iImageOther = -1;
};
