// The journal of an install under way ("_journal.json" in Temp/Update):
// every target the install may replace or add, the backup each replaced file
// gets in Rollback_New, and the copy of the project database. It is written
// before the first file changes and removed when the update is complete; a
// journal found at the next start means a run was cut off, and vUndo puts
// the installation back as it was.
#pragma once

#include <QList>
#include <QString>

class CUpdateJournal {
public:
    struct SEntry {
        QString clStrTarget;
        QString clStrBackup;  // empty: the target is new in this update
    };

    explicit CUpdateJournal(const QString& clStrFile) : m_clStrFile(clStrFile) {}

    // Written atomically; throws CGetLastErrorException naming the file.
    void vWrite(const QList<SEntry>& aclEntries, const QString& clStrDatabase, const QString& clStrDatabaseCopy) const;
    bool fExists() const;
    // Puts back every target whose backup exists, removes the added ones and
    // restores the database from its copy. Goes on after an error and throws
    // the collected ones at the end; the caller removes the journal once the
    // undo is through.
    void vUndo() const;
    // First syncs the file system, so that what the journal guards is on
    // disk before it goes; a failed sync raises and keeps the journal.
    void vRemove() const;

private:
    QString m_clStrFile;
};
