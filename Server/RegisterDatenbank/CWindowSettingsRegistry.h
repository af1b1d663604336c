// The container's two values in the current user's registry, key
// "SOFTWARE\BORVANE\Pellmoor\1.0": the colour scheme file in use and the
// window settings record. A failure is reported and the program goes on: a
// value that cannot be read reads as missing.
#pragma once

#include "Server/RegisterDatenbank/WINDOWSETTINGS.h"

#include <QString>

class CWindowSettingsRegistry {
public:
    static const char* const s_pszKey;

    virtual ~CWindowSettingsRegistry() = default;

    // At most 260 characters; empty when missing.
    QString vGetColorSchemeFile();
    void vSetColorSchemeFile(const QString& clStrFile);
    // All zero (record length 0) when missing or unreadable.
    WINDOWSETTINGS vGetWindowSettings();
    void vSetWindowSettings(const WINDOWSETTINGS& clSettings);
};
