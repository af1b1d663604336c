// What the data model uses of the application's cached settings store: the
// numbered settings with their built-in defaults, read and written by id. The
// application hands its store to the data model behind this interface
// (CApplikationInterface::m_pclSettings); a value never written reads as the
// store's default.
#pragma once

#include <QString>

#include <cstdint>

class CDefaultSettingsAccess {
public:
    virtual ~CDefaultSettingsAccess() = default;

    virtual void vSetString(int iSettingId, const QString& clStrText) = 0;
    virtual void vSetDWord(int iSettingId, std::uint32_t dwValue) = 0;
    virtual QString cStrGetString(int iSettingId) = 0;
    virtual std::uint32_t dwGetDWord(int iSettingId) = 0;
};
