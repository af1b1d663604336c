// What a data view's database and open record set hold: tables, their
// columns, the set's fields and the kind codes the presentation wizard
// matches fields by.
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoException.h"
#include "Platform/Dao/CDaoTableDef.h"

namespace {

// Fills caller-supplied lists with table names, field names and field kind codes. The two table
// methods work on the view's database through clOpenDatabaseOfView, which raises DAO error 3420
// instead of dereferencing a null pointer. The two record set methods ask the view itself for its
// fields and both walk them by ascending index, so entry i of the names belongs to entry i of the
// kind codes.
CDaoDatabase& clOpenDatabaseOfView(CDaoDatabase* pclDatabase)
{
    if (!pclDatabase)
        vThrowDao(3420);
    return *pclDatabase;
}

} // namespace

// Appends to the list without clearing it, unlike the two record set methods below.
void CDataView::EnumerateDBTables(QStringList& clStrAryTables)
{
    CDaoDatabase& clDatabase = clOpenDatabaseOfView(m_pDatabase);
    const short nTables = clDatabase.GetTableDefCount();
    for (short i = 0; i < nTables; ++i) {
        CDaoTableDefInfo clInfo;
        clDatabase.GetTableDefInfo(i, clInfo, AFX_DAO_SECONDARY_INFO);
        // The attributes are a set of flags, so the system bits are masked out and tested, not
        // compared with the whole value.
        if ((clInfo.m_lAttributes & dbSystemObject) == 0)
            clStrAryTables << clInfo.m_strName;
    }
}

void CDataView::EnumerateDBTableFields(const QString& clStrTable, QStringList& clStrAryFields)
{
    CDaoTableDef clTable(&clOpenDatabaseOfView(m_pDatabase));
    clTable.Open(clStrTable);
    const short nFields = clTable.GetFieldCount();
    for (short i = 0; i < nFields; ++i) {
        CDaoFieldInfo clInfo;
        clTable.GetFieldInfo(i, clInfo);
        clStrAryFields << clInfo.m_strName;
    }
}

void CDataView::EnumerateDBFields(QStringList& clStrAryFields)
{
    clStrAryFields.clear();
    const short nFields = GetFieldCount();
    for (short i = 0; i < nFields; ++i) {
        CDaoFieldInfo clInfo;
        GetFieldInfo(i, clInfo);
        clStrAryFields << clInfo.m_strName;
    }
}

void CDataView::EnumerateDBFieldTypes(QStringList& clStrAryTypes)
{
    clStrAryTypes.clear();
    const short nFields = GetFieldCount();
    for (short i = 0; i < nFields; ++i) {
        CDaoFieldInfo clInfo;
        GetFieldInfo(i, clInfo);
        // Fields of type Long, Currency and Date, in that order, give "TZ", "BT", "T".
        switch (clInfo.m_nType) {
        case dbBoolean:
        case dbByte:
        case dbInteger:
        case dbLong:
        case dbSingle:
        case dbDouble:
        case dbText: clStrAryTypes << QStringLiteral("TZ"); break;
        case dbCurrency: clStrAryTypes << QStringLiteral("BT"); break;
        // Other types still add an entry; skipping one would shift the codes against the names
        // from EnumerateDBFields.
        default: clStrAryTypes << QStringLiteral("T"); break;
        }
    }
}
