// The conversion of the project database between the data-model versions of
// the installed and the updating data-model library (DB.so, "DB.DLL" in the
// update lists). Each pair of neighbouring versions has one step; forward
// steps add tables and fields and widen descriptions to memo fields,
// backward steps take fields away again and cut descriptions back, after
// saving what does not fit to a file the user chooses. A conversion is one
// transaction: a step that fails rolls all of it back and is reported with
// its DAO errors' source, description and number, in German only.
#pragma once

#include "BasicTools/CPathHandler.h"

#include <QString>

#include <optional>

class CDaoDatabase;
struct CDaoFieldInfo;

class CKonvertDb : public CPathHandler {
public:
    // True when converted or nothing was to do; false when the installed
    // library was missing or a step failed (reported, nothing changed).
    bool fUpdateDatabase(CDaoDatabase& clDatabase);
    // False also when the user keeps the data that would be cut.
    bool fRollbackDatabase(CDaoDatabase& clDatabase);

    // The index of the version table for a version text and file size; -1 before the first.
    static int iGetVersionIndex(const QString& clStrVersion, quint32 dwSize);

    // The DB.DLL entry of the update list, of the rollback list, and of the
    // installed library ("FileVersion" of its version note, commas as points,
    // no blanks). False without one; the installed one's absence is reported.
    bool fGetUpdateDbDllVersion(QString& clStrVersion, quint32& dwSize) const;
    bool fGetRollbackDbDllVersion(QString& clStrVersion, quint32& dwSize) const;
    bool fGetLocalDbDllVersion(QString& clStrVersion, quint32& dwSize) const;

    static bool fTableExists(CDaoDatabase& clDatabase, const QString& clStrTable);
    // Stores the table with its key field unless it exists. A table that
    // cannot be stored is reported ("Die Tabelle [name] konnte nicht erstellt
    // werden" with the DAO error's completed text) and answered false.
    static bool fCreateNewTableDef(CDaoDatabase& clDatabase, const QString& clStrTable, const CDaoFieldInfo& clKeyField);
    // Adds the field unless the table has it; a new field's default is
    // written into every row (an existing field keeps its values).
    static void vAddField(CDaoDatabase& clDatabase, const QString& clStrTable, CDaoFieldInfo clField);
    static void vConvertFieldToMemo(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrField);
    // False when the user does not want the over-long values cut.
    static bool fConvertMemoToText(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrKeyField,
                                   const QString& clStrField, int iMaxLength);

private:
    using VersionSource = bool (CKonvertDb::*)(QString&, quint32&) const;
    // The index of the version the source names; none without one.
    std::optional<int> oiVersionIndex(VersionSource pfnSource) const;
    static void vRunForwardStep(CDaoDatabase& clDatabase, int iStep);
    static bool fUndoStep(CDaoDatabase& clDatabase, int iIndex);
};
