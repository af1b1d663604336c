/*
 * Supplies the group level of the actions with its record set, help page and groups.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CActionGroupTree.h"

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CActionGroupTree::CActionGroupTree()
{
    m_clDWAryManagerTypen = {22, 25};
}

CDB* CActionGroupTree::pclGroupSet() const
{
    return clAll().m_clDBCodingGroup.get();
}

QString CActionGroupTree::cStrGroupHelpTopic() const
{
    return QStringLiteral("archiv.chm::/hlp_extern/area_archiv/aktionen/aktion_10.htm");
}

void CActionGroupTree::vReadGroups(QList<long>& clIds, QStringList& clNames)
{
    // The query fills a CIdList, so the ids take a detour; the names go straight to the caller.
    CAllPresentationsHandling::CIdList clGroupIds;
    clAll().iGetCodingGroups(&clGroupIds, &clNames, nullptr);
    clIds = clGroupIds;
}
