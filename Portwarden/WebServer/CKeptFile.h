// A file the server keeps open between requests: whoever sends from it holds
// it, and it is closed when the last holder lets it go.
#pragma once

class CKeptFile {
public:
    explicit CKeptFile(int iFile)
        : m_iFile(iFile)
    {
    }
    ~CKeptFile();
    CKeptFile(const CKeptFile&) = delete;
    CKeptFile& operator=(const CKeptFile&) = delete;

    int iGetFile() const { return m_iFile; }

private:
    int m_iFile;
};
