// The copier from a folder on an FTP server to a local folder. With
// CO_FromGz and CO_FromGzDelete it fetches "<name>.gz" where the server has
// one and stores the download as it came under "<target>.gz", for the file
// copier to unpack.
#pragma once

#include "Controls/Shuttler/CShuttler.h"

class CFtpConnection;

class CFtpToShuttler : public CShuttler {
public:
    CFtpToShuttler() = default;
    // The connection is not owned and stays open.
    CFtpToShuttler(CFtpConnection* pclConnection, CFileInfoList* pclList);

    void vSetFTPConnection(CFtpConnection* pclConnection)
    {
        m_pclConnection = pclConnection;
        m_clStrServerFolder.clear();
    }
    // The source is a server path (either divider); the destination a local one.
    std::unique_ptr<CFile> pcFGetNewFile(QString& clStrName, unsigned uFlags, bool fSource) override;

private:
    std::unique_ptr<CFile> pclOpenOnServer(QString& clStrName);
    std::unique_ptr<CFile> pclOpenLocal(QString& clStrName);

    CFtpConnection* m_pclConnection = nullptr;
    // The folder the connection was last changed into: its other files need no change.
    QString m_clStrServerFolder;
};
