// A small file system for tests of a full disk: a tmpfs of a given size,
// mounted in the mount namespace of a helper process (a user namespace makes
// this work without root) and reached through that process's root, so the
// test and the programs it starts write to it as to any folder. It can be
// filled so that a given number of bytes stay free. SQLite resolves the
// link the path goes through, so a database does not reach it that way: a
// program that keeps one there runs in the helper's namespace instead, where
// the file system lies at its mount point.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <vector>

class CSmallTmpfs {
public:
    explicit CSmallTmpfs(qint64 llSize = 1 << 20);
    ~CSmallTmpfs();
    CSmallTmpfs(const CSmallTmpfs&) = delete;
    CSmallTmpfs& operator=(const CSmallTmpfs&) = delete;

    // Empty when the file system is there; else why not, naming the tool.
    const QString& cStrError() const { return m_clStrError; }
    // The folder that is the file system's root.
    const QString& cStrPath() const { return m_clStrPath; }
    // Fills the file system so that exactly llBytes (whole pages) stay free.
    bool fLeaveFree(qint64 llBytes);
    // Frees what fLeaveFree took.
    void vUnfill();
    qint64 llFree() const;

    // The file system's root for a program started through the launcher.
    QString cStrInnerPath() const { return m_clMountPoint.path(); }
    // The program and arguments a run goes through to find the file system
    // at cStrInnerPath(); the command follows them.
    QStringList clStrAryLauncher() const;
    // Runs one test of this test program through the launcher, with
    // clStrVariable set to cStrInnerPath(): empty when it passed, else what it wrote.
    QString cStrRunTestInside(const QString& clStrTest, const QString& clStrVariable) const;

private:
    QTemporaryDir m_clMountPoint;
    QProcess m_clHolder;
    QString m_clStrPath;
    QString m_clStrError;
};

// The same for the file system of any folder, as a test run through the
// launcher fills the one it finds at the inner path.
bool fLeaveFreeOn(const QString& clStrFolder, qint64 llBytes);
void vUnfillOn(const QString& clStrFolder);
qint64 llFreeOn(const QString& clStrFolder);

// One row of the full-disk cases: the room left and the size of what is written.
struct SFullDiskCase {
    qint64 llFreeBytes;
    qint64 llSize;
    // Whether the write must succeed (true), must fail (false); a write at
    // the edge, where what the format adds decides, may do either.
    bool fMustFit() const { return llSize + 4096 <= llFreeBytes; }
    bool fMustFail() const { return llFreeBytes == 0 || llSize > llFreeBytes; }
};

// 0, 4, 8 and 16 KB free, each with 2, 8, 15 and 20 KB written.
const std::vector<SFullDiskCase>& aclFullDiskCases();
// The text of the row for a failure report.
QString cStrDescribe(const SFullDiskCase& clCase);

// Checks one row after a write: a write reported as done left a file that
// holds baNew whole; a write reported as failed left the old bytes and named
// a full disk; no temporary file stays beside the target.
void vExpectWholeOrOld(const SFullDiskCase& clCase, bool fReportedDone, const QString& clStrReport, const QString& clStrFile,
                       const QByteArray& baOld, const QByteArray& baNew);

// Runs every row on one kind of file: its old version (1,000 'a') is written
// on the empty file system, which is then filled to the row's room, and
// fnWrite writes the row's text (its size in 'b') and answers whether it
// reported success, with its report; then vExpectWholeOrOld checks the row.
void vRunFullDiskCases(CSmallTmpfs& clTmpfs, const QString& clStrFile,
                       const std::function<bool(const QByteArray& baContent, QString& clStrReport)>& fnWrite);
