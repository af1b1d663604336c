// Where the data server of the synchronisation is: the user's registry key
// "SOFTWARE\Borvane\Telluvo!\Datenserver" with the text value "Host" and the
// number "Port" (80 when missing). No server is built in: without a host the
// synchronisation says so in its log.
#pragma once

#include <QString>

struct CDataServerSetting {
    QString m_strHost;
    quint16 m_usPort = 80;

    static constexpr const char* s_pszKey = "SOFTWARE\\Borvane\\Telluvo!\\Datenserver";
    static CDataServerSetting clRead();
};
