/*
 * Checks the project database for broken references and inconsistent tables, and repairs or
 * deletes what it finds; in a simulation it just writes the findings to the protocol. DoDbaudit
 * runs the phases in order: references between the tables, labels against their document's
 * template, the checks of the record classes, then the deletion. The first and third phases do not
 * delete; they put keys of table and id into one shared list, which the last phase works off in
 * groups. An exception is written to the protocol and ends the work on one table or group, not the
 * run, unless the user aborted.
 */
#include "Applikationen/Kestrum/Dbaudit/CDbauditCheck.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelation.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"
#include "BasicTools/CTextOutEdit.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

namespace {

// Foreign tables whose key a label parameter may leave at 0: the parameter
// then simply has no such value.
bool fParameterMayLeaveEmpty(En_DbDataType eForeignTable)
{
    // For the tables listed, alDanglingIds accepts both NULL and 0 in a label parameter. A key
    // such as 17 without a record is still reported, and for the other foreign tables so is 0.
    switch (eForeignTable) {
    case DBD_Document:
    case DBD_Resource:
    case DBD_FieldBinding:
    case DBD_SourceTable:
    case DBD_System:
    case DBD_ResourceGroup:
        return true;
    default:
        return false;
    }
}

// The relations that file a record in a group: a record whose group is
// gone is filed in the general group of its kind rather than deleted.
bool fIsGroupMembership(En_DbDataType eTableId, En_DbDataType eForeignTable)
{
    // The source table counts as well as the target: a resource pointing to DBD_ResourceGroup is
    // filed anew, while a label parameter pointing to the same table falls to the default and is
    // collected for deletion.
    switch (eTableId) {
    case DBD_Document: return eForeignTable == DBD_DocumentGroup;
    case DBD_Template: return eForeignTable == DBD_TemplateGroup;
    case DBD_Coding: return eForeignTable == DBD_CodingGroup;
    case DBD_Resource: return eForeignTable == DBD_ResourceGroup;
    default: return false;
    }
}

// Ids 4, 7 and 9 become "4,7,9" for an IN list. An empty list would give "IN ()", which is no
// valid SQL, so the callers make sure beforehand that there is at least one id.
QString cStrJoinIds(const QList<long>& alIds)
{
    QStringList clStrAryIds;
    clStrAryIds.reserve(alIds.size());
    for (const long lId : alIds)
        clStrAryIds << QString::number(lId);
    return clStrAryIds.join(u',');
}

// The first column of every row of a query, as ids.
QList<long> alQueryIds(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    // The ids are read into memory and the set is closed before the caller goes on, so the caller
    // can edit the same tables without an open query on them. The way through double loses
    // nothing, as a double holds every 32-bit id exactly.
    CDaoRecordset clSet(pclDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    QList<long> alIds;
    for (; !clSet.IsEOF(); clSet.MoveNext())
        alIds << static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
    clSet.Close();
    return alIds;
}

// A key column read as the check reads it: a missing value counts as 0.
long lKeyValue(CDB& clRecord, const QString& clStrColumn)
{
    // Matches the IS NULL test in alDanglingIds, so a record found there for its missing key is
    // looked up under 0 when the finding is written.
    const COleVariant clValue = clRecord.GetFieldValue(clStrColumn);
    return clValue.IsNull() || clValue.IsEmpty() ? 0 : static_cast<long>(clValue.dGetDouble());
}

} // namespace

CDbauditCheck::CDbauditCheck(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplicationInterface,
                             CTextOutEdit& clProtocol)
    : m_pclDatabase(pclDatabase), m_pclApplicationInterface(pclApplicationInterface), m_clProtocol(clProtocol)
{
}

const QList<En_DbDataType>& CDbauditCheck::clTableOrder()
{
    // Both the reference check and the table check walk this list, so a table missing here is
    // visited by neither. The order also shapes the deletion, because keys are collected in the
    // order of the visits and deleted in the order collected.
    static const QList<En_DbDataType> s_clOrder{
        DBD_Coding,        DBD_CodingGroup, DBD_CodingParameter, DBD_CResource,     DBD_Document,  DBD_DocumentGroup,
        DBD_SourceTable,   DBD_FieldBinding, DBD_Presentation,   DBD_PResource,     DBD_Publication, DBD_Resource,
        DBD_ResourceGroup, DBD_SResource,   DBD_SDocument,       DBD_VariableParameter, DBD_System, DBD_Template,
        DBD_TemplateGroup, DBD_TResource,   DBD_TVariable,       DBD_Variable};
    return s_clOrder;
}

bool CDbauditCheck::fIsAborted()
{
    // The callback is optional; without one the run cannot be aborted.
    return m_fnIsAborted && m_fnIsAborted();
}

void CDbauditCheck::vThrowIfAborted()
{
    // Ends the work on the current table or group by way of its exception handler. The handlers
    // then ask fIsAborted again to decide whether to leave their loop, so the callback has to keep
    // answering true once it has done so; otherwise the abort counts as an ordinary failure and
    // the next table follows.
    if (fIsAborted())
        THROW_KESTRUM(QStringLiteral("Vorgang abgebrochen"));
}

void CDbauditCheck::vCollect(qint64 iKey)
{
    // The set answers quickly whether a key is known, the list keeps the order for the deletion.
    // Both have to change together, or a record could be listed twice.
    if (!m_clCollectedSet.contains(iKey)) {
        m_clCollectedSet.insert(iKey);
        m_clAryCollected.append(iKey);
    }
}

void CDbauditCheck::vWriteException(const QString& clStrMessage, CException& clCause, const QString& clStrFormat,
                                    bool fCompleteDaoError)
{
    // The cause has to be completed before the report is built from it. The format must hold a %1,
    // which receives the full text of the report.
    if (fCompleteDaoError && m_pclApplicationInterface)
        m_pclApplicationInterface->vCompleteDaoException(clCause);
    CKestrumException clReport(clStrMessage, clCause);
    clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
    m_clProtocol.vAddText(clStrFormat.arg(clReport.cStrGetFullText()));
}

void CDbauditCheck::DoDbaudit()
{
    m_clProtocol.vStartProtocol();
    // List and set are emptied together, so keys of an earlier run on the same object can neither
    // be deleted now nor hide a new finding.
    m_clAryCollected.clear();
    m_clCollectedSet.clear();
    m_clProtocol.vAddText(QStringLiteral("BORVANE Telluvo! Datenbank-Konsistenzüberprüfung%1\r\n\r\n")
                              .arg(m_fSimulate ? QStringLiteral("ssimulation") : QString()));
    if (m_fReferential && !fIsAborted()) {
        m_clProtocol.vAddText(QStringLiteral("Überprüfe referenzielle Integrität :\r\n"));
        CheckTableLinks();
    }
    if (m_fObject && !fIsAborted()) {
        m_clProtocol.vAddText(QStringLiteral("\r\nÜberprüfe Tabellen :\r\n"));
        DoTableCheck();
    }
    // After an abort the collected keys are left alone: deletion starts only when the checks
    // before it ran to their end. A simulation comes through here too, but vDeleteGroup then
    // merely lists the records.
    if (!fIsAborted()) {
        DeleteCollectedRecords();
        m_clProtocol.vAddText(QStringLiteral("\r\nKonsistenzprüfung abgeschlossen.\r\n"));
    }
    // Also done after an abort, because references corrected up to then are already written to the
    // database.
    if (!m_fSimulate) {
        // The corrections marked their pages out of date.
        CDB clRecords(m_pclDatabase);
        clRecords.vInit(m_pclDatabase, m_pclApplicationInterface);
        clRecords.vUpdateInvalideRecords();
        m_fResult = true;
    }
}

void CDbauditCheck::CheckTableLinks()
{
    bool fFound = false;
    for (const En_DbDataType eTableId : clTableOrder()) {
        try {
            // The call stands on the left of the || on purpose: the other way round, the first
            // finding would short-circuit the check of the remaining tables.
            fFound = fCheckLinksOfTable(eTableId) || fFound;
        } catch (CException& clCause) {
            // A table that could not be checked is no table found in order.
            fFound = true;
            vWriteException(QStringLiteral("***Ausnahmefehler beim Überprüfen der referenziellen Integrität von Tabelle \"%1\"")
                                .arg(CDB::GetNameFromId(eTableId)),
                            clCause, QStringLiteral("%1*** Ende Ausnahmefehler\r\n"), false);
            if (fIsAborted())
                break;
        }
    }
    try {
        fFound = fCheckTemplateLabels() || fFound;
    } catch (CException& clCause) {
        fFound = true;
        vWriteException(QStringLiteral("***Ausnahmefehler beim Überprüfen der erweiterten referenziellen Integrität"), clCause,
                        QStringLiteral("%1"), true);
    }
    // Written only if no table had a finding and no check failed with an exception.
    if (!fFound)
        m_clProtocol.vAddText(QStringLiteral("OK\r\n"));
}

// Lets the database find the broken keys in one query. With NULL, 0, 5 and 9 in the own column and
// just 5 in the foreign one, the records with NULL, 0 and 9 are returned; for a label parameter
// that may stay empty, only the one with 9. NULL needs its own test, since NULL NOT IN (...) is
// not true in SQL.
QList<long> CDbauditCheck::alDanglingIds(const QString& clStrTable, En_DbDataType eTableId, const CTableRelation& clRelation)
{
    // This object is not opened; it only supplies the name of the foreign table. It is used
    // without a null test, so the caller must pass relations whose foreign table has a record
    // class.
    std::unique_ptr<CDB> pclForeign = CDB::GetInstanceFromId(clRelation.GetForeignTableId(), m_pclDatabase, nullptr);
    const QString& clStrOwn = clRelation.cStrGetOwnField();
    // A key without a value counts as 0, which no record has.
    QString clStrSql = QStringLiteral("SELECT ID FROM %1 WHERE (%2 IS NULL OR %2 NOT IN (SELECT %3 FROM %4))")
                           .arg(clStrTable, clStrOwn, clRelation.cStrGetForeignField(), pclForeign->GetDefaultSQL());
    if (eTableId == DBD_VariableParameter && fParameterMayLeaveEmpty(clRelation.GetForeignTableId()))
        clStrSql += QStringLiteral(" AND %1 IS NOT NULL AND %1 <> 0").arg(clStrOwn);
    if (eTableId == DBD_Coding)
        // The action "(Keine)" stands for no action and belongs to no group.
        clStrSql += QStringLiteral(" AND NOT ((%1 IS NULL OR %1 = 0) AND Name IS NOT NULL AND Name = %2)")
                        .arg(clStrOwn, cStrSqlTextLiteral(QStringLiteral("(Keine)")));
    return alQueryIds(m_pclDatabase, clStrSql + QStringLiteral(" ORDER BY ID"));
}

// Returns true when the table had a finding, even if it was corrected. A record whose broken keys
// are all group memberships is filed in the general group at once; another one is collected for
// the deletion at the end.
bool CDbauditCheck::fCheckLinksOfTable(En_DbDataType eTableId)
{
    std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, m_pclDatabase, m_pclApplicationInterface);
    if (!pclTable)
        return false;
    CTableRelationArray clRelations;
    pclTable->vGetRelations(CDB::RELATION_REFERENCES, &clRelations);
    const QString clStrTable = pclTable->GetDefaultSQL();

