/*
 * Supplies the generic group level with what is particular to template groups: their record set,
 * help topic, ids and names.
 */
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
    // The assignment replaces whatever the caller's list held before.
    clIds = clGroupIds;
}
