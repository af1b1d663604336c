#include "Syntaxpane/CHtmlCodeHighlighter.h"

#include "Syntaxpane/CSyntaxColors.h"

#include <QTextBlock>
#include <QTextDocument>

namespace {

// Marks a block whose colour formats are set.
class CColouredBlockMark : public QTextBlockUserData {};

} // namespace

CHtmlCodeHighlighter::CHtmlCodeHighlighter(QTextDocument* pclDocument, const CHtmlSyntaxScanner& clScanner,
                                           const CSyntaxColors& clColors)
    : QSyntaxHighlighter(pclDocument), m_clScanner(clScanner), m_clColors(clColors)
{
    vUpdateFormats();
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
    QTextDocument* pclDocument = document();
    for (QTextBlock cl = pclDocument->findBlockByNumber(iFirst); cl.isValid() && cl.blockNumber() <= iLast;
         cl = cl.next())
        if (!fIsColoured(cl))
            rehighlightBlock(cl);
}

void CHtmlCodeHighlighter::highlightBlock(const QString& clStrText)
{
    const int iPrevious = previousBlockState();
    const quint32 uiCookie = iPrevious == -1 ? 0 : quint32(iPrevious);
    const int iBlock = currentBlock().blockNumber();
    if (iBlock < m_iFirstShown || iBlock > m_iLastShown) {
        // Formats left over from an earlier view are dropped with the mark.
        if (currentBlockUserData())
            setCurrentBlockUserData(nullptr);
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
