// Drives the line scanner over the editor's text blocks. Each block keeps the
// cookie its line hands on as its user state, so an edit rescans only from
// the edited line until a cookie comes out unchanged. Only the blocks the view
// shows get colour formats; the others get their cookie alone and are
// coloured when they come into view, so loading a large file does not colour
// text nobody looks at. The blocks in view keep their shaped glyphs between
// repaints (a coloured line is many short runs, and shaping them again at
// every key costs more than the key); a block that leaves the view lets them
// go, so memory stays bounded by one screen.
#pragma once

#include "Syntaxpane/CHtmlSyntaxScanner.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <unordered_set>
#include <vector>

class CColouredBlockMark;
class CSyntaxColors;

class CHtmlCodeHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    CHtmlCodeHighlighter(QTextDocument* pclDocument, const CHtmlSyntaxScanner& clScanner, const CSyntaxColors& clColors);
    ~CHtmlCodeHighlighter() override;

    // The formats of the 20 colour indexes, taken again from the colour table.
    void vUpdateFormats();
    // The blocks from iFirst to iLast (block numbers) are the ones shown; those
    // of them without colours are coloured now and keep their shapes; blocks
    // shown before and not now let theirs go.
    void vShowBlocks(int iFirst, int iLast);
    // Whether the block carries colour formats.
    static bool fIsColoured(const QTextBlock& clBlock);

protected:
    void highlightBlock(const QString& clStrText) override;

private:
    const CHtmlSyntaxScanner& m_clScanner;
    const CSyntaxColors& m_clColors;
    std::array<QTextCharFormat, 20> m_aclFormats;
    std::vector<TEXTBLOCK> m_aclRuns;
    int m_iFirstShown = 0;
    int m_iLastShown = -1;
    // The marks of the blocks whose layouts keep their shapes, and the number
    // of the last showing, which each of them notes when it is shown.
    std::unordered_set<CColouredBlockMark*> m_setKeepingShapes;
    unsigned m_uiShowing = 0;
};
