// The record class of object scripts: selection, menu entries and the store.
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/DBPopUpIds.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Exception/CheckReport.h"
#include "Platform/Dao/CDaoFieldExchange.h"

#include <QStringList>

// Finds the scripts that fit a set of objects, offers them as menu items and keeps a key/value
// store for each script. For a menu, vSelect turns the objects' extensions into a query and opens
// this set on the result; vAddToMenu then lists the scripts and closes the set again. The store
// lives as one text in m_clStrData and is read and changed through m_clKeyMap, which vBuildKeyMap
// fills for the current record before each access.
static const CDBRecordClassRegistration<CDBObjectScript> s_clCDBObjectScriptRegistration(DBD_DBObjectScript);

namespace {

// The no-break space divides the pieces of the store. Keys and values have it replaced by a blank
// before use, so it cannot split an entry.
constexpr QChar s_cSeparator(0xA0);

// The object's file-name extension, as its kind knows it.
QString cStrExtensionOf(CDB& clObject)
{
    switch (clObject.eGetTableId()) {
    case DBD_Document: {
        // A document may have no extension at all (a Null column).
        const COleVariant clExtension = clObject.GetFieldValue(QStringLiteral("Extension"));
        return clExtension.IsNull() ? QString() : clExtension.cStrGetText();
    }
    case DBD_Resource:
        return CPathTools::cStrGetExtension(clObject.GetFieldValue(QStringLiteral("Source")).cStrGetText());
    default:
        // Templates know their own extension; an object of another class falls back to its Source
        // column.
        if (auto* pclTemplate = dynamic_cast<CDBTemplate*>(&clObject))
            return pclTemplate->cStrExtension();
        return CPathTools::cStrGetExtension(clObject.GetFieldValue(QStringLiteral("Source")).cStrGetText());
    }
}

// The extension as a literal pattern: the wildcards of a LIKE stand for themselves.
QString cStrLikeLiteral(const QString& clStrText)
{
    // In a LIKE pattern, brackets around a single character match just that character: a#b becomes
    // a[#]b, and [ becomes [[].
    QString clStrPattern;
    for (const QChar c : clStrText) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            clStrPattern += u'[' + QString(c) + u']';
        else
            clStrPattern += c;
    }
    return clStrPattern;
}

} // namespace

CDBObjectScript::CDBObjectScript(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_DBObjectScript;
    m_clStrTableName = QStringLiteral("OBJECTSCRIPT");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Script"), dbMemo, 0, 0);
    vAddField(QStringLiteral("Object"), dbLong, 4, 0);
    vAddField(QStringLiteral("Extensions"), dbText, 255, 0);
    vAddField(QStringLiteral("Data"), dbMemo, 0, 0);
    // The five columns added here and ID.
    m_nFields = 6;
}

QString CDBObjectScript::GetDefaultSQL()
{
    return QStringLiteral("[OBJECTSCRIPT]");
}

void CDBObjectScript::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Script]", m_clStrScript);
    DFX_Long(pFX, "[Object]", m_lObject);
    DFX_Text(pFX, "[Extensions]", m_clStrExtensions);
    DFX_Text(pFX, "[Data]", m_clStrData);
}

QString CDBObjectScript::cStrGetConflictCriteria()
{
    return QStringLiteral("Name = [Name] AND Script = [Script] AND ID <> [ID]");
}

void CDBObjectScript::vDecideAbout(CDB* pclExisting)
{
    vReplaceImportedByExisting(*this, *pclExisting,
                               QStringLiteral("Die importierte %1wird durch die %2ersetzt, da sie skriptgleich sind.\r\n\r\n"));
}

void CDBObjectScript::DoContextMenuFunction(int iCommand, QObject* pclParent)
{
    // Other commands are ignored here, and an empty set offers nothing to export.
    if (iCommand != int(DB_PopUpId_Export) || IsEmpty())
        return;
    const bool fOne = GetRecordCount() == 1;
    CInteraction::CFileChoice clChoice;
    clChoice.fSave = true;
    clChoice.clStrTitle = fOne ? QStringLiteral("Skript exportieren als :") : QStringLiteral("Skripte exportieren als :");
    clChoice.clStrFilter = QStringLiteral("Skripte|*.qkm|Alle Dateien|*.*||");
    clChoice.clStrDefaultExtension = QStringLiteral(".qkm");
    clChoice.clStrFileName = fOne ? m_clStrName : QStringLiteral("Skript");
    if (CInteraction::instance().fChooseFile(clChoice, pclParent))
        vExport(clChoice.clStrChosen, nullptr);
}

