#include "Applikationen/Kestrum/Manager/Taglinker/DocumentChoices.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/Datenbank/DBPresentation/CDBPresentation.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/ActionLabelAnchorName.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "UiTools/PropertyList/CIPCValueArray.h"

#include <QHash>

void vBuildDocumentChoices(CDaoDatabase* pclDatabase, CIPCValueArray& clChoices)
{
    clChoices.vRemoveAll();
    QHash<long, QString> clPresentations;
    CDBPresentation clPresentation(pclDatabase);
    clPresentation.Open(dbOpenSnapshot, QString(), dbReadOnly);
    for (; clPresentation.IsRecord(); clPresentation.MoveNext())
        clPresentations.insert(clPresentation.m_lID, clPresentation.m_clStrName);
    clPresentation.Close();
    // Every anchor of the project in one query, by document.
    QHash<long, QStringList> clAnchors;
    CDBVariable clLabels(pclDatabase);
    clLabels.Open(dbOpenSnapshot,
                  QStringLiteral("SELECT * FROM %1 WHERE CreatesNamedAnchor=TRUE ORDER BY ID").arg(clLabels.GetDefaultSQL()), dbReadOnly);
    for (; clLabels.IsRecord(); clLabels.MoveNext())
        clAnchors[clLabels.m_lDocumentId] << clLabels.m_clStrName;
    clLabels.Close();
    CDBDocument clDocuments(pclDatabase);
    clDocuments.Open(dbOpenSnapshot, QString(), dbReadOnly);
    for (; clDocuments.IsRecord(); clDocuments.MoveNext()) {
        const QString clStrShown = clPresentations.value(clDocuments.m_lPresentationId) + u'.' + clDocuments.m_clStrName;
        CIPCValue clDocument(QString::number(clDocuments.m_lID));
        clDocument.vSetDisplayText(clStrShown);
        clDocument.vSetReference(true);
        clChoices.pAdd(clDocument);
        for (const QString& clStrLabel : clAnchors.value(clDocuments.m_lID)) {
            CIPCValue clAnchor(QStringLiteral("%1#%2").arg(QString::number(clDocuments.m_lID), cStrVarName2AnchorName(clStrLabel)));
            clAnchor.vSetDisplayText(clStrShown + u'#' + clStrLabel);
            clAnchor.vSetReference(true);
            clChoices.pAdd(clAnchor);
        }
    }
    clDocuments.Close();
}
