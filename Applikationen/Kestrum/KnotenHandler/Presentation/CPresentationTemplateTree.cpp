/*
 * Keeps one entry for each template that documents of a presentation use, although templates are
 * never assigned to a presentation directly here. The fill reads the templates in one query;
 * afterwards the refresh derives their coming and going from document changes. Each entry has its
 * own document level, and that level decides whether the entry may stay, so ids, entries and
 * levels are added and removed together.
 */
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationTemplateTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/TemplatePictures.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"

CPresentationTemplateTree::CPresentationTemplateTree()
{
    m_clDWAryManagerTypen = {20, 25, 26};
    m_clDWAryManagerTypenHtml = {20, 25, 26, 27};
}

int CPresentationTemplateTree::iTemplatePicture(const QString& clStrFileName)
{
    return iTemplateFilePicture(clStrFileName, 4, 3);
}

void CPresentationTemplateTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral("Vorlage.HTM");
    m_clStrHelpTopic = QStringLiteral("presentation.chm::/hlp_extern/area_presentation/vorlage/index.htm");
    // Read before the first insertion, since vInsertTemplate puts this folder in front of each
    // source name.
    m_clStrTemplateFolder = CDB::pcGetKPH()->cStrGetTemplateDirectory();
    if (!m_clStrTemplateFolder.endsWith(u'/'))
        m_clStrTemplateFolder += u'/';
    CAllPresentationsHandling::CIdList clIds;
    CAllPresentationsHandling::CIdList clHtmlConform;
    QStringList clNames;
    QStringList clSources;
    clAll().vGetTemplatesOfPresentation(m_lId, &clIds, &clNames, &clSources, &clHtmlConform);
    for (qsizetype i = 0; i < clIds.size(); ++i)
        vInsertTemplate(clIds[i], clNames[i], clSources[i], clHtmlConform[i] != 0);
}

void CPresentationTemplateTree::vInsertTemplate(long lId, const QString& clStrName, const QString& clStrSource,
                                                bool fHtmlConform)
{
    const int iPicture = iTemplatePicture(clStrSource);
    HTREEITEM hItem = hInsert(TVI_SORT, clStrName, iPicture, iPicture, m_clStrTemplateFolder + clStrSource,
                              DBD_Template, lId, fHtmlConform ? m_clDWAryManagerTypenHtml : m_clDWAryManagerTypen);
    m_clDWAryIds.append(lId);
    // The document level gets the template id as its own id and this level's presentation id as
    // its second; it selects its documents by that pair.
    clCreateChild(m_clChildren).vAttach(hItem, lId, &m_clStrFolder, m_lId, true);
}

CDocumentWithVariableTree* CPresentationTemplateTree::pclDocumentsOf(HTREEITEM hItem) const
{
    for (const auto& pclChild : m_clChildren)
        if (pclChild->hGetParentItem() == hItem)
            return pclChild.get();
    // Null means that no level hangs below the entry; vRemoveEmptyTemplates treats that like a
    // level without documents.
    return nullptr;
}

void CPresentationTemplateTree::vAddTemplateOfDocument(CDB& clDocument)
{
    const long lTemplateId = lField(clDocument, "TemplateId");
    // Documents of other presentations are skipped, and a template already listed is not entered
    // twice.
    if (lField(clDocument, "PresentationId") != m_lId || m_clDWAryIds.contains(lTemplateId))
        return;
    CDB* pclTemplates = clAll().m_clDBTemplate.get();
    if (!fFindId(pclTemplates, lTemplateId))
        return;
    auto* pclTemplate = dynamic_cast<CDBTemplate*>(pclTemplates);
    vInsertTemplate(lTemplateId, cStrField(*pclTemplates, "Name"), cStrField(*pclTemplates, "Source"),
                    pclTemplate && pclTemplate->fIsHtmlConform());
}

void CPresentationTemplateTree::vRemoveEmptyTemplates()
{
    // Iterates over a copy, because vRemoveTemplate takes ids out of m_clDWAryIds during the loop.
    const QList<long> clListed = m_clDWAryIds;
    for (long lId : clListed) {
        HTREEITEM hItem = hFindEntry(DBD_Template, lId);
        CDocumentWithVariableTree* pclDocuments = hItem ? pclDocumentsOf(hItem) : nullptr;
        if (!hItem || !pclDocuments || !pclDocuments->fHasDocuments())
            vRemoveTemplate(lId);
    }
}

void CPresentationTemplateTree::vRemoveTemplate(long lId)
{
    m_clDWAryIds.removeAll(lId);
    if (HTREEITEM hItem = hFindEntry(DBD_Template, lId)) {
        // Comes before the entry is deleted, because the level is matched by that entry's handle.
        vDeleteChildrenOf(m_clChildren, hItem);
        vDeleteEntry(hItem);
    }
}

void CPresentationTemplateTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    CDB* pclDocuments = clAll().m_clDBDocument.get();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        const long lId = clIds[i];
        if (clTables[i] == DBD_Document) {
            // A document that moved was taken out and put in by the document
            // levels already; here only template entries come and go.
            if (clKinds[i] != KoC_New)
                vRemoveEmptyTemplates();
            // A modified document passes both steps: moved from template 4 to 9 as the last one of
            // 4, it first makes entry 4 go and then brings in entry 9. The search is needed right
            // here, since the removal step may have searched the same document set.
            if (clKinds[i] != KoC_Deleted && fFindId(pclDocuments, lId))
                vAddTemplateOfDocument(*pclDocuments);
        } else if (clTables[i] == DBD_Template) {
            // A new template is not handled, as it gets an entry only once a document uses it. For
            // a modified one only the name is passed on.
            if (clKinds[i] == KoC_Modified) {
                CDB* pclTemplates = clAll().m_clDBTemplate.get();
                HTREEITEM hItem = hFindEntry(DBD_Template, lId);
                if (hItem && fFindId(pclTemplates, lId)) {
                    const QString clStrName = cStrField(*pclTemplates, "Name");
                    clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, nullptr, nullptr, -1, -1, -1);
                }
            } else if (clKinds[i] == KoC_Deleted) {
                vRemoveTemplate(lId);
            }
        }
    }
}
