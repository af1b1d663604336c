// The record class of actions: its table with the placeholder action of a
// new project database, its text forms, its help folder, the rewrite of
// resource names in its body, its usage and the import decision.
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CKestrumNameAlphabet.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/ImportReplacement.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CImportIdMap.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

#include <QMap>

// Maps the table CODING to its record class and carries what surrounds an action's body.
// File-level constants register the class and contribute the placeholder row; the constructor and
// DoFieldExchange describe the same columns and must be changed together. The help folder methods
// all go through one check of the folder name, so a HelpDir that is a path leads to no folder.
// During an import vDecideAbout compares the action with an existing one and records which of the
// two replaces the other.
static const CDBRecordClassRegistration<CDBCoding> s_clCDBCodingRegistration(DBD_Coding);

// The import recognises the placeholder by this text, so a change here would stop it from matching
// the placeholder rows that databases already hold.
const QString CDBCoding::s_clStrPlaceholderName = QStringLiteral("(Keine)");
const QString CDBCoding::s_clStrPlaceholderDescription = QStringLiteral("Eine Dummyfunktion, die einer neu erzeugten Variable zugewiesen wird.");
const QString CDBCoding::s_clStrPlaceholderBody = QStringLiteral("<FORM><INPUT style=\"BACKGROUND: red; COLOR: white;\" type=\"button\" "
                                                                 "value=\"%%_ACTIONLABELNAME_%%\" title=\"Ungebundene Aktionsmarke\"></FORM>");

namespace {

// A new project database holds the placeholder action, to which new labels
// are bound.
void vAddPlaceholderAction(CDaoDatabase& clDatabase)
{
    // The marker is stored along with the body because the scan needs it to find _ACTIONLABELNAME_
    // between the two %% pairs.
    CProjectDatabase::vAddShippedRow(clDatabase, QStringLiteral("CODING"),
                                     {{"Name", COleVariant(CDBCoding::s_clStrPlaceholderName)},
                                      {"Description", COleVariant(CDBCoding::s_clStrPlaceholderDescription)},
                                      {"BodyFormat", COleVariant(CDBCoding::s_clStrPlaceholderBody)},
                                      {"ParameterMarker", COleVariant(QStringLiteral("%%"))},
                                      {"CodingGroupId", COleVariant(0L)},
                                      {"IsReadOnly", COleVariant(true)},
                                      {"LegalContext", COleVariant(QStringLiteral(" HTM HTML "))},
                                      {"Version", COleVariant(COleDateTime(2000, 1, 1, 0, 0, 0))}});
}

// HelpDir names one folder below the action help folder, never a path.
bool fIsPlainFolderName(const QString& clStrName)
{
    // "Start_2" passes, while "..", "a/b", "a\b" and "C:" are refused, since each of these could
    // lead to another place than a direct subfolder.
    return !clStrName.isEmpty() && clStrName != QStringLiteral(".") && clStrName != QStringLiteral("..") && !clStrName.contains(u'/')
           && !clStrName.contains(u'\\') && !clStrName.contains(u':');
}

// Letters and digits belong to a word; dot, slash, quote and underscore end it. In "img/logo.gif"
// the name "logo.gif" therefore stands alone.
bool fIsWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

} // namespace

// No columns are declared here, hence the null pointer; this part only supplies the placeholder
// row.
static const CProjectDatabasePart s_clCodingRowsPart(QString(), nullptr, &vAddPlaceholderAction);

