// A folder that a program run by a test finds read-only, whoever the test
// runs as: no file can be made or removed in it, and only the files named
// writable can be written. The file modes do not stop root: for root the run
// gets a mount namespace of its own in which the folder is mounted read-only
// and each writable file read-write over it; for anyone else the folder's
// write permissions go for the object's lifetime.
#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

class CReadOnlyFolder {
public:
    explicit CReadOnlyFolder(const QString& clStrFolder, const QStringList& clStrAryWritableFiles = {});
    ~CReadOnlyFolder();
    CReadOnlyFolder(const CReadOnlyFolder&) = delete;
    CReadOnlyFolder& operator=(const CReadOnlyFolder&) = delete;

    // False when this machine can do neither (root without the right to mount).
    bool fAvailable() const { return m_fAvailable; }
    // The program and arguments a run goes through; the command follows them.
    QStringList clStrAryLauncher() const;

private:
    QString m_clStrFolder;
    QStringList m_clStrAryWritableFiles;
    bool m_fRoot = false;
    bool m_fAvailable = false;
    QFileDevice::Permissions m_eModes;
};
