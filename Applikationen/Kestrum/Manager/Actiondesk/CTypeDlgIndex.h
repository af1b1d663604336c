// The type window of index parameters (type 10): how many entries an
// indexed parameter takes at least and at most. The two counts are kept in
// order when either edit loses the focus.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class QLineEdit;

class CTypeDlgIndex : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgIndex(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    QLineEdit* m_pclMinimum = nullptr;
    QLineEdit* m_pclMaximum = nullptr;
};
