// Keeping a data view's field bindings in step with the fields its query
// delivers, and repairing the field masks of the action labels whose fields
// moved or went. A mask has one bit per field position below 32; a field at
// position 32 or beyond has no bit, so it never stands in for an earlier one.
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"

#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ColumnValues.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/ProjectDatabaseSecrets.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "BasicTools/CInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/DaoInfo.h"

#include <bit>

namespace {

constexpr int s_iMaskBits = 32;

struct SDeliveredField {
    QString clStrName;
    int iDaoType = 0;
};

// The fields of the open view the data view may publish, in query order.
QList<SDeliveredField> aclDeliveredFields(CDataView& clView, bool fOnProjectDatabase, const QString& clStrSql)
{
    QList<SDeliveredField> aclFields;
    const short nFields = clView.GetFieldCount();
    for (short i = 0; i < nFields; ++i) {
        CDaoFieldInfo clInfo;
        clView.GetFieldInfo(i, clInfo, AFX_DAO_SECONDARY_INFO);
        if (fOnProjectDatabase && fIsProjectDatabaseSecret(clInfo.m_strSourceTable, clInfo.m_strSourceField, clInfo.m_strName, clStrSql))
            continue;
        aclFields.append({clInfo.m_strName, clInfo.m_nType});
    }
    return aclFields;
}

// The new mask of the old one: every chosen field that still exists below
// position 32 keeps its bit at its new position.
unsigned uMovedFieldMask(unsigned uOldMask, const QHash<long, long>& clNewPositions)
{
    unsigned uNewMask = 0;
    for (int iOld = 0; iOld < s_iMaskBits; ++iOld) {
        if ((uOldMask & (1U << iOld)) == 0)
            continue;
        const long lNew = clNewPositions.value(iOld, -1);
        if (lNew >= 0 && lNew < s_iMaskBits)
            uNewMask |= 1U << lNew;
    }
    return uNewMask;
}

// The display text of the record with the id; the message when there is none.
QString cStrRowText(CDB& clAny, En_DbDataType eTableId, long lId, const char* pszMissing)
{
    std::unique_ptr<CDB> pclRow = clAny.GetInstanceFromId(eTableId);
    pclRow->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclRow->GetDefaultSQL(), QString::number(lId)), dbReadOnly);
    if (!pclRow->IsRecord())
        THROW_KESTRUM(QString::fromUtf8(pszMissing).arg(lId));
    const QString clStrText = pclRow->toString();
    pclRow->Close();
    return clStrText;
}

long lBindingsLong(CDB& clRow, const char* pszColumn)
{
    return lColumnLong(clRow.GetFieldValue(QLatin1String(pszColumn)));
}

} // namespace

void CDBSourceTable::UpdateFieldBindings(long lId)
{
    try {
        CDBSourceTable clRow(m_pDatabase);
        clRow.vInit(m_pDatabase, m_pclApplicationInterface);
        clRow.vOpen(QStringLiteral("SELECT * FROM [SOURCETABLE] WHERE (ID = %1)").arg(lId));
        if (!clRow.IsRecord())
            THROW_KESTRUM(QStringLiteral("Kann Datensicht #%1 nicht selektieren").arg(lId));
        clRow.UpdateFieldBindings();
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler beim Aktualisieren der Datensichtfelder"), e).ReportError(MB_OK);
    }
}

void CDBSourceTable::UpdateFieldBindings()
{
    try {
        CDataView clView(true);
        InitializeDataView(clView, 4);
        if (!m_fDBValid || !m_fSQLValid)
            return;
        vSynchroniseFieldBindings(clView);
    } catch (CException& e) {
        if (m_pclApplicationInterface)
            m_pclApplicationInterface->vCompleteDaoException(e);
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Aktualisieren der FieldBindings"), e);
    }
}

