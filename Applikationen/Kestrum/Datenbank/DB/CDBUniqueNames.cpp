// Unique names by numbering, and the consistency steps the record classes
// build their checks from.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoDatabase.h"

#include <QHash>
#include <QMutex>

// Kinds without an entry get an empty text, which cStrGenerateUniqueName would then take as its
// starting value.
QString CDB::cStrGetDefaultName(En_DbDataType eTableId)
{
    switch (eTableId) {
    case DBD_Presentation: return QStringLiteral("Neue Präsentation");
    case DBD_Document: return QStringLiteral("Neues Dokument");
    case DBD_Resource: return QStringLiteral("Neue Ressource");
    case DBD_SourceTable: return QStringLiteral("Neue Datensicht");
    case DBD_Template: return QStringLiteral("Neue Vorlage");
    case DBD_TemplateGroup: return QStringLiteral("Neue Vorlagengruppe");
    case DBD_System: return QStringLiteral("Neue Konstante");
    case DBD_Coding: return QStringLiteral("Neue Aktion");
    case DBD_Publication: return QStringLiteral("Neuer Publikationsort");
    default: return QString();
    }
}

// Answers true when no row of the table meets the condition. The condition becomes part of the SQL
// text, while clValues supplies the values for its "?" marks, so text from users belongs in
// clValues.
bool CDB::IsEmptyResult(const QString& clStrCondition, En_DbDataType eTableId, const std::vector<COleVariant>& clValues)
{
    // The table as its record class names it, looked up once per table:
    // making a record object for every question costs more than the question.
    static QMutex s_clMutex;
    static QHash<int, QString> s_clTables;
    QString clStrTable;
    {
        // The lock covers only the lookup and is released before a record object is made. Two
        // threads may therefore both find the entry missing; each then works out the table and
        // inserts it under the same key.
        const QMutexLocker clLock(&s_clMutex);
        const auto it = s_clTables.constFind(eTableId);
        if (it != s_clTables.cend())
            clStrTable = it.value();
    }
    if (clStrTable.isEmpty()) {
        std::unique_ptr<CDB> pclRecords = GetInstanceFromId(eTableId);
        // Without a record class there is no table to ask, and the result reads as "no such row".
        // For cStrGenerateUniqueField this means the candidate is accepted and its loop ends.
        if (!KESTRUM_CHECK(pclRecords != nullptr))
            return true;
        clStrTable = pclRecords->GetDefaultSQL();
        const QMutexLocker clLock(&s_clMutex);
        s_clTables.insert(eTableId, clStrTable);
    }
    // Only whether a row exists counts: one statement, no record set.
    return !m_pDatabase->fHasRows(QStringLiteral("SELECT ID FROM %1 WHERE %2").arg(clStrTable, clStrCondition), clValues);
}

QHash<long, QString> CDB::clNamesNobodyShares()
{
    QHash<long, QString> clNames;
    const QString clStrTable = GetDefaultSQL();
    // Grouping compares as the column does, so a group holds the names that equal each other.
    CDaoRecordset clRows(m_pDatabase);
    // The inner "IS NOT NULL" matters: in SQL, NOT IN is never true against a list that contains
    // NULL, so two unnamed rows would otherwise empty the whole result. With the names A, B, B and
    // NULL, only the row of A comes back.
    clRows.Open(dbOpenSnapshot,
                QStringLiteral("SELECT ID, Name FROM %1 WHERE Name IS NOT NULL AND Name NOT IN "
                               "(SELECT Name FROM %1 WHERE Name IS NOT NULL GROUP BY Name HAVING COUNT(*) > 1)")
                    .arg(clStrTable),
                dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext())
        clNames.insert(static_cast<long>(clRows.GetFieldValue(0).dGetDouble()), clRows.GetFieldValue(1).cStrGetText());
    clRows.Close();
    return clNames;
}

// Tries the value as given and changes it only while a row with it exists, so a free value comes
// back untouched. The loop has no upper limit and relies on the increment functions producing a
// new candidate each time.
QString CDB::cStrGenerateUniqueField(const QString& clStrValue, bool fNameLike, En_DbDataType eTableId,
                                     const QString& clStrColumn, const QString& clStrFurtherCondition)
{
    QString clStrCandidate = clStrValue;
    for (;;) {
        QString clStrCondition = QStringLiteral("(%1=?)").arg(clStrColumn);
        // The brackets keep an OR inside the further condition from widening the test: "(Name=?)
        // AND (a OR b)" still demands the name.
        if (!clStrFurtherCondition.isEmpty())
            clStrCondition += QStringLiteral(" AND (%1)").arg(clStrFurtherCondition);
        if (IsEmptyResult(clStrCondition, eTableId, {COleVariant(clStrCandidate)}))
            return clStrCandidate;
        if (fNameLike)
            vIncrementName(clStrCandidate);
        else
            vIncrementFileName(clStrCandidate);
    }
}