    // One query per relation; the findings are then written record by
    // record, each record's relations in their order.
    QMap<long, QList<int>> clFindings;
    for (int i = 0; i < clRelations.GetRelationCount(); ++i) {
        const CTableRelation& clRelation = *clRelations.GetRelation(i);
        // Without a record class there is no object that alDanglingIds could ask for the table
        // name.
        if (!CDBRecordClassRegistry::fHasClass(clRelation.GetForeignTableId()))
            continue;
        // A key that names the record itself, or the same column on both
        // sides, is no reference to check.
        if (clRelation.cStrGetOwnField().compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0
            || clRelation.cStrGetOwnField().compare(clRelation.cStrGetForeignField(), Qt::CaseInsensitive) == 0)
            continue;
        // The map turns findings per relation into findings per record: if relation 0 reports ids
        // 4 and 7 and relation 2 reports 7, it holds 4 with [0] and 7 with [0, 2]. The numbers are
        // positions in clRelations, which therefore must not change until the loop below is done.
        for (const long lId : alDanglingIds(clStrTable, eTableId, clRelation))
            clFindings[lId].append(i);
        vThrowIfAborted();
    }
    // Leaves before the query below, whose IN list needs at least one id.
    if (clFindings.isEmpty())
        return false;

    pclTable->Open(dbOpenDynaset,
                   QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2) ORDER BY ID").arg(clStrTable, cStrJoinIds(clFindings.keys())),
                   dbReadOnly);
    for (; !pclTable->IsEOF(); pclTable->MoveNext()) {
        const long lId = pclTable->GetID();
        const QList<int>& aiBroken = clFindings[lId];
        // Only a record that points nowhere else keeps its place in a new group.
        const bool fOnlyGroup = std::all_of(aiBroken.begin(), aiBroken.end(), [&](int i) {
            return fIsGroupMembership(eTableId, clRelations.GetRelation(i)->GetForeignTableId());
        });
        // Each broken relation is written to the protocol, whichever way the record goes. A
        // document that has lost its group and a second target gets two entries but no new group,
        // because it will be deleted anyway.
        for (const int i : aiBroken) {
            const CTableRelation& clRelation = *clRelations.GetRelation(i);
            std::unique_ptr<CDB> pclForeign = CDB::GetInstanceFromId(clRelation.GetForeignTableId(), m_pclDatabase, nullptr);
            pclForeign->Open(dbOpenDynaset,
                             QStringLiteral("SELECT * FROM %1 WHERE (%2 = %3)")
                                 .arg(pclForeign->GetDefaultSQL(), clRelation.cStrGetForeignField(),
                                      QString::number(lKeyValue(*pclTable, clRelation.cStrGetOwnField()))),
                             dbReadOnly);
            m_clProtocol.vAddText(
                QStringLiteral("\r\n%1enthält eine ungültige Referenz auf\r\n%2").arg(pclTable->toString(), pclForeign->toString()));
            CDB::CloseAndDeleteDBObject(pclForeign);
            if (fOnlyGroup)
                vFileInGeneralGroup(*pclTable, clRelation);
        }
        // Collected once per record, after its relations, however many of them are broken.
        if (!fOnlyGroup)
            vCollect(CDB::Int64Key(eTableId, lId));
        vThrowIfAborted();
    }
    CDB::CloseAndDeleteDBObject(pclTable);
    return true;
}

