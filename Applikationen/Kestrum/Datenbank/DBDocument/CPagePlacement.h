// Places the output of one action label on the page: the event buffers into
// the BODY's attributes, the other buffers at the spots their write modes
// name, and the INPLACE text in place of the action tag.
#pragma once

#include <QString>

class CActionOutput;
class CHTMLDocument;
class CHTMLObject;

class CPagePlacement {
public:
    // The anchor name is empty when the label creates no anchor. The tag is
    // gone afterwards (also for an empty INPLACE text).
    static void vPlaceOutput(CHTMLDocument& clPage, CHTMLObject& clTag, const CActionOutput& clOutput, const QString& clStrAnchorName,
                             bool fHtmlConform);
    // Puts the text, parsed in the page's mode and encoding, where the object was.
    static void vReplaceByText(CHTMLDocument& clPage, CHTMLObject& clObject, const QString& clStrText, bool fHtmlConform);
    // The attribute value (quotes included) that adds the code to the value
    // the attribute already has.
    static QString cStrBodyHandlerValue(const QString& clStrCurrent, const QString& clStrCode);
};
