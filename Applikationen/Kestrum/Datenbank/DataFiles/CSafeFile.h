// A file whose Open goes through a file workspace: code written for plain
// files then reads staged content and writes into the workspace instead of
// the real file. Without a workspace the file makes its own, which commits
// when the file is destroyed, so the real file changes only as a whole.
#pragma once

#include "Platform/System/CFile.h"

#include <memory>

class CFileWorkspace;

class CSafeFile : public CFile {
public:
    explicit CSafeFile(CFileWorkspace* pclWorkspace = nullptr);
    CSafeFile(const QString& clStrPath, unsigned uOpenFlags, CFileWorkspace* pclWorkspace);
    // Closes the file; an owned workspace then commits.
    ~CSafeFile() override;

    // Without a write flag the staged copy (or the real file) is read; for
    // writing, the staged copy is made, with the real file's content unless
    // the open empties the file.
    bool Open(const QString& clStrFileName, unsigned uOpenFlags, CFileException* pError = nullptr) override;
    QString GetFileName() const override;
    QString GetFileTitle() const override;
    QString GetFilePath() const override;
    void SetFilePath(const QString& clStrNewName) override;

    int iCommit(QString* pclStrError);
    void vRollback();
    // Writes the formatted text without terminator.
    void vPrintf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

private:
    QString m_clStrLogicalPath;
    std::unique_ptr<CFileWorkspace> m_pclOwnedWorkspace;
    CFileWorkspace* m_pclWorkspace;
};
