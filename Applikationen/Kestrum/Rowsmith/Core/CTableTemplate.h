// A table template: the definition of one table of the user database (its
// information and every field's full definition) and, for a template read
// from a template file, its rows. Through a template Rowsmith changes an
// existing table (a changed field, a new field order: the table is rebuilt
// in the database, its rows, ids and indexes kept), creates new tables (from
// an empty template, another table or a file) and writes template files
// (".qtv", TableTemplateFile.h). A template of a table holds no rows: they are
// read from the table where they are written.
#pragma once

#include "Platform/Dao/DaoInfo.h"
#include "Platform/Dao/DaoTableRebuild.h"

#include <QString>

#include <vector>

class CDaoDatabase;

// One field of a template.
struct CTTemplateField {
    int m_iIndex = 0;                 // the field's position in the source
    CDaoFieldInfo m_clInfo;
    QString m_strSourceField;         // the table's field it was read from; empty for a file
    std::vector<COleVariant> m_clValues;  // a file's rows, in row order
};

class CTableTemplate {
public:
    // The empty template: no fields, no rows.
    CTableTemplate() = default;

    // The template of a table of the open database; its rows stay there.
    // "Fehler beim Erzeugen einer TabellenVorlage per Name" with the cause.
    static CTableTemplate clOfTable(CDaoDatabase& clDatabase, const QString& clStrTable);

    // Nothing changes on a failure: "Fehler beim Laden einer Tabellenvorlage
    // aus der Datei \"<path>\"" with the cause ("Korruptes Archiv" for a file
    // that is none, is cut or claims more than it holds).
    void vLoadFromFile(const QString& clStrPath);
    // Written atomically; the rows of a template of a table come from the
    // database it was read from (which must be open).
    void vSaveToFile(const QString& clStrPath, bool fWithData, CDaoDatabase* pclDatabase);

    // "Feld \"<name>\" existiert nicht" when no field has the old name.
    void vChangeField(const QString& clStrOldName, const QString& clStrNewName, const QString& clStrDefault, long lSize, short nType,
                      bool fAllowZeroLength, bool fRequired);
    // clOrder[i] is the current index of the field that stands at i afterwards.
    void vSetFieldOrder(const std::vector<int>& clOrder);

    // Creates the table in one transaction of the database's workspace: a
    // field "ID" must count up by itself; without one an "ID" is added at the
    // end. With data each row keeps its id. Refused values go to fnReplace.
    // "Fehler beim Erzeugen einer neuen Tabelle" with the cause; nothing is left then.
    void vCreateTable(CDaoDatabase& clDatabase, const QString& clStrNewName, bool fWithData, const FnReplaceRefusedValue& fnReplace);
    // Gives the table the template was read from the template's definition,
    // keeping its rows, ids and indexes.
    void vRebuildTable(CDaoDatabase& clDatabase, const FnReplaceRefusedValue& fnReplace);

    const CDaoTableDefInfo& clInfo() const { return m_clInfo; }
    const std::vector<CTTemplateField>& clFields() const { return m_clFields; }
    long lRecordCount() const { return m_clInfo.m_lRecordCount; }
    const QString& cStrSourceTable() const { return m_clStrSourceTable; }

private:
    friend class TableTemplateFile;
    void vCheckIdField() const;

    CDaoTableDefInfo m_clInfo;
    std::vector<CTTemplateField> m_clFields;
    QString m_clStrSourceTable;  // the table a template of a table was read from
};
