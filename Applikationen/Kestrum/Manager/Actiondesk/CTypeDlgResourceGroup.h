// The type window of resource-group parameters (type 12): no settings; a
// write clears what an earlier type left in Properties and DefaultValue.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class CTypeDlgResourceGroup : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgResourceGroup(CTabDlgParameter* pclOwner);

    bool fWriteParameter(CDBCodingParameter* pclRow) override;
};