// The set must hold at least one object, because the conditions follow the WHERE directly. On
// return this set is open and the caller reads and closes it.
void CDBObjectScript::vSelect(CDB* pclObjects)
{
    const En_DbDataType eTableId = pclObjects->eGetTableId();
    if (eTableId != DBD_Document && eTableId != DBD_Resource && eTableId != DBD_Template)
        THROW_KESTRUM(QStringLiteral("Externe Programme werden für diesen Objecttyp nicht unterstützt"));
    try {
        // The walk below moves the objects' current record, so its position is kept and set again
        // at the end; without a current record there is no bookmark to take.
        const bool fRestore = pclObjects->IsRecord();
        const COleVariant clPosition = fRestore ? pclObjects->GetBookmark() : COleVariant();
        QStringList clStrAryConditions;
        // The blanks around the extension make it match as a whole word: for txt the pattern is "*
        // txt *", which fits " htm txt " but not " txtx ". The column therefore needs a blank
        // before its first and after its last extension.
        for (pclObjects->MoveFirst(); !pclObjects->IsEOF(); pclObjects->MoveNext()) {
            // The extension goes in as a quoted value, its wildcards escaped.
            const QString clStrCondition = QStringLiteral("(Extensions LIKE %1)")
                                               .arg(cStrSqlTextLiteral(QStringLiteral("* ") + cStrLikeLiteral(cStrExtensionOf(*pclObjects)) +
                                                                       QStringLiteral(" *")));
            // Objects with the same extension share one condition, so a hundred of them do not
            // lengthen the query.
            if (!clStrAryConditions.contains(clStrCondition))
                clStrAryConditions << clStrCondition;
        }
        // The table must exist before it is queried, and an open set has to be closed before it
        // can be opened on another query.
        KESTRUM_CHECK(fCheckAndOrCreateTable());
        if (IsOpen())
            Close();
        // AND means that a script must cover every extension present: with txt and htm objects,
        // one listing only txt is left out.
        Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE ") + clStrAryConditions.join(QStringLiteral(" AND ")) +
                                 QStringLiteral(" ORDER BY Name"));
        if (fRestore)
            pclObjects->SetBookmark(clPosition);
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Selektieren der externen Programme des Objects\r\n%1").arg(pclObjects->toString()), e);
    }
}

void CDBObjectScript::vAddToMenu(CDB* pclObjects, CMenu* pclMenu)
{
    // Also keeps vSelect from being called without any object to build a condition from.
    if (pclObjects->IsEmpty())
        return;
    vSelect(pclObjects);
    if (!IsEmpty()) {
        KESTRUM_CHECK(pclMenu->AppendMenu(MF_SEPARATOR));
        // Ids are handed out in the name order of the query, so the distance from the first id is
        // the script's position in the set. Scripts beyond the last id get no item; 40194 to 40242
        // leaves room for 49.
        for (unsigned uiId = DB_PopUpId_FirstObjectScript; !IsEOF() && uiId <= DB_PopUpId_LastObjectScript; MoveNext(), ++uiId)
            pclMenu->AppendMenu(MF_STRING, uiId, m_clStrName);
    }
    Close();
}

void CDBObjectScript::vBuildKeyMap()
{
    // The map is tied to the record's ID alone, so a changed Data text of the same record is not
    // parsed again; vSetValue therefore changes the map and the text together.
    if (m_lKeyMapId == m_lID)
        return;
    m_clKeyMap.clear();
    // With | for the separator, "A|1|B|2|" gives five pieces: the pairs start at 0 and 2, and the
    // empty piece at 4 has no partner and ends the loop. An empty text gives one piece and so an
    // empty map.
    const QStringList clStrAryPieces = m_clStrData.split(s_cSeparator);
    // Pieces alternate key and value; the text after the last separator is empty.
    for (qsizetype i = 0; i + 1 < clStrAryPieces.size(); i += 2)
        m_clKeyMap.insert(clStrAryPieces[i], clStrAryPieces[i + 1]);
    m_lKeyMapId = m_lID;
}

// An unknown key gives an empty string, just like a key stored with an empty value.
QString CDBObjectScript::cStrGetValue(const QString& clStrKey)
{
    vBuildKeyMap();
    return m_clKeyMap.value(QString(clStrKey).replace(s_cSeparator, u' ').toUpper());
}

void CDBObjectScript::vSetValue(const QString& clStrKey, const QString& clStrValue)
{
    vBuildKeyMap();
    // The key must be normalised exactly as in cStrGetValue, or the entry would not be found
    // again. An existing key gets the new value.
    m_clKeyMap.insert(QString(clStrKey).replace(s_cSeparator, u' ').toUpper(), QString(clStrValue).replace(s_cSeparator, u' '));
    // The whole text is rebuilt from the map, sorted by key, with a separator after every value as
    // well, which is the form vBuildKeyMap splits.
    QString clStrData;
    for (auto it = m_clKeyMap.cbegin(); it != m_clKeyMap.cend(); ++it)
        clStrData += it.key() + s_cSeparator + it.value() + s_cSeparator;
    // The member is assigned between Edit and Update so that the change is noticed and written;
    // this needs a current record in an updatable set.
    Edit();
    m_clStrData = clStrData;
    Update();
}
