#include "Applikationen/Kestrum/KnotenHandler/Archiv/CTemplateGroupTree.h"

#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CTemplateGroupTree::CTemplateGroupTree()
{
    m_clDWAryManagerTypen = {4, 25};
}

CDB* CTemplateGroupTree::pclGroupSet() const
{
    return clAll().m_clDBTemplateGroup.get();
}

QString CTemplateGroupTree::cStrGroupHelpTopic() const
{
    return QStringLiteral("archiv.chm::/hlp_extern/area_archiv/vorlagen/template_10.htm");
}

void CTemplateGroupTree::vReadGroups(QList<long>& clIds, QStringList& clNames)
{
    CAllPresentationsHandling::CIdList clGroupIds;
    clAll().iGetTemplateGroups(&clGroupIds, &clNames, nullptr);
    clIds = clGroupIds;
}

void CTemplateGroupTree::vAttachMembers(HTREEITEM hGroup, long lGroupId)
{
    clCreateChild(m_clChildren).vAttach(hGroup, lGroupId, nullptr, 0, true);
}
