// Table templates: read from a table or a file, changed, written to a file,
// made into a table.
#include "Applikationen/Kestrum/Rowsmith/Core/CTableTemplate.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Applikationen/Kestrum/Rowsmith/Core/TableTemplateFile.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/System/CFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>

namespace {

const QString s_clStrId = QStringLiteral("ID");

bool fIsId(const CDaoFieldInfo& clField)
{
    // Ignores case, so a field named "Id" counts as the ID field as well and no second one is
    // added in vCreateTable.
    return clField.m_strName.compare(s_clStrId, Qt::CaseInsensitive) == 0;
}

// A table or field name in brackets for a statement; a name brackets cannot hold is refused.
QString cStrBracketed(const QString& clStrName)
{
    QString clStrQuoted;
    // A dot is refused here in addition to the names fSqlQuotedName turns down.
    if (clStrName.contains(u'.') || !fSqlQuotedName(clStrName, clStrQuoted))
        THROW_KESTRUM(QStringLiteral("Der Name \"%1\" kann in keiner Abfrage stehen.").arg(clStrName));
    return clStrQuoted;
}

// The rows of a table, one statement per field in id order, each value handed on.
void vReadColumn(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrField,
                 const std::function<void(const COleVariant&)>& fnSink)
{
    CDaoRecordset clSet(&clDatabase);
    clSet.Open(dbOpenDynaset, QStringLiteral("SELECT %1 FROM %2").arg(cStrBracketed(clStrField), cStrBracketed(clStrTable)), dbReadOnly);
    // The end is tested before the first read, so an empty table hands nothing to the sink.
    for (; !clSet.IsEOF(); clSet.MoveNext())
        fnSink(clSet.GetFieldValue(0));
}

} // namespace

CTableTemplate CTableTemplate::clOfTable(CDaoDatabase& clDatabase, const QString& clStrTable)
{
    try {
        CTableTemplate clTemplate;
        clDatabase.GetTableDefInfo(clStrTable, clTemplate.m_clInfo, AFX_DAO_ALL_INFO);
        CDaoTableDef clTable(&clDatabase);
        clTable.Open(clStrTable);
        for (int i = 0; i < clTable.GetFieldCount(); ++i) {
            CTTemplateField clField;
            clField.m_iIndex = i;
            clTable.GetFieldInfo(i, clField.m_clInfo, AFX_DAO_ALL_INFO);
            // Kept apart from the name in m_clInfo: vChangeField alters only the latter, so the
            // data can still be read from the original column after a renaming.
            clField.m_strSourceField = clField.m_clInfo.m_strName;
            clTemplate.m_clFields.push_back(std::move(clField));
        }
        // A source table name marks the template as tied to a table. Saving and creating then read
        // the rows from that table; with an empty name they use the values held in each field's
        // m_clValues.
        clTemplate.m_clStrSourceTable = clTemplate.m_clInfo.m_strName;
        return clTemplate;
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Erzeugen einer TabellenVorlage per Name"), e);
    }
}

void CTableTemplate::vLoadFromFile(const QString& clStrPath)
{
    try {
        CFile clFile;
        CFileException clOpenError;
        if (!clFile.Open(clStrPath, CFile::modeRead | CFile::typeBinary, &clOpenError))
            THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Öffnen von \"%1\"").arg(clStrPath), clOpenError);
        // Read into a separate template that replaces this one only after the whole file was read,
        // so a failed load leaves the current contents untouched.
        CTableTemplate clRead;
        CArchiveStream clArchive(&clFile, CArchiveStream::load);
        try {
            TableTemplateFile::vRead(clArchive, clFile.GetLength(), clRead);
        } catch (const CFileException& e) {
            // Running out of data while reading means that the file is cut short, which is
            // reported as a corrupt archive. Other file errors go on unchanged to the outer
            // handler.
            if (e.m_cause != CFileException::endOfFile)
                throw;
            THROW_KESTRUM(QStringLiteral("Korruptes Archiv"));
        }
        *this = std::move(clRead);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim %1 einer Tabellenvorlage aus der Datei \"%2\"").arg(QStringLiteral("Laden"), clStrPath), e);
    }
}

