// The editable values of a publication location as its dialogs exchange
// them with the location's record (the password in clear, only for the
// dialog's field and the record's own accessor).
#pragma once

#include <QString>

class CDBPublication;

struct CLocationValues {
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