CDBCoding::CDBCoding(CDaoDatabase* pclDatabase) : CDB(pclDatabase)
{
    m_eTableId = DBD_Coding;
    m_clStrTableName = QStringLiteral("Coding");
    vAddField(QStringLiteral("Name"), dbText, 50, 0);
    vAddField(QStringLiteral("Description"), dbMemo, 0, 0);
    vAddField(QStringLiteral("BodyFormat"), dbMemo, 0, 0);
    vAddField(QStringLiteral("CodingGroupId"), dbLong, 4, 0);
    vAddField(QStringLiteral("IsReadOnly"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("ParameterMarker"), dbText, 2, 0);
    vAddField(QStringLiteral("Producer"), dbText, 255, 0);
    vAddField(QStringLiteral("Version"), dbDate, 8, 0);
    vAddField(QStringLiteral("HelpDir"), dbText, 255, 0);
    vAddField(QStringLiteral("LegalContext"), dbText, 50, 0);
    vAddField(QStringLiteral("DependsOnActionLabelAttributes"), dbBoolean, 1, 0);
    vAddField(QStringLiteral("Language"), dbText, 25, 0);
    // The twelve columns added above plus ID. The number must match the thirteen DFX calls in
    // DoFieldExchange, so a new column means a change in all three places.
    m_nFields = 13;
}

QString CDBCoding::GetDefaultSQL()
{
    return QStringLiteral("[CODING]");
}

void CDBCoding::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // The field type has to be set before the DFX calls, which bind the members as columns of the
    // result.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Text(pFX, "[Name]", m_clStrName);
    DFX_Text(pFX, "[Description]", m_clStrDescription);
    DFX_Text(pFX, "[BodyFormat]", m_clStrBodyFormat);
    DFX_Long(pFX, "[CodingGroupId]", m_lCodingGroupId);
    DFX_Bool(pFX, "[IsReadOnly]", m_fIsReadOnly);
    DFX_Text(pFX, "[ParameterMarker]", m_clStrParameterMarker);
    DFX_Text(pFX, "[Producer]", m_clStrProducer);
    DFX_DateTime(pFX, "[Version]", m_clVersion);
    DFX_Text(pFX, "[HelpDir]", m_clStrHelpDir);
    DFX_Text(pFX, "[LegalContext]", m_clStrLegalContext);
    DFX_Bool(pFX, "[DependsOnActionLabelAttributes]", m_fDependsOnActionLabelAttributes);
    DFX_Text(pFX, "[Language]", m_clStrLanguage);
}

QString CDBCoding::toString()
{
    // Without a current record the members describe no row, so a fixed text stands in for them.
    if (!IsOpen() || !IsRecord())
        return QStringLiteral("Aktion \"???\" (ungültig)\r\n");
    // All four values go into one arg call, which replaces in a single pass; a "%2" inside an
    // action's name stays as it is. The line break at the end is part of the text, and the
    // messages in vDecideAbout continue straight after it.
    return QStringLiteral("Aktion \"%1\" (ID : %2 / Produzent : %3 / Versionsdatum : %4)\r\n")
        .arg(m_clStrName, QString::number(m_lID), m_clStrProducer, m_clVersion.Format(QStringLiteral("%d.%m. %Y - %H:%M:%S")));
}

QString CDBCoding::cStrVersion() const
{
    return m_clVersion.Format(QStringLiteral("%d.%m.%Y %H:%M"));
}

QString CDBCoding::clGetCodingGroupName()
{
    CDaoRecordset clGroup(m_pDatabase);
    // A group id without a row, such as 0 for an action outside any group, gives an empty name.
    clGroup.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM CODINGGROUP WHERE ID = %1").arg(m_lCodingGroupId), dbReadOnly);
    return clGroup.IsEOF() ? QString() : clGroup.GetFieldValue(0).cStrGetText();
}

// Help folder

QString CDBCoding::cStrHelpFolder(const QString& clStrSubdir) const
{
    // An empty result means "no folder", and Delete tests for exactly that before it removes
    // anything.
    if (!fIsPlainFolderName(clStrSubdir))
        return QString();
    // The path handler of the application interface takes precedence; the global one serves
    // objects that have no interface or one without a handler.
    const CKestrumPathHandler* pclPaths = m_pclApplicationInterface && m_pclApplicationInterface->m_pclPathHandler
                                              ? m_pclApplicationInterface->m_pclPathHandler
                                              : pcGetKPH();
    return CPathTools::cStrAppendPath(CPathTools::cStrAppendPath(pclPaths->cStrGetHelpDirectory(), QStringLiteral("Aktionen")),
                                      clStrSubdir);
}

QString CDBCoding::cStrHelpSubdir()
{
    // A stored folder name is returned unchecked; cStrHelpFolder does the checking when a path is
    // made from it.
    if (!m_clStrHelpDir.isEmpty())
        return m_clStrHelpDir;
    QString clStrBase = m_clStrName;
    CKestrumNameAlphabet::vMap2InternetFilename(clStrBase);
    QString clStrName = clStrBase;
    // Counts up until the folder is free: with "Start" and "Start_2" on disk the result is
    // "Start_3". Nothing is created or reserved, so a second call gives the same name until the
    // folder exists.
    for (int i = 2; CPathTools::fIstVerzeichnisVorhanden(cStrHelpFolder(clStrName)); ++i)
        clStrName = QStringLiteral("%1_%2").arg(clStrBase, QString::number(i));
    return clStrName;
}

