/*
 * Shows the presentations as entries ordered by name without regard to case, each with a template
 * level below it. The fill sorts the whole list once; later insertions and renamings find their
 * place through the map of shown names. Ids and publication ids are two parallel lists in which
 * the same index means the same presentation, so they must grow and shrink together. Their order
 * is that of reading and not that of the tree.
 */
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationTree.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeCtrlNavigationInterface.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CPresentationListing.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Exception/CKestrumException.h"

#include <algorithm>
#include <numeric>

namespace {

// Names ordered ascending without case; equal names keep their order.
bool fPresentationNameBefore(const QString& clStrLeft, const QString& clStrRight)
{
    return clStrLeft.compare(clStrRight, Qt::CaseInsensitive) < 0;
}

CPresentationListing& clPresentationListing(CDB& clRecord)
{
    // The cast to a reference throws std::bad_cast when the record is of another class, so there
    // is no null to check.
    return dynamic_cast<CPresentationListing&>(clRecord);
}

// The output folder of the presentation the set stands on; empty when the
// record refuses its folder (one outside the document folder): the entry
// stays, and the refusal is said where pages are written.
QString cStrOutputFolder(CPresentationListing& clListing)
{
    try {
        return clListing.clGetUploadDirectory();
    } catch (const CKestrumException&) {
        return QString();
    }
}

} // namespace

CPresentationTree::CPresentationTree()
{
    m_clDWAryManagerTypen = {7, 25, 3};
}

// Shortens a folder inside the document folder to its relative part and keeps any other as it is,
// with a closing separator. With document folder "C:/Dok/", "C:/Dok/Messe/" becomes "Messe", while
// "D:/Web" becomes "D:/Web/". The document folder itself gives an empty string, as does an empty
// output folder.
QString CPresentationTree::cStrRelativeFolder(const QString& clStrOutputFolder, const QString& clStrDocumentFolder)
{
    if (clStrOutputFolder.isEmpty())
        return QString();
    if (!clStrDocumentFolder.isEmpty() && clStrOutputFolder.startsWith(clStrDocumentFolder)) {
        QString clStrRest = clStrOutputFolder.mid(clStrDocumentFolder.size());
        while (clStrRest.endsWith(u'/') || clStrRest.endsWith(u'\\'))
            clStrRest.chop(1);
        return clStrRest;
    }
    if (clStrOutputFolder.endsWith(u'/') || clStrOutputFolder.endsWith(u'\\'))
        return clStrOutputFolder;
    return clStrOutputFolder + u'/';
}

QString CPresentationTree::cStrDocumentFolder() const
{
    // The path handler the record classes place the output folders with.
    QString clStrFolder = CDB::pcGetKPH()->cStrGetDocumentDirectory();
    // The closing '/' keeps the prefix test in cStrRelativeFolder on whole folder names: without
    // it "C:/Dok" would also match "C:/Dokumente".
    if (!clStrFolder.endsWith(u'/'))
        clStrFolder += u'/';
    return clStrFolder;
}

void CPresentationTree::vFill()
{
    CAllPresentationsHandling::CIdList clIds;
    CAllPresentationsHandling::CIdList clPublicationIds;
    QStringList clNames;
    QStringList clFolders;
    QStringList clStartUrls;
    clAll().vGetPresentations(&clIds, &clNames, &clFolders, &clStartUrls, &clPublicationIds);
    m_clStrInfoPage = m_clParameters.clStrBaseName + QStringLiteral(".HTM");
    m_clStrHelpTopic = QStringLiteral("presentation.chm::/hlp_extern/area_presentation/presentation/index.htm");
    const QString clStrDocumentFolder = cStrDocumentFolder();
    m_clDWAryIds = clIds;
    m_clDWAryPublicationIds = clPublicationIds;

    // Sorts indices instead of the lists, which keeps the parallel lists aligned. The names {"b",
    // "A", "a"} give the order {1, 2, 0}; "A" stays before "a" because the sort is stable.
    QList<qsizetype> clOrder(clIds.size());
    std::iota(clOrder.begin(), clOrder.end(), 0);
    std::stable_sort(clOrder.begin(), clOrder.end(),
                     [&](qsizetype i, qsizetype j) { return fPresentationNameBefore(clNames[i], clNames[j]); });
    for (qsizetype i : clOrder)
        vInsertPresentation(clNames[i], cStrRelativeFolder(clFolders[i], clStrDocumentFolder), clStartUrls[i], clIds[i],
                            TVI_LAST);
}

void CPresentationTree::vInsertPresentation(const QString& clStrName, const QString& clStrFolder,
                                            const QString& clStrStartUrl, long lId, HTREEITEM hAfter)
{
    HTREEITEM hItem = hInsert(hAfter, clStrName, 2, 1, cStrPreviewAddress(clStrStartUrl), DBD_Presentation, lId, m_clDWAryManagerTypen);
    clTree().vSetItemBold(hItem, true);
    // lPredecessorId searches this map, so a name missing here would be ignored when later entries
    // are placed.
    m_clMapPresentationNames[lId] = clStrName;
    clCreateChild(m_clChildren).vAttach(hItem, lId, &clStrFolder, 0, true);
}

