// Resolving the resource and document names of data-view contents.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDataViewReferences.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

// Resolves picture and hyperlink texts to resources, presentations, documents and labels from maps
// that are filled on first need and kept as long as the object lives. A link is followed step by
// step, each lookup starting from the id that the one before it gave, so only the documents of
// presentations and the labels of documents that links really name are read. Rows come in ID order
// and an existing key is never overwritten, so among names that compare equal the lowest id wins.
// A row changed after its table was read is not noticed by the same object.
CDataViewReferences::CDataViewReferences(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface)
    : m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface)
{
}

CDataViewReferences::~CDataViewReferences() = default;

void CDataViewReferences::vReadResources()
{
    // The optional is filled before the rows are read: an engaged but empty map counts as read, so
    // a project without resources is not queried at each lookup.
    m_oclResourcesByName.emplace();
    CDaoRecordset clRows(m_pclDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name, Source FROM RESOURCE ORDER BY ID"), dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext()) {
        const SResource clResource{lColumnLong(clRows.GetFieldValue(0)), cStrColumnText(clRows.GetFieldValue(2))};
        m_oclResourcesByName->emplace(cStrColumnText(clRows.GetFieldValue(1)), clResource);
        // Several resources may share a file name; emplace keeps the first, which is the one with
        // the lowest id.
        m_clResourcesBySource.emplace(clResource.clStrSource, clResource);
    }
    clRows.Close();
}

const CDataViewReferences::SResource* CDataViewReferences::pclFindResource(const QString& clStrText)
{
    if (!m_oclResourcesByName)
        vReadResources();
    const auto itName = m_oclResourcesByName->find(clStrText);
    const auto itSource = m_clResourcesBySource.find(clStrText);
    const SResource* pclByName = itName == m_oclResourcesByName->end() ? nullptr : &itName->second;
    const SResource* pclBySource = itSource == m_clResourcesBySource.end() ? nullptr : &itSource->second;
    // The text can be the name of one resource and the file name of another. The lower id decides,
    // as if one search in ID order had tested both columns: a name match with id 7 loses to a
    // file-name match with id 3.
    if (pclByName && pclBySource)
        return pclByName->lId <= pclBySource->lId ? pclByName : pclBySource;
    return pclByName ? pclByName : pclBySource;
}

// The statement must deliver the ID as column 0 and the Name as column 1, sorted by ID, since
// emplace ignores later rows of a name already present.
void CDataViewReferences::vReadNames(const QString& clStrSql, CIdsByName& clIds)
{
    CDaoRecordset clRows(m_pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    for (; !clRows.IsEOF(); clRows.MoveNext())
        clIds.emplace(cStrColumnText(clRows.GetFieldValue(1)), lColumnLong(clRows.GetFieldValue(0)));
    clRows.Close();
}

CDataViewReferences::SDocument& CDataViewReferences::clDocument(long lId)
{
    const auto it = m_clDocuments.find(lId);
    if (it != m_clDocuments.end())
        return it->second;
    // The returned reference stays valid while further documents are added, because inserting into
    // a std::map does not move its elements; clResolveLink relies on this when it fills in the
    // labels.
    SDocument& clDocument = m_clDocuments[lId];
    std::unique_ptr<CDB> pclDocument = CDB::GetInstanceFromId(DBD_Document, m_pclDatabase, m_pclApplicationInterface);
    pclDocument->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = %1").arg(lId), dbReadOnly);
    clDocument.clStrAddress = pclDocument->cStrSourceUrl();
    pclDocument->Close();
    return clDocument;
}

// Each early return leaves eFound at the last step reached. If the presentation exists but the
// document does not, the result is NoDocument with lDocumentId 0 and an empty address.
CDataViewReferences::SLink CDataViewReferences::clResolveLink(const QString& clStrText)
{
    SLink clLink;
    try {
        CDBDocument::vParseFullDocument(clStrText, &clLink.clStrPresentation, &clLink.clStrDocument, &clLink.clStrLabel);
    } catch (const CKestrumException&) {
        // A "#" before the separator ("#oben", "a#b.c") splits into no
        // reference: the value names no presentation and is warned about
        // like any other, so one such value does not stop the data view.
        clLink.clStrPresentation = clStrText;
        return clLink;
    }
    if (!m_oclPresentations) {
        m_oclPresentations.emplace();
        vReadNames(QStringLiteral("SELECT ID, Name FROM PRESENTATION ORDER BY ID"), *m_oclPresentations);
    }
    const auto itPresentation = m_oclPresentations->find(clLink.clStrPresentation);
    if (itPresentation == m_oclPresentations->end())
        return clLink;
    clLink.eFound = SLink::Found::NoDocument;
    const long lPresentationId = itPresentation->second;
    auto itDocuments = m_clDocumentsOfPresentation.find(lPresentationId);
    if (itDocuments == m_clDocumentsOfPresentation.end()) {
        // The empty map is stored before reading, so a presentation without documents is also
        // asked for only once.
        itDocuments = m_clDocumentsOfPresentation.emplace(lPresentationId, CIdsByName()).first;
        vReadNames(QStringLiteral("SELECT ID, Name FROM DOCUMENT WHERE PresentationId = %1 ORDER BY ID").arg(lPresentationId),
                   itDocuments->second);
    }
    const auto itDocument = itDocuments->second.find(clLink.clStrDocument);
    if (itDocument == itDocuments->second.end())
        return clLink;
    clLink.lDocumentId = itDocument->second;
    SDocument& clTarget = clDocument(clLink.lDocumentId);
    clLink.clStrAddress = clTarget.clStrAddress;
    if (clLink.clStrLabel.isEmpty()) {
        clLink.eFound = SLink::Found::All;
        return clLink;
    }
    // A flag is needed because an empty label map may also belong to a document that has no
    // labels.
    if (!clTarget.fLabelsRead) {
        CDaoRecordset clRows(m_pclDatabase);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name FROM VARIABLE WHERE DocumentId = %1 ORDER BY ID").arg(clLink.lDocumentId),
                    dbReadOnly);
        for (; !clRows.IsEOF(); clRows.MoveNext()) {
            const QString clStrName = cStrColumnText(clRows.GetFieldValue(1));
            // The key is compared without case while the value keeps the stored spelling, so a
            // link to "OBEN" gets the anchor of the label "Oben".
            clTarget.clLabels.emplace(clStrName, clStrName);
        }
        clRows.Close();
        clTarget.fLabelsRead = true;
    }
    // A label that is not there still gets its anchor: the page may gain it later.
    const auto itLabel = clTarget.clLabels.find(clLink.clStrLabel);
    clLink.eFound = itLabel == clTarget.clLabels.end() ? SLink::Found::NoLabel : SLink::Found::All;
    clLink.clStrAddress += u'#' + cStrVarName2AnchorName(itLabel == clTarget.clLabels.end() ? clLink.clStrLabel : itLabel->second);
    return clLink;
}

QString CDataViewReferences::cStrWarningHead(const QString& clStrDataView, const QString& clStrField, long lRow)
{
    return QStringLiteral("Datensicht \"%1\", Feld \"%2\", Zeile %3 :\r\n").arg(clStrDataView, clStrField, QString::number(lRow));
}

QString CDataViewReferences::cStrUnknownResource(const QString& clStrValue)
{
    return QStringLiteral("\"%1\" ist kein bekannter Ressourcenname").arg(clStrValue);
}