void CDBCoding::Delete()
{
    // The path is worked out before the row goes, because it depends on the HelpDir of the current
    // record.
    const QString clStrFolder = m_clStrHelpDir.isEmpty() ? QString() : cStrHelpFolder(m_clStrHelpDir);
    CDB::Delete();
    // Files last: the row's deletion may still be rolled back, the folder not.
    if (!clStrFolder.isEmpty())
        vDeleteDirectory(clStrFolder, true, "einer Aktionshilfedatei", true);
}

std::unique_ptr<CFileCollection> CDBCoding::pcFCGetFileCollection()
{
    auto pclFiles = std::make_unique<CFileCollection>(m_pclApplicationInterface ? m_pclApplicationInterface->m_pclPathHandler : nullptr);
    // A HelpDir that is a path would reach outside the help folder: no files then.
    if (fIsPlainFolderName(m_clStrHelpDir))
        pclFiles->vSetSource(BD_ActionHelp, m_clStrHelpDir, true);
    return pclFiles;
}

void CDBCoding::vFileRenamed(CQKArchive&, const QString&, const QString& clStrNewName)
{
    Edit();
    // The value goes straight to the column and not through the bound member. Clearing the dirty
    // flags of all members afterwards keeps Update from writing the old m_clStrHelpDir over it.
    SetFieldValue(QStringLiteral("HelpDir"), COleVariant(clStrNewName));
    SetFieldDirty(nullptr, false);
    Update();
}

// Resource names in bodies

void CDBCoding::vReplaceResourceReferences(QString& clStrText, const QString& clStrOldName, const QString& clStrNewName)
{
    // An empty search text would be found at every position.
    if (clStrOldName.isEmpty())
        return;
    QString clStrResult;
    qsizetype iCopied = 0;
    // Replacing "a.gif" by "b.png" in "src=A.GIF title=ba.gif" changes the first hit, which stands
    // between "=" and a blank, and leaves the second, which follows the letter b. The search moves
    // on by one character, so a rejected hit cannot hide one that overlaps it.
    for (qsizetype iAt = clStrText.indexOf(clStrOldName, 0, Qt::CaseInsensitive); iAt >= 0;
         iAt = clStrText.indexOf(clStrOldName, iAt + 1, Qt::CaseInsensitive)) {
        const qsizetype iEnd = iAt + clStrOldName.size();
        // The first test drops hits that begin inside a name already replaced; iCopied marks the
        // end of the input taken over so far.
        if (iAt < iCopied || (iAt > 0 && fIsWordCharacter(clStrText[iAt - 1])) || (iEnd < clStrText.size() && fIsWordCharacter(clStrText[iEnd])))
            continue;
        clStrResult += QStringView(clStrText).mid(iCopied, iAt - iCopied);
        clStrResult += clStrNewName;
        iCopied = iEnd;
    }
    // The old name is not empty, so iCopied is 0 only if nothing was replaced; the text then stays
    // untouched.
    if (iCopied == 0)
        return;
    clStrResult += QStringView(clStrText).mid(iCopied);
    clStrText = clStrResult;
}

void CDBCoding::vReplaceResourceReferences(const QString& clStrOldName, const QString& clStrNewName)
{
    // The replacement runs on a copy, and the member keeps the old body until the row is read
    // again at the end.
    QString clStrBody = m_clStrBodyFormat;
    vReplaceResourceReferences(clStrBody, clStrOldName, clStrNewName);
    Edit();
    SetFieldValue(QStringLiteral("BodyFormat"), COleVariant(clStrBody));
    // As in vFileRenamed, this keeps the old member value from overwriting the column just set.
    SetFieldDirty(nullptr, false);
    vInvalidateWithDependents();
    Update();
    // Goes back to the row just written, so that the members take up the new body.
    SetBookmark(GetLastModifiedBookmark());
}

