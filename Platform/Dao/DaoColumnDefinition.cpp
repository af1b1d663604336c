// DAO fields as SQLite columns.
#include "Platform/Dao/DaoColumnDefinition.h"

#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CJetSqlTokenizer.h"
#include "Platform/Dao/CJetSqlTranslator.h"
#include "Platform/Dao/DaoConstants.h"

namespace {

long lFixedSize(short nType)
{
    switch (nType) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    default: return -1;
    }
}

// The DEFAULT clause: a bare literal where SQLite wants one (ADD COLUMN), an
// expression in parentheses otherwise.
QString cStrDefault(const QString& clStrJetDefault, bool fForAddColumn)
{
    const QString clStrSql = CJetSqlTranslator::cStrTranslate(clStrJetDefault, CJetSqlTranslator::Options{{}, QLatin1Char('"'), {}, true, {}});
    const std::vector<CJetSqlToken> clTokens = CJetSqlTokenizer::clTokenize(clStrJetDefault, true);
    const bool fLiteral = (clTokens.size() == 1 && clTokens[0].m_eKind != CJetSqlToken::Name) ||
                          (clTokens.size() == 1 && (clTokens[0].fIsName("TRUE") || clTokens[0].fIsName("FALSE") || clTokens[0].fIsName("NULL"))) ||
                          (clTokens.size() == 2 && clTokens[0].fIsSymbol("-") && clTokens[1].m_eKind == CJetSqlToken::Number);
    if (fLiteral && !clStrSql.startsWith(QLatin1Char('(')))
        return QStringLiteral(" DEFAULT ") + clStrSql;
    if (fForAddColumn)
        vThrowDao(3219);
    return QStringLiteral(" DEFAULT (") + clStrSql + QLatin1Char(')');
}

} // namespace

