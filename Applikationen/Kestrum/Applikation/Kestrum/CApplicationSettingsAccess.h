// The application's settings store seen through the two interfaces the data
// model asks for: the cached numbered settings, and the registry values by
// the value name of a setting id.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CKestrumRegistryAccess.h"

class CApplicationSettingsAccess : public CDefaultSettingsAccess {
public:
    void vSetString(int iSettingId, const QString& clStrText) override
    {
        m_clSettings.vWriteString(static_cast<ERegistryNameId>(iSettingId), clStrText);
    }
    void vSetDWord(int iSettingId, std::uint32_t dwValue) override
    {
        m_clSettings.vWriteDWord(static_cast<ERegistryNameId>(iSettingId), dwValue);
    }
    QString cStrGetString(int iSettingId) override
    {
        return m_clSettings.cStrReadString(static_cast<ERegistryNameId>(iSettingId));
    }
    std::uint32_t dwGetDWord(int iSettingId) override
    {
        return m_clSettings.dwReadDWord(static_cast<ERegistryNameId>(iSettingId));
    }

    CDefaultSettings m_clSettings;

    // The uncached registry part.
    class CRegistryPart : public CKestrumRegistryAccess {
    public:
        explicit CRegistryPart(CDefaultSettings& clSettings) : m_clSettings(clSettings) {}
        void vSetString(int iSettingId, const QString& clStrText) override
        {
            m_clSettings.clGetRegistryInterface().vWriteString(static_cast<ERegistryNameId>(iSettingId), clStrText);
        }
        QString cStrGetString(int iSettingId) override
        {
            return m_clSettings.clGetRegistryInterface().cStrReadString(static_cast<ERegistryNameId>(iSettingId));
        }

    private:
        CDefaultSettings& m_clSettings;
    } m_clRegistryPart{m_clSettings};
};
