/*
 * Checks the reader of version notes in ELF files, with the built platform library and with small
 * images put together in memory. Most tests write their bytes to a temporary file, read it with a
 * new CElfVersionNote, and look at the result and the pairs. Images that read correctly come
 * first; the later tests change or cut such files, so that a refusal can be put down to that
 * change.
 */
#include "Platform/System/CElfVersionNote.h"
#include "support/ElfImage.h"
#include "support/TempDirFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace ElfImage;

namespace {

// Zeros separate the entries, so the length has to come from the array's size; a search for the
// first zero would end after FileVersion. The third entry has no '=' and must not turn up among
// the pairs.
constexpr char s_acPairs[] = "FileVersion=2.3.4.5\0ProductName=Probe \xC3\xA4\0ohne Gleichheitszeichen\0Translation=040704b0";
// The last pair without its zero: the description's end closes it too.
const QByteArray s_baPairs(s_acPairs, sizeof s_acPairs - 1);

QByteArray baVersionNotes()
{
    // A foreign note first: the reader walks past it.
    return baNote("GNU", 3, QByteArray(20, '\x11')) + baVersionNote(s_baPairs);
}

class CElfVersionNoteTest : public TempDirFixture {
protected:
    // Each call overwrites the same probe.so, so a test can try many images in a row.
    bool fReadBytes(const QByteArray& ba, CElfVersionNote& clNote)
    {
        return clNote.fRead(writeFile(QStringLiteral("probe.so"), ba));
    }
};

} // namespace

TEST_F(CElfVersionNoteTest, ReadsTheNoteOfTheBuiltLibrary)
{
    CElfVersionNote clNote;
    ASSERT_TRUE(clNote.fRead(QStringLiteral(BORVANE_PLATFORM_LIBRARY)));
    QStringList aclNames;
    for (const CElfVersionNote::Pair& clPair : clNote.aclGetPairs())
        aclNames << clPair.first;
    // The lists are compared as a whole, so a missing, additional or reordered entry in the
    // library's note fails here.
    EXPECT_EQ(aclNames, (QStringList{"CompanyName", "ProductName", "ProductVersion", "FileVersion", "FileDescription",
                                     "LegalCopyright", "OriginalFilename", "Translation"}));
    // The lower-case name has to find FileDescription: lookup ignores case.
    EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("filedescription")), QStringLiteral("Borvane Plattformdienste"));
    EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("OriginalFilename")), QFileInfo(QStringLiteral(BORVANE_PLATFORM_LIBRARY)).fileName());
    EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("Translation")), QStringLiteral("040704b0"));
    EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("Fehlt")), QString());
}

TEST_F(CElfVersionNoteTest, ReadsBothElfClasses)
{
    for (bool f64 : {false, true}) {
        CElfVersionNote clNote;
        ASSERT_TRUE(fReadBytes(baElf(f64, baVersionNotes()), clNote)) << f64;
        ASSERT_EQ(clNote.aclGetPairs().size(), 3) << "an entry without '=' is left out";
        EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("FileVersion")), QStringLiteral("2.3.4.5"));
        // The bytes C3 A4 in the note are UTF-8 and have to arrive as one character.
        EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("ProductName")), QStringLiteral("Probe ä"));
        EXPECT_EQ(clNote.cStrGetValue(QStringLiteral("Translation")), QStringLiteral("040704b0"));
    }
}

TEST_F(CElfVersionNoteTest, FilesWithoutTheNoteAnswerFalse)
{
    struct Case { const char* pszName; QByteArray baFile; };
    // Each image differs from a readable one in a single point, such as the last letter of the
    // owner or the type 2 in place of 1. In the last case the owner's size is 7, while ELF counts
    // the closing zero of "Borvane" and needs 8.
    const Case aCases[] = {
        {"empty file", QByteArray()},
        {"text file", QByteArray("FileVersion=1.0.0.0\n")},
        {"no version note", baElf(true, baNote("GNU", 3, QByteArray(20, '\x11')))},
        {"other owner", baElf(true, baNote("Borvanf", 1, s_baPairs))},
        {"other type", baElf(true, baNote("Borvane", 2, s_baPairs))},
        {"owner without its zero", baElf(false, baLittle32(7) + baLittle32(4) + baLittle32(1) + "Borvane\0" + "A=B\0")},
    };
    for (const Case& c : aCases) {
        CElfVersionNote clNote;
        EXPECT_FALSE(fReadBytes(c.baFile, clNote)) << c.pszName;
        EXPECT_TRUE(clNote.aclGetPairs().isEmpty()) << c.pszName;
    }
    CElfVersionNote clNote;
    EXPECT_FALSE(clNote.fRead(path(QStringLiteral("fehlt.so"))));
    // A folder in place of a file also has to give false.
    EXPECT_FALSE(clNote.fRead(path()));
}