void CDBSourceTable::vSynchroniseFieldBindings(CDataView& clView)
{
    const QList<SDeliveredField> aclFields = aclDeliveredFields(clView, fIsOnProjectDatabase(), m_clStrSqlCommand);
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    CDBFieldBinding clBindings(m_pDatabase);
    clBindings.vInit(m_pDatabase, m_pclApplicationInterface);
    clBindings.vOpen(QStringLiteral("SELECT * FROM FIELDBINDING WHERE (SourceTableId = %1)").arg(m_lID));
    // Old position -> new position (-1: the field went).
    QHash<long, long> clNewPositions;
    for (; !clBindings.IsEOF(); clBindings.MoveNext())
        clNewPositions.insert(clBindings.m_lPosition, clBindings.m_lPosition);
    bool fChanged = false;
    for (qsizetype i = 0; i < aclFields.size(); ++i) {
        const SDeliveredField& clField = aclFields[i];
        const int iKind = iGetKestrumTypeFromDaoType(clField.iDaoType);
        // The field name comes from the data source: a quoted literal.
        if (clBindings.FindFirst(QStringLiteral("FieldName = %1").arg(cStrSqlTextLiteral(clField.clStrName)))) {
            if (clBindings.m_lFieldType == clField.iDaoType && clBindings.m_lPosition == i)
                continue;
            const long lOldPosition = clBindings.m_lPosition;
            clBindings.Edit();
            if (clBindings.m_lFieldType != clField.iDaoType) {
                clBindings.m_lType = iKind;
                clBindings.m_lFieldType = clField.iDaoType;
            }
            if (lOldPosition != i) {
                clNewPositions.insert(lOldPosition, i);
                clBindings.m_lPosition = static_cast<long>(i);
            }
            clBindings.Update();
        } else {
            clBindings.AddNew();
            clBindings.m_lType = iKind;
            clBindings.m_clStrFieldName = clField.clStrName.left(255);
            clBindings.m_clStrName = clField.clStrName.left(50);
            clBindings.m_clStrRemark.clear();
            clBindings.m_lSourceTableId = m_lID;
            clBindings.m_lBlockSize = CDBFieldBinding::s_lDefaultBlockSize;
            clBindings.m_lFieldType = clField.iDaoType;
            clBindings.m_lFilterType = 1;
            clBindings.m_lPosition = static_cast<long>(i);
            clBindings.Update();
        }
        fChanged = true;
    }
    // Bindings of fields the query no longer delivers go.
    QList<long> alGone;
    for (clBindings.MoveFirst(); !clBindings.IsEOF(); clBindings.MoveNext()) {
        const bool fDelivered = std::any_of(aclFields.cbegin(), aclFields.cend(), [&](const SDeliveredField& clField) {
            return clField.clStrName.compare(clBindings.m_clStrFieldName, Qt::CaseInsensitive) == 0;
        });
        if (!fDelivered)
            alGone << clBindings.m_lID;
    }
    for (const long lGone : alGone) {
        if (!clBindings.FindFirst(QStringLiteral("ID = %1").arg(lGone)))
            continue;
        // A binding added in this run never stood at an old position.
        const auto it = clNewPositions.find(clBindings.m_lPosition);
        if (it != clNewPositions.end() && *it == clBindings.m_lPosition)
            *it = -1;
        clBindings.Delete();
        fChanged = true;
    }
    clBindings.Close();
    if (fChanged)
        vRepairFieldMasks(clNewPositions);
    clTransaction.vCommit();
}

