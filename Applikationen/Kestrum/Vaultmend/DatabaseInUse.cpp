#include "Applikationen/Kestrum/Vaultmend/DatabaseInUse.h"

#include "Platform/System/CMessageChannel.h"

bool fDatabaseInUse()
{
    for (const CChannelWindow& clWindow : CMessageChannel::clEnumWindows())
        if (clWindow.clStrTitle.startsWith(QStringLiteral("BORVANE Telluvo!")))
            return true;
    return false;
}

QString cStrDatabaseInUseText()
{
    return QStringLiteral("Die Datenbank wird noch verwendet. Bitte beenden Sie zuerst BORVANE Telluvo!");
}
