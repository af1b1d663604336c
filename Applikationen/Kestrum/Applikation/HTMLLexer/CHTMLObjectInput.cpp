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
    const qsizetype iAttribute = m_pclStartToken->iFindAttributeBeginningWith(bvName);
    if (iAttribute < 0)
        return false;
    bvValue = bvUnquoted(m_pclStartToken->aclAttributes[size_t(iAttribute)].bvValue());
    return true;
}

void CHTMLObjectInput::vInit(const CHTMLLexer& clLexer)
{
    vTakeToken(clLexer);
    const qsizetype iId = m_pclStartToken->iFindAttributeBeginningWith("ID");
    if (iId >= 0) {
        // The raw value: ATV_ unquoted or in double quotes; in apostrophes it is no label.
        const QByteArrayView bvId = m_pclStartToken->aclAttributes[size_t(iId)].bvValue();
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
            m_cStrLabelName = clStrDecode(bvName);
            vDecodeHtmlEntities(m_cStrLabelName);
            if (fUnquotedAttribute("VALUE", bvValue)) {
                m_cStrLabelValue = clStrDecode(bvValue);
                vDecodeHtmlEntities(m_cStrLabelValue);
                m_fIsActionLabel = true;
                if (fUnquotedAttribute("DEFAULTACTION", bvValue))
                    m_cStrDefaultAction = clStrDecode(bvValue);
                if (fUnquotedAttribute("ACTIONLABELBINDING", bvValue))
                    m_cStrBinding = clStrDecode(bvValue);
            }
        }
    }
    if (!m_fIsActionLabel)
        vTakeLink();
}