void CDBSourceTable::vRepairFieldMasks(const QHash<long, long>& clNewPositions)
{
    std::unique_ptr<CDB> pclValues = GetInstanceFromId(DBD_VariableParameter);
    pclValues->vOpen(QStringLiteral("SELECT * FROM VariableParameter WHERE (Type = %1) AND (CodingParameterId = ANY (SELECT ID FROM "
                                    "CodingParameter WHERE (RelatedTo = ANY (SELECT CodingParameterId FROM VARIABLEPARAMETER WHERE "
                                    "SourceTableId = %2)))) AND (VariableId = ANY (SELECT VariableId FROM VARIABLEPARAMETER WHERE "
                                    "SourceTableId = %2))")
                         .arg(QString::number(CPT_Feldmaske), QString::number(m_lID)));
    std::unique_ptr<CDB> pclParameters = GetInstanceFromId(DBD_CodingParameter);
    pclParameters->Open(dbOpenSnapshot,
                        QStringLiteral("SELECT * FROM CodingParameter WHERE (Type = %1) AND (RelatedTo = ANY (SELECT CodingParameterId "
                                       "FROM VARIABLEPARAMETER WHERE SourceTableId = %2))")
                            .arg(QString::number(CPT_Feldmaske), QString::number(m_lID)),
                        dbReadOnly);
    CActionParameterRules* pclRules = CActionParameterRules::pclGet();
    QString clStrLines;
    for (; !pclValues->IsEOF(); pclValues->MoveNext()) {
        const QString clStrOld = cStrColumnText(pclValues->GetFieldValue(QStringLiteral("Value")));
        const unsigned uOldMask = static_cast<unsigned>(clStrOld.trimmed().toLongLong());
        const unsigned uNewMask = uMovedFieldMask(uOldMask, clNewPositions);
        if (uNewMask == uOldMask)
            continue;
        pclValues->Edit();
        pclValues->SetFieldValue(QStringLiteral("Value"), COleVariant(QString::number(static_cast<long>(uNewMask))));
        pclValues->SetFieldDirty(nullptr, false);
        pclValues->Update();
        const long lParameterId = lBindingsLong(*pclValues, "CodingParameterId");
        if (!pclParameters->FindFirst(QStringLiteral("ID = %1").arg(lParameterId)))
            THROW_KESTRUM(QStringLiteral("Kann Aktionsparameter #%1 nicht finden").arg(lParameterId));
        const QString clStrProperties = cStrColumnText(pclParameters->GetFieldValue(QStringLiteral("Properties")));
        const long lMinimum = pclRules ? pclRules->GetPropertyAsInt(clStrProperties, QStringLiteral("minfields")) : 0;
        if (std::popcount(uNewMask) >= lMinimum)
            continue;
        const long lLabelId = lBindingsLong(*pclValues, "VariableId");
        std::unique_ptr<CDB> pclLabel = GetInstanceFromId(DBD_Variable);
        pclLabel->Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclLabel->GetDefaultSQL(), QString::number(lLabelId)),
                       dbReadOnly);
        if (!pclLabel->IsRecord())
            THROW_KESTRUM(QStringLiteral("Kann Variable #%1 nicht finden").arg(lLabelId));
        const long lDocumentId = lBindingsLong(*pclLabel, "DocumentId");
        const QString clStrLabel = pclLabel->toString();
        pclLabel->Close();
        std::unique_ptr<CDB> pclDocument = GetInstanceFromId(DBD_Document);
        pclDocument->Open(dbOpenSnapshot,
                          QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclDocument->GetDefaultSQL(), QString::number(lDocumentId)), dbReadOnly);
        if (!pclDocument->IsRecord())
            THROW_KESTRUM(QStringLiteral("Kann Dokument #%1 nicht finden").arg(lDocumentId));
        const long lPresentationId = lBindingsLong(*pclDocument, "PresentationId");
        const QString clStrDocument = pclDocument->toString();
        pclDocument->Close();
        clStrLines += QStringLiteral("%1\tin %2\t\tin %3\r\n")
                          .arg(clStrLabel, clStrDocument,
                               cStrRowText(*this, DBD_Presentation, lPresentationId, "Kann Präsetation #%1 nicht finden"));
    }
    pclValues->Close();
    pclParameters->Close();
    if (!clStrLines.isEmpty())
        CInteraction::instance().iMessageBox(QStringLiteral("Durch das Entfernen von Feldern aus einer Datensicht\r\nentstanden bei "
                                                            "folgenden Aktionsmarken ungültige Feldmaskenzuweisungen :\r\n")
                                                 + clStrLines,
                                             MB_OK | MB_ICONEXCLAMATION);
}
