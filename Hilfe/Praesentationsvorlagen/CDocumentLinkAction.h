// The action the template pages link their documents with: "Dokumentverweis"
// writes a link to the document its parameter "Dokument" points to, so that
// a link leads to the generated page, follows the document when it is
// renamed, and never makes a template page a resource. Made before the
// template pages are parsed, whose labels name it as their default action;
// each label bound to it then leads to the document of the label's name.
#pragma once

class CDaoDatabase;
class QString;

class CDocumentLinkAction {
public:
    // Makes the action, its group "Navigation" and its two parameters.
    explicit CDocumentLinkAction(CDaoDatabase& clDatabase);

    // Every label of the presentation's documents that is bound to the
    // action leads to the document named like the label, with the label's
    // name as the link's text. A label without its document is an error.
    void vPointLabels(long lPresentationId);

private:
    long lParameterId(const QString& clStrName) const;
    void vPointLabel(long lLabelId, const QString& clStrLabel, long lPresentationId, long lDocumentParameterId);

    CDaoDatabase& m_clDatabase;
    long m_lActionId = 0;
};
