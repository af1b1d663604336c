// The image size readers.
#include "Applikationen/Kestrum/Datenbank/DBResource/CImageInfo.h"

#include <QFile>

#include <algorithm>

// A file that cannot be opened leaves the members at their defaults: size 0 by 0 and Kind_None.
CImageInfo::CImageInfo(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    if (clFile.open(QIODevice::ReadOnly))
        vRead(clFile);
}

CImageInfo::CImageInfo(QIODevice& clFile)
{
    vRead(clFile);
}

// Picks the reader from the first three bytes, not from a file name. The kind is set even if the
// chosen reader found too little data, so a known kind does not prove a known size.
void CImageInfo::vRead(QIODevice& clFile)
{
    if (!clFile.seek(0))
        return;
    const QByteArray baStart = clFile.read(3);
    if (baStart.size() < 3)
        return;
    if (baStart == "GIF") {
        vReadGif(clFile);
        m_iKind = Kind_Gif;
    } else if (baStart == QByteArray("\xFF\xD8\xFF", 3)) {
        vReadJpeg(clFile);
        m_iKind = Kind_Jpeg;
    } else if (baStart == QByteArray("\x89\x50\x4E", 3)) {
        // Three bytes only suggest PNG, so the full eight-byte signature is read again from the
        // start. If it differs, the kind stays Kind_None.
        clFile.seek(0);
        if (clFile.read(8) == QByteArray("\x89PNG\r\n\x1A\n", 8)) {
            vReadPng(clFile);
            m_iKind = Kind_Png;
        }
    } else if (baStart == "FWS") {
        vReadSwf(clFile);
        m_iKind = Kind_Swf;
    }
}

// The size follows the six-byte signature as two little-endian 16-bit numbers: bytes 0x40 0x01
// give 0x0140 = 320.
void CImageInfo::vReadGif(QIODevice& clFile)
{
    clFile.seek(6);
    const QByteArray baSize = clFile.read(4);
    if (baSize.size() < 4)
        return;
    const auto* puc = reinterpret_cast<const unsigned char*>(baSize.constData());
    m_iWidth = puc[0] | (puc[1] << 8);
    m_iHeight = puc[2] | (puc[3] << 8);
}

void CImageInfo::vReadPng(QIODevice& clFile)
{
    // Skips the signature (8), the chunk length (4) and the chunk type (4). Width and height
    // follow in this order, so the two reads must not be swapped.
    clFile.seek(16);
    // The header chunk's fields are at most 2^31 - 1 by the format.
    m_iWidth = static_cast<int>(dwReadBigEndian32(clFile) & 0x7FFFFFFF);
    m_iHeight = static_cast<int>(dwReadBigEndian32(clFile) & 0x7FFFFFFF);
}

// Walks the segments until a frame header gives the size. The loop ends even on a cut file,
// because iNextJpegMarker answers 0xD9 at the end.
void CImageInfo::vReadJpeg(QIODevice& clFile)
{
    clFile.seek(0);
    if (clFile.read(2) != QByteArray("\xFF\xD8", 2))
        return;
    for (;;) {
        const int iMarker = iNextJpegMarker(clFile);
        switch (iMarker) {
        // 0xC4, 0xC8 and 0xCC are left out on purpose: they lie in the same range but are not
        // frame headers, so they are skipped like other segments.
        case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC5: case 0xC6: case 0xC7:
        case 0xC9: case 0xCA: case 0xCB: case 0xCD: case 0xCE: case 0xCF: {
            // Segment length and sample precision, then height and width.
            if (clFile.read(3).size() < 3)
                return;
            const int iHeight = wReadBigEndian16(clFile);
            const int iWidth = wReadBigEndian16(clFile);
            m_iHeight = iHeight;
            m_iWidth = iWidth;
            return;
        }
        case 0xD9:
        // Compressed picture data follows 0xDA, which cannot be walked as segments.
        case 0xDA:
            return;
        default:
            vSkipJpegSegment(clFile);
            break;
        }
    }
}

