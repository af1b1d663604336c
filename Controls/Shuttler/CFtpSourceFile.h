// A file on the FTP server, opened for reading, as the copier's source file:
// the bytes come as the server sends them, nothing is unpacked.
#pragma once

#include "Platform/System/CFile.h"

#include <memory>

class CInternetFile;

class CFtpSourceFile : public CFile {
public:
    CFtpSourceFile(std::unique_ptr<CInternetFile> pclFile, const QString& clStrServerPath);
    ~CFtpSourceFile() override;

    QString GetFilePath() const override { return m_clStrServerPath; }
    quint64 GetLength() const override { return 0; }
    // A failed transfer raises CGetInternetException naming the file.
    unsigned Read(void* pvBuffer, unsigned uCount) override;
    void Write(const void* pvBuffer, unsigned uCount) override;
    void Close() override;

private:
    std::unique_ptr<CInternetFile> m_pclFile;
    QString m_clStrServerPath;
};
