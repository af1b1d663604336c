// The application interface the import runs with during the installation:
// no windows, no navigation, no servers. The base answers every operation as
// the stub must (port suffix "80", port 0, no menus, requests 0, a key in an
// entry's menu counts as handled); the stub adds the path handler of the
// installation and no settings cache.
#pragma once

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"

class CSetupaidStubInterface : public CApplikationInterface {
public:
    explicit CSetupaidStubInterface(CKestrumPathHandler* pclPathHandler)
    {
        m_pclPathHandler = pclPathHandler;
        m_pclSettings = nullptr;
    }
};
