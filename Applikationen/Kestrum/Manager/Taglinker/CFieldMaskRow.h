// The row of a Feldmaske parameter: the fields of the data view chosen in
// its Datensicht row, picked in the field selection dialog; without fields
// it is disabled.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

#include <QStringList>

class CFieldMaskRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CFieldMaskRow(const SParameterRowArgs& clArgs);

    void vSetValue(const CIPCValue& clValue, bool fFromEdit) override;
    void vEllipsisClicked() override;
    void vSetFieldNames(const QStringList& clStrAryNames);
    int iGetNameCount() const override { return static_cast<int>(m_clStrAryNames.size()); }

private:
    QStringList m_clStrAryNames;
    int m_iMinFields;
    int m_iMaxFields;
};
