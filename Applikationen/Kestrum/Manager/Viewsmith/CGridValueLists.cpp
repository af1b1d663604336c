#include "Applikationen/Kestrum/Manager/Viewsmith/CGridValueLists.h"

#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QHash>

namespace {

constexpr long s_lImageResource = 1;

QString cStrText(CDaoRecordset& clRows, const char* pszField)
{
    return clRows.GetFieldValue(QString::fromLatin1(pszField)).cStrGetText();
}

long lNumber(CDaoRecordset& clRows, const char* pszField)
{
    return static_cast<long>(clRows.GetFieldValue(QString::fromLatin1(pszField)).dGetDouble());
}

QStringList cStrAryImages(CDaoDatabase& clProject)
{
    QStringList clStrAryNames;
    CDaoRecordset clResources(&clProject);
    clResources.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM RESOURCE WHERE (Type = %1)").arg(s_lImageResource), dbReadOnly);
    for (; !clResources.IsEOF(); clResources.MoveNext())
        clStrAryNames << cStrText(clResources, "Name");
    return clStrAryNames;
}

QStringList cStrAryLinks(CDaoDatabase& clProject)
{
    // One read of the presentations and the anchors instead of one find per document.
    QHash<long, QString> clPresentations;
    CDaoRecordset clPresentationRows(&clProject);
    clPresentationRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name FROM PRESENTATION"), dbReadOnly);
    for (; !clPresentationRows.IsEOF(); clPresentationRows.MoveNext())
        clPresentations.insert(lNumber(clPresentationRows, "ID"), cStrText(clPresentationRows, "Name"));
    QHash<long, QStringList> clAnchors;
    CDaoRecordset clLabels(&clProject);
    clLabels.Open(dbOpenSnapshot, QStringLiteral("SELECT DocumentId, Name FROM VARIABLE WHERE CreatesNamedAnchor = True ORDER BY ID"), dbReadOnly);
    for (; !clLabels.IsEOF(); clLabels.MoveNext())
        clAnchors[lNumber(clLabels, "DocumentId")] << cStrText(clLabels, "Name");

    QStringList clStrAryLinks;
    CDaoRecordset clDocuments(&clProject);
    clDocuments.Open(dbOpenSnapshot, QStringLiteral("SELECT ID, Name, PresentationId FROM DOCUMENT ORDER BY ID"), dbReadOnly);
    for (; !clDocuments.IsEOF(); clDocuments.MoveNext()) {
        const long lPresentation = lNumber(clDocuments, "PresentationId");
        if (!clPresentations.contains(lPresentation))
            THROW_KESTRUM(QStringLiteral("Präsentation #%1 konnte icht gefunden werden.").arg(lPresentation));
        const QString clStrDocument = clPresentations.value(lPresentation) + u'.' + cStrText(clDocuments, "Name");
        clStrAryLinks << clStrDocument;
        for (const QString& clStrAnchor : clAnchors.value(lNumber(clDocuments, "ID")))
            clStrAryLinks << clStrDocument + u'#' + clStrAnchor;
    }
    return clStrAryLinks;
}

} // namespace

namespace CGridValueLists {

QStringList cStrAryValues(long lValueType, CDaoDatabase& clProject)
{
    if (lValueType == FVT_Image)
        return cStrAryImages(clProject);
    if (lValueType == FVT_Link)
        return cStrAryLinks(clProject);
    return QStringList();
}

} // namespace CGridValueLists
