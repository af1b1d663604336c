/*
 * Source lines become HTML by scanning each one into colour runs and writing every run as an
 * element with its text and background colour. The cookie the scanner returns for one line is the
 * input for the next, so the lines must be handled in order, even those left out of the copy.
 */
#include "Syntaxpane/CFormattedCopy.h"

#include "Syntaxpane/CHtmlSyntaxScanner.h"
#include "Syntaxpane/CSyntaxColors.h"

#include "BasicTools/HtmlEntities.h"

#include <vector>

namespace {

constexpr int s_iMaxCopiedLine = 1024;

// Red first, as HTML writes a colour.
QString clStrCopyColor(quint32 uiRef)
{
    // Swaps the lowest and the third byte: 0x00C08040 becomes 4080C0.
    const quint32 uiRgb = ((uiRef & 0xFF) << 16) | (uiRef & 0xFF00) | ((uiRef >> 16) & 0xFF);
    return QStringLiteral("%1").arg(uiRgb, 6, 16, QLatin1Char('0'));
}

} // namespace

SFormattedCopy clFormattedCopy(const CHtmlSyntaxScanner& clScanner, const CSyntaxColors& clColors,
                               quint32 uiCookieBefore, const QStringList& aclStrLines, int iFirstLine)
{
    SFormattedCopy clCopy;
    QString& clStrOut = clCopy.clStrHtml;
    clStrOut = QStringLiteral("<PRE>\r\n");
    // A run whose background equals this colour is written without a STYLE attribute.
    const quint32 uiReference = clColors.GetColor(0);
    std::vector<TEXTBLOCK> aclRuns;
    quint32 uiCookie = uiCookieBefore;
    for (int iLine = 0; iLine < aclStrLines.size(); ++iLine) {
        const QString& clStrLine = aclStrLines[iLine];
        if (clStrLine.size() >= s_iMaxCopiedLine) {
            // Turns a count from 0 into one from 1: with iFirstLine 10, the third copied line is
            // reported as 13.
            clCopy.aiTooLongLines.append(iFirstLine + iLine + 1);
            // Scanned without a run buffer, just for the cookie: without it the lines that follow
            // could be coloured from the wrong state.
            uiCookie = clScanner.uiParseLine(uiCookie, clStrLine, nullptr);
            continue;
        }
        aclRuns.resize(size_t(CHtmlSyntaxScanner::iRunCapacity(clStrLine.size())));
        CHtmlSyntaxScanner::SRunBuffer clRuns{aclRuns.data(), int(aclRuns.size()), 0};
        uiCookie = clScanner.uiParseLine(uiCookie, clStrLine, &clRuns);
        const auto vAppendRun = [&](const QString& clStrText, quint32 uiColor, quint32 uiBackground) {
            const QString clStrStyle =
                uiBackground == uiReference
                    ? QString()
                    : QStringLiteral("STYLE=\"BACKGROUND-COLOR: #%1\" ").arg(clStrCopyColor(uiBackground));
            // This form of arg fills all places in one pass, so a "%1" inside the copied text
            // stays as it is.
            clStrOut += QStringLiteral("<FONT %1COLOR=\"#%2\">%3</FONT>")
                            .arg(clStrStyle, clStrCopyColor(uiColor), clStrText);
        };
        // A line without runs still gets one empty element.
        if (clRuns.iCount == 0)
            vAppendRun(QString(), CSyntaxColors::uiColorRef(0, 0, 0), CSyntaxColors::uiColorRef(255, 255, 255));
        for (int i = 0; i < clRuns.iCount; ++i) {
            const int iStart = aclRuns[i].m_nCharPos;
            // A run stores only its start and reaches to the next one or the line's end: starts 0
            // and 5 in a line of 12 characters give 0 to 4 and 5 to 11.
            const int iEnd = i + 1 < clRuns.iCount ? aclRuns[i + 1].m_nCharPos : int(clStrLine.size());
            QString clStrText = clStrLine.mid(iStart, qMax(0, iEnd - iStart));
            // Encoded only after cutting, since entities lengthen the text and the run positions
            // count source characters.
            vEncodeHtmlEntities(clStrText);
            const int iColor = aclRuns[i].m_nColorIndex;
            vAppendRun(clStrText, clColors.GetColor(iColor), clColors.GetBkgndColor(iColor));
        }
        clStrOut += QStringLiteral("\r\n");
    }
    clStrOut += QStringLiteral("</PRE>\r\n");
    return clCopy;
}
