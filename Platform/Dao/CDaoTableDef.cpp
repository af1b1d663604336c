// Table definitions: fields collected in memory until Append, then changed
// on the stored table through the engine.
#include "Platform/Dao/CDaoTableDef.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoEngine.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/DaoColumnDefinition.h"

#include <algorithm>

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase)
{
}

CDaoTableDef::~CDaoTableDef()
{
    Close();
}

void CDaoTableDef::vCheckOpen() const
{
    if (!m_fOpen || !m_pDatabase)
        vThrowDao(3420);
}

void CDaoTableDef::Create(const QString& clStrName, long lAttributes, const QString& clStrSrcTable, const QString& clStrConnect)
{
    Close();
    m_pDatabase->pclEngine();
    m_clInfo = CDaoTableDefInfo();
    m_clInfo.m_strName = clStrName;
    m_clInfo.m_lAttributes = lAttributes;
    m_clInfo.m_strSrcTableName = clStrSrcTable;
    m_clInfo.m_strConnect = clStrConnect;
    m_clPendingFields.clear();
    m_clPendingIndexes.clear();
    m_fAppended = false;
    m_fOpen = true;
    m_pDatabase->vAddTableDef(this);
}

void CDaoTableDef::Open(const QString& clStrName)
{
    Close();
    CDaoTableDefInfo clInfo;
    if (!m_pDatabase->pclEngine()->fTableInfo(clStrName, clInfo, false))
        vThrowDao(3265, clStrName);
    m_clInfo = clInfo;
    m_clPendingFields.clear();
    m_fAppended = true;
    m_fOpen = true;
    m_pDatabase->vAddTableDef(this);
}

void CDaoTableDef::Append()
{
    vCheckOpen();
    if (m_fAppended)
        vThrowDao(3367, m_clInfo.m_strName);
    m_pDatabase->pclEngine()->vCreateTable(m_clInfo, m_clPendingFields);
    for (const CDaoIndexInfo& clIndex : m_clPendingIndexes)
        m_pDatabase->pclEngine()->vCreateIndex(m_clInfo.m_strName, clIndex);
    m_clPendingFields.clear();
    m_clPendingIndexes.clear();
    m_fAppended = true;
    m_pDatabase->pclEngine()->fTableInfo(m_clInfo.m_strName, m_clInfo, false);
}

void CDaoTableDef::Close()
{
    if (!m_fOpen)
        return;
    m_fOpen = false;
    m_pDatabase->vRemoveTableDef(this);
}

void CDaoTableDef::SetName(const QString& clStrName)
{
    vCheckOpen();
    if (m_fAppended) {
        m_pDatabase->pclEngine()->vRenameTable(m_clInfo.m_strName, clStrName);
        m_pDatabase->pclEngine()->fTableInfo(clStrName, m_clInfo, false);
    } else {
        DaoColumnDefinition::vCheckName(clStrName);
        m_clInfo.m_strName = clStrName;
    }
}

long CDaoTableDef::GetRecordCount()
{
    vCheckOpen();
    if (!m_fAppended)
        return 0;
    CDaoTableDefInfo clInfo;
    m_pDatabase->pclEngine()->fTableInfo(m_clInfo.m_strName, clInfo, true);
    return clInfo.m_lRecordCount;
}

bool CDaoTableDef::CanUpdate() const
{
    return m_fOpen && m_pDatabase->CanUpdate();
}

std::vector<CDaoFieldInfo> CDaoTableDef::clFields()
{
    vCheckOpen();
    if (!m_fAppended) {
        std::vector<CDaoFieldInfo> clFields;
        for (const CDaoFieldInfo& clField : m_clPendingFields)
            clFields.push_back(DaoColumnDefinition::clNormalized(clField));
        return clFields;
    }
    return m_pDatabase->pclEngine()->clFields(m_clInfo.m_strName);
}

void CDaoTableDef::CreateField(const CDaoFieldInfo& clFieldInfo)
{
    vCheckOpen();
    if (m_fAppended) {
        m_pDatabase->pclEngine()->vAddField(m_clInfo.m_strName, clFieldInfo);
        return;
    }
    for (const CDaoFieldInfo& clField : m_clPendingFields)
        if (clField.m_strName.compare(clFieldInfo.m_strName, Qt::CaseInsensitive) == 0)
            vThrowDao(3191, clFieldInfo.m_strName);
    // Checks the name and the type now, as Jet does.
    DaoColumnDefinition::cStrColumnSql(clFieldInfo, false);
    CDaoFieldInfo clField = clFieldInfo;
    clField.m_nOrdinalPosition = static_cast<short>(m_clPendingFields.size());
    m_clPendingFields.push_back(clField);
}

void CDaoTableDef::CreateField(const QString& clStrName, short nType, long lSize, long lAttributes)
{
    CDaoFieldInfo clField;
    clField.m_strName = clStrName;
    clField.m_nType = nType;
    clField.m_lSize = lSize;
    clField.m_lAttributes = lAttributes;
    CreateField(clField);
}

void CDaoTableDef::DeleteField(const QString& clStrName)
{
    vCheckOpen();
    if (m_fAppended) {
        m_pDatabase->pclEngine()->vDeleteField(m_clInfo.m_strName, clStrName);
        return;
    }
    for (auto it = m_clPendingFields.begin(); it != m_clPendingFields.end(); ++it) {
        if (it->m_strName.compare(clStrName, Qt::CaseInsensitive) == 0) {
            m_clPendingFields.erase(it);
            std::erase_if(m_clPendingIndexes, [&](const CDaoIndexInfo& clIndex) {
                return std::any_of(clIndex.m_clFields.begin(), clIndex.m_clFields.end(),
                                   [&](const CDaoIndexFieldInfo& c) { return c.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0; });
            });
            return;
        }
    }
    vThrowDao(3265, clStrName);
}

