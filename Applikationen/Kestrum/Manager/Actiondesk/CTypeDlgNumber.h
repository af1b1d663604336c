// The type window of number parameters (type 2): minimum, default and
// maximum, the default optionally a percentage. Leaving one of the three
// edits puts the others in order around it.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class CIntEdit;
class QCheckBox;

class CTypeDlgNumber : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgNumber(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vSetPercent(bool fOn);
    // The edit just left wins: the other two follow its value.
    void vReorderAround(CIntEdit* pclLeft);

    CIntEdit* m_pclMinimum = nullptr;
    CIntEdit* m_pclDefault = nullptr;
    CIntEdit* m_pclMaximum = nullptr;
    QCheckBox* m_pclPercent = nullptr;
};
