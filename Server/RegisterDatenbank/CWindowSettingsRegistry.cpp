// The container's registry values.
#include "Server/RegisterDatenbank/CWindowSettingsRegistry.h"

#include "BasicTools/CInteraction.h"
#include "BasicTools/CRegistry.h"
#include "Exception/CPellmoorException.h"
#include "Platform/System/MessageBoxTypes.h"

// Relative to the current user's root. Both values are read and written through this one path, so
// changing it makes settings already stored read as missing.
const char* const CWindowSettingsRegistry::s_pszKey = "SOFTWARE\\BORVANE\\Pellmoor\\1.0";

namespace {

// Each read or write builds its own key object, so no registry state is shared between calls.
CRegistry clContainerKey()
{
    CRegistry clRegistry(HKEY_CURRENT_USER);
    clRegistry.REG_vSetKey(QString::fromLatin1(CWindowSettingsRegistry::s_pszKey));
    return clRegistry;
}

// The text names the failed action; callers do not pass on the details of the exception they
// caught.
void vReportRegistryFailure(const QString& clStrText)
{
    CInteraction::instance().iReportException(CPellmoorException(clStrText), MB_OK, CInteraction::ReportTitle::Pellmoor);
}

} // namespace

QString CWindowSettingsRegistry::vGetColorSchemeFile()
{
    try {
        QString clStrFile;
        // Goes in as the room offered and is looked at again after the query, where 0 counts as no
        // value.
        unsigned long ulSize = 260;
        clContainerKey().REG_vQueryString(QStringLiteral("FarbSchemaDatei"), clStrFile, ulSize);
        // Of the 260, one is left for the terminating null, so at most 259 characters are
        // returned.
        return ulSize == 0 ? QString() : clStrFile.left(259);
    } catch (const CException&) {
        vReportRegistryFailure(QStringLiteral("Fehler beim Ermitteln der Datei für das aktuelle Farbshema."));
        return QString();
    }
}

void CWindowSettingsRegistry::vSetColorSchemeFile(const QString& clStrFile)
{
    try {
        // The size includes the terminating null: a path of 20 characters is passed as 21.
        clContainerKey().REG_vSetString(QStringLiteral("FarbSchemaDatei"), clStrFile, static_cast<unsigned long>(clStrFile.size() + 1));
    } catch (const CException&) {
        vReportRegistryFailure(QStringLiteral("Fehler beim Schreiben der aktuelle Farbshemas."));
    }
}

WINDOWSETTINGS CWindowSettingsRegistry::vGetWindowSettings()
{
    try {
        // The buffer has the full record size, the same number that ulSize announces to the query.
        QByteArray baRecord(WINDOWSETTINGS::s_iSize, '\0');
        unsigned long ulSize = WINDOWSETTINGS::s_iSize;
        clContainerKey().REG_vQueryBinary(QStringLiteral("WindowSettings"), baRecord.data(), ulSize);
        // A value of another size (or type) is no record of this form.
        if (ulSize != 0 && ulSize != WINDOWSETTINGS::s_iSize)
            throw CPellmoorException(QStringLiteral("WindowSettings"));
        // With size 0 this passes an empty array, from which clFromBytes makes the all-zero record
        // that means nothing is stored.
        return WINDOWSETTINGS::clFromBytes(baRecord.left(static_cast<int>(ulSize)));
    } catch (const CException&) {
        vReportRegistryFailure(QStringLiteral("Fehler beim Lesen der alten Fensterpositionsdaten."));
        return WINDOWSETTINGS();
    }
}

void CWindowSettingsRegistry::vSetWindowSettings(const WINDOWSETTINGS& clSettings)
{
    try {
        // Kept in a local so that the pointer and the size passed on come from one array that
        // lives through the write.
        const QByteArray baRecord = clSettings.baToBytes();
        // Writing creates the key on first use.
        clContainerKey().REG_vSetBinary(QStringLiteral("WindowSettings"), baRecord.constData(),
                                  static_cast<unsigned long>(baRecord.size()));
    } catch (const CException&) {
        vReportRegistryFailure(QStringLiteral("Fehler beim Schreiben der Fensterpositionsdaten."));
    }
}
