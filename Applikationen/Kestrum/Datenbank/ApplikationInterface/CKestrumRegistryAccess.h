// What the data model uses of the application's registry settings: string
// values kept under the application's key by the value name of a setting id
// (CApplikationInterface::m_pclRegistry); a missing value reads as "".
#pragma once

#include <QString>

class CKestrumRegistryAccess {
public:
    virtual ~CKestrumRegistryAccess() = default;

    virtual void vSetString(int iSettingId, const QString& clStrText) = 0;
    virtual QString cStrGetString(int iSettingId) = 0;
};
