/*
 * Lists the documents that belong to one template and one presentation at once, and keeps the list
 * in step with later changes. Fill and refresh insert through the same step, which records the id
 * and hangs a label level under the new entry, so the id list, the tree entries and the child
 * levels have to change together. The refresh acts on document and presentation changes as it
 * meets them, but collects label declarations and handles them in one pass at the end.
 */
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CDocumentWithVariableTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

CDocumentWithVariableTree::CDocumentWithVariableTree()
{
    m_clDWAryManagerTypen = {3, 8, 25, 26};
}

int CDocumentWithVariableTree::iDocumentPicture(CDB& clDocument)
{
    // The same two numbers are chosen in vFill from the start document list; both places must
    // agree.
    return lField(clDocument, "IsStartdocument") != 0 ? 10 : 9;
}

bool CDocumentWithVariableTree::fBelongsHere(CDB& clDocument)
{
    // Reads the record the set stands on, so the caller has to find the document first.
    return lField(clDocument, "TemplateId") == m_lId && lField(clDocument, "PresentationId") == m_lSecondId;
}

bool CDocumentWithVariableTree::fHasDocuments()
{
    // Before the fill the id list is empty whatever the database holds, so it can answer only
    // afterwards.
    if (fIsFilled())
        return !m_clDWAryIds.isEmpty();
    CDB* pclDocuments = clAll().m_clDBDocument.get();
    return pclDocuments && pclDocuments->GetRecordCount() > 0
           && pclDocuments->FindFirst(QStringLiteral("TemplateId = %1 AND PresentationId = %2")
                                          .arg(QString::number(m_lId), QString::number(m_lSecondId)));
}

void CDocumentWithVariableTree::vFill()
{
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral("Document.HTM");
    m_clStrHelpTopic = QStringLiteral("presentation.chm::/hlp_extern/area_presentation/dokument/index.htm");
    CAllPresentationsHandling::CIdList clIds;
    CAllPresentationsHandling::CIdList clStartDocuments;
    QStringList clNames;
    QStringList clSources;
    clAll().vGetDocumentsOfTemplate(m_lId, m_lSecondId, &clIds, &clNames, &clSources, nullptr, &clStartDocuments);
    const QString clStrPreviewFolder = cStrPreviewFolder(m_clStrFolder);
    for (qsizetype i = 0; i < clIds.size(); ++i)
        vInsertDocument(clNames[i], clStartDocuments[i] ? 10 : 9, cStrJoinAddress(clStrPreviewFolder, clSources[i]),
                        clIds[i]);
}

void CDocumentWithVariableTree::vInsertDocument(const QString& clStrName, int iPicture, const QString& clStrPreview,
                                                long lId)
{
    HTREEITEM hItem = hInsert(TVI_SORT, clStrName, iPicture, iPicture, clStrPreview, DBD_Document, lId,
                              m_clDWAryManagerTypen);
    // vFill does not set the id list itself; it grows here, for the fill as for later insertions.
    m_clDWAryIds.append(lId);
    clCreateChild(m_clChildren).vAttach(hItem, lId, &m_clStrFolder, 0, true);
}

void CDocumentWithVariableTree::vRemoveDocument(long lId)
{
    // The id goes even when no entry is found for it.
    m_clDWAryIds.removeAll(lId);
    if (HTREEITEM hItem = hFindEntry(DBD_Document, lId)) {
        // The label level is found by its parent handle, so it is removed while that entry still
        // exists.
        vDeleteChildrenOf(m_clChildren, hItem);
        vDeleteEntry(hItem);
    }
}

// Compares where the document was shown with where it belongs now: shown but no longer matching,
// it is removed; matching but not shown, it is inserted; shown and matching, its entry is changed
// in place. A document that is neither is ignored.
void CDocumentWithVariableTree::vUpdateDocument(long lId)
{
    CDB* pclDocuments = clAll().m_clDBDocument.get();
    if (!fFindId(pclDocuments, lId))
        return;
    HTREEITEM hItem = m_clDWAryIds.contains(lId) ? hFindEntry(DBD_Document, lId) : nullptr;
    if (!fBelongsHere(*pclDocuments)) {
        if (hItem)
            vRemoveDocument(lId);
        return;
    }
    const QString clStrName = cStrField(*pclDocuments, "Name");
    const QString clStrPreview = cStrJoinAddress(cStrPreviewFolder(m_clStrFolder), cStrField(*pclDocuments, "Source"));
    const int iPicture = iDocumentPicture(*pclDocuments);
    if (!hItem) {
        vInsertDocument(clStrName, iPicture, clStrPreview, lId);
        return;
    }
    // vModifyItem gets an image index, unlike hInsert above, which takes the picture number
    // itself.
    const int iImageIndex = iImage(iPicture);
    clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, &clStrPreview, nullptr, -1, iImageIndex, iImageIndex);
}

