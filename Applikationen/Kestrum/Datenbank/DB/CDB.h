// The record base of the data model: every table of the project database has
// one record class, and every record class derives from CDB. A record object
// is a record set over its table; CDB adds the table id by which tables are
// named everywhere, the declared columns from which the table is checked and
// the reports of every added, changed and deleted record to the application
// interface (CDBReportingRecordset), and the hooks the record classes
// fill: relations, context menus, record information, source file and
// address, consistency check and the import hooks of the object archive.
// How to write a record class on it: README.md in this folder.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/CDBNameNumbering.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBObjectRef.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRelationTypes.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBReportingRecordset.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBSqlRenaming.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBTextChecks.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBFileServices.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBHelpServices.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "BasicTools/CMenu.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>

class CApplikationInterface;
class CException;
class CFileCollection;
class CImportIdMap;
class CMixedRecordList;
class CQKArchive;
class CTableRelation;
class CTableRelationArray;
class CTextOutEdit;
class CVarDatumArray;
class QObject;

class CDB : public CDBReportingRecordset,
            public CDBRelationTypes,
            public CDBNameNumbering,
            public CDBSqlRenaming,
            public CDBTextChecks,
            public CDBRecordServices,
            public CDBFileServices,
            public CDBHelpServices {
public:
    // The database may be null; vInit binds the object later.
    explicit CDB(CDaoDatabase* pclDatabase);
    ~CDB() override;

    // ---- The record set (AddNew, Edit, Update, Delete report: CDBReportingRecordset).
    using CDaoRecordset::Open;
    void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& clStrSql = QString(), int nOptions = 0) override;
    void Close() override;
    // Virtual for the classes whose set is made of other sets (the archive
    // root), so that a caller holding a CDB* asks them.
    virtual bool IsOpen() const { return CDaoRecordset::IsOpen(); }
    // "???"; every record class returns its bracketed table name.
    QString GetDefaultSQL() override;

    // ---- Hooks of the record classes (the base bodies are the defaults).
    virtual bool fRename(long lId, const QString& clStrNewName);
    virtual bool fRename(long lId);
    // Creates a record (as a rule through a dialog); its id, 0 when none was made.
    virtual long lNew(QObject* pclParent);
    // Regenerates the output of every record of the set.
    virtual void vUpdateAll();
    // With fProbe, a non-null (empty) menu only says that the class has a
    // context menu; without, the menu of the current record. Null: none.
    virtual std::unique_ptr<CMenu> GetContextMenu(bool fProbe);
    virtual void DoContextMenuFunction(int iCommand, QObject* pclParent);
    // The base answers from the relation table of the data model.
    virtual void vGetRelations(RELATIONTYPE eType, CTableRelationArray* pclRelations);
    virtual void vGetRecordInfo(CVarDatumArray* pclInfo);
    virtual QString cStrSourcePath();
    virtual QString cStrSourceUrl();
    // One line describing the current record: TABLE "Name" (ID n)\r\n.
    virtual QString toString();
    // Writes one protocol line and answers false; record classes build their
    // checks from the Ensure… steps. The list holds Int64Key values.
    virtual bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclToDelete, bool fSimulate);
    virtual void vModifyImportedRecords(CQKArchive& clArchive);
    virtual void vModifyImportedRecordsAfterInsert(CQKArchive& clArchive);
    // Writes the new name into "Source".
    virtual void vFileRenamed(CQKArchive& clArchive, const QString& clStrOldName, const QString& clStrNewName);
    virtual int fHasFiles();
    virtual int fFileNameConflict();
    virtual QString cStrGetConflictCriteria();
    virtual void vDecideAbout(CDB* pclExisting);
    // The files of the current record as they travel in an archive; null: none.
    virtual std::unique_ptr<CFileCollection> pcFCGetFileCollection();

    // ---- Object archives.
    // Writes an archive of the listed records, one table block per table in
    // ascending table id; without a list, of every record of this set and
    // what an export carries with them. A failure leaves an existing file
    // at the path as it was.
    void vExport(const QString& clStrPath, CMixedRecordList* pclList);
    // Exports the set into the object file the user names in the save dialog
    // (title, filter, default extension with its dot, proposed file name),
    // which starts in the folder of the last export and remembers it.
    void vExportToChosenFile(const QString& clStrTitle, const QString& clStrFilter, const QString& clStrExtension,
                             const QString& clStrFileName, QObject* pclParent);
    // Writes one table block from every record of the open set.
    void vDumpRecords(CQKArchive& clArchive);
    // Reads the rest of a block whose table id was read and appends its
    // records to the table, each with a fresh id; the set stays open on the
    // whole table.
    void vLoadRecords(CQKArchive& clArchive);
    // After vLoadRecords: the archive id of each appended record, and the
    // unpacked files of a record by its new id (null when none).
    CImportIdMap* pcGetImportIdMap() const { return m_pclImportIdMap.get(); }
    CFileCollection* pcGetImportedFiles(long lNewId) const;

    // ---- The import of object archives, all or nothing: one transaction
    // holds its database changes and change reports, and its files are
    // placed only once the database is committed.
    // Reads the archive file into the project database; failures are
    // reported. The same as vImportInThread.
    void vImport(const QString& clStrPath, bool fQuiet);
    void vImportInThread(const QString& clStrPath, bool fQuiet);
    // Asks for the archive file, starting in the folder of the last import,
    // and imports it.
    void vImport(QObject* pclParent);
    // The two phases, for a caller that owns the archive; the second only
    // after the first returned true. False after a failure that was
    // reported and rolled back.
    bool fImport_LoadAndDecide(CQKArchive* pclArchive);
    bool fImport_Insert(CQKArchive* pclArchive, bool fQuiet);
    // Reports the error (when given) and takes back what the import changed.
    void vImport_Rollback(const CException* pclException, CQKArchive* pclArchive);
    // Whether the table's names must be unique after an import.
    bool fNameIsUnique() const;
    // Appends the first column of every row of the query to the text: rows
    // after the first behind a tab, rows before the last followed by "\r\n".
    // False when the query gives no row.
    bool fAddTableNames(const QString& clStrSql, QString& clStrText);

    // ---- Construction and the process-wide services.
    // Closes and deletes the object, and empties the pointer.
    template <class T>
    static void CloseAndDeleteDBObject(std::unique_ptr<T>& pclRecord)
    {
        if (pclRecord && pclRecord->IsOpen())
            pclRecord->Close();
        pclRecord.reset();
    }
    // A new record object of the id's class, bound to the database and the
    // interface; null for ids without a class.
    static std::unique_ptr<CDB> GetInstanceFromId(En_DbDataType eTableId, CDaoDatabase* pclDatabase,
                                                  CApplikationInterface* pclApplicationInterface);
    // The same, bound to this object's database and interface.
    std::unique_ptr<CDB> GetInstanceFromId(En_DbDataType eTableId) const;
    // The enumerator's text ("DBD_Presentation"); "ungültige TabellenId" for the others.
    static QString GetNameFromId(En_DbDataType eTableId);
    // Table id times 2^32 plus the record id taken as a signed 32-bit number.
    static qint64 Int64Key(En_DbDataType eTableId, long lId);

    // ---- Reading the current record.
    long GetID();
    // "" when the column cannot be read.
    QString GetName();
    // The first column named "Name" in any case of letters; "" without one.
    QString GetNameValue();
    bool IsEmpty() const { return !IsOpen() || (IsBOF() && IsEOF()); }
    bool IsRecord() const { return !IsBOF() && !IsEOF(); }
    // The ids of the set joined by ","; "0" for an empty set. The position stays.
    QString cStrEnumerateIds();
    // toString of the record with that id in the same table.
    QString toString(long lId);
    // The table's singular display name; the plural into the string when it has one.
    QString clStrGetTableName(QString* pclStrPlural = nullptr) const;
    static QString clStrGetTableName(En_DbDataType eTableId, QString* pclStrPlural = nullptr);

    // ---- Schema.
    // Checks every declaring record class's table; failures are reported and the loop goes on.
    static void vCheckAllTableDefinitions(CDaoDatabase* pclDatabase);
    // The record classes in the order the check visits them.
    static const QList<En_DbDataType>& clGetCheckOrder();

    // ---- Deletion with dependents.
    using CDBReportingRecordset::vDelete;
    // Deletes every record of the set.
    void vDeleteAll();
    // The current record and everything that hangs on it, without asking.
    void vDeleteWithDependents();
    // Every record of the set and its dependents, after the user confirmed;
    // the answer.
    bool fAskUserBeforeDeleteAllWithDependents();
    // All or nothing: the records are deleted in one workspace transaction.
    void vDeleteAllWithDependents(bool fAll, bool* pfAnswer);
    // Appends the tree of what deleting the set's records would remove.
    void vGetDeleteRelatingObjects(QString& clStrText, int iLevel);

    // ---- Unique names and the consistency steps.
    // True when no record of the table satisfies the condition; its ?
    // parameters take the values in order, so that one condition with other
    // values is not compiled again.
    bool IsEmptyResult(const QString& clStrCondition, En_DbDataType eTableId, const std::vector<COleVariant>& clValues = {});
    // The records whose Name no other record of the table shares (in the
    // table's comparison of texts), with their names.
    QHash<long, QString> clNamesNobodyShares();
    QString cStrGenerateUniqueField(const QString& clStrValue, bool fNameLike, En_DbDataType eTableId,
                                    const QString& clStrColumn, const QString& clStrFurtherCondition);
    // An empty name starts from the table's default name.
    QString cStrGenerateUniqueName(const QString& clStrName, const QString& clStrFurtherCondition);
    static QString cStrGetDefaultName(En_DbDataType eTableId);
    void EnsureNotBinary(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue,
                         const char* pszColumnLabel);
    void EnsureNameIsLegal(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue);
    void EnsureFileNameIsLegal(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue);
    // Whether the value was unique.
    bool EnsureFieldIsUnique(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue,
                             const char* pszColumnName, const char* pszFurtherCondition, const char* pszColumnLabel);

    // Set when the object was opened on a list of ids; read by the context menus.
    bool m_fOpenedOnIdList = false;
    // What the menu handler tells the record before it asks for a menu: the
    // set stands for a folder entry of the navigation tree; the parent entry
    // (none at the tree's top); the entry was inserted by a node handler
    // (whose own menu then offers the manager jumps).
    bool m_fFolder = false;
    CDBObjectRef m_clParentRef;
    bool m_fEntryOfNodeHandler = false;
    // The first id an import gave this table.
    long m_lFirstImportedId = 0;

