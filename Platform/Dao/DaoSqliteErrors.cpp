// SQLite errors as DAO errors. The names of the constraints the catalogue
// writes into every table (dao_size, dao_zero, dao_required, dao_range) say
// which field rule a row broke.
#include "Platform/Dao/DaoSqliteErrors.h"

#include <sqlite3.h>

namespace {

// The text after the first occurrence of the prefix, without quotes.
bool fAfter(const QString& clStrMessage, const char* pszPrefix, QString& clStrOut)
{
    const qsizetype i = clStrMessage.indexOf(QLatin1String(pszPrefix));
    if (i < 0)
        return false;
    clStrOut = clStrMessage.mid(i + static_cast<qsizetype>(qstrlen(pszPrefix))).trimmed();
    clStrOut.remove(QLatin1Char('"'));
    return true;
}

// The engine's number of an error it has no DAO number for; its text (English) is kept apart.
QString cStrEngineCode(int iExtendedCode)
{
    return QStringLiteral("Code %1").arg(iExtendedCode);
}

QString cStrColumn(const QString& clStrQualified)
{
    const qsizetype iDot = clStrQualified.lastIndexOf(QLatin1Char('.'));
    return iDot < 0 ? clStrQualified : clStrQualified.mid(iDot + 1);
}

} // namespace

namespace DaoSqliteErrors {

CDaoException clError(int iExtendedCode, const QString& clStrEngineMessage, const QString& clStrStatement)
{
    auto clMake = [&](long lCode, const QString& clStrArgument = QString()) {
        return CDaoException(lCode, clStrArgument, clStrStatement, clStrEngineMessage);
    };
    QString clStrName;
    switch (iExtendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return clMake(3022);
    case SQLITE_CONSTRAINT_NOTNULL:
        fAfter(clStrEngineMessage, "failed:", clStrName);
        return clMake(3314, cStrColumn(clStrName));
    case SQLITE_CONSTRAINT_CHECK:
        if (clStrEngineMessage.contains(QLatin1String("dao_size")))
            return clMake(3163);
        if (clStrEngineMessage.contains(QLatin1String("dao_zero")))
            return clMake(3315);
        if (clStrEngineMessage.contains(QLatin1String("dao_required")))
            return clMake(3314);
        if (clStrEngineMessage.contains(QLatin1String("dao_range")))
            return clMake(3349);
        return clMake(3000, cStrEngineCode(iExtendedCode));
    case SQLITE_CONSTRAINT_DATATYPE:
        return clMake(3421);
    case SQLITE_CONSTRAINT_TRIGGER:
        // A trigger refuses in its author's words, as a validation rule's text does.
        if (!clStrEngineMessage.isEmpty())
            return clMake(3316, clStrEngineMessage);
        break;
    default:
        break;
    }
    switch (iExtendedCode & 0xFF) {
    case SQLITE_BUSY: return clMake(3218);
    case SQLITE_LOCKED: return clMake(3211);
    case SQLITE_READONLY: return clMake(3027);
    case SQLITE_CORRUPT: return clMake(3049);
    case SQLITE_NOTADB: return clMake(3343);
    case SQLITE_FULL: return clMake(3026);
    case SQLITE_IOERR: return clMake(3043);
    case SQLITE_NOMEM: return clMake(3035);
    case SQLITE_CANTOPEN: return clMake(3024);
    case SQLITE_PERM:
    case SQLITE_AUTH: return clMake(3051);
    case SQLITE_TOOBIG: return clMake(3163);
    case SQLITE_MISMATCH: return clMake(3421);
    case SQLITE_RANGE: return clMake(3001);
    case SQLITE_CONSTRAINT: return clMake(3022);
    default: break;
    }
    if (fAfter(clStrEngineMessage, "no such table:", clStrName))
        return clMake(3078, clStrName);
    if (fAfter(clStrEngineMessage, "no such column:", clStrName))
        return clMake(3061, cStrColumn(clStrName));
    if (fAfter(clStrEngineMessage, "ambiguous column name:", clStrName))
        return clMake(3079, cStrColumn(clStrName));
    if (fAfter(clStrEngineMessage, "duplicate column name:", clStrName))
        return clMake(3191, clStrName);
    if (fAfter(clStrEngineMessage, "no such function:", clStrName))
        return clMake(3085, clStrName);
    if (clStrEngineMessage.startsWith(QLatin1String("table ")) && clStrEngineMessage.endsWith(QLatin1String("already exists"))) {
        clStrName = clStrEngineMessage.mid(6, clStrEngineMessage.size() - 6 - 15).trimmed().remove(QLatin1Char('"'));
        return clMake(3010, clStrName);
    }
    if (clStrEngineMessage.contains(QLatin1String("syntax error")) || clStrEngineMessage.contains(QLatin1String("incomplete input")) ||
        clStrEngineMessage.contains(QLatin1String("unrecognized token")) || clStrEngineMessage.contains(QLatin1String("wrong number of arguments")))
        return clMake(3075);
    return clMake(3000, cStrEngineCode(iExtendedCode));
}

} // namespace DaoSqliteErrors
