// A database open in a workspace: an SQLite file (the project and user
// databases, opened shared, exclusive or read-only; WAL mode) or an ODBC
// source ("ODBC;DSN=...;" or a DSN-less "ODBC;DRIVER={...};..." connect
// text). Execute runs Jet action statements; the table definitions are
// listed, read and changed through GetTableDefInfo, DeleteTableDef and
// CDaoTableDef. Closing a database closes its record sets and table
// definitions first.
//
// Databases of one workspace opened for writing on one file (shared, or made
// by Create) work on one connection: they see each other's uncommitted work
// and the workspace's transaction covers them all. The connection ends with
// the last of them. Read-only and exclusive databases, and those of other
// workspaces, have connections of their own.
//
// Errors are CDaoException: 3024 the file does not exist, 3343 it is no
// database (nothing is written to it), 3049 it is damaged, 3045 another
// program holds it exclusively, 3170 a connect text of a file format other
// than ODBC, 3151 the ODBC source refuses the connection.
#pragma once

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/FileEntries.h"

#include <QString>

#include <memory>
#include <vector>

class CDaoEngine;
class CDaoRecordset;
class CDaoTableDef;
class CDaoWorkspace;

class CDaoDatabase {
public:
    // Without a workspace the database opens in the default workspace.
    explicit CDaoDatabase(CDaoWorkspace* pWorkspace = nullptr);
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Creates a new, empty database file and opens it; throws 3204 when the file exists.
    virtual void Create(const QString& clStrName, const QString& clStrLocale = QString::fromLatin1(dbLangGeneral), int nOptions = 0);
    // Create for a new database that is built under a name of its own and
    // takes its place by a rename once it is complete: until then nothing of
    // it is to survive a crash, so neither its creation nor its commits are
    // synced to the disk (the builder syncs the closed file once, before the rename).
    void vCreateForBuilding(const QString& clStrName);
    // The name is a file path ("\" and "/" alike); an ODBC connect text needs none.
    virtual void Open(const QString& clStrName, bool bExclusive = false, bool bReadOnly = false, const QString& clStrConnect = QString());
    virtual void Close();
    bool IsOpen() const { return m_pclEngine != nullptr; }

    bool CanUpdate() const;
    bool CanTransact() const;
    QString GetName() const { return m_strName; }
    QString GetConnect() const { return m_strConnect; }
    // Whether the database is a file that other connections of this process
    // may open beside this one (neither exclusive nor read-only, no ODBC).
    bool fIsSharedFile() const { return IsOpen() && m_fSharedFile; }
    // Whether the database works on the file through a connection that other
    // databases of its workspace opened on the file take part in.
    bool fSharesConnectionOn(const FileEntries::SFileIdentity& clFile) const { return IsOpen() && clFile.fIsValid() && m_clSharedFile == clFile; }

    // Runs a Jet action statement (INSERT, UPDATE, DELETE, DDL). A SELECT is
    // refused with 3065; a failing statement changes nothing, whatever the options.
    void Execute(const QString& clStrSql, int nOptions = dbFailOnError);
    // The same with the statement's ? parameters bound in order to the
    // values, as fHasRows binds them: running it again with other values
    // compiles nothing. 3061 when the number of values is not the number of
    // parameters.
    void Execute(const QString& clStrSql, const std::vector<COleVariant>& clValues, int nOptions = dbFailOnError);
    long GetRecordsAffected() const { return m_lRecordsAffected; }
    // Whether the Jet SELECT gives any row, its ? parameters bound in order
    // to the values (texts, numbers, dates, booleans, NULL): values never
    // become part of the statement's text, so asking again with others
    // compiles nothing. 3219 for a statement that is no SELECT, 3061 when
    // the number of values is not the number of parameters.
    bool fHasRows(const QString& clStrJetSelect, const std::vector<COleVariant>& clValues);

    // The tables in the database's order (by name), system tables included.
    short GetTableDefCount();
    void GetTableDefInfo(int nIndex, CDaoTableDefInfo& clInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    // Throws 3265 when the table does not exist.
    void GetTableDefInfo(const QString& clStrName, CDaoTableDefInfo& clInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(const QString& clStrName);

    CDaoWorkspace* m_pWorkspace;

    // For the record sets and table definitions of the layer: the engine
    // behind the open database; throws 3420 when it is closed.
    CDaoEngine* pclEngine() const;
    void vAddRecordset(CDaoRecordset* pclRecordset);
    void vRemoveRecordset(CDaoRecordset* pclRecordset);
    void vAddTableDef(CDaoTableDef* pclTableDef);
    void vRemoveTableDef(CDaoTableDef* pclTableDef);

private:
    void vCreateFile(const QString& clStrName, bool fForBuilding);
    void vOpenFile(const QString& clStrPath, bool bExclusive, bool bReadOnly);
    // Takes the connection another database of the workspace has on the file; false when there is none.
    bool fShareConnection(const QString& clStrFile);
    void vJoinWorkspace();

    // Shared with the databases of the workspace on the same file.
    std::shared_ptr<CDaoEngine> m_pclEngine;
    // The file, while other databases of the workspace may share the connection to it.
    FileEntries::SFileIdentity m_clSharedFile;
    QString m_strName;
    QString m_strConnect;
    long m_lRecordsAffected = 0;
    bool m_fSharedFile = false;
    std::vector<CDaoRecordset*> m_clRecordsets;
    std::vector<CDaoTableDef*> m_clTableDefs;
};
