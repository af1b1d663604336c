// The common ground of the owner-to-resource link record classes.
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceLink.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResource.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoFieldExchange.h"

// Stores which owner uses which resource, one row per link, for derived classes that supply the
// owner column and the member behind it. Links are appended here, alone or together with a new
// resource, and read back by owner.
CDBResourceLink::CDBResourceLink(CDaoDatabase* pclDatabase, En_DbDataType eTableId, const QString& clStrLinkTable)
    : CDB(pclDatabase), m_clStrLinkTable(clStrLinkTable)
{
    m_eTableId = eTableId;
    m_nFields = 3;
}

QString CDBResourceLink::GetDefaultSQL()
{
    return QStringLiteral("[%1]").arg(m_clStrLinkTable);
}

// The three exchanged fields must agree with the m_nFields set in the constructor; a further
// column needs a change in both places.
void CDBResourceLink::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_lID);
    DFX_Long(pFX, "[ResourceId]", m_lResourceId);
    DFX_Long(pFX, pszOwnerColumn(), rlOwnerId());
}

long CDBResourceLink::lAppendLink(long lResourceId, long lOwnerId)
{
    if (!IsOpen())
        vOpen();
    AddNew();
    m_lResourceId = lResourceId;
    rlOwnerId() = lOwnerId;
    Update();
    // Moves to the new row, so that m_lID is the new link's id.
    SetBookmark(GetLastModifiedBookmark());
    return m_lID;
}

// Appends through a separate set, so this one keeps its query and position.
long CDBResourceLink::lAppendLinkInOwnSet(long lResourceId, long lOwnerId, const QString& clStrSql)
{
    std::unique_ptr<CDBResourceLink> pclLink = pclNewLinkSet();
    pclLink->vInit(m_pDatabase, m_pclApplicationInterface);
    pclLink->vOpen(clStrSql);
    const long lId = pclLink->lAppendLink(lResourceId, lOwnerId);
    pclLink->Close();
    vSendChangesUnlessInTransaction(m_pclApplicationInterface);
    return lId;
}

long CDBResourceLink::lAddResourceWithLink(long lOwnerId, const QString& clStrName, const QString& clStrSource)
{
    // Resource and link belong together: if either step throws, vCommit is not reached.
    CDataModelTransaction clTransaction(m_pDatabase, m_pclApplicationInterface);
    CDBResource clResource(m_pDatabase);
    clResource.vInit(m_pDatabase, m_pclApplicationInterface);
    clResource.vOpen();
    const long lResourceId = clResource.lAddResource(clStrName, clStrSource);
    clResource.Close();
    const long lLinkId = lAppendLink(lResourceId, lOwnerId);
    clTransaction.vCommit();
    return lLinkId;
}

// Appends to the lists without clearing them. Either may be null; if both are given, equal
// positions belong to the same link.
void CDBResourceLink::vReadLinksOfOwner(long lOwnerId, MyCArray<long, long>* pclResourceIds, MyCArray<long, long>* pclLinkIds,
                                        const QString& clStrClassName)
{
    if (GetRecordCount() == -1)
        THROW_KESTRUM(QStringLiteral("Fehler bei GetRecordCount() in Tabelle %1").arg(clStrClassName));
    if (IsEmpty())
        return;
    const QString clStrCriteria = QStringLiteral("%1 = %2").arg(QString::fromLatin1(pszOwnerColumn()), QString::number(lOwnerId));
    for (bool fFound = FindFirst(clStrCriteria); fFound; fFound = FindNext(clStrCriteria)) {
        if (pclResourceIds)
            pclResourceIds->Add(m_lResourceId);
        if (pclLinkIds)
            pclLinkIds->Add(m_lID);
    }
}
