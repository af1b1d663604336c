// The templates below one presentation entry: each template that a document
// of the presentation uses, once, with the presentation's documents of that
// template below it. A template entry comes with its first document and
// goes with its last.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Presentation/CDocumentWithVariableTree.h"
#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

class CPresentationTemplateTree : public CTableTreeHandler {
public:
    CPresentationTemplateTree();

    // The picture number of a template by the extension of its file name.
    static int iTemplatePicture(const QString& clStrFileName);

protected:
    void vNotifyChildren() override { vRefreshChildren(m_clChildren); }
    void vFill() override;
    void vRefresh() override;

private:
    void vInsertTemplate(long lId, const QString& clStrName, const QString& clStrSource, bool fHtmlConform);
    // Adds the entry of the document's template when it is missing here.
    void vAddTemplateOfDocument(CDB& clDocument);
    // Template entries without a document go.
    void vRemoveEmptyTemplates();
    void vRemoveTemplate(long lId);
    CDocumentWithVariableTree* pclDocumentsOf(HTREEITEM hItem) const;

    std::vector<std::unique_ptr<CDocumentWithVariableTree>> m_clChildren;
    // With a trailing '/'.
    QString m_clStrTemplateFolder;
    // The manager types of an HTML-conform template.
    DWordArray m_clDWAryManagerTypenHtml;
};
