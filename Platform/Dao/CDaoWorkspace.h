// A workspace: the session the databases are opened in, and the scope of
// transactions. BeginTrans, CommitTrans and Rollback act on every database
// the workspace has open (data and table definitions alike), and nest:
// the outer level is a transaction of each database, inner levels savepoints.
// A database opened while a transaction runs joins it. Databases of the
// workspace opened for writing on one file share one connection to it (a file
// holds one writing transaction at a time): what any of them does belongs to
// the transaction, which begins, commits and rolls back once for them all.
// Other workspaces keep connections of their own. A workspace and its
// databases belong to the thread that uses them.
//
// RepairDatabase and CompactDatabase work on closed files and never write
// over the file they read.
#pragma once

#include "Platform/Dao/DaoConstants.h"

#include <QString>

#include <vector>

class CDaoDatabase;
class CDaoEngine;
namespace FileEntries {
struct SFileIdentity;
}

class CDaoWorkspace {
public:
    CDaoWorkspace() = default;
    virtual ~CDaoWorkspace();
    CDaoWorkspace(const CDaoWorkspace&) = delete;
    CDaoWorkspace& operator=(const CDaoWorkspace&) = delete;

    // A workspace is usable right away; Create and Open only name it.
    virtual void Create(const QString& clStrName, const QString& clStrUserName = QStringLiteral("Admin"), const QString& clStrPassword = QString());
    virtual void Open(const QString& clStrName = QString());
    // Rolls back an open transaction and closes the workspace's databases.
    virtual void Close();
    bool IsOpen() const { return m_fOpen; }
    QString GetName() const { return m_strName; }
    QString GetUserName() const { return m_strUserName; }

    void BeginTrans();
    // Throws 3034 without BeginTrans.
    void CommitTrans();
    void Rollback();
    // Nesting depth of the open transactions (0: none).
    int iGetTransactionDepth() const { return m_iDepth; }

    short GetDatabaseCount() const { return static_cast<short>(m_clDatabases.size()); }

    // Checks the file; a damaged file is left as it is and what can be read
    // of it is written to a new file beside it ("<name>.wiederhergestellt",
    // numbered when taken), named in the CDaoException 3049 that follows.
    static void RepairDatabase(const QString& clStrName);
    // Writes a compacted copy of the database to a new file; throws 3204 when
    // the target exists. The locale text is accepted and ignored (UTF-8 files).
    static void CompactDatabase(const QString& clStrSource, const QString& clStrDestination,
                                const QString& clStrLocale = QString::fromLatin1(dbLangGeneral), int nOptions = 0);

    // The workspace of databases opened without one.
    static CDaoWorkspace* pclGetDefault();

    // Called by CDaoDatabase as it opens and closes.
    void vAddDatabase(CDaoDatabase* pclDatabase);
    void vRemoveDatabase(CDaoDatabase* pclDatabase);
    // An open database whose connection to the file a database opened on it takes part in; null when there is none.
    const CDaoDatabase* pclDatabaseSharingConnectionOn(const FileEntries::SFileIdentity& clFile) const;

private:
    // The engines of the open databases that transact, each once.
    std::vector<CDaoEngine*> clTransacting() const;

    std::vector<CDaoDatabase*> m_clDatabases;
    int m_iDepth = 0;
    bool m_fOpen = true;
    QString m_strName = QStringLiteral("#Default Workspace#");
    QString m_strUserName = QStringLiteral("Admin");
};