void CTableTemplate::vSaveToFile(const QString& clStrPath, bool fWithData, CDaoDatabase* pclDatabase)
{
    QString clStrTemporary;
    try {
        long lRecords = 0;
        if (fWithData) {
            lRecords = m_clInfo.m_lRecordCount;
            // The count in m_clInfo dates from when the template was read, so for a tied table it
            // is asked for again. pclDatabase must not be null when such a template is saved with
            // data; values held in memory do not need it.
            if (!m_clStrSourceTable.isEmpty()) {
                CDaoTableDefInfo clNow;
                pclDatabase->GetTableDefInfo(m_clStrSourceTable, clNow, AFX_DAO_SECONDARY_INFO);
                lRecords = clNow.m_lRecordCount;
            }
        }
        {
            // Written beside the target and renamed over it, so a failure leaves the old file.
            QTemporaryFile clTemporary(QFileInfo(clStrPath).absolutePath() + QStringLiteral("/.qtv-XXXXXX"));
            // This object only serves to create a file with a unique name. The file has to outlive
            // the block, because CFile opens it again by name below, so from here on the rename or
            // the error handler deals with it.
            clTemporary.setAutoRemove(false);
            if (!clTemporary.open())
                THROW_KESTRUM(QStringLiteral("Fehler beim Öffnen von \"%1\"").arg(clStrPath));
            clStrTemporary = clTemporary.fileName();
        }
        CFile clFile;
        CFileException clOpenError;
        if (!clFile.Open(clStrTemporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &clOpenError))
            THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Öffnen von \"%1\"").arg(clStrPath), clOpenError);
        CArchiveStream clArchive(&clFile, CArchiveStream::store);
        // The writer asks for one field at a time by its index in m_clFields and passes the sink
        // that takes its values. For a tied table the column is looked up by m_strSourceField,
        // since the field may carry a new name by now.
        TableTemplateFile::vWrite(clArchive, *this, lRecords, [&](size_t iField, const std::function<void(const COleVariant&)>& fnSink) {
            const CTTemplateField& clField = m_clFields[iField];
            if (m_clStrSourceTable.isEmpty()) {
                for (const COleVariant& clValue : clField.m_clValues)
                    fnSink(clValue);
            } else {
                vReadColumn(*pclDatabase, m_clStrSourceTable, clField.m_strSourceField, fnSink);
            }
        });
        // The archive is closed before the file so that its buffered data still gets written, and
        // both before the rename, so that the target receives the complete contents.
        clArchive.Close();
        clFile.Close();
        if (std::rename(QFile::encodeName(clStrTemporary).constData(), QFile::encodeName(clStrPath).constData()) != 0)
            THROW_KESTRUM(QStringLiteral("Fehler beim Öffnen von \"%1\"").arg(clStrPath));
    } catch (const CException& e) {
        // An empty name means that no temporary file was made yet. The variable is declared
        // outside the try block so that it can be reached here.
        if (!clStrTemporary.isEmpty())
            QFile::remove(clStrTemporary);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim %1 einer Tabellenvorlage aus der Datei \"%2\"").arg(QStringLiteral("Speichern"), clStrPath), e);
    }
}

void CTableTemplate::vChangeField(const QString& clStrOldName, const QString& clStrNewName, const QString& clStrDefault, long lSize, short nType,
                                  bool fAllowZeroLength, bool fRequired)
{
    // Finds the first field of that name, ignoring case. An unknown name throws before anything is
    // changed.
    const auto it = std::find_if(m_clFields.begin(), m_clFields.end(), [&](const CTTemplateField& c) {
        return c.m_clInfo.m_strName.compare(clStrOldName, Qt::CaseInsensitive) == 0;
    });
    if (it == m_clFields.end())
        THROW_KESTRUM(QStringLiteral("Feld \"") + clStrOldName + QStringLiteral("\" existiert nicht"));
    it->m_clInfo.m_strName = clStrNewName;
    it->m_clInfo.m_strDefaultValue = clStrDefault;
    it->m_clInfo.m_lSize = lSize;
    it->m_clInfo.m_nType = nType;
    it->m_clInfo.m_bAllowZeroLength = fAllowZeroLength;
    it->m_clInfo.m_bRequired = fRequired;
}

void CTableTemplate::vSetFieldOrder(const std::vector<int>& clOrder)
{
    // Sorted, the order has to read 0, 1, 2 and so on: 2, 0, 1 passes, while 0, 0, 2 fails because
    // the second place holds 0 instead of 1.
    std::vector<int> clSorted = clOrder;
    std::sort(clSorted.begin(), clSorted.end());
    for (size_t i = 0; i < clSorted.size(); ++i)
        if (clSorted[i] != static_cast<int>(i) || clSorted.size() != m_clFields.size())
            THROW_KESTRUM(QStringLiteral("Die neue Feldreihenfolge nennt nicht jedes Feld genau einmal"));
    // Each number is the old index of the field that comes next: fields A, B, C with the order 2,
    // 0, 1 become C, A, B. Moving the elements out relies on the check above, as a repeated index
    // would pick up a field already moved away.
    std::vector<CTTemplateField> clReordered;
    for (const int i : clOrder)
        clReordered.push_back(std::move(m_clFields[static_cast<size_t>(i)]));
    m_clFields = std::move(clReordered);
}

void CTableTemplate::vCheckIdField() const
{
    // A template without an ID field passes; vCreateTable then adds one itself.
    for (const CTTemplateField& clField : m_clFields)
        if (fIsId(clField.m_clInfo) && !(clField.m_clInfo.m_lAttributes & dbAutoIncrField))
            THROW_KESTRUM(QStringLiteral("ID muss ein AutoIncrement-Feld sein"));
}

