/*
 * Keeps what differs between the shown tables in one constant array, so that the methods need no
 * case for each table. Both opening a record and wording a read failure start with pclShownTable;
 * for a table without an entry they answer with null or an empty text.
 */
#include "Applikationen/Kestrum/Manager/Markupdesk/CMarkupdeskObject.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Exception/CKestrumException.h"

namespace {

struct CShownTable {
    long lTableId;
    const char* pszQuery;
    // Null: a missing record is not looked for (a document is generated first).
    const char* pszMissing;
    // Ends with an opening quote; cStrReadFailure appends the path and the closing one, as in
    // Fehler beim Lesen der Vorlagendatei "a.txt".
    const char* pszReadFailure;
};

constexpr CShownTable s_aclShownTables[] = {
    {DBD_Document, "SELECT * FROM DOCUMENT WHERE (ID = %1)", nullptr, "Fehler beim Lesen der Dokumentendatei \""},
    {DBD_Resource, "SELECT * FROM Resource WHERE (ID = %1)", "Ressource Nr. %1 existiert nicht",
     "Fehler beim Lesen der Textressourcen-Datei \""},
    {DBD_Template, "SELECT * FROM TEMPLATE WHERE (ID = %1)", "Vorlage Nr. %1 existiert nicht", "Fehler beim Lesen der Vorlagendatei \""},
};

const CShownTable* pclShownTable(long lTableId)
{
    for (const CShownTable& clTable : s_aclShownTables)
        if (clTable.lTableId == lTableId)
            return &clTable;
    return nullptr;
}

} // namespace

bool CMarkupdeskObject::fIsShown(long lTableId)
{
    return pclShownTable(lTableId) != nullptr;
}

std::unique_ptr<CDB> CMarkupdeskObject::pclOpenRecord(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplication) const
{
    const CShownTable* pclTable = pclShownTable(m_lTableId);
    if (!pclTable)
        return nullptr;
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(static_cast<En_DbDataType>(m_lTableId), pclDatabase, pclApplication);
    if (!pclRecord)
        return nullptr;
    // The record id takes the place of %1: id 17 selects WHERE (ID = 17).
    pclRecord->Open(dbOpenDynaset, QString::fromLatin1(pclTable->pszQuery).arg(m_lRecordId), dbReadOnly);
    // A missing document passes this test and is returned as an open but empty record, so a caller
    // must not take a non-null result as proof that the row exists.
    if (pclTable->pszMissing && pclRecord->IsEmpty())
        THROW_KESTRUM(QString::fromUtf8(pclTable->pszMissing).arg(m_lRecordId));
    return pclRecord;
}

QString CMarkupdeskObject::cStrReadFailure(const QString& clStrPath) const
{
    const CShownTable* pclTable = pclShownTable(m_lTableId);
    return pclTable ? QString::fromUtf8(pclTable->pszReadFailure) + clStrPath + u'"' : QString();
}

QString CMarkupdeskObject::cStrObjectWords() const
{
    // Whatever is not a document gets the template's words, a resource included.
    return fIsDocument() ? QStringLiteral("diesem Dokument") : QStringLiteral("dieser Vorlage");
}
