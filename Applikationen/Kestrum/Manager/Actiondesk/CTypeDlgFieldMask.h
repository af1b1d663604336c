// The type window of field-mask parameters (type 11): the data-view
// parameter of the same action whose fields are masked, and how many fields
// are chosen at least and at most (at most 32).
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class QComboBox;
class QLineEdit;

class CTypeDlgFieldMask : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgFieldMask(CTabDlgParameter* pclOwner);

    void vFillParameterList(CDBCodingParameter* pclRow) override;
    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    void vSelectParameter(long lId);

    QComboBox* m_pclDataView = nullptr;
    QLineEdit* m_pclMinimum = nullptr;
    QLineEdit* m_pclMaximum = nullptr;
};
