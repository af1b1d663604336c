// The .col file: a hand-made 448-byte file read through the colour interface
// and written back byte for byte; short, long, missing and damaged files.
#include "Controls/Tintkit/TintkitColors.h"
#include "support/TempDirFixture.h"

#include <QFont>

#include <cstdint>
#include <functional>

namespace {

// One colour of the fixture: where it lies, what it is, and the question of
// the interface that must answer it.
struct SFixtureColour {
    int iOffset;
    COLORREF crColour;
    const char* pszQuestion;
    std::function<COLORREF()> fnAsk;
};

const std::vector<SFixtureColour>& vecFixtureColours()
{
    static const std::vector<SFixtureColour> s_vecRows = {
        {0x000, 0x102030, "edit fill", [] { return Crf_GetBrushColor(2); }},
        {0x004, 0x112131, "edit background", [] { return Crf_GetBkColor(2); }},
        {0x008, 0x122232, "read-only edit text is the normal text", [] { return Crf_GetTextColorEx(2, 11); }},
        {0x014, 0x132333, "static text", [] { return Crf_GetTextColor(3); }},
        {0x018, 0x142434, "static background", [] { return Crf_GetBkColor(3); }},
        {0x020, 0x152535, "dialog fill", [] { return Crf_GetBrushColor(1); }},
        {0x034, 0x162636, "push button background", [] { return Crf_GetBkColor(4); }},
        {0x040, 0x172737, "pressed push button text is the hot text", [] { return Crf_GetTextColorEx(4, 3); }},
        {0x04C, 0x182838, "pushed button background", [] { return Crf_GetBkColorEx(4, 3); }},
        {0x070, 0x192939, "pressed check box background", [] { return Crf_GetBkColorEx(6, 3); }},
        {0x098, 0x1A2A3A, "disabled radio text", [] { return Crf_GetTextColorEx(7, 9); }},
        {0x0C8, 0x1B2B3B, "selected tree text", [] { return Crf_GetTextColorEx(8, 8); }},
        {0x0D0, 0x1C2C3C, "tree border in any state", [] { return Crf_GetBorderColorEx(8, 5); }},
        {0x0E4, 0x1D2D3D, "hot header text", [] { return Crf_GetTextColorEx(13, 2); }},
        {0x0E8, 0x1E2E3E, "selected row", [] { return Crf_GetBkColorEx(13, 8); }},
        {0x0EC, 0x1F2F3F, "even row", [] { return Crf_GetBkColorEx(13, 5); }},
        {0x0F0, 0x203040, "odd row", [] { return Crf_GetBkColorEx(13, 6); }},
        {0x0F4, 0x213141, "grid lines", [] { return Crf_GetBorderColorEx(13, 6); }},
        {0x130, 0x223242, "progress bar colour", [] { return Crf_GetTextColor(14); }},
        {0x138, 0x233343, "read-only edit background", [] { return Crf_GetBkColorEx(2, 11); }},
        {0x13C, 0x243444, "disabled edit text", [] { return Crf_GetTextColorEx(2, 9); }},
        {0x148, 0x253545, "marked edit background", [] { return Crf_GetBkColorEx(2, 10); }},
        {0x14C, 0x263646, "frame of an unselected tab", [] { return Crf_GetBorderColorEx(10, 12); }},
        {0x15C, 0x273747, "marked area, state 1", [] { return Crf_GetBkColorEx(15, 1); }},
        {0x178, 0x283848, "marked area border, pressed", [] { return Crf_GetBorderColorEx(15, 3); }},
        {0x1B8, 0x293949, "marked tree, selected text", [] { return Crf_GetTextColorEx(9, 8); }},
        {0x1BC, 0x2A3A4A, "marked tree border in any state", [] { return Crf_GetBorderColorEx(9, 3); }},
    };
    return s_vecRows;
}

void vPut32(QByteArray& baBlock, int iOffset, std::uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        baBlock[iOffset + i] = char(uiValue >> (8 * i));
}

// Every byte gets a value of its own, so a byte that moves or is lost shows.
QByteArray baFixtureFile()
{
    QByteArray baBlock(448, '\0');
    for (int i = 0; i < baBlock.size(); ++i)
        baBlock[i] = char((i * 7 + 3) & 0xFF);
    for (const SFixtureColour& clRow : vecFixtureColours())
        vPut32(baBlock, clRow.iOffset, clRow.crColour);
    vPut32(baBlock, 0x17C, 42);
    // "Tahoma", its terminator, then bytes that only a byte-exact writer keeps.
    baBlock.replace(0x180, 7, QByteArray("Tahoma\0", 7));
    vPut32(baBlock, 0x1A0, 400);
    vPut32(baBlock, 0x1A4, 13);
    baBlock[0x1A8] = 1;
    baBlock[0x1A9] = 0;
    baBlock[0x1AA] = char(0xBE);
    baBlock[0x1AB] = char(0xEF);
    return baBlock;
}

QString cStrCurrentName()
{
    QString clStrName = QStringLiteral("unset");
    vGetAktColFileName(&clStrName);
    return clStrName;
}

class SchemeFileTest : public TempDirFixture {
protected:
    void SetUp() override { vSetDefaultColors(); }
    void TearDown() override { vSetDefaultColors(); }

