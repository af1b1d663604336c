// The pixel size of an image or movie file, read from its header bytes alone
// (no picture data is decoded): GIF, JPEG, PNG and uncompressed Flash movies.
// A file that cannot be opened, is not recognised or ends inside the fields
// read gives 0 for what it does not hold.
#pragma once

#include <QString>

#include <cstdint>

class QIODevice;

class CImageInfo {
public:
    enum : int { Kind_None = 0, Kind_Gif = 1, Kind_Jpeg = 2, Kind_Png = 3, Kind_Swf = 4 };

    explicit CImageInfo(const QString& clStrPath);
    // The same from an open device (read from its start).
    explicit CImageInfo(QIODevice& clFile);

    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iKind = Kind_None;

private:
    void vRead(QIODevice& clFile);
    void vReadGif(QIODevice& clFile);
    void vReadJpeg(QIODevice& clFile);
    void vReadPng(QIODevice& clFile);
    void vReadSwf(QIODevice& clFile);
    static std::uint32_t dwReadBigEndian32(QIODevice& clFile);
    static std::uint16_t wReadBigEndian16(QIODevice& clFile);
    // The next marker code after fill bytes; 0xD9 (end of image) at the file's end.
    static int iNextJpegMarker(QIODevice& clFile);
    // A segment that runs past the file's end leaves the file at its end.
    static void vSkipJpegSegment(QIODevice& clFile);
    // The unsigned value of iCount bits from bit iFirst, bits numbered from
    // the most significant bit of the first byte; bits past the buffer are 0.
    static std::uint32_t dwGetBits(const unsigned char* pucBuffer, int iBufferSize, int iFirst, int iCount);
};