protected:
    // Writes the new id into the column, without the bound members' changes.
    virtual void vChangeIdRef(long lOldId, long lNewId, int iColumnIndex, QString* pclStrReport);
    // The index of the column of that name, without case; -1 when absent.
    int iGetFieldIndexFromName(const QString& clStrName) const;
    long lGetReportedId() override { return GetID(); }

    // ---- Import steps.
    // Marks every unpacked file collection of the loaded tables to be discarded.
    static void vDiscardFileCollections(CQKArchive* pclArchive);
    // The template with every bracketed column name replaced by the current
    // record's value: numbers as numbers, other values as text literals,
    // NULL as Null (which nothing equals).
    QString cStrInsertFieldValues(const QString& clStrTemplate);
    // Rewrites the references among the imported records to their new ids.
    static void vFixImportIds(CQKArchive& clArchive);
    // The same for one relation of the table: every imported record of the
    // relation's table whose column holds an archive id of the table (and
    // was not rewritten before) gets the new id. clNewIds maps the table's
    // archive ids to its new ids.
    static void vFixImportIdsOfRelation(CQKArchive& clArchive, En_DbDataType eTableId, const CTableRelation& clRelation,
                                        const QHash<long, long>& clNewIds);
    // Rewrites one foreign-key column from the old to the new id in the
    // relation's table (fOnlyImported: only in imported records; fOnce:
    // never a column rewritten before; fInvalidate: the changed records
    // are marked for regeneration).
    void vChangeIdReferences(CQKArchive& clArchive, const CTableRelation* pclRelation, long lOldId, long lNewId,
                             bool fOnlyImported, bool fOnce, bool fInvalidate);
    // Carries out the replacements, names the kept records uniquely and
    // decides about their files.
    static void vInsertObjects(CQKArchive& clArchive);
    // Replaces the current record by the one with the id: owned children
    // merge by name, every reference moves to the survivor, the record goes.
    void vReplaceObject(CQKArchive& clArchive, long lReplacingId);

    COleVariant m_clVarID;