TEST_F(CElfVersionNoteTest, DamagedHeadersAndNotesAnswerFalse)
{
    const QByteArray ba64 = baElf(true, baVersionNotes());
    // A section header in a 64-bit ELF file has 64 bytes, and the note section's is the last thing
    // in the image.
    const qsizetype iNoteSection = ba64.size() - 64;
    // The ELF header takes 64 bytes and the data 12. The foreign note has 12 bytes of sizes and
    // type, 4 for "GNU" with its zero and 20 of description, so the version note starts at 112.
    const qsizetype iVersionNote = 64 + 12 + 12 + 4 + 20;   // after the data and the foreign note
    struct Case { const char* pszName; qsizetype iAt; QByteArray baBytes; };
    // In the 64-bit header, byte 4 is the class, 5 the byte order, 40 the offset of the section
    // table, 58 the size of an entry and 60 their number; within a section header, 24 is the
    // offset and 32 the size. The very large values test sums that overflow: an owner size of
    // 0xFFFFFFFD rounded up to a multiple of 4 becomes 0 in 32 bits.
    const Case aCases[] = {
        {"big-endian", 5, QByteArray(1, '\x02')},
        {"unknown class", 4, QByteArray(1, '\x03')},
        {"section table beyond the end", 40, baLittle32(0xFFFFFF00) + baLittle32(0xFFFFFFFF)},
        {"section table at 0", 40, QByteArray(8, '\0')},
        {"entries too small", 58, QByteArray("\x10\x00", 2)},
        {"too many entries", 60, QByteArray("\xFF\xFF", 2)},
        {"note section beyond the end", iNoteSection + 24, baLittle32(0xFFFFFFF0) + baLittle32(0xFFFFFFFF)},
        {"note section size wraps", iNoteSection + 32, baLittle32(0xFFFFFFFF) + baLittle32(0xFFFFFFFF)},
        {"owner size beyond the section", iVersionNote, baLittle32(0xFFFFFFFD)},
        {"description size beyond the section", iVersionNote + 4, baLittle32(0x7FFFFFFF)},
        {"foreign note size runs off", 64 + 12 + 4, baLittle32(0xFFFFFFFF)},
    };
    for (const Case& c : aCases) {
        // Every case damages a new copy, and replacing as many bytes as it inserts keeps all other
        // offsets in place.
        QByteArray ba = ba64;
        ba.replace(c.iAt, c.baBytes.size(), c.baBytes);
        CElfVersionNote clNote;
        EXPECT_FALSE(fReadBytes(ba, clNote)) << c.pszName;
        EXPECT_TRUE(clNote.aclGetPairs().isEmpty()) << c.pszName;
    }
}

TEST_F(CElfVersionNoteTest, TruncatedCopiesOfTheLibraryAnswerFalse)
{
    QFile clFile(QStringLiteral(BORVANE_PLATFORM_LIBRARY));
    ASSERT_TRUE(clFile.open(QIODevice::ReadOnly));
    // The cuts leave only the four magic bytes, the 16 identification bytes, one byte less than a
    // 64-bit ELF header, half the file, and all but its last byte.
    const QByteArray baLibrary = clFile.readAll();
    // The section header table lies at the end of the file.
    for (qsizetype iLength : {qsizetype(4), qsizetype(16), qsizetype(63), baLibrary.size() / 2, baLibrary.size() - 1}) {
        CElfVersionNote clNote;
        EXPECT_FALSE(fReadBytes(baLibrary.left(iLength), clNote)) << iLength;
    }
    // Reading the uncut copy shows that the cuts caused the failures above, not the copying.
    CElfVersionNote clNote;
    EXPECT_TRUE(fReadBytes(baLibrary, clNote)) << "the whole copy still reads";
}
