// A settings store over a registry of the test's own, with reports recorded.
#pragma once

#include "Applikationen/Kestrum/Applikation/Registry/CDefaultSettings.h"
#include "BasicTools/CRegistry.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/RegistryDirFixture.h"

#include <QDir>

class SettingsFixture : public RegistryDirFixture {
protected:
    // The application's key as another program would reach it.
    static CRegistry clUserKey()
    {
        CRegistry clRegistry(HKEY_CURRENT_USER);
        clRegistry.REG_vSetKey(QString::fromLatin1(CConvertId2RegistryName::s_pszUserKey));
        return clRegistry;
    }
    static CRegistry clMachineKey()
    {
        CRegistry clRegistry(HKEY_LOCAL_MACHINE);
        clRegistry.REG_vSetKey(QString::fromLatin1(CConvertId2RegistryName::s_pszMachineKey));
        return clRegistry;
    }
    // True while nothing was ever written to the registry.
    bool fRegistryUntouched() const { return QDir(registryDir()).isEmpty(); }

    CScriptedInteraction m_clInteraction;
    CDefaultSettings m_clStore;
    CSettingsInterface& m_clCached = m_clStore;
    CSettingsRegistryInterface& m_clRegistry = m_clStore.clGetRegistryInterface();
};
