/*
 * Checks how version information is read out of ELF files and handed on, as string values looked
 * up by name and translation and as a block of fixed numbers. Two sources feed the tests: the
 * library named by BORVANE_DB_LIBRARY, and small images built here around a version note. For the
 * latter, Name=Value texts go into the note, the note into a temporary file, and fRead takes them
 * from there to the getters. The getters answer from what the last fRead kept, so a failed fRead
 * or a vFree leaves them with empty answers.
 */
#include "BasicTools/CFileVersionInfo.h"
#include "support/ElfImage.h"
#include "support/TempDirFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
const QString s_clStrLibrary = QStringLiteral(BORVANE_DB_LIBRARY);

class CFileVersionInfoTest : public TempDirFixture {
protected:
    // A file whose version note holds the pairs, given as "Name=Value" texts.
    QString clStrFileWith(const QStringList& aclPairs)
    {
        // Each pair ends with a zero byte, the last one too. An empty text in the list therefore
        // adds a lone zero byte, which is a pair without name and value.
        QByteArray baPairs;
        for (const QString& clStrPair : aclPairs)
            baPairs += clStrPair.toUtf8() + '\0';
        // The file name is the same for every call, so within one test an image has to be read
        // before the next one is built.
        return writeFile(QStringLiteral("probe"), ElfImage::baElf(true, ElfImage::baVersionNote(baPairs)));
    }
};

} // namespace

TEST_F(CFileVersionInfoTest, ReadsTheVersionOfTheBuiltLibrary)
{
    CFileVersionInfo clInfo;
    ASSERT_TRUE(clInfo.fRead(s_clStrLibrary));
    // The translation is written as eight hex digits and kept as one number: 040704b0 becomes
    // 0x040704b0.
    EXPECT_EQ(clInfo.ulGetTranslation(), 0x040704b0u);
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("ProductName")), QStringLiteral("Borvane Telluvo!"));
    // Naming the block's own translation finds a value just as leaving the argument out does.
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("FileDescription"), 0x040704b0), QStringLiteral("Borvane Datenmodell"));
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("OriginalFilename")), QStringLiteral("libDB.so"));
    // Only the block's own translation has values; the translation itself is no string value.
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("ProductName"), 0x040904b0), QString());
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("Translation")), QString());
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("Comments")), QString());

    const QString clStrFileVersion = clInfo.cStrGetValue(QStringLiteral("FileVersion"));
    // Two empty texts would compare equal below, so the version has to be present for the
    // comparison to mean anything.
    ASSERT_FALSE(clStrFileVersion.isEmpty());
    EXPECT_EQ(clInfo.cStrGetFixedFileVersion(), QString(clStrFileVersion).replace(QLatin1Char('.'), QLatin1Char(',')));
    EXPECT_EQ(clInfo.cStrGetFixedProductVersion(),
              clInfo.cStrGetValue(QStringLiteral("ProductVersion")).replace(QLatin1Char('.'), QLatin1Char(',')));
}

