// The journal of an import's file changes, beside the project database: the
// staged copies and the folders made for them as they are made, then, before
// the database commit, every rename of the placement and the record whose
// presence shows that the commit happened. When an import is killed, the
// next open of the project finishes the placement (the records were
// committed) or undoes it (they were not), so that records and files agree
// and no file of the user is lost.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;
class QFile;
class QLockFile;

class CImportJournal {
public:
    struct CMove {
        QString clStrFrom;
        QString clStrTo;
    };

    // The journal of imports into the database file.
    static QString cStrJournalPath(const QString& clStrDatabasePath);

    // Starts the journal of an import into the database; its lock stays
    // taken while the import runs. A journal a killed import left is
    // recovered first. clStrWorkspaces: the folder the import unpacks into.
    // Raises when the journal cannot be written, or another running import
    // holds it.
    CImportJournal(CDaoDatabase& clDatabase, const QString& clStrWorkspaces);
    // The import is over either way: the journal and its lock go.
    ~CImportJournal();
    CImportJournal(const CImportJournal&) = delete;
    CImportJournal& operator=(const CImportJournal&) = delete;

    // Before a staged copy or folder, or a folder for one, is made.
    void vNoteStaged(const QString& clStrPath);
    void vNoteCreatedFolder(const QString& clStrPath);
    // Before the commit: the renames of the placement in their order, the
    // hidden names of what is given up (deleted once all stand), and the
    // record (bracketed table name and id) that exists once committed.
    // Written whole and synced before it returns.
    void vWritePlan(const QList<CMove>& aclMoves, const QStringList& aclStrGivenUp, const QString& clStrTable, long lId);

    // Right after the project database is opened: finishes or undoes what a
    // journal left by an import that no longer runs describes, then removes
    // the journal and the unpacked copies no running import owns.
    static void vRecover(CDaoDatabase& clDatabase);

    // Ends the process at once (as a kill does) when the environment
    // variable BORVANE_IMPORT_KILL_AT names the step: for the tests of
    // what an import killed there leaves.
    static void vStopPoint(const char* pszStep);

private:
    void vAppend(const QByteArray& baLines);

    QString m_clStrPath;
    std::unique_ptr<QLockFile> m_pclLock;
    std::unique_ptr<QFile> m_pclFile;
    QByteArray m_baHead;
};
