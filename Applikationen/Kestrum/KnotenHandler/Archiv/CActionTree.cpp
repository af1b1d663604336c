/*
 * Fills the level below one action group, in bulk through vFill or record by record through
 * hInsertMember.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CActionTree.h"

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CActionTree::CActionTree()
{
    m_clDWAryManagerTypen = {21, 25};
}

CDB* CActionTree::pclMemberSet() const
{
    return clAll().m_clDBCoding.get();
}

void CActionTree::vFill()
{
    // The level keeps its info-page name in its base name.
    m_clParameters.clStrBaseName += QStringLiteral(".HTM");
    m_clStrInfoPage = m_clParameters.clStrBaseName;
    m_clStrHelpTopic = QStringLiteral("archiv.chm::/hlp_extern/area_archiv/aktionen/aktion_15.htm");
    CAllPresentationsHandling::CIdList clIds;
    QStringList clNames;
    clAll().vGetCodingsOfGroup(m_lId, &clIds, &clNames, nullptr);
    m_clDWAryIds = clIds;
    // Ids and names are parallel lists: entry i of both belongs to the same action.
    for (qsizetype i = 0; i < clIds.size(); ++i)
        hInsert(TVI_SORT, clNames[i], 11, 11, QString(), DBD_Coding, clIds[i], m_clDWAryManagerTypen);
}

// Must insert with the same picture, table and manager types as vFill, or an action added later
// would differ from its neighbours.
HTREEITEM CActionTree::hInsertMember(CDB& clMember)
{
    return hInsert(TVI_SORT, cStrField(clMember, "Name"), 11, 11, QString(), DBD_Coding, clMember.GetID(),
                   m_clDWAryManagerTypen);
}
