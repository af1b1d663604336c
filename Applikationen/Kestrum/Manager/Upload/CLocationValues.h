// The values of a publication location as its dialogs and the transfer take
// them from the location's record. The password is in clear only here, for
// the dialog's field and the run; nothing logs or shows it.
#pragma once

#include <QString>

class CDBPublication;

struct CLocationValues {
    enum : long { Protocol_Default = 0, Protocol_Folder = 1, Protocol_Ftp = 2, Protocol_Http = 3 };

    QString clStrName;
    long lProtocol = 0;
    QString clStrServerAddress;
    long lServerPort = 0;
    QString clStrServerLocalPath;
    QString clStrUserName;
    QString clStrUserPassword;
    bool fUseProxy = false;
    QString clStrProxyAddress;
    QString clStrHttpBaseUrl;
    QString clStrDefaultDocument;
    bool fDeleteUnknownFiles = false;
    bool fLimitCapacity = false;
    bool fFTPPassiveMode = false;
    bool fDeleteBeforeCopy = false;
    long lCapacity = 0;

    // From the current row; the password through the record's accessor.
    static CLocationValues clRead(CDBPublication& clRecord);
    // Into the row being edited or added (the caller updates it).
    void vWrite(CDBPublication& clRecord) const;
};
