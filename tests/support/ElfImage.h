// Hand-built little-endian ELF files for the version-note readers: a header,
// one data section, one note section and the section header table.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace ElfImage {

inline QByteArray baLittle32(std::uint32_t ul)
{
    QByteArray ba(4, '\0');
    qToLittleEndian(ul, ba.data());
    return ba;
}

inline QByteArray baPadded4(QByteArray ba)
{
    while (ba.size() % 4)
        ba += '\0';
    return ba;
}

// One note record: sizes, type, the owner with its zero, the description.
inline QByteArray baNote(const QByteArray& baOwner, std::uint32_t ulType, const QByteArray& baDescription)
{
    const QByteArray baName = baOwner + '\0';
    return baLittle32(static_cast<std::uint32_t>(baName.size())) + baLittle32(static_cast<std::uint32_t>(baDescription.size()))
        + baLittle32(ulType) + baPadded4(baName) + baPadded4(baDescription);
}

// The version note of the build with the given zero-terminated pairs.
inline QByteArray baVersionNote(const QByteArray& baPairs)
{
    return baNote("Borvane", 1, baPairs);
}

// Layout: header (64 or 52 bytes), "nur Daten" padded to 12 bytes, the notes,
// then three section headers (null, data, note).
inline QByteArray baElf(bool f64, const QByteArray& baNotes)
{
    const int iHeader = f64 ? 64 : 52;
    const int iEntry = f64 ? 64 : 40;
    const QByteArray baData = baPadded4("nur Daten");
    const qsizetype iDataOffset = iHeader;
    const qsizetype iNoteOffset = iDataOffset + baData.size();
    const qsizetype iShOff = iNoteOffset + baNotes.size();

    auto vPutWord = [f64](QByteArray& baTo, qsizetype iAt, std::uint64_t ull) {
        if (f64)
            qToLittleEndian(ull, baTo.data() + iAt);
        else
            qToLittleEndian(static_cast<std::uint32_t>(ull), baTo.data() + iAt);
    };
    QByteArray ba(iHeader, '\0');
    ba.replace(0, 4, "\x7f" "ELF");
    ba[4] = f64 ? 2 : 1;   // class
    ba[5] = 1;             // little-endian
    ba[6] = 1;             // version
    vPutWord(ba, f64 ? 40 : 32, static_cast<std::uint64_t>(iShOff));
    qToLittleEndian(static_cast<std::uint16_t>(iHeader), ba.data() + (f64 ? 52 : 40));
    qToLittleEndian(static_cast<std::uint16_t>(iEntry), ba.data() + (f64 ? 58 : 46));
    qToLittleEndian(std::uint16_t(3), ba.data() + (f64 ? 60 : 48));
    ba += baData + baNotes;

    auto baSection = [&](std::uint32_t ulType, qsizetype iOffset, qsizetype iSize) {
        QByteArray baEntry(iEntry, '\0');
        qToLittleEndian(ulType, baEntry.data() + 4);
        vPutWord(baEntry, f64 ? 24 : 16, static_cast<std::uint64_t>(iOffset));
        vPutWord(baEntry, f64 ? 32 : 20, static_cast<std::uint64_t>(iSize));
        return baEntry;
    };
    ba += QByteArray(iEntry, '\0');
    ba += baSection(1, iDataOffset, baData.size());
    ba += baSection(7, iNoteOffset, baNotes.size());
    return ba;
}

} // namespace ElfImage