void CDbauditCheck::vFileInGeneralGroup(CDB& clRecord, const CTableRelation& clRelation)
{
    const QString clStrGroup = CDB::cStrGeneralGroupName();
    // Leaves before the transaction, so a simulation neither makes a general group nor touches the
    // record.
    if (m_fSimulate) {
        m_clProtocol.vAddText(QStringLiteral("\r\nReferenz müsste auf die Gruppe \"%1\" korrigiert werden.").arg(clStrGroup));
        return;
    }
    // The group made for it and the record in it: both or neither.
    CDataModelTransaction clTransaction(m_pclDatabase, m_pclApplicationInterface);
    const long lGroupId = clRecord.lGetGeneralGroupId(clRelation.GetForeignTableId());
    // The record's own set is read-only; one of its own writes the column
    // and reports the change, so the navigation files the record anew.
    std::unique_ptr<CDB> pclMember = CDB::GetInstanceFromId(clRecord.eGetTableId(), m_pclDatabase, m_pclApplicationInterface);
    pclMember->Open(dbOpenDynaset,
                    QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclMember->GetDefaultSQL(), QString::number(clRecord.GetID())));
    // Edit has to come before the column is set and Update after it, as usual for a DAO recordset;
    // without Update the new value would be lost.
    pclMember->Edit();
    pclMember->SetFieldValue(clRelation.cStrGetOwnField(), COleVariant(lGroupId));
    // Only the column changes, whatever the bound members hold.
    pclMember->SetFieldDirty(nullptr, false);
    pclMember->Update();
    CDB::CloseAndDeleteDBObject(pclMember);
    // The protocol entry follows the commit, so an exception on the way leaves no line claiming a
    // correction.
    clTransaction.vCommit();
    m_clProtocol.vAddText(QStringLiteral("\r\nReferenz wird auf die Gruppe \"%1\" korrigiert.").arg(clStrGroup));
}

