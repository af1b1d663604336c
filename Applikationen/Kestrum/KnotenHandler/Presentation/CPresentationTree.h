// The top level of the node handler: one bold entry per presentation of the
// project, ordered by name without case, each with the templates its
// documents use below it (filled when the entry is first opened).
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Presentation/CPresentationTemplateTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

#include <QMap>

class CPresentationTree : public CTableTreeHandler {
public:
    CPresentationTree();

    // The output folder below the document folder (without a trailing '/'),
    // or the output folder itself, with a trailing '/', when it lies
    // elsewhere; empty for no output folder.
    static QString cStrRelativeFolder(const QString& clStrOutputFolder, const QString& clStrDocumentFolder);
    // Deletes the entries shown with their levels (before a new build).
    void vRemoveAll();

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    void vFill() override;
    void vRefresh() override;

private:
    void vInsertPresentation(const QString& clStrName, const QString& clStrFolder, const QString& clStrStartUrl, long lId,
                             HTREEITEM hAfter);
    void vInsertFoundPresentation(long lId);
    void vUpdatePresentation(long lId);
    void vRemovePresentation(long lId);
    // The id of the shown presentation after which one of the name goes; 0 for the first place.
    long lPredecessorId(const QString& clStrName) const;
    QString cStrDocumentFolder() const;

    std::vector<std::unique_ptr<CPresentationTemplateTree>> m_clChildren;
    QMap<long, QString> m_clMapPresentationNames;
    // Parallel to m_clDWAryIds.
    QList<long> m_clDWAryPublicationIds;
};
