// The auto-scroll edit shows its vertical scroll bar exactly while the text
// has more lines than fit, as the user types, pastes and deletes.
#include "UiTools/CAutoScrollEdit.h"

#include "support/TypeText.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

TEST(CAutoScrollEdit, TheScrollBarComesWithMoreLinesThanFitAndGoesWithThem)
{
    CAutoScrollEdit clEdit;
    // Room for about five lines, with 12 pixels over for frame and margins; measuring in line
    // spacings keeps the test independent of the font.
    clEdit.resize(200, 5 * clEdit.fontMetrics().lineSpacing() + 12);
    clEdit.show();
    clEdit.setFocus();
    QApplication::processEvents();
    vTypeText(&clEdit, QStringLiteral("Größe"));
    EXPECT_EQ(clEdit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    // The leading line break ends the typed word's line, so the paste makes eight lines where five
    // fit.
    QApplication::clipboard()->setText(QStringLiteral("\nzwei\ndrei\nvier\nfünf\nsechs\nsieben\nacht"));
    QTest::keySequence(&clEdit, QKeySequence::Paste);
    EXPECT_EQ(clEdit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    QTest::keySequence(&clEdit, QKeySequence::SelectAll);
    QTest::keyClick(&clEdit, Qt::Key_Delete);
    EXPECT_EQ(clEdit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// No text change follows the show, so the bar can only come from the edit's reaction to its size:
// six lines against room for three.
TEST(CAutoScrollEdit, TextSetBeforeTheEditShowsGetsItsScrollBarWithTheFirstSize)
{
    CAutoScrollEdit clEdit;
    clEdit.resize(200, 3 * clEdit.fontMetrics().lineSpacing() + 12);
    clEdit.setPlainText(QStringLiteral("eins\nzwei\ndrei\nvier\nfünf\nsechs"));
    clEdit.show();
    QApplication::processEvents();
    EXPECT_EQ(clEdit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}
