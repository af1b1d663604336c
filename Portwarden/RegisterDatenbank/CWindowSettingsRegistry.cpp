// The server's registry values.
#include "Portwarden/RegisterDatenbank/CWindowSettingsRegistry.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CRegistry.h"
#include "Exception/CPellmoorException.h"
#include "Platform/System/MessageBoxTypes.h"

namespace Portwarden {

// Reads and writes the server's settings under one registry key, which each call sets anew, so
// nothing is cached between calls. Failures with the color scheme or the window settings are
// reported to the user, and a failed read then gives an empty value. The listen address and the
// limits fall back to their defaults without a message. Each method catches CException itself, so
// callers need no handler for it.
const char* const CWindowSettingsRegistry::s_pszKey = "SOFTWARE\\Borvane\\Portwarden\\1.0";

namespace {

CRegistry clKey()
{
    CRegistry clRegistry;
    clRegistry.REG_vSetKey(CWindowSettingsRegistry::s_pszKey);
    return clRegistry;
}

void vReport(const QString& clStrText, const CException& clCause)
{
    // The cause is wrapped in an exception with the German text, so the report is given both. With
    // OK as the only button, the answer is of no interest.
    CInteraction::instance().iReportException(CPellmoorException(clStrText, clCause), MB_OK,
                                              CInteraction::ReportTitle::Pellmoor);
}

} // namespace

QString CWindowSettingsRegistry::cStrGetColorSchemeFile()
{
    try {
        // A stored text longer than 260 characters comes back cut to its first 260.
        return clKey().REG_cStrGetString(QString(), "FarbShemaDatei").left(260);
    } catch (const CException& clError) {
        vReport("Fehler beim Ermitteln der Datei für das aktuelle Farbshema.", clError);
        return QString();
    }
}

void CWindowSettingsRegistry::vSetColorSchemeFile(const QString& clStrFile)
{
    try {
        clKey().REG_vSetString("FarbShemaDatei", clStrFile, unsigned(clStrFile.size() + 1));
    } catch (const CException& clError) {
        vReport("Fehler beim Schreiben der aktuelle Farbshemas.", clError);
    }
}

QByteArray CWindowSettingsRegistry::clGetWindowSettings()
{
    try {
        QByteArray clRecord(s_iSettingsSize, 0);
        // Goes in as the room in the record and is read afterwards as the length found: a shorter
        // record is cut to that length, and 0 gives an empty array.
        unsigned long ulSize = s_iSettingsSize;
        clKey().REG_vQueryBinary("WindowSettings", clRecord.data(), ulSize);
        return ulSize == 0 ? QByteArray() : clRecord.left(int(ulSize));
    } catch (const CException& clError) {
        vReport("Fehler beim Lesen der alten Fensterpositionsdaten.", clError);
        return QByteArray();
    }
}

void CWindowSettingsRegistry::vSetWindowSettings(const QByteArray& clRecord)
{
    try {
        clKey().REG_vSetBinary("WindowSettings", clRecord.constData(), unsigned(clRecord.size()));
    } catch (const CException& clError) {
        vReport("Fehler beim Schreiben der Fensterpositionsdaten.", clError);
    }
}

QString CWindowSettingsRegistry::cStrGetListenAddress()
{
    try {
        const QString clStrAddress = clKey().REG_cStrGetString(QString(), "ListenAddress");
        // An empty value and a failed read both give the loopback address, so neither opens the
        // server to other machines.
        return clStrAddress.isEmpty() ? QStringLiteral("127.0.0.1") : clStrAddress;
    } catch (const CException&) {
        return QStringLiteral("127.0.0.1");
    }
}

CServerLimits CWindowSettingsRegistry::clGetLimits()
{
    CServerLimits clLimits;
    // When a read fails midway, the limits already taken stay and the remaining ones keep their
    // defaults.
    try {
        CRegistry clRegistry = clKey();
        // A day in milliseconds, 86400000, which still fits an int.
        constexpr std::uint32_t s_uiDay = 24u * 3600 * 1000;
        constexpr std::uint32_t s_uiIntMax = 0x7FFFFFFF;
        const struct {
            const char* pszName;
            int* piValue;
            std::uint32_t uiMax;
        } aValues[] = {{"RequestTimeout", &clLimits.iRequestTimeoutMs, s_uiDay},
                       {"SendTimeout", &clLimits.iSendStallTimeoutMs, s_uiDay},
                       {"ProgramTimeout", &clLimits.iProgramTimeoutMs, s_uiDay},
                       {"ProgramOutputLimit", &clLimits.iMaxProgramOutputBytes, s_uiIntMax},
                       {"MaxPrograms", &clLimits.iMaxPrograms, s_uiIntMax},
                       {"MaxConnections", &clLimits.iMaxConnections, s_uiIntMax},
                       {"RequestMemoryLimit", &clLimits.iMaxRequestMemoryBytes, s_uiIntMax}};
        for (const auto& value : aValues) {
            if (clRegistry.REG_fValueExists(nullptr, value.pszName)) {
                const std::uint32_t dwValue = clRegistry.REG_dwQueryDWord(value.pszName);
                // A stored 0 counts as not set and leaves the default. Larger values are cut to
                // the maximum of their row: a RequestTimeout of 100000000 becomes 86400000. The
                // cut comes before the conversion to int, where 0xFFFFFFFF would otherwise turn
                // negative.
                if (dwValue > 0)
                    *value.piValue = int(qMin(dwValue, value.uiMax));
            }
        }
    } catch (const CException&) {
        // A value that cannot be read keeps its default.
    }
    return clLimits;
}

} // namespace Portwarden
