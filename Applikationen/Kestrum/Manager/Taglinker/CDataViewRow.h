// The row of a Datensicht parameter: one of the project's data views (or the
// parameter's fixed one), with "Js"/"Java" access for client-side data;
// each new data view hands its field names to the field-mask rows related
// to the parameter.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

#include <memory>

class CDBCodingParameter;
class CDBFieldBinding;
class CDBSourceTable;

class CDataViewRow : public CParameterRow {
    Q_OBJECT
public:
    CDataViewRow(const SParameterRowArgs& clArgs, long lFixedSourceTableId);
    ~CDataViewRow() override;

    void vSetDataViews(CDBSourceTable* pclDataViews) { m_pclDataViews = pclDataViews; }
    void vInit() override;
    void vFillList() override;
    void vSetValue(const CIPCValue& clValue, bool fFromEdit) override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;
    void vUpdateFieldMasks(long lDataViewId);
    void vRefreshFieldMasks() { vUpdateFieldMasks(clGetValue().iGetInt()); }

private:
    void vOpenRelatedFieldMasks();
    QStringList clStrAryFieldNames(long lDataViewId);

    bool m_fListFilled = false;
    long m_lFixedSourceTableId;
    int m_iImageDataView = -1;
    std::unique_ptr<CDBCodingParameter> m_pclRelated;
    std::unique_ptr<CDBFieldBinding> m_pclFields;
    CDBSourceTable* m_pclDataViews = nullptr;
};
