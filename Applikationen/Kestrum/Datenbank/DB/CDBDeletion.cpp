// Listed deletion, deletion with all dependents after a confirmation, and the
// text tree of what a deletion would remove.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/TableRelation/CTableRelationArray.h"
#include "BasicTools/CInteraction.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QObject>
#include <QVariant>

namespace {

// "Löschbestätigung " and the application's part of the main window title:
// the text before its last "-", from a no-break space on when there is one.
QString cStrDeleteCaption(const QObject* pclMainWindow)
{
    const QString clStrTitle = pclMainWindow ? pclMainWindow->property("windowTitle").toString() : QString();
    QString clStrPart = clStrTitle;
    const qsizetype iDash = clStrTitle.lastIndexOf(u'-');
    if (iDash > 0) {
        const qsizetype iSpace = clStrTitle.indexOf(QChar(0xA0));
        clStrPart = iSpace > 0 && iSpace < iDash ? clStrTitle.mid(iSpace, iDash - iSpace) : clStrTitle.left(iDash);
    }
    return QStringLiteral("Löschbestätigung ") + clStrPart;
}

} // namespace

void CDB::vDeleteAll()
{
    if (!IsRecord())
        return;
    for (MoveFirst(); !IsEOF(); MoveNext())
        Delete();
}

void CDB::vDeleteWithDependents()
{
    vDeleteAllWithDependents(false, nullptr);
}

bool CDB::fAskUserBeforeDeleteAllWithDependents()
{
    bool fAnswer = false;
    vDeleteAllWithDependents(true, &fAnswer);
    return fAnswer;
}

void CDB::vDeleteAllWithDependents(bool fAll, bool* pfAnswer)
{
    if (IsEmpty())
        return;
    CMixedRecordList clList;
    clList.vAddDBObjectsAndDependents(this, RELATION_DELETE, fAll);

    if (pfAnswer) {
        const QString clStrCount = clList.clStrGetObjectCountText(this);
        // Records without a display name alone are deleted without asking.
        if (!clStrCount.isEmpty()) {
            CInteraction::CDeleteConfirmation clConfirmation;
            clConfirmation.clStrCaption =
                cStrDeleteCaption(m_pclApplicationInterface ? m_pclApplicationInterface->m_hMainWnd : nullptr);
            clConfirmation.clStrMessage = clStrCount;
            clConfirmation.fnDetails = [&](QStringList& clStrAryTypes, QStringList& clStrAryNames) {
                clList.vGetObjectTypeAndNameText(this, clStrAryTypes, clStrAryNames);
            };
            *pfAnswer = CInteraction::instance().iConfirmDelete(clConfirmation) == IDOK;
            if (!*pfAnswer)
                return;
        }
    }

    // All or nothing: a failure on the way takes every deletion back.
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    QList<En_DbDataType> clOrder{DBD_Document};
    for (int i = DBD_Archiv; i < DBD_Last; ++i)
        clOrder.append(static_cast<En_DbDataType>(i));
    for (En_DbDataType eTableId : clOrder) {
        std::unique_ptr<CDB> pclObjects = clList.pcDBObjects(eTableId, this, 0);
        if (!pclObjects)
            continue;
        clList.vRemoveDBObjects(eTableId);
        // Each record class's own Delete, which may clean up after its record.
        for (pclObjects->MoveFirst(); !pclObjects->IsEOF(); pclObjects->MoveNext())
            pclObjects->Delete();
        CloseAndDeleteDBObject(pclObjects);
    }
    clTransaction.vCommit();
}

void CDB::vGetDeleteRelatingObjects(QString& clStrText, int iLevel)
{
    if (IsEmpty())
        return;
    const bool fOnRecord = IsRecord();
    const COleVariant clBookmark = fOnRecord ? GetBookmark() : COleVariant();
    CTableRelationArray clRelations;
    vGetRelations(RELATION_DELETE, &clRelations);
    const QString clStrIndent(4 * iLevel, u' ');
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        clStrText += clStrIndent + toString();
        for (int i = 0; i < clRelations.GetRelationCount(); ++i) {
            std::unique_ptr<CDB> pclRelated = clRelations.GetRelation(i)->GetRelatingRecords(this, nullptr, false, nullptr);
            if (pclRelated)
                pclRelated->vGetDeleteRelatingObjects(clStrText, iLevel + 1);
        }
    }
    if (fOnRecord)
        SetBookmark(clBookmark);
}
