// Appends rows to a stored table, each value converted and checked as a
// record set's SetFieldValue would; the auto-increment field takes the value
// given (so copied rows keep their ids; null draws the next id). Each refused
// value goes to the replacement function, which returns a value to try
// instead or throws; without one the refusal is thrown. Holds one row.
#pragma once

#include "Platform/Dao/CDaoWriteSet.h"
#include "Platform/Dao/CSqliteConnection.h"
#include "Platform/Dao/DaoTableRebuild.h"

#include <QStringList>

#include <string>
#include <vector>

class CDaoCatalog;
struct CDaoCell;

class CDaoRowAppender {
public:
    // The fields the rows give values for, in the rows' order; 3265 for a field the table lacks.
    CDaoRowAppender(CSqliteConnection& clConnection, CDaoCatalog& clCatalog, const QString& clStrTable, const QStringList& clFields,
                    const FnReplaceRefusedValue& fnReplace);

    // The refusals of SetFieldValue that a replacement may mend (3163, 3314, 3315, 3349, 3421).
    static bool fIsValueRefusal(long lCode);
    // The field as appended rows write it: the auto-increment field takes the
    // id given (null draws the next one).
    static CDaoColumn clCopiedColumn(const CDaoFieldInfo& clField);

    // One value per field; lRow (from 1) names the row in refusals.
    void vAppend(const std::vector<COleVariant>& clValues, long lRow);

private:
    void vStoreChecked(size_t iField, COleVariant clValue, long lRow, CDaoCell& clCellOut);

    QString m_clStrTable;
    std::vector<CDaoColumn> m_clColumns;
    const FnReplaceRefusedValue& m_fnReplace;
    CSqliteStatement m_clInsert;
    std::vector<CDaoCell> m_clCells;
    std::string m_clBytes;
};
