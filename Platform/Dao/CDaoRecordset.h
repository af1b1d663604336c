// A record set: the rows of a table or a Jet SELECT statement, with a current
// record, moves, field values, bookmarks, Find with Jet criteria and
// AddNew / Edit / Update / Delete. Record classes derive from it, bind their
// columns in DoFieldExchange (CDaoFieldExchange.h) and name their table in
// GetDefaultSQL ("[DOCUMENT]").
//
// Types (Open):
//   dbOpenDynaset  a key set of the rows taken at open; each row is read when
//                  it is visited, so changes made elsewhere show; a row added
//                  through the set appears at its end, a row deleted leaves a
//                  hole (IsDeleted, field access gives 3167) until the next
//                  move. Requery takes a new key set. Statements that read
//                  more than one table, group or DISTINCT give read-only sets.
//   dbOpenTable    a table by name, all rows in id order; Find is refused (3251).
//   dbOpenSnapshot a copy of the rows taken at open; read-only.
// Options: dbReadOnly, dbAppendOnly (no existing rows, only added ones).
// m_strFilter and m_strSort (Jet criteria and sort terms) apply at Open and Requery.
//
// Position: IsBOF/IsEOF as DAO has them (both true on an empty set); moving
// past an end sets it, moving on from there gives 3021. A pending edit is
// dropped by any move. After Update of an AddNew the current record stays
// what it was; the new one is the last record and GetLastModifiedBookmark.
// A failed Update changes neither the file nor the position; the edit stays
// pending so it can be corrected or cancelled (CancelUpdate).
//
// Errors are CDaoException: 3021 no current record, 3020 Update without
// AddNew or Edit, 3027 the set is read-only, 3167 the record is deleted,
// 3265 no such field, 3159 a bookmark of another set, 3163 a text longer than
// its field, 3022 a duplicate key, 3314 a required field left empty.
#pragma once

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/Dao/CDaoWriteSet.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoInfo.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct CDaoCell;
class CDaoCursor;
class CDaoDatabase;
class CDaoRowBuffer;
class CDaoTableDef;

class CDaoRecordset {
public:
    // Without a database, Open opens GetDefaultDBName() itself and closes it with the set.
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // The SQL is a Jet SELECT or a table name; empty means GetDefaultSQL().
    virtual void Open(int nOpenType = AFX_DAO_USE_DEFAULT_TYPE, const QString& clStrSql = QString(), int nOptions = 0);
    virtual void Open(CDaoTableDef* pTableDef, int nOpenType = dbOpenTable, int nOptions = 0);
    virtual void Close();
    bool IsOpen() const;
    // Reads the rows again; a changed m_strFilter or m_strSort takes effect.
    virtual void Requery();

    virtual QString GetDefaultSQL();
    virtual QString GetDefaultDBName();
    // Binds the record class's members; the base binds nothing.
    virtual void DoFieldExchange(CDaoFieldExchange* pFX);