namespace DaoColumnDefinition {

void vCheckName(const QString& clStrName)
{
    bool fValid = !clStrName.isEmpty() && clStrName.size() <= 64 && !clStrName.startsWith(QLatin1Char(' '));
    for (const QChar c : clStrName)
        if (c.unicode() < 32 || QStringLiteral(".!`[]").contains(c))
            fValid = false;
    if (!fValid)
        vThrowDao(3125, clStrName);
}

CDaoFieldInfo clNormalized(const CDaoFieldInfo& clField)
{
    CDaoFieldInfo clResult = clField;
    const long lFixed = lFixedSize(clField.m_nType);
    long lAttributes = clField.m_lAttributes & dbAutoIncrField;
    if (lFixed > 0) {
        clResult.m_lSize = lFixed;
        lAttributes |= dbFixedField;
    } else {
        lAttributes |= dbVariableField;
        if (clField.m_nType == dbMemo || clField.m_nType == dbLongBinary)
            clResult.m_lSize = 0;
        else if (clField.m_lSize <= 0)
            clResult.m_lSize = 255;
    }
    if (!(lAttributes & dbAutoIncrField))
        lAttributes |= dbUpdatableField;
    clResult.m_lAttributes = lAttributes;
    if (clField.m_nType != dbText && clField.m_nType != dbMemo)
        clResult.m_bAllowZeroLength = false;
    return clResult;
}

QString cStrColumnSql(const CDaoFieldInfo& clField, bool fForAddColumn)
{
    vCheckName(clField.m_strName);
    const QString clStrName = CJetSqlTranslator::cStrQuoteName(clField.m_strName);
    const CDaoFieldInfo clInfo = clNormalized(clField);
    QString clStrSql = clStrName;
    QString clStrChecks;
    auto vCheck = [&](const char* pszName, const QString& clStrCondition) {
        clStrChecks += QStringLiteral(" CONSTRAINT %1 CHECK (%2)").arg(QLatin1String(pszName), clStrCondition);
    };
    if (clInfo.m_lAttributes & dbAutoIncrField) {
        if (clInfo.m_nType != dbLong)
            vThrowDao(3259);
        return clStrSql + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    switch (clInfo.m_nType) {
    case dbBoolean:
        clStrSql += QStringLiteral(" INTEGER");
        break;
    case dbByte:
        clStrSql += QStringLiteral(" INTEGER");
        vCheck("dao_range", clStrName + QStringLiteral(" BETWEEN 0 AND 255"));
        break;
    case dbInteger:
        clStrSql += QStringLiteral(" INTEGER");
        vCheck("dao_range", clStrName + QStringLiteral(" BETWEEN -32768 AND 32767"));
        break;
    case dbLong:
        clStrSql += QStringLiteral(" INTEGER");
        vCheck("dao_range", clStrName + QStringLiteral(" BETWEEN -2147483648 AND 2147483647"));
        break;
    case dbCurrency:
    case dbSingle:
    case dbDouble:
    case dbDate:
        clStrSql += QStringLiteral(" REAL");
        break;
    case dbText:
        clStrSql += QStringLiteral(" TEXT COLLATE DAOTEXT");
        vCheck("dao_size", QStringLiteral("length(%1) <= %2").arg(clStrName, QString::number(clInfo.m_lSize)));
        break;
    case dbMemo:
        clStrSql += QStringLiteral(" TEXT COLLATE DAOTEXT");
        break;
    case dbBinary:
        clStrSql += QStringLiteral(" BLOB");
        vCheck("dao_size", QStringLiteral("length(%1) <= %2").arg(clStrName, QString::number(clInfo.m_lSize)));
        break;
    case dbLongBinary:
        clStrSql += QStringLiteral(" BLOB");
        break;
    default:
        vThrowDao(3259);
    }
    if ((clInfo.m_nType == dbText || clInfo.m_nType == dbMemo) && !clInfo.m_bAllowZeroLength)
        vCheck("dao_zero", clStrName + QStringLiteral(" <> ''"));
    if (clInfo.m_bRequired)
        vCheck("dao_required", clStrName + QStringLiteral(" IS NOT NULL"));
    if (!clInfo.m_strDefaultValue.trimmed().isEmpty())
        clStrSql += cStrDefault(clInfo.m_strDefaultValue, fForAddColumn);
    return clStrSql + clStrChecks;
}

CDaoFieldInfo clInferred(const QString& clStrName, const QString& clStrDeclaredType, bool fNotNull, bool fPrimaryKey)
{
    CDaoFieldInfo clField;
    clField.m_strName = clStrName;
    clField.m_strSourceField = clStrName;
    clField.m_bRequired = fNotNull;
    clField.m_bAllowZeroLength = true;
    const QString clStrType = clStrDeclaredType.toUpper();
    auto fHas = [&](const char* psz) { return clStrType.contains(QLatin1String(psz)); };
    if (fHas("INT")) {
        clField.m_nType = dbLong;
        if (fPrimaryKey)
            clField.m_lAttributes = dbAutoIncrField;
    } else if (fHas("BOOL") || fHas("BIT")) {
        clField.m_nType = dbBoolean;
    } else if (fHas("DATE") || fHas("TIME")) {
        clField.m_nType = dbDate;
    } else if (fHas("CURRENCY") || fHas("MONEY")) {
        clField.m_nType = dbCurrency;
    } else if (fHas("REAL") || fHas("FLOA") || fHas("DOUB") || fHas("NUMERIC") || fHas("DECIMAL")) {
        clField.m_nType = dbDouble;
    } else if (fHas("BLOB") || fHas("BINARY")) {
        clField.m_nType = dbLongBinary;
    } else {
        // CHAR(n), VARCHAR(n) and TEXT(n) up to 255 are text fields, everything else memo.
        const qsizetype iOpen = clStrType.indexOf(QLatin1Char('('));
        const long lSize = iOpen > 0 ? clStrType.mid(iOpen + 1).section(QLatin1Char(')'), 0, 0).toLong() : 0;
        clField.m_nType = lSize > 0 && lSize <= 255 ? dbText : dbMemo;
        clField.m_lSize = lSize;
    }
    return clNormalized(clField);
}

} // namespace DaoColumnDefinition