// Finds labels whose template label exists but belongs to a different template than their
// document, for example a label of a document with template 3 that points to a label of template
// 5. The joins pass over labels whose document or template label is missing altogether.
bool CDbauditCheck::fCheckTemplateLabels()
{
    const QList<long> alLabels = alQueryIds(
        m_pclDatabase, QStringLiteral("SELECT VARIABLE.ID FROM VARIABLE,TVARIABLE,DOCUMENT WHERE VARIABLE.tvariableid=TVARIABLE.ID "
                                      "and TVARIABLE.templateid<>DOCUMENT.templateid and DOCUMENT.ID=VARIABLE.documentid"));
    // Saves opening the set, and keeps the id list for the IN condition from being empty.
    if (alLabels.isEmpty())
        return false;
    std::unique_ptr<CDB> pclLabels = CDB::GetInstanceFromId(DBD_Variable, m_pclDatabase, m_pclApplicationInterface);
    pclLabels->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM VARIABLE WHERE ID IN (%1)").arg(cStrJoinIds(alLabels)));
    for (; !pclLabels->IsEOF(); pclLabels->MoveNext()) {
        m_clProtocol.vAddText(
            QStringLiteral("\r\n%1enthält eine ungültige Referenz auf eine Vorlagenaktionsmarke.").arg(pclLabels->toString()));
        if (!m_fSimulate) {
            // The label of the same name in the document's own template.
            const QList<long> alOwn = alQueryIds(
                m_pclDatabase,
                QStringLiteral("SELECT TVARIABLE.ID FROM TVARIABLE,TEMPLATE,DOCUMENT WHERE TVARIABLE.Name=%1 AND "
                               "TVARIABLE.TemplateId=TEMPLATE.ID AND TEMPLATE.ID=DOCUMENT.TemplateID AND DOCUMENT.ID=%2")
                    .arg(cStrSqlTextLiteral(pclLabels->GetFieldValue(QStringLiteral("Name")).cStrGetText()),
                         QString::number(lKeyValue(*pclLabels, QStringLiteral("DocumentId")))));
            // If the document's template has no label of that name, the record stays as it is and
            // the finding remains in the protocol without a correction. If there are several, the
            // first row of the query is taken.
            if (!alOwn.isEmpty()) {
                pclLabels->Edit();
                pclLabels->SetFieldValue(QStringLiteral("TVariableId"), COleVariant(alOwn.first()));
                // Only the column changes, whatever the bound members hold.
                pclLabels->SetFieldDirty(nullptr, false);
                pclLabels->Update();
                m_clProtocol.vAddText(QStringLiteral("\r\nReferenz wird korrigiert."));
            }
        }
        vThrowIfAborted();
    }
    CDB::CloseAndDeleteDBObject(pclLabels);
    return true;
}