void CDaoTableDef::DeleteField(int nIndex)
{
    CDaoFieldInfo clField;
    GetFieldInfo(nIndex, clField);
    DeleteField(clField.m_strName);
}

void CDaoTableDef::RenameField(const QString& clStrOldName, const QString& clStrNewName)
{
    vCheckOpen();
    if (m_fAppended) {
        m_pDatabase->pclEngine()->vRenameField(m_clInfo.m_strName, clStrOldName, clStrNewName);
        return;
    }
    DaoColumnDefinition::vCheckName(clStrNewName);
    CDaoFieldInfo* pclFound = nullptr;
    for (CDaoFieldInfo& clField : m_clPendingFields) {
        if (clField.m_strName.compare(clStrOldName, Qt::CaseInsensitive) == 0)
            pclFound = &clField;
        else if (clField.m_strName.compare(clStrNewName, Qt::CaseInsensitive) == 0)
            vThrowDao(3191, clStrNewName);
    }
    if (!pclFound)
        vThrowDao(3265, clStrOldName);
    pclFound->m_strName = clStrNewName;
}

short CDaoTableDef::GetFieldCount()
{
    return static_cast<short>(clFields().size());
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo& clFieldInfo, unsigned long)
{
    const std::vector<CDaoFieldInfo> clAll = clFields();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= clAll.size())
        vThrowDao(3265, QString::number(nIndex));
    clFieldInfo = clAll[static_cast<size_t>(nIndex)];
}

void CDaoTableDef::GetFieldInfo(const QString& clStrName, CDaoFieldInfo& clFieldInfo, unsigned long)
{
    for (const CDaoFieldInfo& clField : clFields()) {
        if (clField.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0) {
            clFieldInfo = clField;
            return;
        }
    }
    vThrowDao(3265, clStrName);
}

std::vector<CDaoIndexInfo> CDaoTableDef::clIndexes()
{
    vCheckOpen();
    if (!m_fAppended)
        return m_clPendingIndexes;
    return m_pDatabase->pclEngine()->clIndexes(m_clInfo.m_strName);
}

void CDaoTableDef::CreateIndex(const CDaoIndexInfo& clIndexInfo)
{
    vCheckOpen();
    if (m_fAppended) {
        m_pDatabase->pclEngine()->vCreateIndex(m_clInfo.m_strName, clIndexInfo);
        return;
    }
    // Checked against the fields when the table is stored.
    DaoColumnDefinition::vCheckName(clIndexInfo.m_strName);
    for (const CDaoIndexInfo& clIndex : m_clPendingIndexes) {
        if (clIndex.m_strName.compare(clIndexInfo.m_strName, Qt::CaseInsensitive) == 0)
            vThrowDao(3284, clIndexInfo.m_strName);
        if (clIndex.m_bPrimary && clIndexInfo.m_bPrimary)
            vThrowDao(3283);
    }
    m_clPendingIndexes.push_back(clIndexInfo);
}

void CDaoTableDef::DeleteIndex(const QString& clStrName)
{
    vCheckOpen();
    if (m_fAppended) {
        m_pDatabase->pclEngine()->vDeleteIndex(m_clInfo.m_strName, clStrName);
        return;
    }
    const auto iErased = std::erase_if(m_clPendingIndexes, [&](const CDaoIndexInfo& c) { return c.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0; });
    if (iErased == 0)
        vThrowDao(3265, clStrName);
}

void CDaoTableDef::DeleteIndex(int nIndex)
{
    CDaoIndexInfo clIndex;
    GetIndexInfo(nIndex, clIndex);
    DeleteIndex(clIndex.m_strName);
}

short CDaoTableDef::GetIndexCount()
{
    return static_cast<short>(clIndexes().size());
}

void CDaoTableDef::GetIndexInfo(int nIndex, CDaoIndexInfo& clIndexInfo, unsigned long)
{
    const std::vector<CDaoIndexInfo> clAll = clIndexes();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= clAll.size())
        vThrowDao(3265, QString::number(nIndex));
    clIndexInfo = clAll[static_cast<size_t>(nIndex)];
}

void CDaoTableDef::GetIndexInfo(const QString& clStrName, CDaoIndexInfo& clIndexInfo, unsigned long)
{
    for (const CDaoIndexInfo& clIndex : clIndexes()) {
        if (clIndex.m_strName.compare(clStrName, Qt::CaseInsensitive) == 0) {
            clIndexInfo = clIndex;
            return;
        }
    }
    vThrowDao(3265, clStrName);
}

void CDaoTableDef::Rebuild(const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace)
{
    vCheckOpen();
    if (!m_fAppended)
        vThrowDao(3219);
    m_pDatabase->pclEngine()->vRebuildTable(m_clInfo.m_strName, clFields, fnReplace);
    m_pDatabase->pclEngine()->fTableInfo(m_clInfo.m_strName, m_clInfo, false);
}

void CDaoTableDef::AppendRows(const QStringList& clFields, const FnNextRow& fnNextRow, const FnReplaceRefusedValue& fnReplace)
{
    vCheckOpen();
    if (!m_fAppended)
        vThrowDao(3219);
    m_pDatabase->pclEngine()->vAppendRows(m_clInfo.m_strName, clFields, fnNextRow, fnReplace);
}
