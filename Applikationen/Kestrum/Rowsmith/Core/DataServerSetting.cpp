// The data server's place from the user's registry.
#include "Applikationen/Kestrum/Rowsmith/Core/DataServerSetting.h"

#include "Platform/System/CRegistryStore.h"

// Reads host and port from the current user's registry key into a fresh setting; a value that is
// missing or of another registry type leaves the member's default.
CDataServerSetting CDataServerSetting::clRead()
{
    CDataServerSetting clSetting;
    CRegistryStore clStore(HKEY_CURRENT_USER);
    const QString clStrKey = QString::fromLatin1(s_pszKey);
    CRegistryValue clValue;
    if (clStore.lQueryValue(clStrKey, QStringLiteral("Host"), clValue) == ERROR_SUCCESS && clValue.ulGetType() == REG_SZ)
        clSetting.m_strHost = clValue.cStrGetText().trimmed();
    // Checked before the cast to 16 bits, which would turn 65616 into 80.
    if (clStore.lQueryValue(clStrKey, QStringLiteral("Port"), clValue) == ERROR_SUCCESS && clValue.ulGetType() == REG_DWORD &&
        clValue.dwGetNumber() > 0 && clValue.dwGetNumber() <= 0xFFFF)
        clSetting.m_usPort = static_cast<quint16>(clValue.dwGetNumber());
    return clSetting;
}
