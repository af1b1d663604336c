// What an HTML page gets in its head from the document's record: the
// Generator META tag, the TITLE (in place of the page's own TITLE element
// when it has one) and the language, description, keywords and author META
// tags, each text HTML-encoded.
#pragma once

#include <QString>

class CDBDocument;
class CHTMLDocument;

class CPageHead {
public:
    // The name every generated page names as its generator.
    static const QString s_clStrGeneratorName;

    // Replaces the page's TITLE element (when the document has a title) and
    // inserts the rest into the page head (nothing without a HEAD element).
    static void vAddHead(const CDBDocument& clDocument, CHTMLDocument& clPage, bool fHtmlConform);
};
