// The record class of resources: the table, names and files, creating,
// choosing, the use test, moving references and the link-aware deletion.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CImageInfo.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CheckReport.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/DaoInfo.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QHash>
#include <QUrl>

// A static object, so the class is registered during program start without any call. Its id has to
// match m_eTableId set in the constructor.
static const CDBRecordClassRegistration<CDBResource> s_clCDBResourceRegistration(DBD_Resource);

namespace {

// The link tables that count as references, in the order they are counted.
constexpr const char* s_apszResourceLinkTables[] = {"PRESOURCE", "TRESOURCE", "CRESOURCE", "SRESOURCE"};

// Link tables come with the steps of their owners (the data-view links
// later than the resources); one that is not there yet links nothing.
bool fResourceTableExists(CDaoDatabase* pclDatabase, const char* pszTable)
{
    // There is no direct question for existence here: a table counts as present when its
    // definition can be read, and every CException on the way counts as absent.
    try {
        CDaoTableDefInfo clInfo;
        pclDatabase->GetTableDefInfo(QString::fromLatin1(pszTable), clInfo);
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Reads the first column of the first row as a number. No row gives 0, so a caller cannot tell a
// missing row from a stored 0.
long lResourceScalar(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    CDaoRecordset clRows(pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    const long lValue = clRows.IsEOF() ? 0 : static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    clRows.Close();
    return lValue;
}

QString cStrResourceIdList(const QList<long>& alIds)
{
    // Ids 3, 7 and 9 become "3,7,9". An empty list gives an empty text, which would make "IN ()"
    // invalid SQL, so callers must rule that out first.
    QStringList clStrAryIds;
    for (const long lId : alIds)
        clStrAryIds << QString::number(lId);
    return clStrAryIds.join(u',');
}

} // namespace

CDBResource::CDBResource(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Resource;
    m_clStrTableName = QStringLiteral("Resource");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    vAddField(QStringLiteral("Type"), dbLong, 4, 0);
    vAddField(QStringLiteral("Source"), dbText, 50, 0);
    vAddField(QStringLiteral("ResourceGroupId"), dbLong, 4, 0);
    vAddField(QStringLiteral("SystemVersion"), dbLong, 4, 0);
    // The six fields added above plus ID, the same seven columns that DoFieldExchange binds. A new
    // column has to be added in both places and counted here.
    m_nFields = 7;
}

CDBResource::~CDBResource()
{
    vCloseAllDaoResources();
}

QString CDBResource::GetDefaultSQL()
{
    return QStringLiteral("[RESOURCE]");
}

void CDBResource::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // The same calls serve both directions: they fill the members when a row is read and write
    // them back on Update.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
    DFX_Long(pFX, "[Type]", m_lType);
    DFX_Text(pFX, "[Source]", m_clStrSource);
    DFX_Long(pFX, "[ResourceGroupId]", m_lResourceGroupId);
    DFX_Long(pFX, "[SystemVersion]", m_lSystemVersion);
}

CDBResource* CDBResource::pclOpenWorkRecord(const QString& clStrSql)
{
    // Only one work record exists at a time and this object owns it. A pointer returned earlier
    // becomes invalid with the next call or with vCloseAllDaoResources, so callers take out what
    // they need first.
    vCloseAllDaoResources();
    m_pclWorkRecord = std::make_unique<CDBResource>(m_pDatabase);
    m_pclWorkRecord->vInit(m_pDatabase, m_pclApplicationInterface);
    m_pclWorkRecord->vOpen(clStrSql);
    return m_pclWorkRecord.get();
}

void CDBResource::vCloseAllDaoResources()
{
    CloseAndDeleteDBObject(m_pclWorkRecord);
}

// ---- Names and files

QString CDBResource::cStrSourcePath()
{
    // Source names a file directly in the resource folder; one that would
    // lead elsewhere (from an archive or an old database) is refused.
    if (!fIsPlainFileName(m_clStrSource))
        THROW_KESTRUM(QStringLiteral("Der Dateiname \"%1\" der Ressource ist ungültig.").arg(m_clStrSource));
    return cStrJoinContained(pcGetKPH()->cStrGetResourceDirectory(), m_clStrSource);
}

QString CDBResource::cStrSourceUrl()
{
    // Without an application interface the address carries no port. The file name "Logo neu#1.png"
    // ends up as "Logo%20neu%231.png"; as port and name are filled in by one arg call, the percent
    // signs of the encoding are not taken for places to fill.
    const QString clStrPort = m_pclApplicationInterface ? m_pclApplicationInterface->cStrGetPortSuffix('R') : QString();
    // A file name may hold blanks, "#", "?" or umlauts: as an address they
    // are percent-encoded (UTF-8), so the server finds the file they name.
    return QStringLiteral("http://localhost%1/%2").arg(clStrPort, QString::fromLatin1(QUrl::toPercentEncoding(m_clStrSource, "/")));
}

QString CDBResource::clStrGetFileNameFromPath(const QString& clStrPath)
{
    // Accepts both kinds of separator: "C:\Bilder/logo.gif" gives "logo.gif". With no separator
    // both searches return -1 and mid(0) keeps the whole text; a path ending in a separator gives
    // an empty name.
    const qsizetype iSeparator = std::max(clStrPath.lastIndexOf(u'\\'), clStrPath.lastIndexOf(u'/'));
    return clStrPath.mid(iSeparator + 1);
}

QString CDBResource::cStrTypeName(long lType)
{
    // Indexed directly by the type value, so a new type needs its name at the matching position
    // and RST_Last moved along with it.
    static const char* const s_apszNames[] = {"Alle Ressourcen",
                                              "Bild (Image)",
                                              "Javaprogramm (Applet)",
                                              "Sonstiges",
                                              "Audio-/Video (Sound/Movie)",
                                              "Bibliothek (JS, VB, CSS)",
                                              "Textbasierte Ressource"};
    // A row the check has not repaired yet never reads past the table.
    if (lType < RST_First || lType >= RST_Last)
        return QStringLiteral("Ungültiger Typ (%1)").arg(lType);
    return QString::fromUtf8(s_apszNames[lType]);
}

QString CDBResource::toString()
{
    // Without a current record the members describe no row, so they are not printed.
    if (!IsRecord())
        return QStringLiteral("Ressource \"???\" (ungültig)\r\n");
    return QStringLiteral("Ressource \"%1\" (ID %2 / Datei \"%3\" / Typ \"%4\" / SystemVersion %5)\r\n")
        .arg(m_clStrName, QString::number(m_lID), m_clStrSource, cStrTypeName(m_lType), QString::number(m_lSystemVersion));
}

QString CDBResource::clGetFirstResourceName()
{
    // The file, not the display name: the preview asks the resource server for it.
    return m_clStrSource;
}

QString CDBResource::clGetResourceTypeName()
{
    return cStrTypeName(m_lType);
}

QString CDBResource::clGetResourceGroupName()
{
    // The group is read anew on each call. An unknown group id gives an empty name and no error.
    std::unique_ptr<CDB> pclGroup = GetInstanceFromId(DBD_ResourceGroup);
    if (!pclGroup)
        return QString();
    pclGroup->vOpen(QStringLiteral("Select * From %1 WHERE ID = %2").arg(pclGroup->GetDefaultSQL(), QString::number(m_lResourceGroupId)));
    const QString clStrName = pclGroup->IsRecord() ? pclGroup->GetName() : QString();
    pclGroup->Close();
    return clStrName;
}

bool CDBResource::fGetImageInfo(const QString& clStrPath, int& iWidth, int& iHeight, int& iKind)
{
    // The result is true whatever the file holds; callers learn about the image from the three
    // values alone.
    const CImageInfo clInfo(clStrPath);
    iWidth = clInfo.m_iWidth;
    iHeight = clInfo.m_iHeight;
    iKind = clInfo.m_iKind;
    return true;
}

bool CDBResource::fGetImageInfo(int& iWidth, int& iHeight, int& iKind)
{
    // Zeroed before the name is tested, so that an invalid Source reads as an image of size 0
    // instead of raising the exception of cStrSourcePath.
    iWidth = iHeight = iKind = 0;
    if (!fIsPlainFileName(m_clStrSource))
        return true;
    return fGetImageInfo(cStrSourcePath(), iWidth, iHeight, iKind);
}

bool CDBResource::fGetImageInfo(long lId, int& iWidth, int& iHeight, int& iKind)
{
    // A record object of its own, so the position of this recordset is kept. An unknown id gives
    // three zeros, like an invalid file name.
    CDBResource clResource(m_pDatabase);
    clResource.vInit(m_pDatabase, m_pclApplicationInterface);
    clResource.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ID=%1").arg(lId));
    if (!clResource.IsRecord()) {
        iWidth = iHeight = iKind = 0;
        return true;
    }
    return clResource.fGetImageInfo(iWidth, iHeight, iKind);
}

// ---- Creating and editing

long CDBResource::lAddResource(const QString& clStrName, const QString& clStrSource)
{
    // AddNew needs an open recordset; one that is already open keeps its query.
    if (!IsOpen())
        vOpen();
    AddNew();
    m_clStrName = clStrName;
    m_clStrSource = clStrSource;
    Update();
    // DAO does not move to a new record by itself; without the bookmark m_lID would belong to
    // another row.
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

long CDBResource::lNew(QObject* pclParent)
{
    // The first row supplies group and type for the new resource. With no rows at hand the
    // defaults are group 0 and RST_First.
    if (!IsOpen() || IsEmpty())
        return lNew(pclParent, 0, RST_First);
    MoveFirst();
    return lNew(pclParent, m_lResourceGroupId, static_cast<OP_RESOURCETYPE>(m_lType));
}

long CDBResource::lNew(QObject* pclParent, long lGroupId, OP_RESOURCETYPE eType)
{
    // A current row takes precedence over the arguments, but only where it says something
    // definite: a row in group 5 replaces a passed group 3, a row in group 0 leaves the 3 in
    // place. Likewise RST_First and values outside the range leave the passed type.
    if (IsOpen() && IsRecord()) {
        if (m_lType > RST_First && m_lType < RST_Last)
            eType = static_cast<OP_RESOURCETYPE>(m_lType);
        if (m_lResourceGroupId != 0)
            lGroupId = m_lResourceGroupId;
    }
    CInteraction::CResourceEdit clEdit;
    clEdit.lType = eType;
    clEdit.lGroupId = lGroupId;
    // A cancelled dialog returns 0 before anything in the database is touched.
    if (!CInteraction::instance().fEditResource(clEdit, pclParent, m_pDatabase, m_pclApplicationInterface))
        return 0;
    try {
        // The row is added through the work record, so this recordset keeps its own query and
        // position.
        CDBResource* pclWork = pclOpenWorkRecord(QString());
        pclWork->AddNew();
        pclWork->m_clStrName = clEdit.clStrName;
        pclWork->m_clStrDescription = clEdit.clStrDescription;
        pclWork->m_lType = clEdit.lType;
        pclWork->m_clStrSource = clEdit.clStrSource;
        pclWork->m_lResourceGroupId = clEdit.lGroupId;
        pclWork->Update();
        pclWork->SetBookmark(pclWork->GetLastModifiedBookmark());
        // Copied now, because closing the work record below destroys the object that holds it.
        const long lId = pclWork->m_lID;
        // Needs the work record still open on the new row. Only then is the record closed, the
        // change sent and the invalidated data brought up to date.
        pclWork->vInvalidateWithDependents();
        vCloseAllDaoResources();
        if (m_pclApplicationInterface)
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        vUpdateInvalideRecords();
        return lId;
    } catch (const CException& e) {
        vCloseAllDaoResources();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Anlegen einer neuen Ressource"), e);
    }
}

void CDBResource::vChange(long lId)
{
    try {
        // The query holds at most the one row, so the later invalidation of all its records
        // concerns just this resource.
        CDBResource* pclWork = pclOpenWorkRecord(QStringLiteral("SELECT * FROM RESOURCE WHERE (ID = %1)").arg(lId));
        if (!pclWork->IsRecord())
            THROW_KESTRUM(QStringLiteral("Die Ressource #%1 existiert nicht").arg(lId));
        CInteraction::CResourceEdit clEdit;
        // Tells the dialog that an existing resource is edited; lNew leaves this field at its
        // default.
        clEdit.lId = lId;
        clEdit.clStrSource = pclWork->m_clStrSource;
        clEdit.clStrName = pclWork->m_clStrName;
        clEdit.lGroupId = pclWork->m_lResourceGroupId;
        clEdit.lType = pclWork->m_lType;
        clEdit.clStrDescription = pclWork->m_clStrDescription;
        // After a cancelled dialog nothing is written, but the sending and updating below still
        // run.
        if (CInteraction::instance().fEditResource(clEdit, nullptr, m_pDatabase, m_pclApplicationInterface)) {
            pclWork->Edit();
            pclWork->m_clStrName = clEdit.clStrName;
            pclWork->m_clStrDescription = clEdit.clStrDescription;
            pclWork->m_lType = clEdit.lType;
            pclWork->m_clStrSource = clEdit.clStrSource;
            pclWork->m_lResourceGroupId = clEdit.lGroupId;
            pclWork->Update();
            pclWork->SetBookmark(pclWork->GetLastModifiedBookmark());
            pclWork->vInvalidateAllWithDependents();
        }
        if (m_pclApplicationInterface)
            vSendChangesUnlessInTransaction(m_pclApplicationInterface);
        vCloseAllDaoResources();
        vUpdateInvalideRecords();
    } catch (const CKestrumException&) {
        // The message about the missing resource, and other exceptions of this kind, pass on
        // unchanged; only the remaining ones get the general text put around them.
        vCloseAllDaoResources();
        throw;
    } catch (const CException& e) {
        vCloseAllDaoResources();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Ändern der Ressource #%1").arg(lId), e);
    }
}

// ---- Choosing

CDBResource::CIdList CDBResource::lSelect(bool fMultiple, QObject* pclParent, CIdList* pclLeaveOut, OP_RESOURCETYPE eType)
{
    CInteraction::CResourceSelection clSelection;
    clSelection.fMultiple = fMultiple;
    clSelection.lType = eType;
    // No list means that nothing is left out of the selection.
    if (pclLeaveOut)
        clSelection.alLeaveOut = QList<long>(pclLeaveOut->begin(), pclLeaveOut->end());
    CIdList clChosen;
    // Cancelling and choosing nothing are treated alike: the result is empty and this recordset
    // stays as it was.
    if (!CInteraction::instance().fSelectResources(clSelection, pclParent, m_pDatabase, m_pclApplicationInterface) ||
        clSelection.alChosen.isEmpty())
        return clChosen;
    // Besides being returned, the choice becomes the content of this recordset: ids 4 and 9 reopen
    // it with "ID = 4 OR ID = 9". The query sets no order, so the rows need not follow the order
    // of the returned ids.
    QStringList clStrAryConditions;
    for (const long lId : clSelection.alChosen) {
        clStrAryConditions << QStringLiteral("ID = %1").arg(lId);
        clChosen.Add(lId);
    }
    if (IsOpen())
        Close();
    vOpen(QStringLiteral("Select * From %1 Where %2").arg(GetDefaultSQL(), clStrAryConditions.join(QStringLiteral(" OR "))));
    return clChosen;
}

long CDBResource::lSelect(QObject* pclParent, CIdList* pclLeaveOut, OP_RESOURCETYPE eType)
{
    // 0 stands for no choice. As in the other form, a choice reopens this recordset on the chosen
    // row.
    const CIdList clChosen = lSelect(false, pclParent, pclLeaveOut, eType);
    return clChosen.isEmpty() ? 0 : clChosen.first();
}

// ---- Use and references

bool CDBResource::fAddUsage(const QString& clStrSql, const char* pszSection, QString* pclStrUsage)
{
    // The names are collected apart first, so the heading is written only when the query found
    // something. Without a text to fill, only the yes or no counts.
    QString clStrNames;
    if (!fAddTableNames(clStrSql, clStrNames))
        return false;
    if (pclStrUsage)
        *pclStrUsage += QString::fromUtf8(pszSection) + clStrNames;
    return true;
}

bool CDBResource::fAddParameterUsage(long lId, QString* pclStrUsage)
{
    CDaoRecordset clValues(m_pDatabase);
    clValues.Open(dbOpenSnapshot, QStringLiteral("SELECT CodingParameterId, VariableId FROM VARIABLEPARAMETER WHERE ResourceId=%1").arg(lId),
                  dbReadOnly);
    if (clValues.IsEOF()) {
        clValues.Close();
        return false;
    }
    // Without a text one row is answer enough, which saves the five queries made for each row
    // below.
    if (!pclStrUsage) {
        clValues.Close();
        return true;
    }
    *pclStrUsage += QStringLiteral("\r\nAktionsparameter :");
    // Each value is traced upwards by separate queries: from the variable to its document, from
    // there to the presentation, to tell the user where the resource is in use.
    for (; !clValues.IsEOF(); clValues.MoveNext()) {
        const long lParameterId = static_cast<long>(clValues.GetFieldValue(0).dGetDouble());
        const long lVariableId = static_cast<long>(clValues.GetFieldValue(1).dGetDouble());
        QString clStrParameter;
        // The names of the parameter and of the presentation are checked to exist; those of the
        // variable and the document may be missing and then appear empty in the text.
        KESTRUM_CHECK(fAddTableNames(QStringLiteral("SELECT Name FROM CODINGPARAMETER WHERE ID=%1").arg(lParameterId), clStrParameter));
        QString clStrLabel;
        fAddTableNames(QStringLiteral("SELECT Name FROM VARIABLE WHERE ID=%1").arg(lVariableId), clStrLabel);
        const long lDocumentId = lResourceScalar(m_pDatabase, QStringLiteral("SELECT DocumentId FROM VARIABLE WHERE ID=%1").arg(lVariableId));
        QString clStrDocument;
        fAddTableNames(QStringLiteral("SELECT Name FROM DOCUMENT WHERE ID=%1").arg(lDocumentId), clStrDocument);
        const long lPresentationId =
            lResourceScalar(m_pDatabase, QStringLiteral("SELECT PresentationId FROM DOCUMENT WHERE ID=%1").arg(lDocumentId));
        QString clStrPresentation;
        KESTRUM_CHECK(fAddTableNames(QStringLiteral("SELECT Name FROM PRESENTATION WHERE ID=%1").arg(lPresentationId), clStrPresentation));
        *pclStrUsage += QStringLiteral("\r\n-\t%1 in Aktionsmarke \"%2\",\r\n\tim Dokument \"%3\",\r\n\t in der Präsentation \"%4\"")
                            .arg(clStrParameter, clStrLabel, clStrDocument, clStrPresentation);
    }
    clValues.Close();
    return true;
}

bool CDBResource::fIsUsed(long lId, QString* pclStrUsage)
{
    // Emptied first, so the text holds the findings of this call alone.
    if (pclStrUsage)
        pclStrUsage->clear();
    CDBResource clResource(m_pDatabase);
    clResource.vInit(m_pDatabase, m_pclApplicationInterface);
    clResource.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE (ID = %1)").arg(lId));
    if (!clResource.IsRecord())
        THROW_KESTRUM(QStringLiteral("Resource #%1 ist nicht vorhanden").arg(lId));
    // Once set it stays set. With a text given all places are searched and listed; without one the
    // search stops at the first hit.
    bool fUsed = false;
    // Each finding; without a text the first one answers.
    auto fFound = [&](bool fFinding) {
        fUsed = fUsed || fFinding;
        return fUsed && !pclStrUsage;
    };
    // A resource with a system version counts as used even when nothing links to it, which keeps
    // fDeleteCurrentRecord from deleting it.
    if (clResource.m_lSystemVersion > 0) {
        if (pclStrUsage)
            *pclStrUsage += QStringLiteral("\r\nSystem (BORVANE Telluvo!)\r\n");
        if (fFound(true))
            return true;
    }
    clResource.Close();
    // The condition on ResourceId drops templates without a link to this resource, and DISTINCT
    // lists a name once however many links lead to it.
    if (fFound(fAddUsage(QStringLiteral("SELECT DISTINCT Name FROM TEMPLATE LEFT JOIN TRESOURCE ON TEMPLATE.ID = "
                                        "TRESOURCE.TemplateId WHERE (ResourceId=%1)")
                             .arg(lId),
                         "\r\nVorlage(n) :\r\n", pclStrUsage)))
        return true;
    if (fFound(fAddParameterUsage(lId, pclStrUsage)))
        return true;
    // The table test must come first: a query on a missing table would raise an exception, and the
    // && keeps it from being run.
    if (fResourceTableExists(m_pDatabase, "SRESOURCE") &&
        fFound(fAddUsage(QStringLiteral("SELECT DISTINCT Name FROM SOURCETABLE LEFT JOIN SRESOURCE ON SOURCETABLE.ID = "
                                        "SRESOURCE.SourceTableId WHERE (ResourceId=%1)")
                             .arg(lId),
                         "\r\nDatensicht(en) :\r\n\t", pclStrUsage)))
        return true;
    if (fFound(fAddUsage(QStringLiteral("SELECT DISTINCT Name FROM PRESENTATION LEFT JOIN PRESOURCE ON PRESENTATION.ID = "
                                        "PRESOURCE.PresentationId WHERE (ResourceId=%1)")
                             .arg(lId),
                         "\r\nPresentation(en) :\r\n\t", pclStrUsage)))
        return true;
    // The last place searched, so the answer of fFound is not needed; the result lies in fUsed.
    if (fResourceTableExists(m_pDatabase, "CRESOURCE"))
        fFound(fAddUsage(QStringLiteral("SELECT Name FROM CODING WHERE ID = ANY (SELECT CodingId FROM CRESOURCE WHERE ResourceId=%1)").arg(lId),
                         "\r\nAktion(en) :\r\n\t", pclStrUsage));
    return fUsed;
}

bool CDBResource::fIsUsed()
{
    if (IsEmpty())
        return false;
    bool fUsed = false;
    // The call stands before the "||", so each row is tested even after the first hit. Afterwards
    // the recordset stands behind its last row.
    for (MoveFirst(); !IsEOF(); MoveNext())
        fUsed = fIsUsed(m_lID, nullptr) || fUsed;
    return fUsed;
}

int CDBResource::iGetResourceReferenceCount(long lId)
{
    // Counts link rows, not users: two rows in PRESOURCE and one in TRESOURCE give 3. Action
    // parameters are not included, which is why vDelete asks for them separately.
    long lCount = 0;
    for (const char* pszTable : s_apszResourceLinkTables)
        if (fResourceTableExists(m_pDatabase, pszTable))
            lCount += lResourceScalar(m_pDatabase, QStringLiteral("SELECT Count(*) FROM %1 WHERE ResourceId = %2").arg(QLatin1String(pszTable), QString::number(lId)));
    return static_cast<int>(lCount);
}

void CDBResource::ReplaceResourceRefs(long lOldId, long lNewId)
{
    // Unlike the reference count, this list includes the action parameters, so they follow the
    // resource as well.
    static const En_DbDataType s_aeTables[] = {DBD_CResource, DBD_PResource, DBD_SResource, DBD_TResource, DBD_VariableParameter};
    try {
        // One transaction spans all the tables. An exception on the way leaves the block before
        // vCommit is reached.
        CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
        for (const En_DbDataType eTableId : s_aeTables) {
            std::unique_ptr<CDB> pclRows = GetInstanceFromId(eTableId);
            if (!pclRows)
                continue;
            pclRows->vOpen(QStringLiteral("SELECT * FROM %1 WHERE (ResourceId = %2)").arg(pclRows->GetDefaultSQL(), QString::number(lOldId)));
            // Rows are changed one by one through their record class, so that its own Update runs
            // for each of them, which a single SQL statement would bypass.
            for (; !pclRows->IsEOF(); pclRows->MoveNext()) {
                pclRows->Edit();
                pclRows->SetFieldValue(QStringLiteral("ResourceId"), COleVariant(lNewId));
                pclRows->Update();
            }
            pclRows->Close();
        }
        clTransaction.vCommit();
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Ersetzen von Referenzen auf eine Ressource"), e);
    }
}

// ---- Deleting

void CDBResource::Delete()
{
    // The path is taken first: a Source that leads out of the resource
    // folder deletes the row but no file.
    const QString clStrFile = fIsPlainFileName(m_clStrSource) ? cStrSourcePath() : QString();
    // The row goes first: if this throws, the file is still there for the row that remains.
    CDB::Delete();
    if (!clStrFile.isEmpty() && CPathTools::fIstDateiVorhanden(clStrFile))
        CPathTools::vDeleteFile(clStrFile, nullptr, true);
}

void CDBResource::vDelete(CIdList* pclIds)
{
    if (!pclIds || pclIds->isEmpty())
        return;
    // An id may occur several times, each entry standing for one link the caller gives up. With
    // the list 5, 5, 8, two links to resource 5 and three to resource 8, resource 5 is deleted (2
    // against 2) and 8 is kept (1 against 3).
    QHash<long, int> clEntries;
    QList<long> alOrder;
    for (const long lId : *pclIds) {
        // The hash has no fixed order, so each id is noted here once, at its first occurrence.
        if (!clEntries.contains(lId))
            alOrder.append(lId);
        ++clEntries[lId];
    }
    CIdList clChosen;
    for (const long lId : alOrder) {
        if (clEntries.value(lId) < iGetResourceReferenceCount(lId))
            continue;
        // One action parameter that names the resource is enough to keep it, however often the id
        // is listed.
        if (lResourceScalar(m_pDatabase, QStringLiteral("SELECT Count(*) FROM VARIABLEPARAMETER WHERE ResourceId=%1").arg(lId)) > 0)
            continue;
        clChosen.Add(lId);
    }
    if (clChosen.isEmpty())
        return;
    CDBResource clResources(m_pDatabase);
    clResources.vInit(m_pDatabase, m_pclApplicationInterface);
    clResources.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE ID IN (%1)").arg(cStrResourceIdList(clChosen)));
    // Named with its class so that the base class version runs; a plain call would come back to
    // this method and count the references again.
    clResources.CDBReportingRecordset::vDelete(&clChosen);
    clResources.Close();
}

bool CDBResource::fDeleteCurrentRecord(bool fReport)
{
    try {
        if (!IsRecord()) {
            if (fReport)
                CKestrumException(QStringLiteral("Resource Nr. %1 ist nicht vorhanden.").arg(m_lID)).ReportError(MB_OK);
            return false;
        }
        QString clStrUsage;
        // The usage text is always requested, so all places are searched even when fReport is
        // false. A used resource is refused, not treated as an error.
        if (fIsUsed(m_lID, &clStrUsage)) {
            if (fReport)
                CKestrumException(QStringLiteral("Die Resource \"%1\" wird in folgenden Kontexten benutzt:\r\n%2\r\n").arg(m_clStrName, clStrUsage))
                    .ReportError(MB_OK);
            return false;
        }
        // Dependents are marked while the row still exists; after Delete it could no longer serve
        // as the starting point.
        vInvalidateWithDependents();
        Delete();
        vUpdateInvalideRecords();
        vCloseAllDaoResources();
        return true;
    } catch (const CException& e) {
        // fReport silences only the two refusals above. An exception is shown in any case and
        // becomes false, so callers get no exception from here.
        vCloseAllDaoResources();
        CKestrumException(QStringLiteral("Fehler beim Löschen einer Ressource"), e).ReportError(MB_OK);
        return false;
    }
}

bool CDBResource::fDelete(bool fReport)
{
    // Nothing to delete counts as false, not as success.
    if (IsEmpty())
        return false;
    bool fAll = true;
    MoveFirst();
    while (!IsEOF()) {
        if (fDeleteCurrentRecord(fReport)) {
            // After a deletion DAO stands on a removed record, so the pass starts over. With A in
            // use and B and C free: A is refused, B deleted, A refused again, C deleted, A refused
            // once more, end, result false. The loop ends because each restart has one row less.
            MoveFirst();
        } else {
            fAll = false;
            MoveNext();
        }
    }
    return fAll;
}

bool CDBResource::fDelete(long lId, bool fReport)
{
    try {
        CDBResource* pclWork = pclOpenWorkRecord(QStringLiteral("SELECT * FROM RESOURCE WHERE (ID = %1)").arg(lId));
        // The work record closes only a work record of its own in there; pclWork itself lives
        // until the next line.
        const bool fDeleted = pclWork->fDeleteCurrentRecord(fReport);
        vCloseAllDaoResources();
        return fDeleted;
    } catch (const CException& e) {
        vCloseAllDaoResources();
        CKestrumException(QStringLiteral("Fehler beim Löschen der Resource Nr. %1.").arg(lId), e).ReportError(MB_OK);
        return false;
    }
}

bool CDBResource::fDeleteUnused(bool fSimulate)
{
    if (IsEmpty())
        return false;
    CDBResource clCandidates(m_pDatabase);
    clCandidates.vInit(m_pDatabase, m_pclApplicationInterface);
    QString clStrUnused;
    // Each existing link table adds one condition that ends in "AND". The fixed test on
    // SystemVersion follows, so the statement is complete even if no table contributes.
    for (const char* pszTable : {"CRESOURCE", "PRESOURCE", "SRESOURCE", "TRESOURCE", "VARIABLEPARAMETER"})
        if (fResourceTableExists(m_pDatabase, pszTable))
            clStrUnused += QStringLiteral("(NOT ID=ANY (SELECT ResourceId FROM [%1])) AND ").arg(QLatin1String(pszTable));
    // Only ids held by this recordset are considered, so unused resources outside its query are
    // left alone.
    clCandidates.vOpen(QStringLiteral("SELECT * FROM RESOURCE WHERE %1SystemVersion=0 AND ID IN (%2)").arg(clStrUnused, cStrEnumerateIds()));
    // In a simulation true means that there is something to delete. In a real run, an empty result
    // is true as well, since nothing is left to do.
    if (fSimulate)
        return !clCandidates.IsEmpty();
    if (clCandidates.IsEmpty())
        return true;
    // DAO counts only the rows visited so far; without going to the end, the count could fall
    // short of the 100 tested below.
    clCandidates.MoveLast();
    const long lCount = clCandidates.GetRecordCount();
    clCandidates.MoveFirst();
    // The busy display is switched on only for more than 100 candidates and only with an
    // application interface. fBusy remembers this, so that each way out resets just what was set.
    const bool fBusy = lCount > 100 && m_pclApplicationInterface;
    if (fBusy)
        m_pclApplicationInterface->vSetBusy(5);
    bool fDeleted = false;
    try {
        // The busy state is reset on the exception path too, before the exception travels on
        // unchanged.
        fDeleted = clCandidates.fAskUserBeforeDeleteAllWithDependents();
    } catch (...) {
        if (fBusy)
            m_pclApplicationInterface->vSetBusy(0);
        throw;
    }
    if (fBusy)
        m_pclApplicationInterface->vSetBusy(0);
    // When the deletion did not go through, no changes are sent.
    if (!fDeleted)
        return false;
    if (m_pclApplicationInterface)
        vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return true;
}
