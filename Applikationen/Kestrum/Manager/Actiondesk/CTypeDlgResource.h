// The type window of resource parameters (type 5): the kind of resource
// offered, its kinds listed alphabetically, and the default address.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

#include <QList>

class CURLEdit;
class QComboBox;

class CTypeDlgResource : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgResource(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

private:
    // An unknown kind selects nothing.
    void vSelectKind(int iKind);

    CURLEdit* m_pclUrl = nullptr;
    QComboBox* m_pclKind = nullptr;
    // The kind each combo position stands for.
    QList<int> m_aiKindAt;
};