    // Position.
    // Virtual, like the three below, so that a record set with a row limit
    // (the data views) can narrow what its users see.
    virtual bool IsBOF() const { return m_fBOF; }
    virtual bool IsEOF() const { return m_fEOF; }
    // The current record was deleted through this set.
    bool IsDeleted() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long lRows);
    // 0-based position among the records; -1 without a current record.
    long GetAbsolutePosition();
    void SetAbsolutePosition(long lPosition);
    // All records of the set (a dynaset reads its whole key set); -1 when closed.
    virtual long GetRecordCount();
    // The count GetRecordCount gives after MoveLast, without moving and,
    // where the set can, without reading its key set.
    virtual long lCountRecords();

    // Bookmarks are binary variants valid for this set until Requery.
    COleVariant GetBookmark();
    void SetBookmark(const COleVariant& clBookmark);
    COleVariant GetLastModifiedBookmark();

    bool CanUpdate() const;
    bool CanAppend() const;
    bool CanBookmark() const { return IsOpen(); }
    bool CanTransact() const;
    bool CanScroll() const { return true; }
    bool CanRestart() const { return true; }
    short GetEditMode() const { return m_nEditMode; }
    int GetType() const { return m_nOpenType; }
    // The Jet statement the set was opened with.
    QString GetSQL() const { return m_strSQL; }

    // Editing.
    virtual void AddNew();
    virtual void Edit();
    virtual void Update();
    void CancelUpdate();
    virtual void Delete();

    // Fields, by index in the set or by name (without case).
    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo& clFieldInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    void GetFieldInfo(const QString& clStrName, CDaoFieldInfo& clFieldInfo, unsigned long dwInfoOptions = AFX_DAO_PRIMARY_INFO) const;
    COleVariant GetFieldValue(const QString& clStrName);
    COleVariant GetFieldValue(int nIndex);
    virtual void GetFieldValue(const QString& clStrName, COleVariant& clValue);
    virtual void GetFieldValue(int nIndex, COleVariant& clValue);
    // The current record's stored cell of the field (its bytes in pcBytes)
    // and the field's DAO type, for readers that make their own text of it
    // without a variant; nullptr while an edit is pending (GetFieldValue
    // gives the edited value then). Errors as GetFieldValue.
    const CDaoCell* pclCurrentCell(int nIndex, const char*& pcBytes, short& nType);
    // All records' cells, record i at row i, when the set holds them in
    // memory, none is deleted and no edit is pending: then they can be read
    // from several threads at once while the set is neither moved nor
    // changed. nullptr otherwise.
    const CDaoRowBuffer* pclHeldRows() const;
    // During AddNew or Edit; the value is converted and checked at once.
    void SetFieldValue(const QString& clStrName, const COleVariant& clValue);
    void SetFieldValue(int nIndex, const COleVariant& clValue);
    void SetFieldValueNull(const QString& clStrName);
    void SetFieldValueNull(int nIndex);

    // Bound members, named by address; nullptr means all of them.
    bool IsFieldNull(void* pv) const;
    bool IsFieldNullable(void* pv) const;
    void SetFieldNull(void* pv, bool bNull = true);
    bool IsFieldDirty(void* pv) const;
    // SetFieldDirty(nullptr, false) forgets the changes of every member (values
    // written with SetFieldValue stay).
    void SetFieldDirty(void* pv, bool bDirty = true);

    // Find with Jet criteria from the first, next, previous or last record;
    // true and on the record when one is found, false and unmoved otherwise.
    bool Find(long lFindType, const QString& clStrCriteria);
    bool FindFirst(const QString& clStrCriteria) { return Find(AFX_DAO_FIRST, clStrCriteria); }
    bool FindNext(const QString& clStrCriteria) { return Find(AFX_DAO_NEXT, clStrCriteria); }
    bool FindPrev(const QString& clStrCriteria) { return Find(AFX_DAO_PREV, clStrCriteria); }
    bool FindLast(const QString& clStrCriteria) { return Find(AFX_DAO_LAST, clStrCriteria); }
    // FindFirst("<field> = <value>") for a Long field: where the field is the
    // table's auto-increment field (the row key of a dynaset or table-type
    // set) a look-up of the key, where a Find would compile its criteria.
    bool FindFirstValue(const QString& clStrField, long lValue);

    CDaoDatabase* m_pDatabase;
    QString m_strFilter;
    QString m_strSort;
    int m_nFields = 0;
    int m_nParams = 0;

protected:
    // The most rows the set's readers can see, asked at each open: a
    // snapshot then loads no more than these. 0: all of them.
    virtual long lOpenRowLimit() const { return 0; }

    int m_nDefaultType = dbOpenDynaset;

private:
    void vOpenCursor(int nOpenType, const QString& clStrSql, int nOptions, const QString& clStrTable);
    void vBind();
    void vCheckOpen() const;
    void vCheckCurrent() const;
    int iColumn(const QString& clStrName) const;
    int iCheckedColumn(int nIndex) const;
    // Moves to a position, or to BOF / EOF beyond the ends.
    void vSetPosition(long lPos);
    long lNextPosition(long lFrom, int iStep);
    void vLoadMembers();
    void vDropEdit();
    CDaoBinding* pclBinding(void* pv);
    const CDaoBinding* pclBinding(void* pv) const;
    void vCollectMemberWrites(CDaoWriteSet& clWrites) const;
    COleVariant clDefaultValue(int iColumn) const;

    std::unique_ptr<CDaoCursor> m_pclCursor;
    std::unique_ptr<CDaoDatabase> m_pclOwnedDatabase;
    std::vector<CDaoBinding> m_clBindings;
    std::vector<COleVariant> m_clDefaults;  // per binding: its field's plain default, or VT_EMPTY
    CDaoWriteSet m_clEdits;
    CDaoWriteSet m_clWrites;  // reused by every Update
    QString m_strSQL;
    QString m_strOpenFilter;
    QString m_strOpenSort;
    QString m_strOpenTable;
    int m_nOpenType = 0;
    int m_nOptions = 0;
    long m_lPos = -1;
    bool m_fBOF = true;
    bool m_fEOF = true;
    short m_nEditMode = dbEditNone;
    int64_t m_lLastModified = 0;
    bool m_fHasLastModified = false;
};
