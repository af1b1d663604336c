// A table definition: opens the definition of an existing table, or creates a
// new one that exists in memory until Append stores it. Fields created on a
// stored table are added to it at once; fields can also be renamed and
// deleted. The DAO properties of every field (type, size, attributes,
// required, zero length, default value, validation rule and text) are kept
// in the database's catalogue, so they read back as they were written.
//
// Indexes are created (also before Append, then stored with the table),
// listed by name and deleted; deleting a field deletes the indexes that hold
// it. Rebuild gives a stored table a new definition and keeps its rows, ids,
// id counter and indexes (DaoTableRebuild.h).
//
// Errors: 3265 no such table, field or index, 3284 an index name taken, 3283 a
// second primary index, 3191 a field name taken, 3010 a table
// name taken, 3259 an unknown field type, 3125 a name Jet refuses, 3219 an
// auto-increment field added to a stored table, 3280 a field the table needs.
#pragma once

#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/Dao/DaoTableRebuild.h"

#include <QString>
#include <QStringList>

#include <vector>

class CDaoDatabase;

class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    virtual void Create(const QString& clStrName, long lAttributes = 0, const QString& clStrSrcTable = QString(),
                        const QString& clStrConnect = QString());
    virtual void Open(const QString& clStrName);
    // Stores a created definition with the fields created so far (3264 without any).
    virtual void Append();
    virtual void Close();
    bool IsOpen() const { return m_fOpen; }
    bool fIsAppended() const { return m_fAppended; }

    QString GetName() const { return m_clInfo.m_strName; }
    // Renames the table (at once when it is stored).
    void SetName(const QString& clStrName);
    long GetAttributes() const { return m_clInfo.m_lAttributes; }
    COleDateTime GetDateCreated() const { return m_clInfo.m_dateCreated; }
    COleDateTime GetDateLastUpdated() const { return m_clInfo.m_dateLastUpdated; }
    QString GetConnect() const { return m_clInfo.m_strConnect; }
    QString GetSourceTableName() const { return m_clInfo.m_strSrcTableName; }
    QString GetValidationRule() const { return m_clInfo.m_strValidationRule; }
    QString GetValidationText() const { return m_clInfo.m_strValidationText; }
    long GetRecordCount();
    bool CanUpdate() const;

    void CreateField(const CDaoFieldInfo& clFieldInfo);
    // A field without further properties: not required, no empty texts, no default.
    void CreateField(const QString& clStrName, short nType, long lSize, long lAttributes = 0);
    void DeleteField(const QString& clStrName);
    void DeleteField(int nIndex);
    void RenameField(const QString& clStrOldName, const QString& clStrNewName);

    short GetFieldCount();
    // Every property is filled whatever the options ask for.
    void GetFieldInfo(int nIndex, CDaoFieldInfo& clFieldInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetFieldInfo(const QString& clStrName, CDaoFieldInfo& clFieldInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    void CreateIndex(const CDaoIndexInfo& clIndexInfo);
    void DeleteIndex(const QString& clStrName);
    void DeleteIndex(int nIndex);
    short GetIndexCount();
    void GetIndexInfo(int nIndex, CDaoIndexInfo& clIndexInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetIndexInfo(const QString& clStrName, CDaoIndexInfo& clIndexInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    // A stored table only (3219 otherwise).
    void Rebuild(const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace = {});
    // Appends rows to a stored table (CDaoRowAppender.h): values checked as
    // SetFieldValue checks them, the auto-increment field written as given.
    void AppendRows(const QStringList& clFields, const FnNextRow& fnNextRow, const FnReplaceRefusedValue& fnReplace = {});

    CDaoDatabase* m_pDatabase;

private:
    void vCheckOpen() const;
    std::vector<CDaoFieldInfo> clFields();
    std::vector<CDaoIndexInfo> clIndexes();

    CDaoTableDefInfo m_clInfo;
    std::vector<CDaoFieldInfo> m_clPendingFields;
    std::vector<CDaoIndexInfo> m_clPendingIndexes;
    bool m_fOpen = false;
    bool m_fAppended = false;
};
