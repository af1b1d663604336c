#include "Applikationen/Kestrum/Datenbank/DB/CTableDeclaration.h"

#include "Applikationen/Kestrum/Datenbank/TableRelation/CRelationIndexes.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <new>

namespace {

// What a rebuilt column's predecessor is called until it is deleted.
const QString s_clStrOldColumnSuffix = QStringLiteral("_xxx");

// The workspace transaction around a check: committed by vCommit, rolled
// back when the check leaves early. Nested into a transaction already open.
class CCheckTransaction {
public:
    explicit CCheckTransaction(CDaoDatabase& clDatabase)
        : m_pclWorkspace(clDatabase.CanTransact() ? clDatabase.m_pWorkspace : nullptr)
    {
        if (m_pclWorkspace)
            m_pclWorkspace->BeginTrans();
    }
    CCheckTransaction(const CCheckTransaction&) = delete;
    CCheckTransaction& operator=(const CCheckTransaction&) = delete;
    ~CCheckTransaction()
    {
        if (!m_pclWorkspace)
            return;
        try {
            m_pclWorkspace->Rollback();
        } catch (const CException&) {
            // The error that ends the check is the one to report.
        }
    }

    void vCommit()
    {
        if (m_pclWorkspace)
            m_pclWorkspace->CommitTrans();
        m_pclWorkspace = nullptr;
    }

private:
    CDaoWorkspace* m_pclWorkspace;
};

} // namespace

CTableDeclaration::CTableDeclaration()
{
    vAddField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
}

void CTableDeclaration::vAddField(const QString& clStrName, DataTypeEnum nType, long lSize, long lAttributes)
{
    m_clStrAryFieldNames.append(clStrName);
    m_clAryFieldTypes.append(nType);
    m_clAryFieldSizes.append(lSize);
    m_clAryFieldAttributes.append(lAttributes);
}

void CTableDeclaration::vRemoveAllFieldsForCreate()
{
    m_clStrAryFieldNames.clear();
    m_clAryFieldTypes.clear();
    m_clAryFieldSizes.clear();
    m_clAryFieldAttributes.clear();
}

bool CTableDeclaration::fDoesTableExist()
{
    CDaoDatabase* pclDatabase = pclGetDeclaredDatabase();
    if (!pclDatabase)
        return false;
    try {
        CDaoTableDefInfo clInfo;
        pclDatabase->GetTableDefInfo(m_clStrTableName, clInfo, AFX_DAO_PRIMARY_INFO);
    } catch (const CDaoException& e) {
        // Only "no such item" says the table is missing; other errors leave the answer yes.
        return e.m_pErrorInfo != nullptr && e.lGetErrorCode() != CDaoException::eItemNotFound;
    }
    return true;
}

bool CTableDeclaration::fCreateNewTableDef(std::unique_ptr<CDaoTableDef>& pclTableDef)
{
    pclTableDef.reset();
    const QString clStrStart = QStringLiteral("Die Tabelle [%1] konnte nicht erstellt werden:").arg(m_clStrTableName);
    QString clStrMessage;
    try {
        pclTableDef = std::make_unique<CDaoTableDef>(pclGetDeclaredDatabase());
        if (fDoesTableExist()) {
            pclTableDef->Open(m_clStrTableName);
            return false;
        }
        pclTableDef->Create(m_clStrTableName);
        return true;
    } catch (const CDaoException& e) {
        clStrMessage = clStrStart + u' ' + (e.m_pErrorInfo ? e.m_pErrorInfo->m_strDescription : e.cStrGetErrorMessage());
    } catch (const std::bad_alloc&) {
        clStrMessage = clStrStart + QStringLiteral("\r\nZu wenig Arbeitsspeicher");
    }
    pclTableDef.reset();
    CInteraction::instance().iMessageBox(clStrMessage, MB_OK);
    return false;
}

bool CTableDeclaration::fCheckAndOrCreateTable()
{
    CDaoDatabase* pclDatabase = pclGetDeclaredDatabase();
    if (!pclDatabase)
        return false;
    CCheckTransaction clTransaction(*pclDatabase);
    std::unique_ptr<CDaoTableDef> pclTableDef;
    const bool fNewTable = fCreateNewTableDef(pclTableDef);
    if (!pclTableDef)
        return false;
    vCheckTable(*pclTableDef, fNewTable);
    pclTableDef.reset();
    clTransaction.vCommit();
    return true;
}