private:
    // Between the steps of an import: the window stays painted, and a
    // cancel the user asked for ends the import.
    static void PumpWaitingMessages();
    // Whether the set holds records this import appended.
    static bool fHoldsImportedRecords(const CDB* pclRecords);
    bool fMoveToId(long lId);
    // The info line of the application, when there is one.
    void vSetImportInfo(const QString& clStrText);
    // The ids of the records that meet the criteria (empty: every record),
    // in the set's order; the set is left anywhere.
    QList<long> alFindIds(const QString& clStrCriteria);
    // The folders of the application the import places files and folders in.
    CKestrumPathHandler* pclImportPaths() const;
    void vReadArchiveBody(CQKArchive& clArchive);
    // The import hooks of every loaded table, in ascending table id.
    static void vRunImportHooks(CQKArchive& clArchive, bool fAfterInsert);
    void vFindConflicts(CQKArchive& clArchive);
    void vCreatePresentationFolders(CQKArchive& clArchive);
    static void vStageImportedFiles(CQKArchive& clArchive);
    // Owned children of the replaced record that have a namesake among the
    // replacing record's children give way to it.
    void vMergeChildren(CQKArchive& clArchive, const CTableRelation& clRelation, long lReplacedId, long lReplacingId);
    CImportIdMap& clImportIdMap();

    std::unique_ptr<CImportIdMap> m_pclImportIdMap;
    std::map<long, std::unique_ptr<CFileCollection>> m_clImportedFiles;

    // Edit, the value into the column (not the bound members), Update.
    void vWriteColumnOnly(int iColumnIndex, const COleVariant& clValue);
    // A failed consistency step: the flag goes false, the protocol gets the
    // record and the problem; unless simulating, the corrected value is
    // stored and the set returns to the changed record.
    void vReportCorrection(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue,
                           const QString& clStrCorrected, const QString& clStrProblem);
};
