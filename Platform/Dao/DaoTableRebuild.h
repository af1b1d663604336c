// Rebuilding a stored table under a new definition: the new table is made,
// the rows are copied into it in SQL (none held in memory beyond the one being
// written), the old table goes and the new one takes its name, with the
// indexes, the primary key, the ids and the id counter of the old one. An
// index goes only when one of its fields has no successor in the new
// definition. Everything runs in one transaction level of the connection: a
// failure or a cancelled refusal leaves the table as it was.
//
// Values are checked as SetFieldValue checks them; each refused value is
// handed to the caller, who returns a value to try instead or throws to
// cancel the rebuild.
#pragma once

#include "Platform/Dao/COleVariant.h"
#include "Platform/Dao/DaoInfo.h"

#include <functional>
#include <vector>

class CDaoCatalog;
class CDaoException;
class CSqliteConnection;

// One field of the new definition and the old field whose values it takes
// (empty: a new field, its rows get its default).
struct CDaoRebuildField {
    CDaoFieldInfo m_clInfo;
    QString m_strSourceField;
};

// A value the new field refuses.
struct CDaoRefusedValue {
    QString m_strTable;
    QString m_strField;
    short m_nFieldType = 0;    // the new field's DAO type
    long m_lRow = 0;           // counted from 1, in id order
    COleVariant m_clValue;
    const CDaoException* m_pclError = nullptr;
};
using FnReplaceRefusedValue = std::function<COleVariant(const CDaoRefusedValue&)>;
// Fills the next row's values (one per field); false when there is none.
using FnNextRow = std::function<bool(std::vector<COleVariant>& clValues)>;

namespace DaoTableRebuild {

// Without a replacement function the first refusal is thrown.
void vRebuild(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, const QString& clStrTable,
              const std::vector<CDaoRebuildField>& clFields, const FnReplaceRefusedValue& fnReplace);

} // namespace DaoTableRebuild