TEST_F(CFileVersionInfoTest, FixedInformationInTheFiftyTwoByteLayout)
{
    CFileVersionInfo clInfo;
    ASSERT_TRUE(clInfo.fRead(s_clStrLibrary));
    SFixedFileInfo clFixed;
    // A field that fGetFixedInfo left out would keep 0xABABABAB and fail below, even where 0 is
    // expected.
    std::memset(&clFixed, 0xAB, sizeof clFixed);
    ASSERT_TRUE(clInfo.fGetFixedInfo(clFixed));
    EXPECT_EQ(clFixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(clFixed.dwStrucVersion, 0x00010000u);
    EXPECT_EQ(clFixed.dwFileType, SFixedFileInfo::s_ulFileTypeDll);
    EXPECT_EQ(clFixed.dwFileFlags, 0u);
    EXPECT_EQ(clFixed.dwFileDateMS, 0u);
    const QString clStrFromNumbers = QString::asprintf("%u,%u,%u,%u", clFixed.dwFileVersionMS >> 16, clFixed.dwFileVersionMS & 0xFFFF,
                                                       clFixed.dwFileVersionLS >> 16, clFixed.dwFileVersionLS & 0xFFFF);
    EXPECT_EQ(clStrFromNumbers, clInfo.cStrGetFixedFileVersion());
}

TEST_F(CFileVersionInfoTest, FilesWithoutVersionGiveFalseAndEmptyTexts)
{
    QFile clLibrary(s_clStrLibrary);
    ASSERT_TRUE(clLibrary.open(QIODevice::ReadOnly));
    const QByteArray baLibrary = clLibrary.readAll();
    // The bytes changed are e_shoff, the eight bytes at offset 40 of a 64-bit ELF header. Changing
    // this copy detaches it, so baLibrary stays whole for the truncated case.
    QByteArray baCorrupt = baLibrary;
    // Section headers pointing past the end of the file.
    baCorrupt.replace(40, 8, QByteArray(8, '\xFF'));

    struct Case { const char* pszName; QString clStrPath; };
    // The text file holds something that looks like a version pair, to show that the pair alone is
    // not enough without an ELF file around it.
    const Case aCases[] = {
        {"missing", path(QStringLiteral("fehlt.so"))},
        {"text file", writeFile(QStringLiteral("text.txt"), "FileVersion=1.0.0.0")},
        {"truncated library", writeFile(QStringLiteral("kurz.so"), baLibrary.left(baLibrary.size() - 100))},
        {"corrupt library", writeFile(QStringLiteral("kaputt.so"), baCorrupt)},
    };
    for (const Case& c : aCases) {
        CFileVersionInfo clInfo;
        // Fills the object first; on a new object the empty answers below would prove nothing.
        ASSERT_TRUE(clInfo.fRead(s_clStrLibrary));
        // A failed read also drops what an earlier read found.
        EXPECT_FALSE(clInfo.fRead(c.clStrPath)) << c.pszName;
        EXPECT_EQ(clInfo.ulGetTranslation(), 0u) << c.pszName;
        EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("ProductName")), QString()) << c.pszName;
        EXPECT_EQ(clInfo.cStrGetFixedFileVersion(), QString()) << c.pszName;
        SFixedFileInfo clFixed;
        EXPECT_FALSE(clInfo.fGetFixedInfo(clFixed)) << c.pszName;
    }

    CFileVersionInfo clInfo;
    // An object that has never read a file answers with an empty text as well.
    EXPECT_EQ(clInfo.cStrGetFixedProductVersion(), QString());
    ASSERT_TRUE(clInfo.fRead(s_clStrLibrary));
    clInfo.vFree();
    EXPECT_EQ(clInfo.ulGetTranslation(), 0u);
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("ProductName")), QString());
}

TEST_F(CFileVersionInfoTest, ABlockWithoutAUsableTranslationIsNotKept)
{
    // Three ways to have no usable translation: an empty pair in its place, four digits instead of
    // eight, and eight characters of which x and y are no hex digits.
    for (const QString& clStrTranslation : {QString(), QStringLiteral("Translation=0407"), QStringLiteral("Translation=0407xyb0")}) {
        CFileVersionInfo clInfo;
        // The version text is a good one in all three files, so the refusal can only come from the
        // translation.
        EXPECT_FALSE(clInfo.fRead(clStrFileWith({QStringLiteral("FileVersion=1.2.3.4"), clStrTranslation})))
            << clStrTranslation.toStdString();
        EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("FileVersion")), QString());
    }
    CFileVersionInfo clInfo;
    ASSERT_TRUE(clInfo.fRead(clStrFileWith({QStringLiteral("Translation=040904e4"), QStringLiteral("FileVersion=1.2.3.4")})));
    EXPECT_EQ(clInfo.ulGetTranslation(), 0x040904e4u);
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("FileVersion"), 0x040904e4), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(clInfo.cStrGetValue(QStringLiteral("FileVersion"), 0x040704b0), QString());
}

