// The link action of the presentation templates and the values that point
// its labels at their documents.
#include "Hilfe/Praesentationsvorlagen/CDocumentLinkAction.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCoding.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingGroup.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariable.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CDBVariableParameter.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

namespace {

const QString s_clStrName = QStringLiteral("Dokumentverweis");
// A detail reference to the document's file name: the link stays right when
// the document is renamed, and its value row may add an anchor.
const QString s_clStrBody = QStringLiteral("<A HREF=\"%%Dokument.Source%%\">%%Text.html%%</A>");
const QString s_clStrDocumentParameter = QStringLiteral("Dokument");
// Who made the action and its version: an action imported again from a
// template gives way to the one the project has. Raise the version with
// every change of the body.
const QString s_clStrProducer = QStringLiteral("BORVANE");
const COleDateTime s_clVersion(2025, 1, 1, 0, 0, 0);

} // namespace

CDocumentLinkAction::CDocumentLinkAction(CDaoDatabase& clDatabase) : m_clDatabase(clDatabase)
{
    CDBCodingGroup clGroups(&m_clDatabase);
    clGroups.vInit(&m_clDatabase, nullptr);
    const long lGroupId = clGroups.lNew(QStringLiteral("Navigation"), QStringLiteral("Verweise zwischen den Dokumenten einer Präsentation"));

    CDBCoding clAction(&m_clDatabase);
    clAction.vInit(&m_clDatabase, nullptr);
    // A failure has been reported to the interaction, which ends the build.
    m_lActionId = clAction.lNew(s_clStrName, lGroupId);
    if (m_lActionId == 0)
        THROW_KESTRUM(QStringLiteral("Die Aktion \"%1\" wurde nicht angelegt").arg(s_clStrName));
    clAction.vOpen(QStringLiteral("SELECT * FROM CODING WHERE ID = %1").arg(m_lActionId));
    clAction.Edit();
    clAction.m_clStrDescription = QStringLiteral("Ein Verweis auf ein Dokument der Präsentation, mit frei wählbarem Text");
    clAction.m_clStrProducer = s_clStrProducer;
    clAction.m_clVersion = s_clVersion;
    clAction.Update();
    clAction.vSetCode(s_clStrBody, true);

    CDBCodingParameter clParameters(&m_clDatabase);
    clParameters.vInit(&m_clDatabase, nullptr);
    clParameters.vOpen(QStringLiteral("SELECT * FROM CODINGPARAMETER WHERE CodingId = %1").arg(m_lActionId));
    for (; !clParameters.IsEOF(); clParameters.MoveNext()) {
        clParameters.Edit();
        if (clParameters.m_clStrName == s_clStrDocumentParameter) {
            clParameters.m_lType = CPT_Dokument;
            // A document parameter takes no properties.
            clParameters.m_clStrProperties.clear();
            clParameters.m_clStrToolTip = QStringLiteral("Das Dokument, zu dem der Verweis führt");
        } else {
            clParameters.m_clStrDefaultValue = QStringLiteral("Verweis");
            clParameters.m_clStrToolTip = QStringLiteral("Der Text des Verweises");
        }
        clParameters.Update();
    }
}

long CDocumentLinkAction::lParameterId(const QString& clStrName) const
{
    CDaoRecordset clParameter(&m_clDatabase);
    clParameter.Open(dbOpenSnapshot,
                     QStringLiteral("SELECT ID FROM CODINGPARAMETER WHERE CodingId = %1 AND Name = %2").arg(QString::number(m_lActionId), cStrSqlTextLiteral(clStrName)),
                     dbReadOnly);
    return clParameter.IsEOF() ? 0 : static_cast<long>(clParameter.GetFieldValue(0).dGetDouble());
}

void CDocumentLinkAction::vPointLabels(long lPresentationId)
{
    CDBVariable clLabels(&m_clDatabase);
    clLabels.vInit(&m_clDatabase, nullptr);
    clLabels.vOpen(QStringLiteral("SELECT * FROM VARIABLE WHERE CodingId = %1 AND DocumentId IN (SELECT ID FROM DOCUMENT WHERE PresentationId = %2)")
                       .arg(QString::number(m_lActionId), QString::number(lPresentationId)));
    const long lDocumentParameterId = lParameterId(s_clStrDocumentParameter);
    for (; !clLabels.IsEOF(); clLabels.MoveNext())
        vPointLabel(clLabels.m_lID, clLabels.m_clStrName, lPresentationId, lDocumentParameterId);
}

void CDocumentLinkAction::vPointLabel(long lLabelId, const QString& clStrLabel, long lPresentationId, long lDocumentParameterId)
{
    CDaoRecordset clDocument(&m_clDatabase);
    clDocument.Open(dbOpenSnapshot,
                    QStringLiteral("SELECT ID FROM DOCUMENT WHERE PresentationId = %1 AND Name = %2").arg(QString::number(lPresentationId), cStrSqlTextLiteral(clStrLabel)),
                    dbReadOnly);
    if (clDocument.IsEOF())
        THROW_KESTRUM(QStringLiteral("Die Aktionsmarke \"%1\" verweist auf kein Dokument dieses Namens").arg(clStrLabel));
    const long lDocumentId = static_cast<long>(clDocument.GetFieldValue(0).dGetDouble());

    CDBVariableParameter clValues(&m_clDatabase);
    clValues.vInit(&m_clDatabase, nullptr);
    clValues.vOpen(QStringLiteral("SELECT * FROM VARIABLEPARAMETER WHERE VariableId = %1").arg(lLabelId));
    for (; !clValues.IsEOF(); clValues.MoveNext()) {
        clValues.Edit();
        if (clValues.m_lCodingParameterId == lDocumentParameterId) {
            clValues.m_lDocumentId = lDocumentId;
            // The value would follow the file name: an anchor, none here.
            clValues.m_clStrValue.clear();
        } else {
            clValues.m_clStrValue = clStrLabel;
        }
        clValues.Update();
    }
}