QString CDB::cStrGenerateUniqueName(const QString& clStrName, const QString& clStrFurtherCondition)
{
    const QString clStrStart = clStrName.isEmpty() ? cStrGetDefaultName(m_eTableId) : clStrName;
    return cStrGenerateUniqueField(clStrStart, true, m_eTableId, QStringLiteral("Name"), clStrFurtherCondition);
}

// Shared last step of the Ensure checks. fConsistent is only ever set to false here, so one
// variable can collect the outcome of several checks. In a simulation the problem is logged, but
// value and record stay as they were.
void CDB::vReportCorrection(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue,
                            const QString& clStrCorrected, const QString& clStrProblem)
{
    fConsistent = false;
    if (pclProtocol)
        pclProtocol->vAddText(toString() + clStrProblem);
    if (fSimulate)
        return;
    Edit();
    // clStrColumnValue has to refer to the record's own column member, and the assignment has to
    // stand between Edit and Update, or the correction would not be stored with this edit.
    clStrColumnValue = clStrCorrected;
    Update();
    // Puts the set back on the record just written, so that further checks work on the same row.
    SetBookmark(GetLastModifiedBookmark());
}

void CDB::EnsureNotBinary(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue,
                          const char* pszColumnLabel)
{
    // IsNotBinary corrects its argument in place. Working on a copy keeps the original value until
    // vReportCorrection decides whether to store the filtered one.
    QString clStrCopy = clStrColumnValue;
    if (!IsNotBinary(clStrCopy))
        vReportCorrection(pclProtocol, fSimulate, fConsistent, clStrColumnValue, clStrCopy,
                          QStringLiteral("%1 enthält binäre Zeichen. Diese Zeichen werden herausgefiltert\r\n\r\n")
                              .arg(QString::fromUtf8(pszColumnLabel)));
}

void CDB::EnsureNameIsLegal(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue)
{
    QString clStrCopy = clStrColumnValue;
    if (!CKestrumNameAlphabet::CheckName(clStrCopy))
        vReportCorrection(pclProtocol, fSimulate, fConsistent, clStrColumnValue, clStrCopy,
                          QStringLiteral("Der Name enthält ungültige Zeichen. Diese Zeichen werden herausgefiltert\r\n\r\n"));
}

void CDB::EnsureFileNameIsLegal(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue)
{
    QString clStrCopy = clStrColumnValue;
    if (!IsValidFileName(clStrCopy))
        vReportCorrection(pclProtocol, fSimulate, fConsistent, clStrColumnValue, clStrCopy,
                          QStringLiteral("Der Dateiname enthält ungültige Zeichen. Er wird korrigiert.\r\n\r\n"));
}

// Returns true when the value may stay, and false when a clash was found, even if a simulation
// left it unchanged. If the record is already stored, its own row holds the value too, so the
// further condition has to exclude that row or the value counts as taken.
bool CDB::EnsureFieldIsUnique(CTextOutEdit* pclProtocol, bool fSimulate, bool& fConsistent, QString& clStrColumnValue,
                              const char* pszColumnName, const char* pszFurtherCondition, const char* pszColumnLabel)
{
    const QString clStrUnique = cStrGenerateUniqueField(clStrColumnValue, true, m_eTableId, QString::fromUtf8(pszColumnName),
                                                        QString::fromUtf8(pszFurtherCondition ? pszFurtherCondition : ""));
    // cStrGenerateUniqueField hands back its input when that is free, so an equal result means
    // there was no clash.
    if (clStrUnique.compare(clStrColumnValue, Qt::CaseInsensitive) == 0)
        return true;
    const QString clStrLabel = QString::fromUtf8(pszColumnLabel);
    vReportCorrection(pclProtocol, fSimulate, fConsistent, clStrColumnValue, clStrUnique,
                      QStringLiteral("%1 ist nicht eindeutig. %2 wird eindeutig gemacht\r\n\r\n").arg(clStrLabel, clStrLabel));
    return false;
}