TEST_F(CFileVersionInfoTest, FixedVersionsComeFromTheVersionTexts)
{
    struct Case { QString clStrFile; QString clStrProduct; QString clStrFileFixed; QString clStrProductFixed; };
    // Missing parts count as 0, so 5,6 becomes 5,6,0,0, and a comma separates as well as a dot. A
    // part has to fit into 16 bits: 65535 passes, 65536 does not. A fifth part, a letter or a
    // missing text is refused, and one bad text empties both fixed versions although the other
    // could be read.
    const Case aCases[] = {
        {QStringLiteral("1.2.3.4"), QStringLiteral("5,6"), QStringLiteral("1,2,3,4"), QStringLiteral("5,6,0,0")},
        {QStringLiteral("65535.0.0.65535"), QStringLiteral("7"), QStringLiteral("65535,0,0,65535"), QStringLiteral("7,0,0,0")},
        // Without two readable version texts there is no fixed information.
        {QStringLiteral("1.x"), QStringLiteral("1.0"), QString(), QString()},
        {QStringLiteral("65536.0"), QStringLiteral("1.0"), QString(), QString()},
        {QStringLiteral("1.2.3.4.5"), QStringLiteral("1.0"), QString(), QString()},
        {QStringLiteral("1.0"), QString(), QString(), QString()},
    };
    for (const Case& c : aCases) {
        CFileVersionInfo clInfo;
        // The read succeeds for the unreadable versions too; they cost the fixed information but
        // not the string values.
        ASSERT_TRUE(clInfo.fRead(clStrFileWith({QStringLiteral("Translation=040704b0"), QStringLiteral("OriginalFilename=Programm"),
                                                QStringLiteral("FileVersion=") + c.clStrFile,
                                                QStringLiteral("ProductVersion=") + c.clStrProduct})));
        EXPECT_EQ(clInfo.cStrGetFixedFileVersion(), c.clStrFileFixed) << c.clStrFile.toStdString();
        EXPECT_EQ(clInfo.cStrGetFixedProductVersion(), c.clStrProductFixed) << c.clStrProduct.toStdString();
        SFixedFileInfo clFixed;
        EXPECT_EQ(clInfo.fGetFixedInfo(clFixed), !c.clStrFileFixed.isEmpty());
        if (!c.clStrFileFixed.isEmpty()) {
            // The structure is looked at only where fGetFixedInfo is expected to succeed.
            EXPECT_EQ(clFixed.dwFileType, SFixedFileInfo::s_ulFileTypeApp);
        }
    }
}

TEST_F(CFileVersionInfoTest, TheNamedGettersGiveTheStringValuesAsWritten)
{
    CFileVersionInfo clInfo;
    ASSERT_TRUE(clInfo.fRead(clStrFileWith({QStringLiteral("Translation=040704b0"), QStringLiteral("FileVersion=1, 2, 3, 4"),
                                            QStringLiteral("ProductVersion=2.0 Beta"), QStringLiteral("ProductName=Telluvo!"),
                                            QStringLiteral("FileDescription=Anwendung"), QStringLiteral("LegalCopyright=(c) 2026")})));
    EXPECT_EQ(clInfo.cStrGetFileVersion(), "1, 2, 3, 4");
    EXPECT_EQ(clInfo.cStrGetProductVersion(), "2.0 Beta");
    EXPECT_EQ(clInfo.cStrGetProductName(), "Telluvo!");
    EXPECT_EQ(clInfo.cStrGetFileDescription(), "Anwendung");
    EXPECT_EQ(clInfo.cStrGetLegalCopyright(), "(c) 2026");
    // The fixed numbers need numbers: the product version has none.
    EXPECT_EQ(clInfo.cStrGetFixedProductVersion(), QString());

    // Reads into the same object again. A translation without any values is enough for success,
    // and none of the five earlier texts may survive.
    ASSERT_TRUE(clInfo.fRead(clStrFileWith({QStringLiteral("Translation=040704b0")})));
    for (const QString& clStrValue : {clInfo.cStrGetFileVersion(), clInfo.cStrGetProductVersion(), clInfo.cStrGetProductName(),
                                      clInfo.cStrGetFileDescription(), clInfo.cStrGetLegalCopyright()})
        EXPECT_EQ(clStrValue, QString());
}
