#include "Syntaxpane/CHtmlCodeHighlighter.h"

#include "Syntaxpane/CSyntaxColors.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// Marks a block whose colour formats are set. While its layout keeps its
// shapes, the mark is listed with the highlighter and knows the layout.
class CColouredBlockMark : public QTextBlockUserData {
public:
    ~CColouredBlockMark() override
    {
        // A deleted block's layout is gone before its mark; only the list is left.
        if (m_psetKeepingShapes)
            m_psetKeepingShapes->erase(this);
    }
    std::unordered_set<CColouredBlockMark*>* m_psetKeepingShapes = nullptr;
    QTextLayout* m_pclLayout = nullptr;
    unsigned m_uiShownAt = 0;
};

namespace {

// The layout lets its shapes go. Laid out empty without the cache it frees
// them at once, and the document layout lays the block out again when it is
// needed, as after a change of the view's width.
void vLetShapesGo(CColouredBlockMark& clMark)
{
    clMark.m_pclLayout->setCacheEnabled(false);
    clMark.m_pclLayout->beginLayout();
    clMark.m_pclLayout->endLayout();
    clMark.m_psetKeepingShapes = nullptr;
}

} // namespace

CHtmlCodeHighlighter::CHtmlCodeHighlighter(QTextDocument* pclDocument, const CHtmlSyntaxScanner& clScanner,
                                           const CSyntaxColors& clColors)
    : QSyntaxHighlighter(pclDocument), m_clScanner(clScanner), m_clColors(clColors)
{
    vUpdateFormats();
}

CHtmlCodeHighlighter::~CHtmlCodeHighlighter()
{
    // The document outlives the highlighter: no mark may point back to it.
    for (CColouredBlockMark* pclMark : m_setKeepingShapes)
        vLetShapesGo(*pclMark);
}

void CHtmlCodeHighlighter::vUpdateFormats()
{
    const quint32 uiBase = m_clColors.GetColor(0);
    for (int i = 0; i < int(m_aclFormats.size()); ++i) {
        QTextCharFormat clFormat;
        clFormat.setForeground(CSyntaxColors::clToQColor(m_clColors.GetColor(i)));
        const quint32 uiBackground = m_clColors.GetBkgndColor(i);
        if (uiBackground != uiBase)
            clFormat.setBackground(CSyntaxColors::clToQColor(uiBackground));
        m_aclFormats[i] = clFormat;
    }
}

bool CHtmlCodeHighlighter::fIsColoured(const QTextBlock& clBlock)
{
    return clBlock.userData() != nullptr;
}

void CHtmlCodeHighlighter::vShowBlocks(int iFirst, int iLast)
{
    m_iFirstShown = iFirst;
    m_iLastShown = iLast;
    ++m_uiShowing;
    QTextDocument* pclDocument = document();
    for (QTextBlock cl = pclDocument->findBlockByNumber(iFirst); cl.isValid() && cl.blockNumber() <= iLast;
         cl = cl.next()) {
        if (!fIsColoured(cl))
            rehighlightBlock(cl);
        auto* pclMark = static_cast<CColouredBlockMark*>(cl.userData());
        pclMark->m_uiShownAt = m_uiShowing;
        if (!pclMark->m_psetKeepingShapes) {
            pclMark->m_pclLayout = cl.layout();
            pclMark->m_pclLayout->setCacheEnabled(true);
            pclMark->m_psetKeepingShapes = &m_setKeepingShapes;
            m_setKeepingShapes.insert(pclMark);
        }
    }
    // Block numbers shift with edits, so what left the view is what this showing did not note.
    for (auto it = m_setKeepingShapes.begin(); it != m_setKeepingShapes.end();) {
        CColouredBlockMark* pclMark = *it;
        if (pclMark->m_uiShownAt == m_uiShowing) {
            ++it;
            continue;
        }
        it = m_setKeepingShapes.erase(it);
        vLetShapesGo(*pclMark);
    }
}

void CHtmlCodeHighlighter::highlightBlock(const QString& clStrText)
{
    const int iPrevious = previousBlockState();
    const quint32 uiCookie = iPrevious == -1 ? 0 : quint32(iPrevious);
    const int iBlock = currentBlock().blockNumber();
    if (iBlock < m_iFirstShown || iBlock > m_iLastShown) {
        // Formats left over from an earlier view are dropped with the mark.
        if (auto* pclMark = static_cast<CColouredBlockMark*>(currentBlockUserData())) {
            if (pclMark->m_psetKeepingShapes) {
                m_setKeepingShapes.erase(pclMark);
                vLetShapesGo(*pclMark);
            }
            setCurrentBlockUserData(nullptr);
        }
        setCurrentBlockState(int(m_clScanner.uiParseLine(uiCookie, clStrText, nullptr)));
        return;
    }
    m_aclRuns.resize(size_t(CHtmlSyntaxScanner::iRunCapacity(clStrText.size())));
    CHtmlSyntaxScanner::SRunBuffer clRuns{m_aclRuns.data(), int(m_aclRuns.size()), 0};
    setCurrentBlockState(int(m_clScanner.uiParseLine(uiCookie, clStrText, &clRuns)));
    const int iLength = int(clStrText.size());
    for (int i = 0; i < clRuns.iCount; ++i) {
        const int iStart = m_aclRuns[i].m_nCharPos;
        const int iEnd = i + 1 < clRuns.iCount ? m_aclRuns[i + 1].m_nCharPos : iLength;
        const int iColor = m_aclRuns[i].m_nColorIndex;
        if (iEnd > iStart && iColor >= 0 && iColor < int(m_aclFormats.size()))
            setFormat(iStart, iEnd - iStart, m_aclFormats[iColor]);
    }
    if (!currentBlockUserData())
        setCurrentBlockUserData(new CColouredBlockMark);
}
