// The server's own registry key "SOFTWARE\Borvane\Portwarden\1.0": the window
// placement record (56 bytes), the colour scheme file, and the settings that
// widen the server's defaults (the listening address, the time limits and the caps).
// Read and write failures are reported; the program goes on. The container
// has a class of this name too: this one lives in the server's namespace.
#pragma once

#include "Portwarden/WebServer/CServerLimits.h"

#include <QByteArray>
#include <QString>

namespace Portwarden {

class CWindowSettingsRegistry {
public:
    static constexpr int s_iSettingsSize = 56;
    static const char* const s_pszKey;

    QString cStrGetColorSchemeFile();
    void vSetColorSchemeFile(const QString& clStrFile);
    // The 56-byte record; empty when the value is missing or unreadable.
    QByteArray clGetWindowSettings();
    void vSetWindowSettings(const QByteArray& clRecord);

    // "ListenAddress" (text; default 127.0.0.1, the loopback address).
    QString cStrGetListenAddress();
    // "RequestTimeout", "SendTimeout", "ProgramTimeout" (milliseconds),
    // "ProgramOutputLimit" and "RequestMemoryLimit" (bytes), "MaxPrograms" and
    // "MaxConnections"; 0 or a missing value keeps the default.
    CServerLimits clGetLimits();
};

} // namespace Portwarden
