// Settings held in memory for a test: what the code under test stores is
// what it reads back, and the test can set or read any value directly.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"

#include <QHash>
#include <QString>

#include <cstdint>

class CMemorySettings : public CDefaultSettingsAccess {
public:
    void vSetString(int iSettingId, const QString& clStrText) override { m_clStrings[iSettingId] = clStrText; }
    void vSetDWord(int iSettingId, std::uint32_t dwValue) override { m_clNumbers[iSettingId] = dwValue; }
    QString cStrGetString(int iSettingId) override { return m_clStrings.value(iSettingId); }
    std::uint32_t dwGetDWord(int iSettingId) override { return m_clNumbers.value(iSettingId); }

    QHash<int, QString> m_clStrings;
    QHash<int, std::uint32_t> m_clNumbers;
};
