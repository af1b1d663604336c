/*
 * Counts the laid-out lines of the text on each text change and resize, and turns the vertical bar
 * fully on when they exceed what the viewport holds, else fully off.
 */
#include "UiTools/CAutoScrollEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

CAutoScrollEdit::CAutoScrollEdit(QWidget* pclParent)
    : QPlainTextEdit(pclParent)
{
    setObjectName(QStringLiteral("AutoScrollEdit"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, &CAutoScrollEdit::vUpdateScrollBar);
}

void CAutoScrollEdit::vUpdateScrollBar()
{
    bool fShow = false;
    // characterCount includes the closing paragraph mark, so texts of at most one character skip
    // the count.
    if (document()->characterCount() - 1 > 1) {
        int iLines = 0;
        for (QTextBlock clBlock = document()->begin(); clBlock.isValid(); clBlock = clBlock.next()) {
            document()->documentLayout()->blockBoundingRect(clBlock);   // lays the block out
            iLines += qMax(1, clBlock.layout() ? clBlock.layout()->lineCount() : 1);
        }
        const int iLineHeight = qMax(1, fontMetrics().lineSpacing());
        // A viewport 100 high with 16 per line holds 6 lines, so a seventh brings the bar.
        fShow = viewport()->height() / iLineHeight < iLines;
    }
    const Qt::ScrollBarPolicy ePolicy = fShow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != ePolicy)
        setVerticalScrollBarPolicy(ePolicy);
}

void CAutoScrollEdit::resizeEvent(QResizeEvent* pclEvent)
{
    QPlainTextEdit::resizeEvent(pclEvent);
    vUpdateScrollBar();
}
