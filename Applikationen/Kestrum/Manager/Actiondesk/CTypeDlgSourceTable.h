// The type window of data-view parameters (type 6): whether the data view's
// data is prepared for access in the browser or statically in the pages,
// and the data view the parameter is bound to, if any.
#pragma once

#include "Applikationen/Kestrum/Manager/Actiondesk/CTypeFormView.h"

class CDaoDatabase;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CTypeDlgSourceTable : public CTypeFormView {
    Q_OBJECT
public:
    explicit CTypeDlgSourceTable(CTabDlgParameter* pclOwner);

    void vSetTypeDefaults(CDBCodingParameter* pclRow) override;
    void vReadParameter(CDBCodingParameter* pclRow) override;
    bool fWriteParameter(CDBCodingParameter* pclRow) override;
    void vSetReadOnly(bool fReadOnly) override;

    // The data views of the project's own folder, by name with their ids.
    void vFillDataViewCombo(CDaoDatabase* pclDatabase);

private:
    void vOnFixedDataView();
    void vEnableCombo();

    QRadioButton* m_pclClientSide = nullptr;
    QRadioButton* m_pclStatic = nullptr;
    QCheckBox* m_pclFixed = nullptr;
    QComboBox* m_pclDataView = nullptr;
    bool m_fReadOnly = false;
    // A bound data view that is not listed: kept until the user chooses another.
    long m_lUnlistedDataView = 0;
};
