/*
 * Finds the version note of an ELF file through its section table and keeps its pairs for lookup.
 * fRead hands the opened file to fReadNote, which checks the identification, picks the field
 * offsets for the file's class, loads the section table and tries the note sections in turn.
 * fFindVersionNote walks the notes of one section, and vParsePairs splits the description of the
 * one that matches. The field readers check no bounds, so fReadRange or a size comparison has to
 * come before them.
 */
#include "Platform/System/CElfVersionNote.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <cstdint>

namespace {

constexpr char s_acOwner[] = "Borvane";
constexpr std::uint32_t s_ulNoteType = 1;
constexpr std::uint32_t s_ulSectionTypeNote = 7;
// A version note is a few hundred bytes; larger note sections are skipped
// instead of read.
constexpr std::uint64_t s_ullMaxNoteSection = 1 << 20;

// The geometry of the two ELF classes.
struct ElfLayout {
    int iHeaderSize;
    int iShOffField;      // e_shoff
    int iShEntSizeField;  // e_shentsize, followed by e_shnum
    int iSectionSize;     // the least a section header holds
    int iShTypeField;     // sh_type
    int iShOffsetField;   // sh_offset, followed by sh_size
    bool f64;
};

// One number serves two neighbouring fields: for 64 bit, e_shentsize is at 58 and e_shnum at 60,
// sh_offset at 24 and sh_size at 32.
constexpr ElfLayout s_clElf32 = {52, 32, 46, 40, 4, 16, false};
constexpr ElfLayout s_clElf64 = {64, 40, 58, 64, 4, 24, true};

// Little-endian fields of a byte buffer; the caller has checked the bounds.
std::uint16_t uiField16(const QByteArray& ba, qsizetype iOffset)
{
    return qFromLittleEndian<std::uint16_t>(ba.constData() + iOffset);
}

std::uint32_t ulField32(const QByteArray& ba, qsizetype iOffset)
{
    return qFromLittleEndian<std::uint32_t>(ba.constData() + iOffset);
}

std::uint64_t ullFieldWord(const QByteArray& ba, qsizetype iOffset, bool f64)
{
    return f64 ? qFromLittleEndian<std::uint64_t>(ba.constData() + iOffset) : ulField32(ba, iOffset);
}

// Reads exactly iLength bytes at iOffset, refusing ranges outside the file.
bool fReadRange(QFile& clFile, std::uint64_t ullOffset, std::uint64_t ullLength, QByteArray& baOut)
{
    // The length is compared with what is left after the offset, because offset plus length could
    // wrap: in a file of 100 bytes, offset 90 allows a length of 10 and refuses 11.
    const auto ullFileSize = static_cast<std::uint64_t>(clFile.size());
    if (ullOffset > ullFileSize || ullLength > ullFileSize - ullOffset)
        return false;
    if (!clFile.seek(static_cast<qint64>(ullOffset)))
        return false;
    baOut = clFile.read(static_cast<qint64>(ullLength));
    return static_cast<std::uint64_t>(baOut.size()) == ullLength;
}

// Rounds up to a multiple of 4, the padding of names and descriptions: 5 gives 8, 8 stays 8.
std::uint64_t ullAligned4(std::uint64_t ull)
{
    return (ull + 3) & ~std::uint64_t(3);
}

void vParsePairs(const QByteArray& baDescription, QList<CElfVersionNote::Pair>& aclPairs)
{
    for (const QByteArray& baEntry : baDescription.split('\0')) {
        // Only the first '=' separates, so "A=b=c" gives the value "b=c"; the empty piece after a
        // final zero and an entry without a name are dropped.
        const qsizetype iEquals = baEntry.indexOf('=');
        if (iEquals > 0)
            aclPairs.append({QString::fromUtf8(baEntry.left(iEquals)), QString::fromUtf8(baEntry.mid(iEquals + 1))});
    }
}

// Walks the notes of one note section; true when it held the version note.
bool fFindVersionNote(const QByteArray& baSection, QList<CElfVersionNote::Pair>& aclPairs)
{
    const auto ullSize = static_cast<std::uint64_t>(baSection.size());
    std::uint64_t ullPos = 0;
    // ullPos never exceeds ullSize here, so the unsigned subtraction cannot wrap; the 12 bytes are
    // the two sizes and the type that begin a note.
    while (ullSize - ullPos >= 12) {
        const std::uint64_t ullNameSize = ulField32(baSection, static_cast<qsizetype>(ullPos));
        const std::uint64_t ullDescSize = ulField32(baSection, static_cast<qsizetype>(ullPos + 4));
        const std::uint32_t ulType = ulField32(baSection, static_cast<qsizetype>(ullPos + 8));
        const std::uint64_t ullName = ullPos + 12;
        // With the 8 name bytes of "Borvane" and its zero, a note at 0 has its name at 12 and its
        // description at 20. The name is checked first, which keeps ullSize - ullDesc from
        // wrapping in the second test.
        const std::uint64_t ullDesc = ullName + ullAligned4(ullNameSize);
        if (ullAligned4(ullNameSize) > ullSize - ullName || ullDescSize > ullSize - ullDesc)
            return false;
        const QByteArray baName = baSection.mid(static_cast<qsizetype>(ullName), static_cast<qsizetype>(ullNameSize));
        // sizeof counts the terminating zero, which the name in the note has to include.
        if (ulType == s_ulNoteType && baName == QByteArray(s_acOwner, sizeof s_acOwner)) {
            vParsePairs(baSection.mid(static_cast<qsizetype>(ullDesc), static_cast<qsizetype>(ullDescSize)), aclPairs);
            return true;
        }
        ullPos = ullDesc + ullAligned4(ullDescSize);
        if (ullPos > ullSize)
            return false;
    }
    return false;
}

bool fReadNote(QFile& clFile, QList<CElfVersionNote::Pair>& aclPairs)
{
    QByteArray baIdent;
    if (!fReadRange(clFile, 0, 16, baIdent) || !baIdent.startsWith("\x7f" "ELF"))
        return false;
    const char cClass = baIdent.at(4);
    const char cData = baIdent.at(5);
    if (cData != 1 || (cClass != 1 && cClass != 2))
        return false;
    const ElfLayout& clLayout = cClass == 2 ? s_clElf64 : s_clElf32;

    QByteArray baHeader;
    if (!fReadRange(clFile, 0, static_cast<std::uint64_t>(clLayout.iHeaderSize), baHeader))
        return false;
    const std::uint64_t ullShOff = ullFieldWord(baHeader, clLayout.iShOffField, clLayout.f64);
    const std::uint64_t ullShEntSize = uiField16(baHeader, clLayout.iShEntSizeField);
    const std::uint64_t ullShNum = uiField16(baHeader, clLayout.iShEntSizeField + 2);
    if (ullShOff == 0 || ullShNum == 0 || ullShEntSize < static_cast<std::uint64_t>(clLayout.iSectionSize))
        return false;
    // Both factors are 16-bit values, so the product cannot overflow 64 bits.
    QByteArray baSections;
    if (!fReadRange(clFile, ullShOff, ullShNum * ullShEntSize, baSections))
        return false;

    for (std::uint64_t i = 0; i < ullShNum; ++i) {
        const auto iEntry = static_cast<qsizetype>(i * ullShEntSize);
        if (ulField32(baSections, iEntry + clLayout.iShTypeField) != s_ulSectionTypeNote)
            continue;
        const std::uint64_t ullOffset = ullFieldWord(baSections, iEntry + clLayout.iShOffsetField, clLayout.f64);
        const std::uint64_t ullSize = ullFieldWord(baSections, iEntry + clLayout.iShOffsetField + (clLayout.f64 ? 8 : 4), clLayout.f64);
        QByteArray baSection;
        // A section that is too large or lies outside the file is passed over; a later one may
        // still hold the note.
        if (ullSize > s_ullMaxNoteSection || !fReadRange(clFile, ullOffset, ullSize, baSection))
            continue;
        if (fFindVersionNote(baSection, aclPairs))
            return true;
    }
    return false;
}

} // namespace

bool CElfVersionNote::fRead(const QString& clStrPath)
{
    m_aclPairs.clear();
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return false;
    if (!fReadNote(clFile, m_aclPairs)) {
        m_aclPairs.clear();
        return false;
    }
    return true;
}

QString CElfVersionNote::cStrGetValue(const QString& clStrName) const
{
    // When a name occurs twice, the first pair wins.
    for (const Pair& clPair : m_aclPairs)
        if (clPair.first.compare(clStrName, Qt::CaseInsensitive) == 0)
            return clPair.second;
    return QString();
}