// Gives the shown documents new preview addresses after the presentation's folder changed. A
// change in letter case alone counts as no change.
void CDocumentWithVariableTree::vMoveFolder()
{
    CDB* pclPresentations = clAll().m_clDBPresentationen.get();
    if (!fFindId(pclPresentations, m_lSecondId))
        return;
    const QString clStrDestination = cStrField(*pclPresentations, "Destination");
    if (clStrDestination.compare(m_clStrFolder, Qt::CaseInsensitive) == 0)
        return;
    // Stored before the loop, so documents inserted later use the new folder too.
    m_clStrFolder = clStrDestination;
    const QString clStrPreviewFolder = cStrPreviewFolder(m_clStrFolder);
    for (long lId : std::as_const(m_clDWAryIds)) {
        HTREEITEM hItem = hFindEntry(DBD_Document, lId);
        CTreeViewEntry* pclEntry = hItem ? clTree().pclFindEntry(hItem) : nullptr;
        if (!pclEntry)
            continue;
        // The file name is taken from the old link, which spares a search for each document:
        // "alt/seite.htm" gives "seite.htm". Without a '/', lastIndexOf returns -1 and the whole
        // link is kept.
        const QString clStrFile = pclEntry->m_clStrLink.mid(pclEntry->m_clStrLink.lastIndexOf(u'/') + 1);
        const QString clStrPreview = cStrJoinAddress(clStrPreviewFolder, clStrFile);
        clTree().vModifyItem(hItem, nullptr, nullptr, nullptr, &clStrPreview, nullptr, -1, -1, -1);
    }
}

void CDocumentWithVariableTree::vRebuildLabelsOfDeclarations(const QList<long>& clDeclarationIds)
{
    CDB* pclLabels = clAll().m_clDBVariable.get();
    if (clDeclarationIds.isEmpty() || m_clDWAryIds.isEmpty() || !pclLabels || pclLabels->GetRecordCount() <= 0)
        return;
    // Collects first and rebuilds afterwards, so a document with labels of several declarations is
    // rebuilt once. With declarations {5, 6} and documents {11, 12}, a hit for 5 in 11 marks 11,
    // and the pass for 6 searches only 12.
    QList<long> clMarked;
    for (long lDeclarationId : clDeclarationIds)
        for (long lDocumentId : std::as_const(m_clDWAryIds))
            if (!clMarked.contains(lDocumentId)
                && pclLabels->FindFirst(QStringLiteral("TVariableId = %1 AND DocumentId = %2")
                                            .arg(QString::number(lDeclarationId), QString::number(lDocumentId))))
                clMarked.append(lDocumentId);
    if (clMarked.isEmpty())
        return;
    // Has to be paired with the call after the loop; a return from inside the loop would leave the
    // tree switched off.
    clTree().vSetTreeReady(false);
    for (long lDocumentId : std::as_const(clMarked)) {
        HTREEITEM hItem = hFindEntry(DBD_Document, lDocumentId);
        if (!hItem)
            continue;
        // Asked before the old level is deleted, because whether it was filled is known only to
        // that level.
        bool fWasFilled = false;
        for (const auto& pclChild : m_clChildren)
            fWasFilled = fWasFilled || (pclChild->hGetParentItem() == hItem && pclChild->fIsFilled());
        // Only the labels and their level are replaced; the document's own entry stays in place.
        for (HTREEITEM hLabel : clTree().clGetChildren(hItem))
            vDeleteEntry(hLabel);
        vDeleteChildrenOf(m_clChildren, hItem);
        // Labels shown before are shown again at once; else on the next opening.
        clCreateChild(m_clChildren).vAttach(hItem, lDocumentId, &m_clStrFolder, 0, !fWasFilled);
    }
    clTree().vSetTreeReady(true);
}

void CDocumentWithVariableTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    CDB* pclDocuments = clAll().m_clDBDocument.get();
    QList<long> clDeclarationIds;
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        const long lId = clIds[i];
        if (clTables[i] == DBD_Presentation && clKinds[i] == KoC_Modified && lId == m_lSecondId) {
            vMoveFolder();
        } else if (clTables[i] == DBD_Document) {
            if (clKinds[i] == KoC_New) {
                // The id may be listed already, for instance when the fill read the new record
                // before this change arrived; the check prevents a second entry.
                if (!m_clDWAryIds.contains(lId) && fFindId(pclDocuments, lId) && fBelongsHere(*pclDocuments))
                    vInsertDocument(cStrField(*pclDocuments, "Name"), iDocumentPicture(*pclDocuments),
                                    cStrJoinAddress(cStrPreviewFolder(m_clStrFolder), cStrField(*pclDocuments, "Source")),
                                    lId);
            } else if (clKinds[i] == KoC_Modified) {
                // Called for unlisted ids too, since a changed document may have just moved to
                // this template and presentation.
                vUpdateDocument(lId);
            } else if (clKinds[i] == KoC_Deleted && m_clDWAryIds.contains(lId)) {
                vRemoveDocument(lId);
            }
        } else if (clTables[i] == DBD_TVariable && !clDeclarationIds.contains(lId)) {
            // The kind of change does not matter here: new, modified and deleted declarations
            // alike lead to a rebuild.
            clDeclarationIds.append(lId);
        }
    }
    // Runs after the loop, when the document list already reflects all changes of this round.
    vRebuildLabelsOfDeclarations(clDeclarationIds);
}
