// Record sets: the position over a cursor, bound members and the pending edit.
#include "Platform/Dao/CDaoRecordset.h"

#include "Platform/Dao/CDaoCursor.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoEngine.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CJetSqlTokenizer.h"
#include "Platform/Dao/DaoFieldValue.h"

#include <climits>
#include <cstring>

namespace {

constexpr long s_lEofPosition = LONG_MAX;

QByteArray baBookmark(int64_t lKey)
{
    return QByteArray(reinterpret_cast<const char*>(&lKey), sizeof(lKey));
}

// The first word tells; the whole statement is read where it is translated.
bool fIsStatement(const QString& clStrSql)
{
    qsizetype i = 0;
    while (i < clStrSql.size() && clStrSql.at(i).isSpace())
        ++i;
    if (i < clStrSql.size() && clStrSql.at(i) == QLatin1Char('('))
        return true;
    qsizetype iEnd = i;
    while (iEnd < clStrSql.size() && (clStrSql.at(iEnd).isLetterOrNumber() || clStrSql.at(iEnd) == QLatin1Char('_')))
        ++iEnd;
    const QStringView clWord = QStringView(clStrSql).mid(i, iEnd - i);
    for (const char* pszKeyword : {"SELECT", "TRANSFORM", "PARAMETERS"})
        if (clWord.compare(QLatin1String(pszKeyword), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// What is no statement is opened as a table: one bracketed name, or one word
// without blanks and without the characters that would join a further
// clause or statement to the one the layer composes around it.
bool fIsPlainTableName(const QString& clStrSource)
{
    const QString clStrName = clStrSource.trimmed();
    if (clStrName.size() > 2 && clStrName.startsWith(QLatin1Char('[')) && clStrName.endsWith(QLatin1Char(']')))
        return !clStrName.mid(1, clStrName.size() - 2).contains(QLatin1Char(']'));
    if (clStrName.isEmpty())
        return false;
    for (const QChar cChar : clStrName)
        if (cChar.isSpace() || QStringView(u";()[],'\"`").contains(cChar))
            return false;
    return true;
}

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{
}

CDaoRecordset::~CDaoRecordset()
{
    try {
        Close();
    } catch (const CException&) {
        // Nothing to report to while going away.
    }
}

QString CDaoRecordset::GetDefaultSQL()
{
    return QString();
}

QString CDaoRecordset::GetDefaultDBName()
{
    return QString();
}

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*)
{
}

bool CDaoRecordset::IsOpen() const
{
    return m_pclCursor != nullptr;
}

void CDaoRecordset::vCheckOpen() const
{
    if (!m_pclCursor)
        vThrowDao(3420);
}

void CDaoRecordset::Open(int nOpenType, const QString& clStrSql, int nOptions)
{
    Close();
    if (!m_pDatabase) {
        m_pclOwnedDatabase = std::make_unique<CDaoDatabase>();
        m_pclOwnedDatabase->Open(GetDefaultDBName());
        m_pDatabase = m_pclOwnedDatabase.get();
    }
    const int nType = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    const QString clStrSource = clStrSql.trimmed().isEmpty() ? GetDefaultSQL() : clStrSql;
    if (clStrSource.trimmed().isEmpty())
        vThrowDao(3219);
    vOpenCursor(nType, clStrSource, nOptions, QString());
}

void CDaoRecordset::Open(CDaoTableDef* pTableDef, int nOpenType, int nOptions)
{
    Close();
    if (!pTableDef || !pTableDef->IsOpen() || !pTableDef->fIsAppended())
        vThrowDao(3420);
    if (!m_pDatabase)
        m_pDatabase = pTableDef->m_pDatabase;
    const QString clStrName = pTableDef->GetName();
    vOpenCursor(nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? dbOpenTable : nOpenType, QLatin1Char('[') + clStrName + QLatin1Char(']'), nOptions, clStrName);
}

void CDaoRecordset::vBind()
{
    CDaoFieldExchange clExchange(this);
    clExchange.m_nOperation = CDaoFieldExchange::BindField;
    DoFieldExchange(&clExchange);
    m_clBindings = std::move(clExchange.m_clBindings);
}

void CDaoRecordset::vOpenCursor(int nOpenType, const QString& clStrSql, int nOptions, const QString& clStrTable)
{
    vBind();
    CDaoOpenRequest clRequest;
    clRequest.m_nOpenType = nOpenType;
    clRequest.m_nOptions = nOptions;
    clRequest.m_strSource = clStrTable.isEmpty() ? clStrSql : clStrTable;
    clRequest.m_fTableSource = !clStrTable.isEmpty() || !fIsStatement(clStrSql);
    // "DELETE FROM t" is neither a query nor a table; opening it would run it
    // on a source that takes what it is given.
    if (clStrTable.isEmpty() && clRequest.m_fTableSource && !fIsPlainTableName(clStrSql))
        vThrowDao(3219, QString(), clStrSql);
    for (const CDaoBinding& clBinding : m_clBindings)
        clRequest.m_clBoundColumns << clBinding.m_strName;
    clRequest.m_strFilter = m_strFilter;
    clRequest.m_strSort = m_strSort;
    clRequest.m_lRowLimit = lOpenRowLimit();
    std::unique_ptr<CDaoCursor> pclCursor = m_pDatabase->pclEngine()->pclOpen(clRequest);
    m_pclCursor = std::move(pclCursor);
    m_clDefaults.clear();
    for (CDaoBinding& clBinding : m_clBindings) {
        clBinding.m_iColumn = iColumn(clBinding.m_strName);
        if (clBinding.m_iColumn < 0) {
            const QString clStrName = clBinding.m_strName;
            m_pclCursor.reset();
            vThrowDao(3265, clStrName, clStrSql);
        }
        m_clDefaults.push_back(clDefaultValue(clBinding.m_iColumn));
    }
    m_strSQL = clStrSql;
    m_strOpenFilter = m_strFilter;
    m_strOpenSort = m_strSort;
    m_strOpenTable = clStrTable;
    m_nOpenType = nOpenType;
    m_nOptions = nOptions;
    m_nEditMode = dbEditNone;
    m_fHasLastModified = false;
    m_pDatabase->vAddRecordset(this);
    vSetPosition(lNextPosition(-1, 1));
}

void CDaoRecordset::Close()
{
    if (m_pclCursor) {
        m_pclCursor.reset();
        if (m_pDatabase)
            m_pDatabase->vRemoveRecordset(this);
    }
    m_clEdits.vClear();
    m_nEditMode = dbEditNone;
    m_lPos = -1;
    m_fBOF = m_fEOF = true;
    m_fHasLastModified = false;
    if (m_pclOwnedDatabase) {
        m_pclOwnedDatabase.reset();
        m_pDatabase = nullptr;
    }
}

void CDaoRecordset::Requery()
{
    vCheckOpen();
    vDropEdit();
    if (m_strFilter != m_strOpenFilter || m_strSort != m_strOpenSort) {
        const QString clStrSql = m_strSQL;
        const QString clStrTable = m_strOpenTable;
        m_pclCursor.reset();
        m_pDatabase->vRemoveRecordset(this);
        vOpenCursor(m_nOpenType, clStrSql, m_nOptions, clStrTable);
        return;
    }
    m_pclCursor->vRequery();
    m_fHasLastModified = false;
    vSetPosition(lNextPosition(-1, 1));
}

long CDaoRecordset::lNextPosition(long lFrom, int iStep)
{
    for (long lPos = lFrom + iStep; lPos >= 0 && m_pclCursor->fHasPosition(lPos); lPos += iStep) {
        if (m_pclCursor->fIsDeleted(lPos))
            continue;
        const char* pcBytes = nullptr;
        // A row deleted elsewhere turns into a hole when it is read.
        if (m_pclCursor->pclRow(lPos, pcBytes))
            return lPos;
    }
    return -1;
}

void CDaoRecordset::vSetPosition(long lPos)
{
    if (lPos >= 0) {
        m_lPos = lPos;
        m_fBOF = m_fEOF = false;
        vLoadMembers();
        return;
    }
    // Without a record: both ends on an empty set.
    m_lPos = -1;
    m_fBOF = m_fEOF = true;
}

bool CDaoRecordset::IsDeleted() const
{
    return m_pclCursor && !m_fBOF && !m_fEOF && m_pclCursor->fIsDeleted(m_lPos);
}

void CDaoRecordset::vCheckCurrent() const
{
    vCheckOpen();
    if (m_fBOF || m_fEOF)
        vThrowDao(3021);
    if (m_pclCursor->fIsDeleted(m_lPos))
        vThrowDao(3167);
}

void CDaoRecordset::MoveFirst()
{
    vCheckOpen();
    vDropEdit();
    const long lPos = lNextPosition(-1, 1);
    if (lPos < 0)
        vThrowDao(3021);
    vSetPosition(lPos);
}

void CDaoRecordset::MoveLast()
{
    vCheckOpen();
    vDropEdit();
    const long lPos = lNextPosition(m_pclCursor->lPositionCount(), -1);
    if (lPos < 0)
        vThrowDao(3021);
    vSetPosition(lPos);
}

void CDaoRecordset::MoveNext()
{
    vCheckOpen();
    if (m_fEOF)
        vThrowDao(3021);
    vDropEdit();
    const long lPos = lNextPosition(m_fBOF ? -1 : m_lPos, 1);
    if (lPos >= 0) {
        vSetPosition(lPos);
        return;
    }
    m_lPos = s_lEofPosition;
    m_fEOF = true;
    m_fBOF = lNextPosition(-1, 1) < 0;
}

void CDaoRecordset::MovePrev()
{
    vCheckOpen();
    if (m_fBOF)
        vThrowDao(3021);
    vDropEdit();
    const long lPos = lNextPosition(m_fEOF ? m_pclCursor->lPositionCount() : m_lPos, -1);
    if (lPos >= 0) {
        vSetPosition(lPos);
        return;
    }
    m_lPos = -1;
    m_fBOF = true;
    m_fEOF = lNextPosition(-1, 1) < 0;
}

void CDaoRecordset::Move(long lRows)
{
    vCheckOpen();
    if (lRows == 0) {
        vCheckCurrent();
        vLoadMembers();
        return;
    }
    if ((lRows > 0 && m_fEOF) || (lRows < 0 && m_fBOF))
        vThrowDao(3021);
    for (long i = 0; i < (lRows > 0 ? lRows : -lRows) && !(lRows > 0 ? m_fEOF : m_fBOF); ++i) {
        if (lRows > 0)
            MoveNext();
        else
            MovePrev();
    }
}

long CDaoRecordset::GetAbsolutePosition()
{
    vCheckOpen();
    if (m_fBOF || m_fEOF)
        return -1;
    return m_lPos - m_pclCursor->lDeletedBefore(m_lPos);
}

void CDaoRecordset::SetAbsolutePosition(long lPosition)
{
    vCheckOpen();
    if (lPosition < 0)
        vThrowDao(3001);
    long lPos = -1;
    if (m_pclCursor->lDeletedCount() == 0) {
        if (m_pclCursor->fHasPosition(lPosition))
            lPos = lPosition;
    } else {
        long lIndex = 0;
        for (long p = 0; lPos < 0 && m_pclCursor->fHasPosition(p); ++p)
            if (!m_pclCursor->fIsDeleted(p) && lIndex++ == lPosition)
                lPos = p;
    }
    if (lPos < 0)
        vThrowDao(3001);
    vDropEdit();
    vSetPosition(lPos);
}

long CDaoRecordset::GetRecordCount()
{
    if (!m_pclCursor)
        return -1;
    return m_pclCursor->lPositionCount() - m_pclCursor->lDeletedCount();
}

long CDaoRecordset::lCountRecords()
{
    vCheckOpen();
    return m_pclCursor->lCountPositions() - m_pclCursor->lDeletedCount();
}

COleVariant CDaoRecordset::GetBookmark()
{
    vCheckCurrent();
    return COleVariant(baBookmark(m_pclCursor->lBookmark(m_lPos)));
}

void CDaoRecordset::SetBookmark(const COleVariant& clBookmark)
{
    vCheckOpen();
    if (clBookmark.vt != (VT_ARRAY | VT_UI1) || clBookmark.binVal.size() != static_cast<qsizetype>(sizeof(int64_t)))
        vThrowDao(3159);
    int64_t lKey = 0;
    std::memcpy(&lKey, clBookmark.binVal.constData(), sizeof(lKey));
    const long lPos = m_pclCursor->lPositionOfBookmark(lKey);
    if (lPos < 0)
        vThrowDao(3159);
    if (m_pclCursor->fIsDeleted(lPos))
        vThrowDao(3167);
    vDropEdit();
    vSetPosition(lPos);
}

COleVariant CDaoRecordset::GetLastModifiedBookmark()
{
    vCheckOpen();
    if (!m_fHasLastModified)
        vThrowDao(3021);
    return COleVariant(baBookmark(m_lLastModified));
}

bool CDaoRecordset::CanUpdate() const
{
    return m_pclCursor && m_pclCursor->fCanUpdate();
}

bool CDaoRecordset::CanAppend() const
{
    return m_pclCursor && m_pclCursor->fCanAppend();
}

bool CDaoRecordset::CanTransact() const
{
    return m_pDatabase && m_pDatabase->CanTransact();
}

void CDaoRecordset::vLoadMembers()
{
    if (m_clBindings.empty() || m_fBOF || m_fEOF)
        return;
    const char* pcBytes = nullptr;
    const CDaoCell* pclRow = m_pclCursor->pclRow(m_lPos, pcBytes);
    if (!pclRow)
        return;
    const std::vector<CDaoColumn>& clColumns = m_pclCursor->clColumns();
    for (CDaoBinding& clBinding : m_clBindings) {
        const int iCol = clBinding.m_iColumn;
        clBinding.vLoadCell(pclRow[iCol], pcBytes, clColumns[static_cast<size_t>(iCol)].m_clInfo.m_nType);
    }
}

void CDaoRecordset::vDropEdit()
{
    if (m_nEditMode == dbEditNone)
        return;
    m_nEditMode = dbEditNone;
    m_clEdits.vClear();
    for (CDaoBinding& clBinding : m_clBindings)
        clBinding.m_fDirty = clBinding.m_fSetNull = false;
    vLoadMembers();
}

COleVariant CDaoRecordset::clDefaultValue(int iCol) const
{
    const QString& clStrDefault = m_pclCursor->clColumns()[static_cast<size_t>(iCol)].m_clInfo.m_strDefaultValue;
    if (clStrDefault.trimmed().isEmpty())
        return COleVariant();
    const std::vector<CJetSqlToken> clTokens = CJetSqlTokenizer::clTokenize(clStrDefault, true);
    if (clTokens.size() == 1 && clTokens[0].m_eKind == CJetSqlToken::String)
        return COleVariant(clTokens[0].m_strValue);
    if (clTokens.size() == 1 && (clTokens[0].fIsName("TRUE") || clTokens[0].fIsName("FALSE")))
        return COleVariant(clTokens[0].fIsName("TRUE"));
    const bool fNegative = clTokens.size() == 2 && clTokens[0].fIsSymbol("-");
    if ((clTokens.size() == 1 || fNegative) && clTokens.back().m_eKind == CJetSqlToken::Number) {
        const double dValue = clTokens.back().m_strValue.toDouble();
        return COleVariant(fNegative ? -dValue : dValue);
    }
    return COleVariant();
}

void CDaoRecordset::AddNew()
{
    vCheckOpen();
    if (!m_pclCursor->fCanAppend())
        vThrowDao(3027);
    vDropEdit();
    m_nEditMode = dbEditAdd;
    for (size_t i = 0; i < m_clBindings.size(); ++i) {
        CDaoBinding& clBinding = m_clBindings[i];
        clBinding.vClear();
        const COleVariant& clDefault = m_clDefaults[i];
        if (!clDefault.IsEmpty())
            clBinding.vLoad(clDefault);
        clBinding.m_fNull = clDefault.IsEmpty();
        clBinding.m_clSnapshot.Clear();
    }
}

void CDaoRecordset::Edit()
{
    vCheckOpen();
    if (!m_pclCursor->fCanUpdate())
        vThrowDao(3027);
    vCheckCurrent();
    vDropEdit();
    m_nEditMode = dbEditInProgress;
    for (CDaoBinding& clBinding : m_clBindings)
        clBinding.m_clSnapshot = clBinding.clValue();
}

void CDaoRecordset::vCollectMemberWrites(CDaoWriteSet& clWrites) const
{
    const std::vector<CDaoColumn>& clColumns = m_pclCursor->clColumns();
    for (const CDaoBinding& clBinding : m_clBindings) {
        const CDaoColumn& clColumn = clColumns[static_cast<size_t>(clBinding.m_iColumn)];
        if (!clColumn.m_fWritable || (clColumn.m_clInfo.m_lAttributes & dbAutoIncrField) || m_clEdits.iFind(clBinding.m_iColumn) >= 0)
            continue;
        if (clBinding.m_fSetNull) {
            clWrites.vSet(clBinding.m_iColumn, clColumn, COleVariant::Null());
            continue;
        }
        const COleVariant clValue = clBinding.clValue();
        const bool fWrite = clBinding.m_fDirty || (clBinding.m_clSnapshot.IsEmpty() ? !clValue.IsNull() : clValue != clBinding.m_clSnapshot);
        if (fWrite)
            clWrites.vSet(clBinding.m_iColumn, clColumn, clValue);
    }
}

void CDaoRecordset::Update()
{
    vCheckOpen();
    if (m_nEditMode == dbEditNone)
        vThrowDao(3020);
    CDaoWriteSet& clWrites = m_clWrites;
    clWrites.vClear();
    vCollectMemberWrites(clWrites);
    for (size_t i = 0; i < m_clEdits.iSize(); ++i)
        clWrites.vAppendFrom(m_clEdits, i);
    if (m_nEditMode == dbEditAdd) {
        const long lPos = m_pclCursor->lAppend(clWrites);
        m_lLastModified = m_pclCursor->lBookmark(lPos);
    } else {
        m_pclCursor->vUpdate(m_lPos, clWrites);
        m_lLastModified = m_pclCursor->lBookmark(m_lPos);
    }
    m_fHasLastModified = true;
    vDropEdit();
}

void CDaoRecordset::CancelUpdate()
{
    vCheckOpen();
    if (m_nEditMode == dbEditNone)
        vThrowDao(3020);
    vDropEdit();
}

void CDaoRecordset::Delete()
{
    vCheckOpen();
    if (!m_pclCursor->fCanUpdate())
        vThrowDao(3027);
    vCheckCurrent();
    vDropEdit();
    m_pclCursor->vDelete(m_lPos);
}

short CDaoRecordset::GetFieldCount() const
{
    return m_pclCursor ? static_cast<short>(m_pclCursor->clColumns().size()) : 0;
}

bool CDaoRecordset::FindFirstValue(const QString& clStrField, long lValue)
{
    vCheckOpen();
    const int iCol = iColumn(clStrField);
    const long lPos = iCol < 0 ? -2 : m_pclCursor->lPositionOfAutoIncrementKey(iCol, lValue);
    if (lPos == -2)
        return FindFirst(QStringLiteral("[%1] = %2").arg(clStrField, QString::number(lValue)));
    if (lPos < 0 || m_pclCursor->fIsDeleted(lPos))
        return false;
    // A row deleted elsewhere is no match either: the search reads the table.
    const char* pcBytes = nullptr;
    if (!m_pclCursor->pclRow(lPos, pcBytes))
        return false;
    vDropEdit();
    vSetPosition(lPos);
    return true;
}

int CDaoRecordset::iColumn(const QString& clStrName) const
{
    const std::vector<CDaoColumn>& clColumns = m_pclCursor->clColumns();
    // Names equal without case have the same length (one code unit folds to one):
    // the length check spares most comparisons.
    for (size_t i = 0; i < clColumns.size(); ++i)
        if (clColumns[i].m_clInfo.m_strName.size() == clStrName.size() &&
            clColumns[i].m_clInfo.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    // "Table.Field" names a field of a join by its origin.
    const qsizetype iDot = clStrName.indexOf(QLatin1Char('.'));
    if (iDot > 0) {
        const QString clStrTable = clStrName.left(iDot);
        const QString clStrField = clStrName.mid(iDot + 1);
        for (size_t i = 0; i < clColumns.size(); ++i)
            if (clColumns[i].m_clInfo.m_strSourceTable.compare(clStrTable, Qt::CaseInsensitive) == 0 &&
                clColumns[i].m_clInfo.m_strSourceField.compare(clStrField, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
    }
    return -1;
}

int CDaoRecordset::iCheckedColumn(int nIndex) const
{
    vCheckOpen();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_pclCursor->clColumns().size())
        vThrowDao(3265, QString::number(nIndex));
    return nIndex;
}

void CDaoRecordset::GetFieldInfo(int nIndex, CDaoFieldInfo& clFieldInfo, unsigned long) const
{
    const int iCol = iCheckedColumn(nIndex);
    clFieldInfo = m_pclCursor->clColumns()[static_cast<size_t>(iCol)].m_clInfo;
    if (clFieldInfo.m_nType != 0)
        return;
    // A computed column: the type of its value in the current record.
    clFieldInfo.m_nType = dbText;
    clFieldInfo.m_lSize = 255;
    if (!m_fBOF && !m_fEOF) {
        const char* pcBytes = nullptr;
        if (const CDaoCell* pclRow = m_pclCursor->pclRow(m_lPos, pcBytes)) {
            switch (pclRow[iCol].m_eType) {
            case CDaoCell::Integer: clFieldInfo.m_nType = dbLong; clFieldInfo.m_lSize = 4; break;
            case CDaoCell::Real: clFieldInfo.m_nType = dbDouble; clFieldInfo.m_lSize = 8; break;
            case CDaoCell::Blob: clFieldInfo.m_nType = dbLongBinary; clFieldInfo.m_lSize = 0; break;
            default: break;
            }
        }
    }
}

void CDaoRecordset::GetFieldInfo(const QString& clStrName, CDaoFieldInfo& clFieldInfo, unsigned long dwInfoOptions) const
{
    vCheckOpen();
    const int iCol = iColumn(clStrName);
    if (iCol < 0)
        vThrowDao(3265, clStrName);
    GetFieldInfo(iCol, clFieldInfo, dwInfoOptions);
}

void CDaoRecordset::GetFieldValue(int nIndex, COleVariant& clValue)
{
    const int iCol = iCheckedColumn(nIndex);
    const short nType = m_pclCursor->clColumns()[static_cast<size_t>(iCol)].m_clInfo.m_nType;
    if (m_nEditMode != dbEditNone) {
        const int iEdit = m_clEdits.iFind(iCol);
        if (iEdit >= 0) {
            clValue = DaoFieldValue::clVariant(m_clEdits.clCell(static_cast<size_t>(iEdit)), m_clEdits.pcBytes(), nType);
            return;
        }
        if (m_nEditMode == dbEditAdd) {
            clValue = COleVariant::Null();
            return;
        }
    }
    vCheckCurrent();
    const char* pcBytes = nullptr;
    const CDaoCell* pclRow = m_pclCursor->pclRow(m_lPos, pcBytes);
    if (!pclRow)
        vThrowDao(3167);
    clValue = DaoFieldValue::clVariant(pclRow[iCol], pcBytes, nType);
}

const CDaoCell* CDaoRecordset::pclCurrentCell(int nIndex, const char*& pcBytes, short& nType)
{
    const int iCol = iCheckedColumn(nIndex);
    if (m_nEditMode != dbEditNone)
        return nullptr;
    nType = m_pclCursor->clColumns()[static_cast<size_t>(iCol)].m_clInfo.m_nType;
    vCheckCurrent();
    const CDaoCell* pclRow = m_pclCursor->pclRow(m_lPos, pcBytes);
    if (!pclRow)
        vThrowDao(3167);
    return pclRow + iCol;
}

const CDaoRowBuffer* CDaoRecordset::pclHeldRows() const
{
    if (!m_pclCursor || m_nEditMode != dbEditNone || m_pclCursor->lDeletedCount() != 0)
        return nullptr;
    return m_pclCursor->pclHeldRows();
}

void CDaoRecordset::GetFieldValue(const QString& clStrName, COleVariant& clValue)
{
    vCheckOpen();
    const int iCol = iColumn(clStrName);
    if (iCol < 0)
        vThrowDao(3265, clStrName);
    GetFieldValue(iCol, clValue);
}

COleVariant CDaoRecordset::GetFieldValue(const QString& clStrName)
{
    COleVariant clValue;
    GetFieldValue(clStrName, clValue);
    return clValue;
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex)
{
    COleVariant clValue;
    GetFieldValue(nIndex, clValue);
    return clValue;
}

void CDaoRecordset::SetFieldValue(int nIndex, const COleVariant& clValue)
{
    const int iCol = iCheckedColumn(nIndex);
    if (m_nEditMode == dbEditNone)
        vThrowDao(3020);
    const CDaoColumn& clColumn = m_pclCursor->clColumns()[static_cast<size_t>(iCol)];
    if (!clColumn.m_fWritable)
        vThrowDao(3164, clColumn.m_clInfo.m_strName);
    m_clEdits.vSet(iCol, clColumn, clValue);
}

void CDaoRecordset::SetFieldValue(const QString& clStrName, const COleVariant& clValue)
{
    vCheckOpen();
    const int iCol = iColumn(clStrName);
    if (iCol < 0)
        vThrowDao(3265, clStrName);
    SetFieldValue(iCol, clValue);
}

void CDaoRecordset::SetFieldValueNull(int nIndex)
{
    SetFieldValue(nIndex, COleVariant::Null());
}

void CDaoRecordset::SetFieldValueNull(const QString& clStrName)
{
    SetFieldValue(clStrName, COleVariant::Null());
}

CDaoBinding* CDaoRecordset::pclBinding(void* pv)
{
    for (CDaoBinding& clBinding : m_clBindings)
        if (clBinding.m_pvMember == pv)
            return &clBinding;
    vThrowDao(3265);
}

const CDaoBinding* CDaoRecordset::pclBinding(void* pv) const
{
    return const_cast<CDaoRecordset*>(this)->pclBinding(pv);
}

bool CDaoRecordset::IsFieldNull(void* pv) const
{
    auto fNull = [this](const CDaoBinding& clBinding) {
        return clBinding.m_fSetNull || (m_nEditMode == dbEditNone ? clBinding.m_fNull : clBinding.clValue().IsNull());
    };
    if (pv)
        return fNull(*pclBinding(pv));
    for (const CDaoBinding& clBinding : m_clBindings)
        if (!fNull(clBinding))
            return false;
    return true;
}

bool CDaoRecordset::IsFieldNullable(void* pv) const
{
    vCheckOpen();
    const CDaoBinding* pclFound = pclBinding(pv);
    return !m_pclCursor->clColumns()[static_cast<size_t>(pclFound->m_iColumn)].m_clInfo.m_bRequired;
}

void CDaoRecordset::SetFieldNull(void* pv, bool bNull)
{
    if (m_nEditMode == dbEditNone)
        vThrowDao(3020);
    for (CDaoBinding& clBinding : m_clBindings) {
        if (pv && clBinding.m_pvMember != pv)
            continue;
        clBinding.m_fSetNull = bNull;
        if (bNull)
            clBinding.vClear();
    }
}

bool CDaoRecordset::IsFieldDirty(void* pv) const
{
    if (m_nEditMode == dbEditNone)
        return false;
    auto fDirty = [](const CDaoBinding& clBinding) {
        const COleVariant clValue = clBinding.clValue();
        return clBinding.m_fDirty || clBinding.m_fSetNull ||
               (clBinding.m_clSnapshot.IsEmpty() ? !clValue.IsNull() : clValue != clBinding.m_clSnapshot);
    };
    if (pv)
        return fDirty(*pclBinding(pv));
    for (const CDaoBinding& clBinding : m_clBindings)
        if (fDirty(clBinding))
            return true;
    return false;
}

void CDaoRecordset::SetFieldDirty(void* pv, bool bDirty)
{
    for (CDaoBinding& clBinding : m_clBindings) {
        if (pv && clBinding.m_pvMember != pv)
            continue;
        clBinding.m_fDirty = bDirty;
        if (!bDirty) {
            clBinding.m_fSetNull = false;
            clBinding.m_clSnapshot = clBinding.clValue();
        }
    }
}

bool CDaoRecordset::Find(long lFindType, const QString& clStrCriteria)
{
    vCheckOpen();
    if (m_nOpenType == dbOpenTable)
        vThrowDao(3251);
    long lFrom = 0;
    int iStep = 1;
    switch (lFindType) {
    case AFX_DAO_FIRST:
        break;
    case AFX_DAO_LAST:
        lFrom = m_pclCursor->lPositionCount() - 1;
        iStep = -1;
        break;
    case AFX_DAO_NEXT:
        if (m_fEOF)
            return false;
        lFrom = m_fBOF ? 0 : m_lPos + 1;
        break;
    case AFX_DAO_PREV:
        if (m_fBOF)
            return false;
        lFrom = m_fEOF ? m_pclCursor->lPositionCount() - 1 : m_lPos - 1;
        iStep = -1;
        break;
    default:
        vThrowDao(3001);
    }
    if (lFrom < 0)
        return false;
    const long lFound = m_pclCursor->lFind(clStrCriteria, lFrom, iStep);
    if (lFound < 0)
        return false;
    vDropEdit();
    vSetPosition(lFound);
    return true;
}
