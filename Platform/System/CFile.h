// The framework's file: a plain file opened with the framework's mode flags,
// read and written in bytes; failures raise CFileException. Files with other
// storage (a gzip stream) derive from it and replace its operations.
#pragma once

#include "Platform/System/CException.h"

#include <QString>

#include <memory>

class QFile;

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        modeCreate = 0x1000, modeNoTruncate = 0x2000, typeBinary = 0x8000,
    };
    enum SeekPosition : unsigned { begin = 0x0, current = 0x1, end = 0x2 };

    CFile();
    // Opens the file; a failure raises CFileException.
    CFile(const QString& clStrFileName, unsigned uOpenFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Name with extension, name without extension, and the whole path.
    virtual QString GetFileName() const;
    virtual QString GetFileTitle() const;
    virtual QString GetFilePath() const;
    virtual void SetFilePath(const QString& clStrNewName);

    // Without modeCreate a file opened for writing must exist; modeCreate
    // empties it unless modeNoTruncate is given. A failure fills pError when
    // one is given (and answers false), otherwise it raises.
    virtual bool Open(const QString& clStrFileName, unsigned uOpenFlags, CFileException* pError = nullptr);
    virtual quint64 Seek(qint64 lOffset, unsigned uFrom);
    virtual void SetLength(quint64 ulNewLength);
    virtual quint64 GetLength() const;
    // Returns the bytes read, 0 at the end of the file.
    virtual unsigned Read(void* pvBuffer, unsigned uCount);
    virtual void Write(const void* pvBuffer, unsigned uCount);
    virtual void Close();

private:
    // The open file; none raises CFileException.
    QFile& clOpenFile() const;
    [[noreturn]] void vThrowLastError() const;

    std::unique_ptr<QFile> m_pclFile;
    QString m_strFileName;
};