// Returns the id of the entry to stand behind, or 0 when the name belongs in front of all. With 3
// "Alpha" and 7 "Gamma" shown, "Beta" skips 7 and gives 3, while "Aachen" skips both and gives 0.
long CPresentationTree::lPredecessorId(const QString& clStrName) const
{
    // The last shown name not after the new one; an equal name (without
    // case) goes behind the one already shown.
    long lPredecessor = 0;
    const QString* pclStrPredecessor = nullptr;
    for (auto it = m_clMapPresentationNames.cbegin(); it != m_clMapPresentationNames.cend(); ++it) {
        if (fPresentationNameBefore(clStrName, it.value()))
            continue;
        if (!pclStrPredecessor || !fPresentationNameBefore(it.value(), *pclStrPredecessor)) {
            pclStrPredecessor = &it.value();
            lPredecessor = it.key();
        }
    }
    return lPredecessor;
}

void CPresentationTree::vInsertFoundPresentation(long lId)
{
    CDB* pclPresentations = clAll().m_clDBPresentationen.get();
    // An id that is already listed is left alone, so a repeated notice creates no second entry.
    if (m_clDWAryIds.contains(lId) || !fFindId(pclPresentations, lId))
        return;
    const QString clStrName = cStrField(*pclPresentations, "Name");
    const long lPublicationId = lField(*pclPresentations, "PublicationId");
    CPresentationListing& clListing = clPresentationListing(*pclPresentations);
    const QString clStrFolder = cStrRelativeFolder(cStrOutputFolder(clListing), cStrDocumentFolder());
    const QString clStrStartUrl = clListing.cStrDefaultDocumentUrl();
    const long lPredecessor = lPredecessorId(clStrName);
    // Two failures are kept apart: no predecessor means the first place, but a predecessor whose
    // entry is not found leads to the last place.
    HTREEITEM hAfter = lPredecessor ? hFindEntry(DBD_Presentation, lPredecessor) : TVI_FIRST;
    vInsertPresentation(clStrName, clStrFolder, clStrStartUrl, lId, hAfter ? hAfter : TVI_LAST);
    // Both lists are extended together, after the insertion, to keep their indices equal.
    m_clDWAryIds.append(lId);
    m_clDWAryPublicationIds.append(lPublicationId);
}

void CPresentationTree::vUpdatePresentation(long lId)
{
    CDB* pclPresentations = clAll().m_clDBPresentationen.get();
    const qsizetype iIndex = m_clDWAryIds.indexOf(lId);
    // An unlisted id leaves the handle null and ends the method below, so iIndex is valid where it
    // is used.
    HTREEITEM hItem = iIndex < 0 ? nullptr : hFindEntry(DBD_Presentation, lId);
    if (!hItem || !fFindId(pclPresentations, lId))
        return;
    m_clDWAryPublicationIds[iIndex] = lField(*pclPresentations, "PublicationId");
    const QString clStrName = cStrField(*pclPresentations, "Name");
    const QString clStrStartUrl = cStrPreviewAddress(clPresentationListing(*pclPresentations).cStrDefaultDocumentUrl());
    // Stays -1 when the name is unchanged apart from case; otherwise it becomes the predecessor's
    // id, or 0 for the first place.
    long lPosition = -1;
    if (clStrName.compare(m_clMapPresentationNames.value(lId), Qt::CaseInsensitive) != 0) {
        // Placed among the other names: the entry's own old name is no place.
        m_clMapPresentationNames.remove(lId);
        lPosition = lPredecessorId(clStrName);
    }
    // Also puts back the name removed above, so the entry counts again when others are placed.
    m_clMapPresentationNames[lId] = clStrName;
    clTree().vModifyItem(hItem, &clStrName, nullptr, nullptr, &clStrStartUrl, nullptr, lPosition, -1, -1);
    clTree().vSetItemBold(hItem, true);
}

void CPresentationTree::vRemovePresentation(long lId)
{
    const qsizetype iIndex = m_clDWAryIds.indexOf(lId);
    if (iIndex >= 0) {
        // Removed from both lists at the same index; otherwise every later publication id would
        // point to the wrong presentation.
        m_clDWAryIds.removeAt(iIndex);
        m_clDWAryPublicationIds.removeAt(iIndex);
    }
    m_clMapPresentationNames.remove(lId);
    if (HTREEITEM hItem = hFindEntry(DBD_Presentation, lId)) {
        // The template level goes first, while the handle it is matched by still belongs to an
        // entry.
        vDeleteChildrenOf(m_clChildren, hItem);
        vDeleteEntry(hItem);
    }
}

void CPresentationTree::vRemoveAll()
{
    // A copy, because each removal shortens m_clDWAryIds.
    const QList<long> clShown = m_clDWAryIds;
    for (long lId : clShown)
        vRemovePresentation(lId);
}

void CPresentationTree::vRefresh()
{
    const QList<long>& clKinds = clChangeKinds();
    const QList<long>& clTables = clChangeTables();
    const QList<long>& clIds = clChangeIds();
    for (qsizetype i = 0; i < clIds.size(); ++i) {
        if (clTables[i] == DBD_Presentation) {
            if (clKinds[i] == KoC_New)
                vInsertFoundPresentation(clIds[i]);
            else if (clKinds[i] == KoC_Modified)
                vUpdatePresentation(clIds[i]);
            else if (clKinds[i] == KoC_Deleted)
                vRemovePresentation(clIds[i]);
        } else if (clTables[i] == DBD_Publication) {
            // A publication has no entry here; its change refreshes the presentation that stands
            // at the same index in the id list.
            const qsizetype iIndex = m_clDWAryPublicationIds.indexOf(clIds[i]);
            if (iIndex >= 0)
                vUpdatePresentation(m_clDWAryIds[iIndex]);
        }
    }
}
