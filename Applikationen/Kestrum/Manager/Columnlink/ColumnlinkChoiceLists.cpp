/*
 * Builds the choice texts for images and documents as flat lists of "parent->child" entries. Both
 * functions read the parents first, then the children of each parent by its id, and join them
 * through vAppendChildren; when the parents cannot be had, the list is empty.
 */
#include "Applikationen/Kestrum/Manager/Columnlink/ColumnlinkChoiceLists.h"

#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"

namespace ColumnlinkChoiceLists {

namespace {

// A parent "A" with children "x" and "y" adds "A->x" and "A->y"; one without children adds
// nothing.
void vAppendChildren(QStringList& clStrAryChoices, const QString& clStrParent, const QStringList& clStrAryChildren)
{
    for (const QString& clStrChild : clStrAryChildren)
        clStrAryChoices.append(QStringLiteral("%1->%2").arg(clStrParent, clStrChild));
}

} // namespace

QStringList clStrAryImageChoices(CAllPresentationsHandling& clLists)
{
    QStringList clStrAryChoices;
    CAllPresentationsHandling::CIdList clGroupIds;
    QStringList clStrAryGroups;
    if (clLists.iGetResourceGroups(&clGroupIds, &clStrAryGroups, nullptr) == 0)
        return clStrAryChoices;
    QStringList clStrAryResources;
    for (int i = 0; i < clGroupIds.GetSize(); ++i) {
        // Ids and names are parallel lists, so index i has to mean the same group in both. The
        // resource list is reused and appended whole, so each call has to leave only this group's
        // resources in it.
        clLists.vGetResourcesOfGroup(clGroupIds[i], nullptr, &clStrAryResources, nullptr);
        vAppendChildren(clStrAryChoices, clStrAryGroups[i], clStrAryResources);
    }
    return clStrAryChoices;
}

QStringList clStrAryDocumentChoices(CAllPresentationsHandling& clLists)
{
    QStringList clStrAryChoices;
    // The documents can be read only through a CDBDocument; with another document type or none,
    // the cast gives null and there are no choices.
    auto* pclDocuments = dynamic_cast<CDBDocument*>(clLists.m_clDBDocument.get());
    if (!pclDocuments)
        return clStrAryChoices;
    CAllPresentationsHandling::CIdList clPresentationIds;
    QStringList clStrAryPresentations;
    clLists.vGetPresentations(&clPresentationIds, &clStrAryPresentations, nullptr);
    QStringList clStrAryDocuments;
    for (int i = 0; i < clPresentationIds.GetSize(); ++i) {
        pclDocuments->vReadAllDokumenteFromPresentation(clPresentationIds[i], nullptr, &clStrAryDocuments, nullptr, nullptr);
        vAppendChildren(clStrAryChoices, clStrAryPresentations[i], clStrAryDocuments);
    }
    return clStrAryChoices;
}

} // namespace ColumnlinkChoiceLists
