/*
 * Copies a location between its database record and a plain struct, so that dialogs can edit the
 * values without touching the row. clRead and vWrite must cover the same fields: one missing from
 * clRead would be written back as its default, one missing from vWrite would lose the user's
 * change.
 */
#include "Applikationen/Kestrum/Manager/Upload/CLocationValues.h"

#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPublication.h"

// The result is independent of the record, which may move to another row afterwards.
CLocationValues CLocationValues::clRead(CDBPublication& clRecord)
{
    CLocationValues clValues;
    clValues.clStrName = clRecord.m_clStrName;
    clValues.lProtocol = clRecord.m_lProtocol;
    clValues.clStrServerAddress = clRecord.m_clStrServerAddress;
    clValues.lServerPort = clRecord.m_lServerPort;
    clValues.clStrServerLocalPath = clRecord.m_clStrServerLocalPath;
    clValues.clStrUserName = clRecord.m_clStrUserName;
    clValues.clStrUserPassword = clRecord.cStrGetUserPassword();
    clValues.fUseProxy = clRecord.m_fUseProxy;
    clValues.clStrProxyAddress = clRecord.m_clStrProxyAddress;
    clValues.clStrHttpBaseUrl = clRecord.m_clStrHttpBaseUrl;
    clValues.clStrDefaultDocument = clRecord.m_clStrDefaultDocument;
    clValues.fDeleteUnknownFiles = clRecord.m_fDeleteUnknownFiles;
    clValues.fLimitCapacity = clRecord.m_fLimitCapacity;
    clValues.fFTPPassiveMode = clRecord.m_fFTPPassiveMode;
    clValues.fDeleteBeforeCopy = clRecord.m_fDeleteBeforeCopy;
    clValues.lCapacity = clRecord.m_lCapacity;
    return clValues;
}

// Overwrites all these fields, so a struct not filled by clRead also writes its defaults, such as
// port 0 and cleared flags.
void CLocationValues::vWrite(CDBPublication& clRecord) const
{
    clRecord.m_clStrName = clStrName;
    clRecord.m_lProtocol = lProtocol;
    clRecord.m_clStrServerAddress = clStrServerAddress;
    clRecord.m_lServerPort = lServerPort;
    clRecord.m_clStrServerLocalPath = clStrServerLocalPath;
    clRecord.m_clStrUserName = clStrUserName;
    // Goes through the setter, the counterpart of cStrGetUserPassword in clRead, because the
    // struct holds the password in clear.
    clRecord.vSetUserPassword(clStrUserPassword);
    clRecord.m_fUseProxy = fUseProxy;
    clRecord.m_clStrProxyAddress = clStrProxyAddress;
    clRecord.m_clStrHttpBaseUrl = clStrHttpBaseUrl;
    clRecord.m_clStrDefaultDocument = clStrDefaultDocument;
    clRecord.m_fDeleteUnknownFiles = fDeleteUnknownFiles;
    clRecord.m_fLimitCapacity = fLimitCapacity;
    clRecord.m_fFTPPassiveMode = fFTPPassiveMode;
    clRecord.m_fDeleteBeforeCopy = fDeleteBeforeCopy;
    clRecord.m_lCapacity = lCapacity;
}
