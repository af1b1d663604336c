// The filtered edits of the type windows on the offscreen platform: what
// the user types is judged as a whole text; a refused change keeps the last
// accepted text, and a text the program sets is shown as it is.
#include "Applikationen/Kestrum/Manager/Actiondesk/CFilteredEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Int and IntPercent stand for the same class in two modes, so one case table can run the integer
// edit with and without its percent mode.
enum class EEdit { Number, Int, IntPercent, Url };

// Hands ownership to the caller through the base class. The final null return is reached only by a
// value outside the enum; the caller dereferences the result without a check, so a new kind needs
// a case here.
std::unique_ptr<CFilteredEdit> pclMakeEdit(EEdit eKind)
{
    switch (eKind) {
    case EEdit::Number: return std::make_unique<CNumberEdit>(nullptr);
    case EEdit::Url: return std::make_unique<CURLEdit>(nullptr);
    case EEdit::Int: return std::make_unique<CIntEdit>(nullptr);
    case EEdit::IntPercent: {
        auto pclEdit = std::make_unique<CIntEdit>(nullptr);
        pclEdit->vSetPercent(true);
        return pclEdit;
    }
    }
    return nullptr;
}

// Pastes the text into the emptied edit, as the user would with Ctrl+V.
QString cStrAfterPaste(CFilteredEdit& clEdit, const QString& clStrBefore, const QString& clStrPasted)
{
    // Selecting everything makes the paste replace the whole text, so the text to judge is exactly
    // the pasted one. Without the selection, "50" pasted behind "7" would be judged as "750".
    clEdit.setText(clStrBefore);
    clEdit.selectAll();
    QApplication::clipboard()->setText(clStrPasted);
    // The text goes in through a key event because setText is not filtered.
    QTest::keyClick(&clEdit, Qt::Key_V, Qt::ControlModifier);
    return clEdit.text();
}

} // namespace

TEST(FilteredEditTest, AWholeTextIsAcceptedOrTheLastValidOneStays)
{
    const struct {
        EEdit eKind;
        const char* pszTyped;
        bool fAccepted;
    } aclCases[] = {
        {EEdit::IntPercent, "0%", true},    {EEdit::IntPercent, "100%", true}, {EEdit::IntPercent, "50", true},
        {EEdit::IntPercent, "101%", false}, {EEdit::IntPercent, "-1%", false}, {EEdit::IntPercent, "5%5", false},
        {EEdit::IntPercent, "5-", false},   {EEdit::Int, "-17", true},          {EEdit::Int, "5%", false},
        {EEdit::Int, "1a", false},          {EEdit::Number, "-1,5", true},      {EEdit::Number, "1,5,5", false},
        {EEdit::Number, "1-5", false},      {EEdit::Number, "1.5", false},      {EEdit::Url, "seite.htm?a=1", true},
        {EEdit::Url, "grün.htm", false},    {EEdit::Url, "a\u00A0b", false},
    };
    // "7" differs from each typed text, so an accepted and a refused paste cannot give the same
    // result.
    for (const auto& clCase : aclCases) {
        const QString clStrTyped = QString::fromUtf8(clCase.pszTyped);
        SCOPED_TRACE(clCase.pszTyped);
        std::unique_ptr<CFilteredEdit> pclEdit = pclMakeEdit(clCase.eKind);
        EXPECT_EQ(cStrAfterPaste(*pclEdit, QStringLiteral("7"), clStrTyped), clCase.fAccepted ? clStrTyped : QStringLiteral("7"));
    }
}

TEST(FilteredEditTest, ARefusedKeyKeepsTextAndSelection)
{
    CIntEdit clEdit(nullptr);
    clEdit.setText(QStringLiteral("42"));
    clEdit.setSelection(0, 1);
    // The x would replace the selected "4" and give "x2". The refusal has to restore the selection
    // as well as the text, since only then does the 9 below replace the "4" and give "92".
    QTest::keyClick(&clEdit, Qt::Key_X);
    EXPECT_EQ(clEdit.text(), QStringLiteral("42"));
    EXPECT_EQ(clEdit.selectionStart(), 0);
    EXPECT_EQ(clEdit.selectedText(), QStringLiteral("4"));
    // The next key is filtered again and may stand.
    QTest::keyClick(&clEdit, Qt::Key_9);
    EXPECT_EQ(clEdit.text(), QStringLiteral("92"));
}

TEST(FilteredEditTest, SwitchingPercentOffAndChangingTheDividerRewriteTheText)
{
    CIntEdit clInt(nullptr);
    clInt.vSetPercent(true);
    clInt.setText(QStringLiteral("50%"));
    clInt.vSetPercent(false);
    EXPECT_EQ(clInt.text(), QStringLiteral("50"));

    CNumberEdit clNumber(nullptr);
    clNumber.setText(QStringLiteral("-1,5"));
    clNumber.vSetDecimalDivider('.');
    EXPECT_EQ(clNumber.text(), QStringLiteral("-1.5"));
    // After the change the comma is refused and the point accepted, the reverse of the Number
    // cases above.
    EXPECT_EQ(cStrAfterPaste(clNumber, QStringLiteral("2.5"), QStringLiteral("3,5")), QStringLiteral("2.5"));
    EXPECT_EQ(cStrAfterPaste(clNumber, QStringLiteral("2.5"), QStringLiteral("3.75")), QStringLiteral("3.75"));
}

TEST(FilteredEditTest, ADamagedStoredTextIsShownAsItIs)
{
    CIntEdit clEdit(nullptr);
    clEdit.setText(QStringLiteral("#FF"));
    EXPECT_EQ(clEdit.text(), QStringLiteral("#FF"));
}
