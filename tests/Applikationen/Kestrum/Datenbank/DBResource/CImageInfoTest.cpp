// The image size readers on headers built byte by byte: each kind, the
// JPEG marker scan with its fill bytes and segments, and files that end
// early or only look like a kind.
#include "Applikationen/Kestrum/Datenbank/DBResource/CImageInfo.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Packs each int into one byte by narrowing it to char, so callers pass values from 0 to 255. For
// example {0x80, 0x02} becomes the two bytes 80 02, which a little-endian reader takes as 640.
QByteArray baImageBytes(std::initializer_list<int> aiBytes)
{
    QByteArray ba;
    for (const int i : aiBytes)
        ba.append(static_cast<char>(i));
    return ba;
}

// The frame rectangle of a movie: 5 bits of N, then four signed N-bit values.
QByteArray baSwfRect(int iBits, std::initializer_list<long> alValues)
{
    // The fields of the rectangle aren't aligned to bytes, so they are first gathered as single
    // bits, highest bit first, and packed at the end.
    QList<bool> aBits;
    for (int i = 4; i >= 0; --i)
        aBits << (((iBits >> i) & 1) != 0);
    // The cast to unsigned long keeps the two's complement pattern, so a negative value gives its
    // proper low N bits: -200 in 16 bits is written as FF38. N has to be wide enough for the sign
    // bit as well.
    for (const long lValue : alValues)
        for (int i = iBits - 1; i >= 0; --i)
            aBits << (((static_cast<unsigned long>(lValue) >> i) & 1) != 0);
    // Rounds up to whole bytes and leaves the spare bits zero. With N = 15 there are 5 + 4 * 15 =
    // 65 bits, hence 9 bytes.
    QByteArray ba((aBits.size() + 7) / 8, '\0');
    for (qsizetype i = 0; i < aBits.size(); ++i)
        if (aBits[i])
            ba[i / 8] = static_cast<char>(ba[i / 8] | (0x80 >> (i % 8)));
    return ba;
}

// A frame header stores the height before the width, both big-endian. The length 0x0011 announces
// 17 bytes, but the array stops after the component count, so a case that ends here also shows
// that the size is taken without reading the rest of the segment.
QByteArray baJpegFrame(int iMarker, int iHeight, int iWidth)
{
    return baImageBytes({0xFF, iMarker, 0x00, 0x11, 0x08, iHeight >> 8, iHeight & 0xFF, iWidth >> 8, iWidth & 0xFF, 0x03});
}

// Each JPEG case begins with this start-of-image marker. The segment lengths below count their own
// two bytes, which is why 16 is followed by 14 filler bytes and 300 (0x012C) by 298.
const QByteArray s_baJpegStart = baImageBytes({0xFF, 0xD8});
// An APP0 segment of 16 bytes and an APP1 segment of 300 bytes.
const QByteArray s_baJpegApps = baImageBytes({0xFF, 0xE0, 0x00, 0x10}) + QByteArray(14, 'j') + baImageBytes({0xFF, 0xE1, 0x01, 0x2C}) +
                                QByteArray(298, 'x');

} // namespace

