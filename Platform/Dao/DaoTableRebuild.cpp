// The rebuild of a table: a new table under a free working name, the rows
// copied in id order, the old table dropped, the new one renamed, the id
// counter and the indexes carried over. Rows go in one INSERT ... SELECT, the
// values of a field that changes its type converted in it as a record set's
// SetFieldValue would; when that copy meets a refused value, the rows go one
// by one, each value converted and checked, and each refusal is asked.
#include "Platform/Dao/DaoTableRebuild.h"

#include "Platform/Dao/CDaoCatalog.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoRowAppender.h"
#include "Platform/Dao/CDaoRowBuffer.h"
#include "Platform/Dao/CDaoValueConversion.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/CSqliteConnection.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/Dao/DaoFieldValue.h"

#include <QStringList>

#include <algorithm>

namespace {

bool fIsText(short nType)
{
    return nType == dbText || nType == dbMemo;
}

class TableRebuild {
public:
    TableRebuild(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, const QString& clStrTable,
                 const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace)
        : m_clConnection(clConnection), m_clCatalog(clCatalog), m_clFields(clFields), m_fnReplace(fnReplace)
    {
        m_clStrTable = clCatalog.cStrStoredName(clStrTable);
        if (m_clStrTable.isEmpty())
            vThrowDao(3265, clStrTable);
        m_clOldFields = *clCatalog.pclFields(m_clStrTable);
        m_clOldIndexes = clCatalog.clIndexes(m_clStrTable);
    }

    void vRun()
    {
        vMapSources();
        m_clStrWork = cStrFreeWorkName();
        CDaoTableDefInfo clInfo;
        m_clCatalog.fTableInfo(m_clStrTable, clInfo, false);
        clInfo.m_strName = m_clStrWork;
        std::vector<CDaoFieldInfo> clNewFields;
        for (const CDaoRebuildField& clField : m_clFields)
            clNewFields.push_back(clField.m_clInfo);
        m_clCatalog.vCreateTable(clInfo, clNewFields);
        m_clNewFields = *m_clCatalog.pclFields(m_clStrWork);
        if (!fCopyInOneStatement())
            vCopyRowByRow();
        const qint64 lCounter = lIdCounter(m_clStrTable);
        m_clCatalog.vCopyTableProperties(m_clStrTable, m_clStrWork);
        m_clCatalog.vDropTable(m_clStrTable);
        m_clCatalog.vRenameTable(m_clStrWork, m_clStrTable);
        vKeepIdCounter(lCounter);
        vRecreateIndexes();
    }

private:
    // The old column behind each new field, -1 for a new field.
    void vMapSources()
    {
        for (const CDaoRebuildField& clField : m_clFields) {
            int iSource = -1;
            if (!clField.m_strSourceField.isEmpty()) {
                for (size_t i = 0; i < m_clOldFields.size(); ++i)
                    if (m_clOldFields[i].m_strName.compare(clField.m_strSourceField, Qt::CaseInsensitive) == 0)
                        iSource = static_cast<int>(i);
                if (iSource < 0)
                    vThrowDao(3265, clField.m_strSourceField);
            }
            m_clSources.push_back(iSource);
        }
    }

    QString cStrFreeWorkName()
    {
        QString clStrName = QStringLiteral("__DaoRebuild");
        for (int i = 2; !m_clCatalog.cStrStoredName(clStrName).isEmpty(); ++i)
            clStrName = QStringLiteral("__DaoRebuild%1").arg(i);
        return clStrName;
    }

    // The copied columns: the new table's and the old table's, in the same order.
    void vCopiedColumns(QStringList& clTargets, QStringList& clSources, std::vector<size_t>& clNewIndexes) const
    {
        for (size_t i = 0; i < m_clFields.size(); ++i) {
            if (m_clSources[i] < 0)
                continue;
            clTargets << CJetSqlTranslator::cStrQuoteName(m_clNewFields[i].m_strName);
            clSources << CJetSqlTranslator::cStrQuoteName(m_clOldFields[static_cast<size_t>(m_clSources[i])].m_strName);
            clNewIndexes.push_back(i);
        }
    }

