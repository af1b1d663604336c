/*
 * Supplies the common group level with the resource groups: their record set, their help topic and
 * the ids and names for the fill. The base class inserts the entries and hangs a CResourceTypeTree
 * below each.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CResourceGroupTree.h"

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CResourceGroupTree::CResourceGroupTree()
{
    m_clDWAryManagerTypen = {4, 25};
}

CDB* CResourceGroupTree::pclGroupSet() const
{
    return clAll().m_clResourceGroup.get();
}

QString CResourceGroupTree::cStrGroupHelpTopic() const
{
    return QStringLiteral("archiv.chm::/hlp_extern/area_archiv/ressourcen/res_8.htm");
}

void CResourceGroupTree::vReadGroups(QList<long>& clIds, QStringList& clNames)
{
    CAllPresentationsHandling::CIdList clGroupIds;
    clAll().iGetResourceGroups(&clGroupIds, &clNames, nullptr);
    clIds = clGroupIds;
}
