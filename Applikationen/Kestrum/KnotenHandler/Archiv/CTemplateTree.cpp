/*
 * Fills the level below one template group and inserts single templates into it. The fill reads
 * parallel lists for the whole group, while a single insertion reads the record its set stands on;
 * both end in the same insertion step, so an entry looks alike whichever way it came.
 */
#include "Applikationen/Kestrum/KnotenHandler/Archiv/CTemplateTree.h"

#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/TemplatePictures.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CTemplateTree::CTemplateTree() : m_clStrPreviewBase(QStringLiteral("//localhost") + u'T' + u'/')
{
    m_clDWAryManagerTypen = {20, 25, 26};
    m_clDWAryManagerTypenHtml = {20, 25, 26, 27};
}

int CTemplateTree::iTemplatePicture(const QString& clStrFileName)
{
    return iTemplateFilePicture(clStrFileName, 32, 37);
}

CDB* CTemplateTree::pclMemberSet() const
{
    return clAll().m_clDBTemplate.get();
}

void CTemplateTree::vFill()
{
    // The level keeps its info-page name in its base name.
    m_clParameters.clStrBaseName += QStringLiteral(".HTM");
    m_clStrInfoPage = m_clParameters.clStrBaseName;
    m_clStrHelpTopic = QStringLiteral("Archiv.chm::/hlp_extern/area_archiv/vorlagen/template_15.htm");
    CAllPresentationsHandling::CIdList clIds;
    CAllPresentationsHandling::CIdList clHtmlConform;
    QStringList clNames;
    QStringList clSources;
    clAll().vGetTemplatesOfGroup(m_lId, &clIds, &clNames, &clSources, nullptr, &clHtmlConform);
    // hInsertTemplate does not note the id it inserts, so the fill takes over the whole list here.
    m_clDWAryIds = clIds;
    for (qsizetype i = 0; i < clIds.size(); ++i)
        hInsertTemplate(clNames[i], clSources[i], clIds[i], clHtmlConform[i] != 0);
}

HTREEITEM CTemplateTree::hInsertTemplate(const QString& clStrName, const QString& clStrSource, long lId,
                                         bool fHtmlConform)
{
    const int iPicture = iTemplatePicture(clStrSource);
    // An HTML-conform template gets the longer type list, which adds 27; TVI_SORT places the entry
    // by name.
    return hInsert(TVI_SORT, clStrName, iPicture, iPicture, m_clStrPreviewBase + clStrSource, DBD_Template, lId,
                   fHtmlConform ? m_clDWAryManagerTypenHtml : m_clDWAryManagerTypen);
}

HTREEITEM CTemplateTree::hInsertMember(CDB& clMember)
{
    // A set of another class gives null here, and its record then counts as not HTML-conform.
    auto* pclTemplate = dynamic_cast<CDBTemplate*>(&clMember);
    return hInsertTemplate(cStrField(clMember, "Name"), cStrField(clMember, "Source"), clMember.GetID(),
                           pclTemplate && pclTemplate->fIsHtmlConform());
}
