#include "Applikationen/Kestrum/Manager/Taglinker/DocumentChoices.h"

#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "UiTools/PropertyList/CIPCValueArray.h"

#include <QHash>

namespace {

// A snapshot of only the columns the choices need: a project's thousands of
// labels and documents are read without the columns nobody looks at.
class CNarrowRows : public CDaoRecordset {
public:
    CNarrowRows(CDaoDatabase* pclDatabase, const QString& clStrSql) : CDaoRecordset(pclDatabase)
    {
        Open(dbOpenSnapshot, clStrSql, dbReadOnly);
    }
    long lNumber(int iColumn)
    {
        const COleVariant clValue = GetFieldValue(iColumn);
        return clValue.IsNull() ? 0 : static_cast<long>(clValue.dGetDouble());
    }
    QString cStrText(int iColumn)
    {
        const COleVariant clValue = GetFieldValue(iColumn);
        return clValue.IsNull() ? QString() : clValue.cStrGetText();
    }
};

} // namespace

void vBuildDocumentChoices(CDaoDatabase* pclDatabase, CIPCValueArray& clChoices)
{
    clChoices.vRemoveAll();
    QHash<long, QString> clPresentations;
    for (CNarrowRows clRows(pclDatabase, QStringLiteral("SELECT ID, Name FROM [PRESENTATION]")); !clRows.IsEOF(); clRows.MoveNext())
        clPresentations.insert(clRows.lNumber(0), clRows.cStrText(1));
    // Every anchor of the project in one query, in the documents' order, so
    // that one walk through both hands each document its anchors.
    CNarrowRows clAnchors(pclDatabase, QStringLiteral("SELECT DocumentId, Name FROM [VARIABLE] WHERE CreatesNamedAnchor=TRUE "
                                                      "ORDER BY DocumentId, ID"));
    CNarrowRows clDocuments(pclDatabase, QStringLiteral("SELECT ID, Name, PresentationId FROM [DOCUMENT] ORDER BY ID"));
    for (; !clDocuments.IsEOF(); clDocuments.MoveNext()) {
        const long lId = clDocuments.lNumber(0);
        const QString clStrId = QString::number(lId);
        const QString clStrShown = QStringLiteral("%1.%2").arg(clPresentations.value(clDocuments.lNumber(2)), clDocuments.cStrText(1));
        CIPCValue clDocument(clStrId);
        clDocument.vSetDisplayText(clStrShown);
        clDocument.vSetReference(true);
        clChoices.pAdd(clDocument);
        for (; !clAnchors.IsEOF() && clAnchors.lNumber(0) <= lId; clAnchors.MoveNext()) {
            if (clAnchors.lNumber(0) < lId)
                continue;
            const QString clStrLabel = clAnchors.cStrText(1);
            CIPCValue clAnchor(QStringLiteral("%1#%2").arg(clStrId, cStrVarName2AnchorName(clStrLabel)));
            clAnchor.vSetDisplayText(QStringLiteral("%1#%2").arg(clStrShown, clStrLabel));
            clAnchor.vSetReference(true);
            clChoices.pAdd(clAnchor);
        }
    }
}
