// The record class of data views (table SOURCETABLE): a named query over a
// database outside the project (a database file, an ODBC source, the
// internal user database) or over the project database itself. It creates,
// edits, duplicates, exports, refreshes and deletes data views, finds unused
// ones, keeps the field bindings in step with the fields the query
// delivers, opens the query as a CDataView, says where a data view is used,
// checks the table and takes part in the object import. The data view
// "Dokumente" over the documents is built in: it is never edited, deleted
// or listed as unused here.
//
// A connect string that holds a password is kept sealed by the user's
// secret box; readers get it in clear only through
// cStrGetDatabaseOpenParameters and write it through
// vSetDatabaseOpenParameters; whatever reads the column otherwise (an
// archive being written, a copy) gets the sealed form.
#pragma once

#include "Applikationen/Kestrum/Datenbank/BOD/CBuildOnDemand.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <QHash>

class CDataView;

class CDBSourceTable : public CDB, public CBuildOnDemand {
public:
    // The name of the built-in data view over the documents.
    static constexpr const char* s_pszDocumentsView = "Dokumente";

    explicit CDBSourceTable(CDaoDatabase* pclDatabase);
    ~CDBSourceTable() override;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;
    // A connect string with a password still in clear is sealed before the
    // record is stored; when it cannot be sealed, nothing is stored.
    void Update() override;
    // The connect string read by index or name comes sealed when it holds a password.
    void GetFieldValue(int nIndex, COleVariant& clValue) override;
    void GetFieldValue(const QString& clStrName, COleVariant& clValue) override;
    using CDB::GetFieldValue;
    // Every generated file of the data view first, then the record.
    void Delete() override;
    long lNew(QObject* pclParent) override;
    void vUpdateAll() override;
    void vBuildOnDemand() override;
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override;
    void DoContextMenuFunction(int iCommand, QObject* pclParent) override;
    void vGetRecordInfo(CVarDatumArray* pclInfo) override;
    QString toString() override;
    using CDB::toString;
    bool CheckTableConsistency(CTextOutEdit* pclProtocol, QList<qint64>* pclSkip, bool fSimulate) override;
    void vModifyImportedRecordsAfterInsert(CQKArchive& clArchive) override;
    QString cStrGetConflictCriteria() override;
    void vDecideAbout(CDB* pclExisting) override;

    // ---- The connect string.
    // In clear. A sealed value that cannot be opened reads as empty, with
    // the reason in the text given, else reported; the stored value stays.
    QString cStrGetDatabaseOpenParameters(QString* pclStrError = nullptr);
    // Into the bound column (stored by the next Update), sealed when it
    // holds a password; throws with the reason when it cannot be sealed.
    void vSetDatabaseOpenParameters(const QString& clStrConnect);
    // Whether a connect string names a password ("PWD=" or "PASSWORD=").
    static bool fHoldsPassword(const QString& clStrConnect);
    // The connect string with the value of every password item replaced by
    // "***", for showing it.
    static QString cStrWithoutPassword(const QString& clStrConnect);

    // ---- Paths and addresses.
    // A relative path joined to the project database's folder; any other returned unchanged.
    static QString cStrAbsoluteDatabasePath(const QString& clStrPath);
    // Not empty and neither a backslash nor a slash in it.
    static bool fIsRelativePath(const QString& clStrPath);
    // Empty, containing "://", or starting with "mailto:" in any case.
    static bool fIsAbsoluteUrl(const QString& clStrText);
    // Whether the data view reads the project database itself.
    bool fIsOnProjectDatabase() const;

    // ---- Field bindings.
    // The binding Type of a DAO field type: 1 Text, 2 Zahl, 3 Betrag, 0 other.
    static int iGetKestrumTypeFromDaoType(int iDaoType);
    // Brings the bindings of the data view in step with its fields; failures
    // are reported and dropped.
    void UpdateFieldBindings(long lId);
    // The same for the current row; failures are thrown.
    void UpdateFieldBindings();

    // ---- Opening the data.
    void InitializeDataView(CDataView& clView, long lId, int iOptions);
    void InitializeDataView(CDataView& clView, int iOptions);

    // ---- Use.
    // Whether anything uses the data view; what, as text.
    bool fIsUsed(long lId, QString& clStrText);
    // Whether the set holds data views nothing uses; unless fSimulate they
    // are deleted after the user confirmed, and the answer is false only
    // when the user declined (an empty set: false).
    bool fDeleteUnused(bool fSimulate);
    // Whether the record is the built-in data view "Dokumente".
    bool fIsDocumentsView() const;

    // ---- The command line's update requests.
    // Regenerates the data files of every data view (no name) or of the
    // data views with the name, as "&Aktualisieren" does; a failure is
    // reported, not thrown. The name is compared as the database compares
    // texts and never becomes part of a statement.
    static void vUpdateDataViews(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface, const QString* pclStrName);

    // ---- Registration with the build-on-demand service.
    void vUpdate(long lId);
    static QString GetJsLibFileName(long lId, long lPosition);

    // Copies the current data view under the new name with its field
    // bindings (no document or resource links); the copy's id.
    long lDuplicate(const QString& clStrNewName);

    long m_lID = 0;
    QString m_clStrName;
    QString m_clStrDatabasePath;
    // The column TableName (m_clStrTableName is the declared table's name).
    QString m_clStrQueryTable;
    QString m_clStrSqlCommand;
    // As stored: sealed when it holds a password.
    QString m_clStrDatabaseOpenParameters;
    bool m_fCustomSqlCommand = false;
    bool m_fExclusive = false;
    bool m_fReadOnly = false;
    bool m_fDBValid = false;
    bool m_fSQLValid = false;

    // The record count of the last data-file generation.
    quint16 m_wRecordCount = 0;

private:
    void vSynchroniseFieldBindings(CDataView& clView);
    // Old position -> new position of every field that stood in a mask (-1: gone).
    void vRepairFieldMasks(const QHash<long, long>& clNewPositions);
    void vRefresh();
    void vChooseAndExport(QObject* pclParent);
    void vEdit(QObject* pclParent);
    void vDuplicate(QObject* pclParent);
    // Whether any action-label value uses one of the set's data views.
    bool fAnyValueUses();
    void vDeleteDataFiles(const QString& clStrPattern);
    // One generation run of the current data view's files, all or none.
    void GenerateDataFiles(bool fSdbFiles, bool fLibraries);
    // Rebuilds the data view's links to the resources and documents its
    // pictures and hyperlinks name; names that resolve to nothing are warned
    // about. Failures: "Fehler beim Aktualisieren der Datenbanklinks einer Datensicht".
    void UpdateDatabaseLinks(long lId);
};
