// Rows appended with the checks of SetFieldValue.
#include "Platform/Dao/CDaoRowAppender.h"

#include "Platform/Dao/CDaoCatalog.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/CDaoWriteSet.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoFieldValue.h"

#include <algorithm>

// Appends rows to one table through a single prepared INSERT. The constructor resolves the table
// and field names against the catalog and keeps one column description per requested field, in the
// caller's order. Each append then converts its values into cells and a shared byte arena, binds
// them and steps the statement. A value refused with one of the codes tested here can be swapped
// by the caller's callback; other errors end the append.
bool CDaoRowAppender::fIsValueRefusal(long lCode)
{
    return lCode == 3163 || lCode == 3314 || lCode == 3315 || lCode == 3349 || lCode == 3421;
}

CDaoColumn CDaoRowAppender::clCopiedColumn(const CDaoFieldInfo& clField)
{
    CDaoColumn clColumn;
    clColumn.m_clInfo = clField;
    clColumn.m_fWritable = true;
    // Clearing the attribute makes the id an ordinary column for the store check, and dropping the
    // required flag lets a null through.
    if (clColumn.m_clInfo.m_lAttributes & dbAutoIncrField) {
        // The id as given: a whole number, or null for the next one.
        clColumn.m_clInfo.m_lAttributes &= ~dbAutoIncrField;
        clColumn.m_clInfo.m_bRequired = false;
    }
    return clColumn;
}

CDaoRowAppender::CDaoRowAppender(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, const QString& clStrTable,
                                 const QStringList& clFields, const FnReplaceRefusedValue& fnReplace)
    : m_fnReplace(fnReplace)
{
    m_clStrTable = clCatalog.cStrStoredName(clStrTable);
    if (m_clStrTable.isEmpty())
        vThrowDao(3265, clStrTable);
    const std::vector<CDaoFieldInfo>& clTableFields = *clCatalog.pclFields(m_clStrTable);
    QStringList clColumns;
    QStringList clParameters;
    for (const QString& clStrField : clFields) {
        const auto it = std::find_if(clTableFields.begin(), clTableFields.end(),
                                     [&](const CDaoFieldInfo& c) { return c.m_strName.compare(clStrField, Qt::CaseInsensitive) == 0; });
        if (it == clTableFields.end())
            vThrowDao(3265, clStrField);
        m_clColumns.push_back(clCopiedColumn(*it));
        clColumns << CJetSqlTranslator::cStrQuoteName(it->m_strName);
        // The size is read before the append, so the parameters run ?1, ?2, ?3, matching the index
        // plus one that vAppend binds.
        clParameters << QStringLiteral("?%1").arg(clParameters.size() + 1);
    }
    m_clInsert = clConnection.clPrepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(CJetSqlTranslator::cStrQuoteName(m_clStrTable), clColumns.join(QStringLiteral(", ")),
                                                 clParameters.join(QStringLiteral(", "))));
    m_clCells.resize(m_clColumns.size());
}

void CDaoRowAppender::vAppend(const std::vector<COleVariant>& clValues, long lRow)
{
    m_clBytes.clear();
    // Values pair with fields by position: with three fields and two values the third is stored as
    // Null, and surplus values are ignored.
    for (size_t i = 0; i < m_clColumns.size(); ++i)
        vStoreChecked(i, i < clValues.size() ? clValues[i] : COleVariant::Null(), lRow, m_clCells[i]);
    // Bound once all are stored: the byte arena may move while it fills.
    for (size_t i = 0; i < m_clCells.size(); ++i)
        m_clInsert.vBindCell(static_cast<int>(i) + 1, m_clCells[i], m_clBytes.data());
    m_clInsert.fStep();
    m_clInsert.vReset();
}

void CDaoRowAppender::vStoreChecked(size_t iField, COleVariant clValue, long lRow, CDaoCell& clCellOut)
{
    const CDaoColumn& clColumn = m_clColumns[iField];
    // A replacement goes through the same check as the original, so the callback is asked again
    // until a value is stored or something throws. A callback that keeps returning refused values
    // never lets the loop end.
    for (;;) {
        const size_t iBytesBefore = m_clBytes.size();
        try {
            DaoFieldValue::vStore(clColumn, clValue, clCellOut, m_clBytes);
            return;
        } catch (const CDaoException& e) {
            // Drops whatever the failed attempt added to the arena, leaving the bytes of earlier
            // fields in place.
            m_clBytes.resize(iBytesBefore);
            if (!m_fnReplace || !fIsValueRefusal(e.lGetErrorCode()))
                throw;
            CDaoRefusedValue clRefused;
            clRefused.m_strTable = m_clStrTable;
            clRefused.m_strField = clColumn.m_clInfo.m_strName;
            clRefused.m_nFieldType = clColumn.m_clInfo.m_nType;
            clRefused.m_lRow = lRow;
            clRefused.m_clValue = clValue;
            // Points at the exception being handled, so it is valid only during the callback.
            clRefused.m_pclError = &e;
            clValue = m_fnReplace(clRefused);
        }
    }
}