// Has each record class check its own table. An exception is written to the protocol and the loop
// goes on with the next table, unless the run was aborted.
void CDbauditCheck::DoTableCheck()
{
    for (const En_DbDataType eTableId : clTableOrder()) {
        try {
            std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, m_pclDatabase, m_pclApplicationInterface);
            if (!pclTable)
                continue;
            m_clProtocol.vAddText(QStringLiteral("Überprüfe Tabelle \"%1\" :\r\n").arg(CDB::GetNameFromId(eTableId)));
            // The record classes skip the records already collected and append their own.
            const qsizetype iBefore = m_clAryCollected.size();
            const bool fConsistent = pclTable->CheckTableConsistency(&m_clProtocol, &m_clAryCollected, m_fSimulate);
            // The classes append straight to the list, past the set. The new tail is therefore cut
            // off and sent through vCollect: with 3 keys before and 2 added, one of them already
            // known, the list goes back to 3 and ends with 4.
            const QList<qint64> clAdded = m_clAryCollected.mid(iBefore);
            m_clAryCollected.resize(iBefore);
            for (const qint64 iKey : clAdded)
                vCollect(iKey);
            m_clProtocol.vAddText(fConsistent ? QStringLiteral("OK\r\n\r\n") : QStringLiteral("\r\n"));
            CDB::CloseAndDeleteDBObject(pclTable);
            vThrowIfAborted();
        } catch (CException& clCause) {
            vWriteException(QStringLiteral("***Ausnahmefehler beim Überprüfen der Tabelle \"%1\"").arg(CDB::GetNameFromId(eTableId)),
                            clCause, QStringLiteral("%1*** Ende AusnahmeFehler\r\n"), false);
            if (fIsAborted())
                break;
        }
    }
}