    // True when the rows went over in one statement, the values of a field
    // that changes its type converted on the way; false when a value was
    // refused, so that they go one by one and the refusals are asked.
    bool fCopyInOneStatement()
    {
        QStringList clTargets;
        QStringList clSources;
        std::vector<size_t> clNewIndexes;
        vCopiedColumns(clTargets, clSources, clNewIndexes);
        if (clTargets.isEmpty())
            return fCopyWithoutValues();
        constexpr int iConversionParameter = 1;
        CDaoValueConversion clConversion;
        for (size_t c = 0; c < clNewIndexes.size(); ++c) {
            const CDaoFieldInfo& clNew = m_clNewFields[clNewIndexes[c]];
            const short nOld = m_clOldFields[static_cast<size_t>(m_clSources[clNewIndexes[c]])].m_nType;
            QString& clStrSource = clSources[static_cast<qsizetype>(c)];
            if (nOld != clNew.m_nType && !(fIsText(nOld) && fIsText(clNew.m_nType)))
                clStrSource = clConversion.cStrAddColumn(nOld, clNew, clStrSource, iConversionParameter);
        }
        const QString clStrCopy = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                                      .arg(CJetSqlTranslator::cStrQuoteName(m_clStrWork), clTargets.join(QStringLiteral(", ")),
                                           clSources.join(QStringLiteral(", ")), CJetSqlTranslator::cStrQuoteName(m_clStrTable));
        CSqliteStatement clCopy = m_clConnection.clPrepare(clStrCopy);
        if (!clConversion.fIsEmpty())
            clConversion.vBind(clCopy, iConversionParameter);
        m_clConnection.vBegin();
        try {
            clCopy.fStep();
        } catch (const CDaoException& e) {
            m_clConnection.vRollback();
            if (const std::optional<CDaoException>& clValueError = clConversion.clValueError()) {
                if (CDaoRowAppender::fIsValueRefusal(clValueError->lGetErrorCode()))
                    return false;
                throw *clValueError;
            }
            if (CDaoRowAppender::fIsValueRefusal(e.lGetErrorCode()))
                return false;
            throw;
        }
        m_clConnection.vCommit();
        return true;
    }

    // Only new fields: one row with defaults per old row.
    bool fCopyWithoutValues()
    {
        CSqliteStatement clCount =
            m_clConnection.clPrepare(QStringLiteral("SELECT count(*) FROM ") + CJetSqlTranslator::cStrQuoteName(m_clStrTable));
        const int64_t lRows = clCount.fStep() ? clCount.lColumnInt(0) : 0;
        CSqliteStatement clInsert =
            m_clConnection.clPrepare(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(CJetSqlTranslator::cStrQuoteName(m_clStrWork)));
        for (int64_t i = 0; i < lRows; ++i) {
            clInsert.fStep();
            clInsert.vReset();
        }
        return true;
    }

    void vCopyRowByRow()
    {
        QStringList clTargets;
        QStringList clSources;
        std::vector<size_t> clNewIndexes;
        vCopiedColumns(clTargets, clSources, clNewIndexes);
        if (clTargets.isEmpty()) {
            fCopyWithoutValues();
            return;
        }
        QStringList clTargetNames;
        for (const size_t iNew : clNewIndexes)
            clTargetNames << m_clNewFields[iNew].m_strName;
        // Refusals name the table being rebuilt, not its working copy.
        FnReplaceRefusedValue fnReplace;
        if (m_fnReplace)
            fnReplace = [this](const CDaoRefusedValue& clRefused) {
                CDaoRefusedValue clNamed = clRefused;
                clNamed.m_strTable = m_clStrTable;
                return m_fnReplace(clNamed);
            };
        CDaoRowAppender clAppender(m_clConnection, m_clCatalog, m_clStrWork, clTargetNames, fnReplace);
        CSqliteStatement clRead = m_clConnection.clPrepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                                               .arg(clSources.join(QStringLiteral(", ")), CJetSqlTranslator::cStrQuoteName(m_clStrTable)));
        const int iColumns = static_cast<int>(clNewIndexes.size());
        CDaoRowBuffer clRow(iColumns);
        std::vector<COleVariant> clValues(clNewIndexes.size());
        long lRow = 0;
        while (clRead.fStep()) {
            clRow.vClear();
            clRow.vAppendFromStatement(clRead.pStatement(), 0);
            for (int c = 0; c < iColumns; ++c) {
                const short nOldType = m_clOldFields[static_cast<size_t>(m_clSources[clNewIndexes[static_cast<size_t>(c)]])].m_nType;
                clValues[static_cast<size_t>(c)] = DaoFieldValue::clVariant(clRow.pclRow(0)[c], clRow.pcBytes(), nOldType);
            }
            clAppender.vAppend(clValues, ++lRow);
        }
    }