void CImageInfo::vReadSwf(QIODevice& clFile)
{
    // The frame rectangle follows signature (3), version (1) and file length (4). Its longest form
    // takes 5 + 4 * 31 = 129 bits, or 17 bytes, so 32 bytes are enough.
    clFile.seek(8);
    const QByteArray baRect = clFile.read(32);
    const auto* puc = reinterpret_cast<const unsigned char*>(baRect.constData());
    const int iSize = static_cast<int>(baRect.size());
    const int iBits = static_cast<int>(dwGetBits(puc, iSize, 0, 5));
    // The rectangle must lie wholly in what was read.
    if (iBits == 0 || 5 + 4 * iBits > 8 * iSize)
        return;
    // Sign-extends a field of iBits bits: with 5 bits, 11111 reads as 31, its top bit is set, and
    // 31 - 32 gives -1.
    auto lSigned = [&](int iFirst) {
        const std::uint32_t dwValue = dwGetBits(puc, iSize, iFirst, iBits);
        const std::int64_t lValue = static_cast<std::int64_t>(dwValue);
        return (dwValue >> (iBits - 1)) & 1 ? lValue - (std::int64_t(1) << iBits) : lValue;
    };
    const std::int64_t lXMin = lSigned(5);
    const std::int64_t lXMax = lSigned(5 + iBits);
    const std::int64_t lYMin = lSigned(5 + 2 * iBits);
    const std::int64_t lYMax = lSigned(5 + 3 * iBits);
    // The rectangle is in twips, 20 to a pixel: a span of 11000 gives 550.
    m_iWidth = static_cast<int>((lXMax - lXMin) / 20);
    m_iHeight = static_cast<int>((lYMax - lYMin) / 20);
}

std::uint32_t CImageInfo::dwReadBigEndian32(QIODevice& clFile)
{
    const QByteArray ba = clFile.read(4);
    if (ba.size() < 4)
        return 0;
    const auto* puc = reinterpret_cast<const unsigned char*>(ba.constData());
    return (std::uint32_t(puc[0]) << 24) | (std::uint32_t(puc[1]) << 16) | (std::uint32_t(puc[2]) << 8) | puc[3];
}

std::uint16_t CImageInfo::wReadBigEndian16(QIODevice& clFile)
{
    const QByteArray ba = clFile.read(2);
    if (ba.size() < 2)
        return 0;
    const auto* puc = reinterpret_cast<const unsigned char*>(ba.constData());
    return static_cast<std::uint16_t>((puc[0] << 8) | puc[1]);
}

int CImageInfo::iNextJpegMarker(QIODevice& clFile)
{
    // Bytes before the first 0xFF are passed over, then repeated 0xFF fill bytes: FF FF E0 gives
    // 0xE0.
    char c = 0;
    do {
        if (!clFile.getChar(&c))
            return 0xD9;
    } while (static_cast<unsigned char>(c) != 0xFF);
    do {
        if (!clFile.getChar(&c))
            return 0xD9;
    } while (static_cast<unsigned char>(c) == 0xFF);
    return static_cast<unsigned char>(c);
}

void CImageInfo::vSkipJpegSegment(QIODevice& clFile)
{
    const QByteArray ba = clFile.read(2);
    if (ba.size() < 2)
        return;
    const auto* puc = reinterpret_cast<const unsigned char*>(ba.constData());
    // 16-bit arithmetic as the format's readers have it: a length below 2
    // wraps to a skip of nearly 64 KB, and the file's end stops the scan.
    const std::uint16_t wSkip = static_cast<std::uint16_t>(((puc[0] << 8) | puc[1]) - 2);
    clFile.seek(std::min(clFile.pos() + wSkip, clFile.size()));
}

std::uint32_t CImageInfo::dwGetBits(const unsigned char* pucBuffer, int iBufferSize, int iFirst, int iCount)
{
    std::uint32_t dwValue = 0;
    // Builds the value bit by bit, highest first: the first five bits of 0x78 (01111000) give
    // 01111 = 15.
    for (int i = iFirst; i < iFirst + iCount; ++i) {
        const int iByte = i / 8;
        const unsigned uBit = iByte < iBufferSize ? (pucBuffer[iByte] >> (7 - i % 8)) & 1u : 0u;
        dwValue = (dwValue << 1) | uBit;
    }
    return dwValue;
}