// Walks the keys once and deletes whenever the table changes. Keys (A,1), (A,2), (B,5), (A,9) give
// the groups A with 1 and 2, B with 5, and A with 9, so a table can come up more than once.
void CDbauditCheck::DeleteCollectedRecords()
{
    const qint64 iEndMarker = CDB::Int64Key(DBD_Last, 0);
    // The end marker forces one more change of table after the last real key; without it the last
    // group would not be deleted. It is itself kept out of the groups.
    m_clAryCollected.append(iEndMarker);
    // The marker is already counted, so more than one entry means there is something to delete.
    if (m_clAryCollected.size() > 1)
        m_clProtocol.vAddText(QStringLiteral("\r\n%1\r\n").arg(m_fSimulate ? QStringLiteral("Folgende Objekte müssten gelöscht werden :")
                                                                             : QStringLiteral("Folgende Objekte werden gelöscht :")));
    // Neighbouring keys of one table form a group.
    En_DbDataType eGroupTable = DBD_First;
    QList<long> alGroup;
    for (const qint64 iKey : std::as_const(m_clAryCollected)) {
        // The upper 32 bits hold the table and the lower 32 the id: 21474836487 is 5 * 2^32 + 7,
        // that is table 5 and id 7.
        const auto eTableId = static_cast<En_DbDataType>(iKey >> 32);
        const long lId = static_cast<qint32>(iKey & 0xFFFFFFFF);
        if (eTableId != eGroupTable) {
            if (!alGroup.isEmpty()) {
                try {
                    vDeleteGroup(eGroupTable, alGroup);
                } catch (CException& clCause) {
                    vWriteException(QStringLiteral("***Ausnahmefehler beim Löschen von Datensätzen in Tabelle \"%1\" / AutoId %2")
                                        .arg(CDB::GetNameFromId(eGroupTable), QString::number(lId)),
                                    clCause, QStringLiteral("%1\r\n*** Ende AusnahmeFehler\r\n"), true);
                    if (fIsAborted())
                        break;
                }
            }
            // Emptied after a failure as well, so the ids of a failed group are not tried again
            // under the next table.
            alGroup.clear();
            eGroupTable = eTableId;
        }
        if (iKey != iEndMarker)
            alGroup.append(lId);
    }
}

void CDbauditCheck::vDeleteGroup(En_DbDataType eTableId, const QList<long>& alIds)
{
    std::unique_ptr<CDB> pclGroup = CDB::GetInstanceFromId(eTableId, m_pclDatabase, m_pclApplicationInterface);
    if (!pclGroup)
        return;
    // Records that already went as dependents of an earlier group are simply not selected any
    // more.
    pclGroup->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID IN (%2)").arg(pclGroup->GetDefaultSQL(), cStrJoinIds(alIds)));
    QString clStrText;
    // The text has to be gathered before the deletion, while the records and their dependents can
    // still be read. In a simulation it is the whole result.
    pclGroup->vGetDeleteRelatingObjects(clStrText, 0);
    m_clProtocol.vAddText(clStrText);
    // The group and its dependents go in one transaction: all or none.
    if (!m_fSimulate)
        pclGroup->vDeleteAllWithDependents(true, nullptr);
    CDB::CloseAndDeleteDBObject(pclGroup);
    // Asked after the group is finished, so an abort does not interrupt a deletion halfway; the
    // handler in DeleteCollectedRecords then ends the loop.
    vThrowIfAborted();
}
