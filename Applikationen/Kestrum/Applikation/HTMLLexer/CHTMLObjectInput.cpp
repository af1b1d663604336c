/*
 * Makes an INPUT tag either an action label or an ordinary object with a resource link. The token
 * is recorded first, then its ID and VALUE attributes decide: both must qualify before the label
 * flag is set, and an INPUT that fails either test takes the link instead.
 */
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectInput.h"

#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "BasicTools/HtmlEntities.h"

CHTMLObjectInput::CHTMLObjectInput()
    : CHTMLObject(HOT_Input)
{
}

bool CHTMLObjectInput::fUnquotedAttribute(const CHTMLToken& clTag, QByteArrayView bvName, QByteArrayView& bvValue)
{
    const qsizetype iAttribute = clTag.iFindAttributeBeginningWith(bvName);
    // On a miss bvValue keeps what it held before, so it may be read only after a true answer.
    if (iAttribute < 0)
        return false;
    bvValue = bvUnquoted(clTag.aclAttributes[size_t(iAttribute)].bvValue());
    return true;
}

void CHTMLObjectInput::vInit(const CHTMLLexer& clLexer)
{
    vTakeToken(clLexer);
    const CHTMLToken& clTag = clLexer.clGetToken();
    const qsizetype iId = clTag.iFindAttributeBeginningWith("ID");
    if (iId >= 0) {
        // The raw value: ATV_ unquoted or in double quotes; in apostrophes it is no label.
        const QByteArrayView bvId = clTag.aclAttributes[size_t(iId)].bvValue();
        // An ID of "ATV_Foo" in double quotes loses five characters in front and the closing
        // quote, which leaves Foo. If nothing follows the prefix there is no character to chop,
        // hence the size test.
        bool fLabelId = true;
        QByteArrayView bvName;
        if (bvId.startsWith("ATV_"))
            bvName = bvId.sliced(4);
        else if (bvId.startsWith("\"ATV_"))
            bvName = bvId.sliced(5).chopped(bvId.size() > 5 ? 1 : 0);
        else
            fLabelId = false;
        QByteArrayView bvValue;
        if (fLabelId) {
            SHTMLActionLabel& clLabelData = clLabel();
            clLabelData.m_cStrLabelName = clStrDecode(bvName);
            vDecodeHtmlEntities(clLabelData.m_cStrLabelName);
            // The name alone makes no label; the flag is set only once VALUE is found, even if its
            // text is empty.
            if (fUnquotedAttribute(clTag, "VALUE", bvValue)) {
                clLabelData.m_cStrLabelValue = clStrDecode(bvValue);
                vDecodeHtmlEntities(clLabelData.m_cStrLabelValue);
                m_fIsActionLabel = true;
                // Both attributes are optional, and their entities stay undecoded, unlike those of
                // name and value.
                if (fUnquotedAttribute(clTag, "DEFAULTACTION", bvValue))
                    clLabelData.m_cStrDefaultAction = clStrDecode(bvValue);
                if (fUnquotedAttribute(clTag, "ACTIONLABELBINDING", bvValue))
                    clLabelData.m_cStrBinding = clStrDecode(bvValue);
            }
        }
    }
    if (!m_fIsActionLabel)
        vTakeLink(clTag);
}