    qint64 lIdCounter(const QString& clStrTable)
    {
        CSqliteStatement clSeq = m_clConnection.clPrepare(QStringLiteral(
            "SELECT seq FROM sqlite_sequence WHERE name = ?1 AND EXISTS (SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence')"));
        clSeq.vBindText(1, clStrTable);
        return clSeq.fStep() ? clSeq.lColumnInt(0) : 0;
    }

    // New rows continue after the highest id the old table ever gave.
    void vKeepIdCounter(qint64 lOldCounter)
    {
        const bool fHasCounter = std::any_of(m_clNewFields.begin(), m_clNewFields.end(),
                                             [](const CDaoFieldInfo& c) { return (c.m_lAttributes & dbAutoIncrField) != 0; });
        if (!fHasCounter || lOldCounter <= lIdCounter(m_clStrTable))
            return;
        CSqliteStatement clDelete = m_clConnection.clPrepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?1"));
        clDelete.vBindText(1, m_clStrTable);
        clDelete.fStep();
        CSqliteStatement clInsert = m_clConnection.clPrepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
        clInsert.vBindText(1, m_clStrTable);
        clInsert.vBindInt(2, lOldCounter);
        clInsert.fStep();
    }

    // Each old index over the fields' successors; an index with a field
    // that has none goes.
    void vRecreateIndexes()
    {
        for (CDaoIndexInfo clIndex : m_clOldIndexes) {
            bool fComplete = true;
            for (CDaoIndexFieldInfo& clIndexField : clIndex.m_clFields) {
                const QString clStrSuccessor = cStrSuccessor(clIndexField.m_strName);
                fComplete = fComplete && !clStrSuccessor.isEmpty();
                clIndexField.m_strName = clStrSuccessor;
            }
            if (fComplete)
                m_clCatalog.vCreateIndex(m_clStrTable, clIndex);
        }
    }

    QString cStrSuccessor(const QString& clStrOldField) const
    {
        for (size_t i = 0; i < m_clFields.size(); ++i)
            if (m_clSources[i] >= 0 &&
                m_clOldFields[static_cast<size_t>(m_clSources[i])].m_strName.compare(clStrOldField, Qt::CaseInsensitive) == 0)
                return m_clNewFields[i].m_strName;
        return QString();
    }

    CSqliteConnection& m_clConnection;
    CDaoCatalog& m_clCatalog;
    const std::vector<CDaoRebuildField>& m_clFields;
    const FnReplaceRefusedValue& m_fnReplace;
    QString m_clStrTable;
    QString m_clStrWork;
    std::vector<CDaoFieldInfo> m_clOldFields;
    std::vector<CDaoFieldInfo> m_clNewFields;
    std::vector<CDaoIndexInfo> m_clOldIndexes;
    std::vector<int> m_clSources;
};

} // namespace

namespace DaoTableRebuild {

void vRebuild(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, const QString& clStrTable,
              const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace)
{
    clConnection.vBegin();
    try {
        TableRebuild(clConnection, clCatalog, clStrTable, clFields, fnReplace).vRun();
    } catch (...) {
        clConnection.vRollback();
        throw;
    }
    clConnection.vCommit();
}

} // namespace DaoTableRebuild