void CTableDeclaration::vCheckTable(CDaoTableDef& clTableDef, bool fNewTable)
{
    // Sort the stored columns: undeclared ones go, changed ones are rebuilt.
    QList<int> aiDeleteIndexes;
    QList<bool> afPresent(m_clStrAryFieldNames.size(), false);
    QList<std::pair<int, int>> aclRebuild;   // stored index → declared index
    const int iStoredCount = fNewTable ? 0 : clTableDef.GetFieldCount();
    for (int i = 0; i < iStoredCount; ++i) {
        CDaoFieldInfo clInfo;
        clTableDef.GetFieldInfo(i, clInfo, AFX_DAO_PRIMARY_INFO);
        int iDeclared = -1;
        for (int d = 0; d < m_clStrAryFieldNames.size() && iDeclared < 0; ++d)
            if (m_clStrAryFieldNames[d].compare(clInfo.m_strName, Qt::CaseInsensitive) == 0)
                iDeclared = d;
        if (iDeclared < 0) {
            aiDeleteIndexes.append(i);
            continue;
        }
        afPresent[iDeclared] = true;
        // Attributes are not compared.
        if (clInfo.m_nType != m_clAryFieldTypes[iDeclared] || clInfo.m_lSize != m_clAryFieldSizes[iDeclared])
            aclRebuild.append({i, iDeclared});
    }

    // A new table comes into being with all its columns in one statement:
    // each column added to a stored table makes the engine read the whole
    // schema again, which made creating a project database slow.
    for (int d = 0; d < m_clStrAryFieldNames.size(); ++d) {
        if (afPresent[d])
            continue;
        clTableDef.CreateField(m_clStrAryFieldNames[d], m_clAryFieldTypes[d], m_clAryFieldSizes[d], m_clAryFieldAttributes[d]);
    }
    if (fNewTable && !m_clStrAryFieldNames.isEmpty())
        clTableDef.Append();

    for (const auto& [iOld, iDeclared] : aclRebuild) {
        vRebuildColumn(clTableDef, iOld, iDeclared);
        const auto itBefore = std::upper_bound(aiDeleteIndexes.begin(), aiDeleteIndexes.end(), iOld);
        aiDeleteIndexes.insert(itBefore, iOld);
    }

    // From the last to the first, so that the remaining indexes stay valid.
    // A column with an index cannot go; its index goes first.
    for (qsizetype i = aiDeleteIndexes.size() - 1; i >= 0; --i) {
        CDaoFieldInfo clInfo;
        clTableDef.GetFieldInfo(aiDeleteIndexes[i], clInfo, AFX_DAO_PRIMARY_INFO);
        CRelationIndexes::fDrop(*clTableDef.m_pDatabase, m_clStrTableName, clInfo.m_strName);
        clTableDef.DeleteField(aiDeleteIndexes[i]);
    }
}

void CTableDeclaration::vRebuildColumn(CDaoTableDef& clTableDef, int iOldIndex, int iDeclared)
{
    CDaoFieldInfo clInfo;
    clTableDef.GetFieldInfo(iOldIndex, clInfo, AFX_DAO_ALL_INFO);
    const QString clStrName = clInfo.m_strName;
    // The index of the column moves to the new column.
    const bool fIndexed = CRelationIndexes::fDrop(*clTableDef.m_pDatabase, m_clStrTableName, clStrName);
    clTableDef.RenameField(clStrName, clStrName + s_clStrOldColumnSuffix);

    // The new column keeps the old one's name, attributes and default value.
    CDaoFieldInfo clNew;
    clNew.m_strName = clStrName;
    clNew.m_nType = m_clAryFieldTypes[iDeclared];
    clNew.m_lSize = m_clAryFieldSizes[iDeclared];
    clNew.m_lAttributes = clInfo.m_lAttributes;
    clNew.m_strDefaultValue = clInfo.m_strDefaultValue;
    clNew.m_bAllowZeroLength = clNew.m_nType == dbText || clNew.m_nType == dbMemo;
    const int iNewIndex = clTableDef.GetFieldCount();
    clTableDef.CreateField(clNew);
    if (fIndexed)
        CRelationIndexes::vCreate(*clTableDef.m_pDatabase, m_clStrTableName, clStrName);

    if (clTableDef.GetRecordCount() == 0)
        return;
    // The engine converts each value to the new type; a value it cannot
    // convert ends the check, and the transaction takes everything back.
    CDaoRecordset clCopy(clTableDef.m_pDatabase);
    clCopy.Open(&clTableDef, dbOpenTable);
    for (; !clCopy.IsEOF(); clCopy.MoveNext()) {
        clCopy.Edit();
        const COleVariant clValue = clCopy.GetFieldValue(iOldIndex);
        if (clValue.IsNull())
            clCopy.SetFieldValueNull(iNewIndex);
        else
            clCopy.SetFieldValue(iNewIndex, clValue);
        clCopy.Update();
    }
    clCopy.Close();
}
