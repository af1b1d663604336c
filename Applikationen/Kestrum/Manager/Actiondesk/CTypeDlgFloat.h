// The type window of floating-point parameters (type 9): minimum, default
// and maximum as decimal texts with the chosen decimal divider. Leaving one
// of the three edits fills it when empty and puts the others in order around it.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class CNumberEdit;
class QComboBox;

class CTypeDlgFloat : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgFloat(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vSetDivider(int iItem);
    char cDivider() const;
    void vReorderAround(CNumberEdit* pclLeft);

    CNumberEdit* m_pclMinimum = nullptr;
    CNumberEdit* m_pclDefault = nullptr;
    CNumberEdit* m_pclMaximum = nullptr;
    QComboBox* m_pclDivider = nullptr;
};