TEST(CImageInfoTest, EachKindGivesItsSizeFromTheHeader)
{
    // A header can give its kind and still yield no size, so the kind is expected separately from
    // width and height.
    struct Case {
        const char* pszName;
        QByteArray baFile;
        int iWidth;
        int iHeight;
        int iKind;
    };
    // The explicit length 8 covers just the signature. Width ends at byte 20 and height at byte
    // 24, so left(22) keeps the width of 800 (0x0320) and cuts the height in half.
    const QByteArray baPng = QByteArray("\x89PNG\r\n\x1A\n", 8) + baImageBytes({0, 0, 0, 13}) + "IHDR" +
                             baImageBytes({0, 0, 0x03, 0x20, 0, 0, 0x02, 0x58});
    // Movie sizes are in twentieths of a pixel and are differences of the edges: (1800 - -200) /
    // 20 = 100 and (600 - -400) / 20 = 50. In the JPEG cases a scan marker or a length below two
    // ends the search although a frame follows, while C4 is skipped as a segment.
    const Case aclCases[] = {
        {"gif 640x480", "GIF89a" + baImageBytes({0x80, 0x02, 0xE0, 0x01, 0, 0}), 640, 480, CImageInfo::Kind_Gif},
        {"gif87a", "GIF87a" + baImageBytes({1, 0, 2, 0}), 1, 2, CImageInfo::Kind_Gif},
        {"gif cut short", "GIF89a" + baImageBytes({0x80}), 0, 0, CImageInfo::Kind_Gif},
        {"png 800x600", baPng, 800, 600, CImageInfo::Kind_Png},
        {"png cut inside the height", baPng.left(22), 800, 0, CImageInfo::Kind_Png},
        {"png-like start", baImageBytes({0x89, 0x50, 0x4E, 0x48, 0x0D, 0x0A, 0x1A, 0x0A}) + QByteArray(20, '\1'), 0, 0, CImageInfo::Kind_None},
        {"jpeg baseline after APP0 and APP1", s_baJpegStart + s_baJpegApps + baJpegFrame(0xC0, 480, 640),
         640, 480, CImageInfo::Kind_Jpeg},
        {"jpeg progressive", s_baJpegStart + s_baJpegApps + baJpegFrame(0xC2, 10, 20), 20, 10, CImageInfo::Kind_Jpeg},
        {"jpeg fill bytes", s_baJpegStart + s_baJpegApps + baImageBytes({0xFF, 0xFF, 0xFF}) + baJpegFrame(0xC1, 3, 4), 4, 3,
         CImageInfo::Kind_Jpeg},
        {"jpeg scan before frame", s_baJpegStart + s_baJpegApps + baImageBytes({0xFF, 0xDA, 0, 2}) + baJpegFrame(0xC0, 3, 4), 0, 0,
         CImageInfo::Kind_Jpeg},
        {"jpeg huffman table is no frame", s_baJpegStart + baImageBytes({0xFF, 0xC4, 0, 4, 1, 2}) + baJpegFrame(0xC0, 5, 6), 6, 5,
         CImageInfo::Kind_Jpeg},
        {"jpeg segment past the end", s_baJpegStart + baImageBytes({0xFF, 0xE0, 0xFF, 0xF0, 1, 2}), 0, 0, CImageInfo::Kind_Jpeg},
        {"jpeg length below two", s_baJpegStart + baImageBytes({0xFF, 0xE0, 0x00, 0x01}) + baJpegFrame(0xC0, 5, 6), 0, 0,
         CImageInfo::Kind_Jpeg},
        {"swf 550x400", "FWS" + baImageBytes({6, 0, 0, 0, 0}) + baSwfRect(15, {0, 11000, 0, 8000}) + QByteArray(20, '\0'), 550, 400,
         CImageInfo::Kind_Swf},
        {"swf negative origin", "FWS" + baImageBytes({6, 0, 0, 0, 0}) + baSwfRect(16, {-200, 1800, -400, 600}) + QByteArray(20, '\0'), 100,
         50, CImageInfo::Kind_Swf},
        {"swf cut inside the rectangle", "FWS" + baImageBytes({6, 0, 0, 0, 0}) + baSwfRect(31, {0, 20000, 0, 20000}).left(6), 0, 0,
         CImageInfo::Kind_Swf},
        {"compressed swf", "CWS" + QByteArray(40, '\0'), 0, 0, CImageInfo::Kind_None},
        {"text", "Hallo Welt", 0, 0, CImageInfo::Kind_None},
        {"empty", QByteArray(), 0, 0, CImageInfo::Kind_None},
    };
    for (const Case& clCase : aclCases) {
        // QBuffer needs a pointer to a modifiable array and the case is const, hence the copy. It
        // is declared before the buffer so that it outlives it.
        QByteArray baFile = clCase.baFile;
        QBuffer clBuffer(&baFile);
        clBuffer.open(QIODevice::ReadOnly);
        const CImageInfo clInfo(clBuffer);
        // Non-fatal checks, so a wrong width still lets the height, the kind and the remaining
        // cases be reported, each under its case name.
        EXPECT_EQ(clInfo.m_iWidth, clCase.iWidth) << clCase.pszName;
        EXPECT_EQ(clInfo.m_iHeight, clCase.iHeight) << clCase.pszName;
        EXPECT_EQ(clInfo.m_iKind, clCase.iKind) << clCase.pszName;
    }
}

TEST(CImageInfoTest, AFileThatCannotBeOpenedGivesNothing)
{
    // The constructor that takes a path has no way to return an error, so failure shows only as
    // zero sizes and Kind_None.
    const CImageInfo clInfo(QStringLiteral("/nonexistent/bild.gif"));
    EXPECT_EQ(clInfo.m_iWidth, 0);
    EXPECT_EQ(clInfo.m_iHeight, 0);
    EXPECT_EQ(clInfo.m_iKind, CImageInfo::Kind_None);
}
