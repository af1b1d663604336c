// Secret columns of the project database.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ProjectDatabaseSecrets.h"

namespace {

// Compares a query field, without regard to case, with a fixed list of table and column pairs. A
// known source column must match by name, and its table must match or be unknown; otherwise the
// field's own name or a mention of the column in the SQL is enough.
struct SProjectSecretColumn {
    const char* pszTable;
    const char* pszColumn;
};

constexpr SProjectSecretColumn s_aclProjectSecretColumns[] = {
    {"PUBLICATION", "UserPassword"},
    {"SOURCETABLE", "DatabaseOpenParameters"},
};

bool fSameName(const QString& clStrName, const char* pszName)
{
    return clStrName.compare(QLatin1String(pszName), Qt::CaseInsensitive) == 0;
}

} // namespace

bool fIsProjectDatabaseSecret(const QString& clStrSourceTable, const QString& clStrSourceField, const QString& clStrFieldName,
                              const QString& clStrSql)
{
    for (const SProjectSecretColumn& clSecret : s_aclProjectSecretColumns) {
        if (!clStrSourceField.isEmpty()) {
            if (fSameName(clStrSourceField, clSecret.pszColumn) && (clStrSourceTable.isEmpty() || fSameName(clStrSourceTable, clSecret.pszTable)))
                return true;
            // With a known source column the SQL is not searched, so a harmless field stays
            // visible beside a secret one.
            continue;
        }
        if (fSameName(clStrFieldName, clSecret.pszColumn) || clStrSql.contains(QLatin1String(clSecret.pszColumn), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