void CTableTemplate::vCreateTable(CDaoDatabase& clDatabase, const QString& clStrNewName, bool fWithData, const FnReplaceRefusedValue& fnReplace)
{
    CDaoWorkspace* pclWorkspace = clDatabase.m_pWorkspace;
    // Tells the handler whether there is a transaction to roll back, since the ID check and
    // BeginTrans itself can throw before one is running.
    bool fInTransaction = false;
    try {
        vCheckIdField();
        pclWorkspace->BeginTrans();
        fInTransaction = true;
        CDaoTableDef clTable(&clDatabase);
        // The system flag is masked out, so a copy of a system table becomes an ordinary table;
        // the other attributes are kept.
        clTable.Create(clStrNewName, m_clInfo.m_lAttributes & ~dbSystemObject);
        QStringList clFieldNames;
        for (const CTTemplateField& clField : m_clFields) {
            CDaoFieldInfo clInfo = clField.m_clInfo;
            // The position stored with the source table no longer counts, because vSetFieldOrder
            // may have rearranged the fields. They are created in the order of m_clFields. The
            // change is made to a copy, so the template keeps its own value.
            clInfo.m_nOrdinalPosition = 0;
            clTable.CreateField(clInfo);
            clFieldNames << clInfo.m_strName;
        }
        // The added column is not in clFieldNames, so the rows below bring no value for it and the
        // engine numbers them.
        if (std::none_of(m_clFields.begin(), m_clFields.end(), [](const CTTemplateField& c) { return fIsId(c.m_clInfo); }))
            clTable.CreateField(s_clStrId, dbLong, 4, dbAutoIncrField);
        // The definition must be complete and appended before rows can go in.
        clTable.Append();
        if (fWithData && m_clInfo.m_lRecordCount > 0 && !m_clFields.empty()) {
            if (m_clStrSourceTable.isEmpty()) {
                size_t iRow = 0;
                clTable.AppendRows(clFieldNames, [&](std::vector<COleVariant>& clValues) {
                    // The record count sets the number of rows, not the length of the value lists.
                    // With a count of 3, a field that holds 2 values gets Null in the third row.
                    if (iRow >= static_cast<size_t>(m_clInfo.m_lRecordCount))
                        return false;
                    clValues.clear();
                    for (const CTTemplateField& clField : m_clFields)
                        clValues.push_back(iRow < clField.m_clValues.size() ? clField.m_clValues[iRow] : COleVariant::Null());
                    ++iRow;
                    return true;
                }, fnReplace);
            } else {
                QStringList clColumns;
                // Source names go into the query, while clFieldNames holds the new names. Both
                // follow m_clFields, so result column i belongs to new field i: a field renamed
                // from A to B is read as [A] and written to B.
                for (const CTTemplateField& clField : m_clFields)
                    clColumns << cStrBracketed(clField.m_strSourceField);
                CDaoRecordset clSource(&clDatabase);
                clSource.Open(dbOpenDynaset, QStringLiteral("SELECT %1 FROM %2").arg(clColumns.join(QStringLiteral(", ")), cStrBracketed(m_clStrSourceTable)),
                              dbReadOnly);
                clTable.AppendRows(clFieldNames, [&](std::vector<COleVariant>& clValues) {
                    if (clSource.IsEOF())
                        return false;
                    clValues.clear();
                    for (int i = 0; i < clColumns.size(); ++i)
                        clValues.push_back(clSource.GetFieldValue(i));
                    // Moves on only after the row's values were copied; returning false at the end
                    // of the set finishes the append.
                    clSource.MoveNext();
                    return true;
                }, fnReplace);
            }
        }
        clTable.Close();
        pclWorkspace->CommitTrans();
    } catch (const CException& e) {
        // The table definition and its rows were made in the same transaction, so both are
        // withdrawn together.
        if (fInTransaction)
            pclWorkspace->Rollback();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Erzeugen einer neuen Tabelle"), e);
    }
}

void CTableTemplate::vRebuildTable(CDaoDatabase& clDatabase, const FnReplaceRefusedValue& fnReplace)
{
    try {
        vCheckIdField();
        std::vector<CDaoRebuildField> clFields;
        // Pairs each new field description with the column it comes from, which lets renamed and
        // reordered fields find their old data. The template must be tied to a table, as clOfTable
        // makes it. Unlike vCreateTable, this method neither adds a missing ID field nor starts a
        // transaction itself.
        for (const CTTemplateField& clField : m_clFields)
            clFields.push_back(CDaoRebuildField{clField.m_clInfo, clField.m_strSourceField});
        CDaoTableDef clTable(&clDatabase);
        clTable.Open(m_clStrSourceTable);
        clTable.Rebuild(clFields, fnReplace);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Erzeugen einer neuen Tabelle"), e);
    }
}