    QByteArray baSavedBlock()
    {
        const QString clStrOut = path(QStringLiteral("saved/Out.col"));
        QDir().mkpath(path(QStringLiteral("saved")));
        vSaveColors(clStrOut);
        return readFile(clStrOut);
    }
};

TEST_F(SchemeFileTest, HandMadeFileIsReadAtItsOffsetsAndWrittenBackByteForByte)
{
    const QByteArray baFixture = baFixtureFile();
    const QString clStrFile = writeFile(QStringLiteral("Fixture.col"), baFixture);
    vLoadColors(clStrFile);

    EXPECT_EQ(cStrCurrentName(), QStringLiteral("Fixture.col"));
    EXPECT_TRUE(cStrGetSchemeReport().isEmpty());
    for (const SFixtureColour& clRow : vecFixtureColours())
        EXPECT_EQ(clRow.fnAsk(), clRow.crColour) << clRow.pszQuestion << " at 0x" << std::hex << clRow.iOffset;
    EXPECT_EQ(iGetNavSizeY(), 42);
    QString clStrFace;
    EXPECT_EQ(vGetFont(clStrFace), QStringLiteral("Tahoma"));
    EXPECT_EQ(iGetFontWeight(), 400);
    EXPECT_EQ(iGetFontHigh(), 13);
    EXPECT_TRUE(fIsItalicAktiv());
    EXPECT_FALSE(fIsUnderlineAktiv());
    ASSERT_NE(pclFnGetNavFont(), nullptr);
    EXPECT_EQ(pclFnGetNavFont()->pixelSize(), 13);
    EXPECT_TRUE(pclFnGetNavFont()->italic());
    EXPECT_EQ(Hbr_GetBrush(1).color(), Tintkit::clColorFromRef(0x152535));

    const QByteArray baSaved = baSavedBlock();
    ASSERT_EQ(baSaved.size(), 448);
    for (int i = 0; i < 448; ++i)
        ASSERT_EQ(quint8(baSaved[i]), quint8(baFixture[i])) << "byte 0x" << std::hex << i;
    EXPECT_EQ(cStrCurrentName(), QStringLiteral("Out.col"));
}

TEST_F(SchemeFileTest, ShortFileReplacesOnlyItsBytes)
{
    const QByteArray baFixture = baFixtureFile();
    vLoadColors(writeFile(QStringLiteral("Short.col"), baFixture.left(100)));

    EXPECT_EQ(cStrCurrentName(), QStringLiteral("Short.col"));
    const QByteArray baBlock = baSavedBlock();
    EXPECT_EQ(baBlock.left(100), baFixture.left(100));
    // 0x064 on keeps the built-in values: hot check box text, then the rest.
    EXPECT_EQ(Crf_GetTextColorEx(6, 2), 0x000000u);
    EXPECT_EQ(Crf_GetBkColorEx(7, 3), 0xC0C0C0u);
    EXPECT_EQ(Crf_GetBkColorEx(13, 8), 0x999966u);
    EXPECT_EQ(iGetNavSizeY(), 30);
}

TEST_F(SchemeFileTest, FilesThatAreNoSchemeLeaveTheBuiltInScheme)
{
    QByteArray baLong = baFixtureFile();
    baLong.append('x');
    writeFile(QStringLiteral("Long.col"), baLong);
    QDir().mkpath(path(QStringLiteral("Folder.col")));
    struct SCase {
        const char* pszWhat;
        QString clStrName;
        QString clStrCurrent;
        bool fReported;
    };
    const SCase aCases[] = {
        // A long file is refused but stays the current scheme's name.
        {"longer than 448 bytes", path(QStringLiteral("Long.col")), QStringLiteral("Long.col"), true},
        {"missing file", path(QStringLiteral("Missing.col")), QString(), false},
        {"empty name: the built-in scheme", QString(""), QString(), false},
        {"bare name not in the program folder", QStringLiteral("NoSuchScheme.col"), QString(), false},
        {"a folder", path(QStringLiteral("Folder.col")), QString(), false},
        // Opens, but every read fails.
        {"unreadable", QStringLiteral("/proc/self/mem"), QString(), true},
    };
    for (const SCase& clCase : aCases) {
        vLoadColors(writeFile(QStringLiteral("Other.col"), baFixtureFile()));
        vLoadColors(clCase.clStrName);
        EXPECT_EQ(cStrCurrentName(), clCase.clStrCurrent) << clCase.pszWhat;
        EXPECT_EQ(Crf_GetBkColor(4), 0xC0C0C0u) << clCase.pszWhat;
        EXPECT_EQ(Crf_GetBkColorEx(13, 5), 0xDEEBEFu) << clCase.pszWhat;
        EXPECT_EQ(iGetNavSizeY(), 30) << clCase.pszWhat;
        EXPECT_EQ(!cStrGetSchemeReport().isEmpty(), clCase.fReported) << clCase.pszWhat;
    }
}

TEST_F(SchemeFileTest, ReportsSayWhatHappenedInGerman)
{
    QByteArray baLong(1000, '\0');
    const QString clStrLong = writeFile(QStringLiteral("Lang.col"), baLong);
    vLoadColors(clStrLong);
    EXPECT_EQ(cStrGetSchemeReport(),
              QStringLiteral("Die Farbschemadatei \"%1\" ist 1000 Byte lang, ein Farbschema hat höchstens 448 Byte. "
                             "Es gilt das eingebaute Farbschema.").arg(clStrLong));

    const QString clStrNoFolder = path(QStringLiteral("kein/Ordner.col"));
    vSaveColors(clStrNoFolder);
    EXPECT_TRUE(cStrGetSchemeReport().startsWith(
        QStringLiteral("Die Farbschemadatei \"%1\" kann nicht geschrieben werden").arg(clStrNoFolder)));
    EXPECT_FALSE(QFileInfo::exists(clStrNoFolder));
    EXPECT_EQ(cStrCurrentName(), QStringLiteral("Ordner.col"));
}

TEST_F(SchemeFileTest, DamagedFontFieldsStillGiveAFont)
{
    QByteArray baBlock = baFixtureFile();
    // No terminator in the face name, and a height no font has.
    baBlock.replace(0x180, 32, QByteArray(32, 'A'));
    vPut32(baBlock, 0x1A4, 0x7FFFFFFF);
    vPut32(baBlock, 0x1A0, std::uint32_t(-5));
    vLoadColors(writeFile(QStringLiteral("Damaged.col"), baBlock));

    QString clStrFace;
    EXPECT_EQ(vGetFont(clStrFace), QString(31, QLatin1Char('A')));
    ASSERT_NE(pclFnGetNavFont(), nullptr);
    EXPECT_EQ(pclFnGetNavFont()->pixelSize(), 11);
    EXPECT_TRUE(cStrGetSchemeReport().contains(QStringLiteral("Schrifthöhe")));
    // The block itself keeps what the file held.
    EXPECT_EQ(iGetFontHigh(), 0x7FFFFFFF);
    EXPECT_EQ(baSavedBlock(), baBlock);
}

TEST_F(SchemeFileTest, FullPathsReportTheirLastComponentAndBackslashesSeparate)
{
    const QString clStrFile = writeFile(QStringLiteral("sub/Blau.col"), baFixtureFile());
    QString clStrBackslashed = clStrFile;
    clStrBackslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    clStrBackslashed.replace(0, 1, QStringLiteral("/"));
    vLoadColors(clStrBackslashed);
    EXPECT_EQ(cStrCurrentName(), QStringLiteral("Blau.col"));
    EXPECT_EQ(Crf_GetBkColorEx(13, 8), 0x1E2E3Eu);
}

} // namespace
