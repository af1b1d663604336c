// The documents of one presentation that use one template, below that
// template's entry, each with its action labels below it. A document whose
// template or presentation changes leaves this level; the level of its new
// place takes it in.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"
#include "Applikationen/Kestrum/KnotenHandler/Presentation/CVariableTree.h"

class CDocumentWithVariableTree : public CTableTreeHandler {
public:
    CDocumentWithVariableTree();

    // Whether the template still has documents in the presentation: those
    // shown, or before the fill those of the project database.
    bool fHasDocuments();

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    void vFill() override;
    void vRefresh() override;

private:
    void vInsertDocument(const QString& clStrName, int iPicture, const QString& clStrPreview, long lId);
    void vRemoveDocument(long lId);
    void vUpdateDocument(long lId);
    void vMoveFolder();
    // The action labels of the documents of which a label of the
    // declaration exists are read anew.
    void vRebuildLabelsOfDeclarations(const QList<long>& clDeclarationIds);
    bool fBelongsHere(CDB& clDocument);
    static int iDocumentPicture(CDB& clDocument);

    std::vector<std::unique_ptr<CVariableTree>> m_clChildren;
};
