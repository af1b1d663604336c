// The visual editor's save merge on its own, for edits the engine makes in
// ways a test cannot make it repeat headless: the template read, the engine's
// text of the page as shown and as it is now.
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneSaveMerge.h"

#include <gtest/gtest.h>

// A word typed over at the end of a list item without its end tag: the
// engine's text has lost the line end after the word; the template keeps it.
TEST(PagepaneSaveMerge, WhitespaceTheEngineDroppedAtATextsEndIsNoEdit)
{
    const QString clStrRead = QStringLiteral("<HTML>\r\n<BODY>\r\n<UL>\r\n<LI>Kostenvoranschlag gratis\r\n<LI>Abholung im Stadtgebiet\r\n</UL>\r\n</BODY>\r\n</HTML>\r\n");
    const QString clStrShown = QStringLiteral("<html><head></head><body>\r\n<ul>\r\n<li>Kostenvoranschlag gratis\r\n</li><li>Abholung im Stadtgebiet\r\n</li></ul>\r\n\r\n\r\n</body></html>");
    QString clStrEdited = clStrShown;
    clStrEdited.replace(QStringLiteral("gratis\r\n"), QStringLiteral("kostenlos"));
    QString clStrExpected = clStrRead;
    clStrExpected.replace(QStringLiteral("gratis"), QStringLiteral("kostenlos"));
    EXPECT_EQ(PagepaneSaveMerge::clStrMerge(clStrRead, clStrShown, clStrEdited).toStdString(), clStrExpected.toStdString());
}
