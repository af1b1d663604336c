#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectInput.h"

#include "BasicTools/HtmlEntities.h"

namespace {

constexpr SHTMLClassInfo s_clInput{HOT_Input, 0, "SRC", HLK_Image, true};

} // namespace

CHTMLObjectInput::CHTMLObjectInput()
    : CHTMLObject(s_clInput)
{
}

bool CHTMLObjectInput::fUnquotedAttribute(QByteArrayView bvName, QByteArrayView& bvValue) const
{
    const qsizetype iAttribute = m_clStartToken.iFindAttributeBeginningWith(bvName);
    if (iAttribute < 0)
        return false;
    bvValue = bvUnquoted(m_clStartToken.aclAttributes[size_t(iAttribute)].bvValue());
    return true;
}

void CHTMLObjectInput::vInit(const CHTMLLexer& clLexer)
{
    vTakeToken(clLexer);
    const qsizetype iId = m_clStartToken.iFindAttributeBeginningWith("ID");
    if (iId >= 0) {
        // The raw value: ATV_ unquoted or in double quotes; in apostrophes it is no label.
        const QByteArrayView bvId = m_clStartToken.aclAttributes[size_t(iId)].bvValue();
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
            if (fUnquotedAttribute("VALUE", bvValue)) {
                clLabelData.m_cStrLabelValue = clStrDecode(bvValue);
                vDecodeHtmlEntities(clLabelData.m_cStrLabelValue);
                m_fIsActionLabel = true;
                if (fUnquotedAttribute("DEFAULTACTION", bvValue))
                    clLabelData.m_cStrDefaultAction = clStrDecode(bvValue);
                if (fUnquotedAttribute("ACTIONLABELBINDING", bvValue))
                    clLabelData.m_cStrBinding = clStrDecode(bvValue);
            }
        }
    }
    if (!m_fIsActionLabel)
        vTakeLink();
}
