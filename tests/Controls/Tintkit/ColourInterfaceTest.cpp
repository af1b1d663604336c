// The colour and font interface: built-in answers, types outside 1 to 15,
// the setters that also rebuild brushes, and the navigation font.
#include "Controls/Tintkit/CTintkitImageList.h"
#include "Controls/Tintkit/TintkitColors.h"

#include <QFont>

namespace {

class ColourInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { vSetDefaultColors(); }
    void TearDown() override { vSetDefaultColors(); }
};

TEST_F(ColourInterfaceTest, BuiltInAndOutOfRangeAnswers)
{
    struct SCase {
        const char* pszWhat;
        COLORREF crAnswer;
        COLORREF crExpected;
    };
    const SCase aCases[] = {
        {"edit fill", Crf_GetBrushColor(2), 0xE7FBFF},
        {"hot push button text", Crf_GetTextColorEx(4, 2), 0xFFFFFF},
        {"disabled push button text", Crf_GetTextColorEx(4, 9), 0x808080},
        {"pressed radio background", Crf_GetBkColorEx(7, 3), 0xC0C0C0},
        {"hot check box text", Crf_GetTextColorEx(6, 2), 0x000000},
        {"report list header answers normal values", Crf_GetBkColorEx(13, 4), 0x808080},
        {"selected report row", Crf_GetBkColorEx(13, 8), 0x999966},
        {"progress bar", Crf_GetTextColor(14), 0x660000},
        {"marked edit fill", Crf_GetBrushColorEx(2, 10), 0xFFFFD0},
        {"read-only edit fill", Crf_GetBrushColorEx(2, 11), 0xC0C0C0},
        {"marked area text, disabled", Crf_GetTextColorEx(15, 9), 0xC0C0C0},
        {"marked tree fill", Crf_GetBrushColor(9), 0xD0D0D0},
        {"state without own value answers normal", Crf_GetBkColorEx(3, 2), 0xC0C0C0},
        {"text of type 16 is 0", Crf_GetTextColor(16), 0},
        {"text ex of type 0 is 0", Crf_GetTextColorEx(0, 2), 0},
        {"fill of type 16 is the dialog's", Crf_GetBrushColor(16), 0xC0C0C0},
        {"progress bar border is the dialog's", Crf_GetBorderColor(14), 0x000000},
        {"background ex of type 16 is the edit field's", Crf_GetBkColorEx(16, 0), 0xE7FBFF},
        {"transparent colour", Crf_GetTransparentColor(), 0xFF00FF},
    };
    for (const SCase& clCase : aCases)
        EXPECT_EQ(clCase.crAnswer, clCase.crExpected) << clCase.pszWhat;
    EXPECT_EQ(Hbr_GetBrush(0).color(), Hbr_GetBrush(1).color());
    EXPECT_EQ(Hbr_GetBrush(16).color(), Hbr_GetBrush(1).color());
    EXPECT_EQ(nGetImageSizeX(), 14);
    EXPECT_EQ(nGetImageSizeY(), 15);
}

TEST_F(ColourInterfaceTest, SettersWriteTheirOffsetAndOnlyBrushSettersRebuild)
{
    vSetBkColorEx_Crf(2, 9, 0x123456);
    EXPECT_EQ(Crf_GetBkColorEx(2, 9), 0x123456u);
    EXPECT_EQ(Crf_GetBrushColorEx(2, 9), 0x123456u);
    EXPECT_EQ(Hbr_GetBrushEx(2, 11).color(), Tintkit::clColorFromRef(0x123456));

    vSetBkColorEx_Crf(2, 10, 0x654321);
    EXPECT_EQ(Crf_GetBkColorEx(2, 10), 0x654321u);
    EXPECT_EQ(Crf_GetBrushColorEx(2, 10), 0xFFFFD0u);

    // Pressed push button: the setter writes the normal text, the getter reads the hot one.
    vSetTextColorEx_Crf(4, 3, 0x0000FF);
    EXPECT_EQ(Crf_GetTextColor(4), 0x0000FFu);
    EXPECT_EQ(Crf_GetTextColorEx(4, 3), 0xFFFFFFu);

    vSetBorderColor_Crf(14, 0x00FF00);
    EXPECT_EQ(Crf_GetBorderColor(14), 0x000000u);
    EXPECT_EQ(Crf_GetBorderColor(1), 0x000000u);

    // A plain colour setter changes the block; the brush follows only at the next rebuild.
    vSetTextColor_Crf(16, 0xABCDEF);
    vSetBrushColor_Crf(4, 0x00FF00);
    EXPECT_EQ(Hbr_GetBrush(4).color(), Tintkit::clColorFromRef(0x00FF00));
    vSetBrushColorEx_Crf(2, 0x0000AA, 5);
    EXPECT_EQ(Crf_GetBrushColor(2), 0x0000AAu);
    EXPECT_EQ(Hbr_GetBrushEx(2, 0).color(), Tintkit::clColorFromRef(0x0000AA));
}

TEST_F(ColourInterfaceTest, NewNavigationFontKeepsTheOldOneAlive)
{
    const QFont* pclBefore = pclFnGetNavFont();
    ASSERT_NE(pclBefore, nullptr);
    const QString clStrFaceBefore = pclBefore->family();
    vSetFont(QStringLiteral("DejaVu Sans"));
    const QFont* pclAfter = pclFnGetNavFont();
    EXPECT_NE(pclAfter, pclBefore);
    EXPECT_EQ(pclBefore->family(), clStrFaceBefore);
    EXPECT_EQ(pclAfter->family(), QStringLiteral("DejaVu Sans"));
    vSetFontHigh(20);
    EXPECT_EQ(pclFnGetNavFont()->pixelSize(), 20);
    vSetFontWeight(400);
    EXPECT_EQ(pclFnGetNavFont()->weight(), QFont::Normal);
    vSetUnderline(true);
    EXPECT_TRUE(fIsUnderlineAktiv());
    EXPECT_TRUE(pclFnGetNavFont()->underline());

    // A face name longer than the field keeps its first 31 characters.
    vSetFont(QString(40, QLatin1Char('F')));
    QString clStrFace;
    EXPECT_EQ(vGetFont(clStrFace), QString(31, QLatin1Char('F')));
}

TEST_F(ColourInterfaceTest, PaletteIsTheColourCube)
{
    QList<QRgb> clPalette;
    vGetSavePal(&clPalette);
    ASSERT_EQ(clPalette.size(), 216);
    EXPECT_EQ(clPalette[0], qRgb(255, 255, 255));
    EXPECT_EQ(clPalette[1], qRgb(255, 255, 204));
    EXPECT_EQ(clPalette[36], qRgb(204, 255, 255));
    EXPECT_EQ(clPalette[215], qRgb(0, 0, 0));
}

} // namespace
