// The values of a publication location the transfer works with, read from
// the location's record by the view. The password is held in clear only
// here, for the run; nothing logs or shows it.
#pragma once

#include <QString>

struct CUploadLocation {
    enum : long { Protocol_Default = 0, Protocol_Folder = 1, Protocol_Ftp = 2, Protocol_Http = 3 };

    long lProtocol = Protocol_Default;
    QString clStrServerAddress;
    long lServerPort = 0;
    QString clStrServerLocalPath;
    QString clStrUserName;
    QString clStrUserPassword;
    bool fUseProxy = false;
    QString clStrProxyAddress;
    bool fDeleteUnknownFiles = false;
    bool fFTPPassiveMode = false;
    bool fDeleteBeforeCopy = false;
};
