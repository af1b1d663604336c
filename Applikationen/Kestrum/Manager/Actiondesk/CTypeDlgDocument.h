// The type window of document parameters (type 8): the default address.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class CURLEdit;

class CTypeDlgDocument : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgDocument(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

private:
    CURLEdit* m_pclUrl = nullptr;
};
