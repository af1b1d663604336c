// The type window of colour parameters (type 3): the default colour as six
// hexadecimal digits RRGGBB, shown on a swatch and picked in the colour dialog.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class CHexEdit;
class QPushButton;

class CTypeDlgColor : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgColor(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

    // The edit's text as stored: upper case, six digits; empty stays empty.
    QString cStrColorText() const;

private:
    void vOnChoose();

    CHexEdit* m_pclColor = nullptr;
    QWidget* m_pclSwatch = nullptr;
    QPushButton* m_pclChoose = nullptr;
};