void CDBCoding::vReplaceResourceReferences(long lCodingId, const QString& clStrOldName, const QString& clStrNewName)
{
    // A separate object leaves the current record of this one where it is. An id without a row
    // changes nothing.
    CDBCoding clAction(m_pDatabase);
    clAction.vInit(m_pDatabase, m_pclApplicationInterface);
    clAction.vOpen(QStringLiteral("SELECT * FROM CODING WHERE (ID = %1)").arg(lCodingId));
    if (clAction.IsRecord())
        clAction.vReplaceResourceReferences(clStrOldName, clStrNewName);
    clAction.Close();
}

// Usage

bool CDBCoding::fIsUsed(long lCodingId, QString& clStrUsage)
{
    CDaoRecordset clLabels(m_pDatabase);
    clLabels.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT VR.Name, DC.Name, PR.Name FROM VARIABLE VR, DOCUMENT DC, PRESENTATION PR WHERE DC.PresentationId = "
                                 "PR.ID AND VR.DocumentId = DC.ID AND VR.CodingId=%1")
                      .arg(lCodingId),
                  dbReadOnly);
    // The usage text is left as the caller passed it when no label uses the action.
    if (clLabels.IsEOF())
        return false;
    // The nested maps group the labels by presentation and document and sort both by name.
    // Documents of the same name in one presentation share an entry, and their labels are listed
    // together.
    QMap<QString, QMap<QString, QStringList>> clByPresentation;
    for (; !clLabels.IsEOF(); clLabels.MoveNext())
        clByPresentation[clLabels.GetFieldValue(2).cStrGetText()][clLabels.GetFieldValue(1).cStrGetText()]
            << clLabels.GetFieldValue(0).cStrGetText();
    clStrUsage.clear();
    for (auto itPresentation = clByPresentation.cbegin(); itPresentation != clByPresentation.cend(); ++itPresentation) {
        clStrUsage += QStringLiteral("In der Präsentation '") + itPresentation.key() + QStringLiteral("'\r\n");
        for (auto itDocument = itPresentation->cbegin(); itDocument != itPresentation->cend(); ++itDocument) {
            clStrUsage += QStringLiteral("\tin dem Dokument '") + itDocument.key() + QStringLiteral("'\r\n\t\tin den Aktionsmarken");
            for (const QString& clStrLabel : *itDocument)
                clStrUsage += QStringLiteral("\r\n\t\t'") + clStrLabel + u'\'';
            clStrUsage += QStringLiteral("\r\n");
        }
    }
    return true;
}

// Import

QString CDBCoding::cStrGetConflictCriteria()
{
    // The comparison of the IDs keeps a row from being in conflict with itself.
    return QStringLiteral("Name = [Name] AND ID <> [ID]");
}

void CDBCoding::vDecideAbout(CDB* pclExisting)
{
    // Null and records of another class both end here, since the cast then gives null.
    auto* pclAction = dynamic_cast<CDBCoding*>(pclExisting);
    if (!pclAction)
        return;
    // The placeholder comes before the comparison of producer and version, so neither of them
    // matters for it.
    if (m_clStrName.compare(s_clStrPlaceholderName, Qt::CaseInsensitive) == 0) {
        vReplaceImportedByExisting(*this, *pclAction);
        return;
    }
    // Equal names from different producers are left undecided here.
    if (m_clStrProducer.compare(pclAction->m_clStrProducer, Qt::CaseInsensitive) != 0)
        return;
    CImportIdMap* pclIds = pcGetImportIdMap();
    if (!pclIds)
        return;
    // The replacement leads from the losing id to the staying one: an import from 2024 against an
    // existing action from 2023 maps the existing id to the imported one. Equal versions take the
    // other branch, and the existing action stays.
    if (m_clVersion > pclAction->m_clVersion)
        pclIds->vAddReplacement(pclAction->m_lID, m_lID,
                                QStringLiteral("Die importierte %1ersetzt die %2da sie von demselben Produzenten ist, aber eine neuere "
                                               "Version hat.\r\n\r\n")
                                    .arg(toString(), pclAction->toString()));
    else
        vReplaceImportedByExisting(*this, *pclAction,
                                   QStringLiteral("Die %2ersetzt die importierte %1da sie von demselben Produzenten ist, aber eine "
                                                  "gleiche oder neuere Version hat.\r\n\r\n"));
}
