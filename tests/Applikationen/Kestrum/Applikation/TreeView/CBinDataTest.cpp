// The stored navigation state byte by byte: the record stream in pre-order,
// its stored form (length, then the zlib stream at level 9), reading it back,
// and what a damaged or cut-off value gives.
#include "Applikationen/Kestrum/Applikation/TreeView/CBinData.h"

#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The entry comes from new and is returned raw; the fixture appends each one to a parent's
// children or to the list's top level.
TreeStateEntry* pclBinDataEntry(std::uint16_t uiLevel, bool fSelected, bool fExpanded, const char* pszText)
{
    auto* pclEntry = new TreeStateEntry;
    pclEntry->level = uiLevel;
    pclEntry->fSelected = fSelected ? 1 : 0;
    pclEntry->fExpanded = fExpanded ? 1 : 0;
    pclEntry->text = QByteArray(pszText);
    return pclEntry;
}

// "A" expanded with child "B" (selected) and "C" expanded with child "D";
// then "\xe4" (a-umlaut in Windows-1252) at the top level.
void vBinDataFixture(TreeStateList& clList)
{
    // The level is set by hand and has to match the nesting, because the stream stores the level
    // and no other hint of parentage.
    TreeStateEntry* pclA = pclBinDataEntry(0, false, true, "A");
    pclA->children.append(pclBinDataEntry(1, true, false, "B"));
    TreeStateEntry* pclC = pclBinDataEntry(1, false, true, "C");
    pclC->children.append(pclBinDataEntry(2, false, false, "D"));
    pclA->children.append(pclC);
    clList.m_clEntries.append(pclA);
    clList.m_clEntries.append(pclBinDataEntry(0, false, false, "\xe4"));
}

// A record is two bytes of level, one for selected, one for expanded, then the caption and its
// zero: six bytes here, 30 for five records. The length is passed because the text contains zero
// bytes. The literals are split before each caption since A to D are hex digits and would be
// swallowed by the preceding \x escape.
const QByteArray s_baBinDataStream("\x00\x00\x00\x01" "A\0"
                                   "\x01\x00\x01\x00" "B\0"
                                   "\x01\x00\x00\x01" "C\0"
                                   "\x02\x00\x00\x00" "D\0"
                                   "\x00\x00\x00\x00" "\xe4\0",
                                   30);

// Writes a tree as text: level, caption, * for selected, + for expanded, the children in brackets
// and a space after each entry. A selected B at level 1 gives "1B* ".
QString cStrBinDataShape(const QList<TreeStateEntry*>& clList)
{
    QString clStrOut;
    for (const TreeStateEntry* pclEntry : clList) {
        clStrOut += QStringLiteral("%1%2%3%4")
                        .arg(QString::number(pclEntry->level), QString::fromLatin1(pclEntry->text),
                             pclEntry->fSelected ? QStringLiteral("*") : QString(),
                             pclEntry->fExpanded ? QStringLiteral("+") : QString());
        if (!pclEntry->children.isEmpty())
            clStrOut += u'(' + cStrBinDataShape(pclEntry->children) + u')';
        clStrOut += u' ';
    }
    return clStrOut;
}

} // namespace

TEST(BinDataTest, TheRecordStreamIsPreOrderWithLittleEndianLevelsAndZeroEndedCaptions)
{
    TreeStateList clList;
    vBinDataFixture(clList);
    CBinData clBinData;
    NavigationTreeState::vSerializeTreeState(clList.m_clEntries, clBinData);
    EXPECT_EQ(clBinData.dwAktUsedSize, s_baBinDataStream.size());
    // Only the used part is compared; the rest of the buffer is spare room.
    EXPECT_EQ(clBinData.pvBinData.left(clBinData.dwAktUsedSize), s_baBinDataStream);
    // The buffer grows in steps of 10000 bytes.
    EXPECT_EQ(clBinData.pvBinData.size(), 10000);
}

TEST(BinDataTest, TheStoredValueIsTheLengthFollowedByTheLevelNineZlibStream)
{
    const QByteArray baValue = NavigationTreeState::baCompress(s_baBinDataStream);
    ASSERT_GE(baValue.size(), 4);
    // The header holds the length before compression, which is 30 and not the size of the zlib
    // stream.
    EXPECT_EQ(qFromLittleEndian<quint32>(baValue.constData()), 30u);
    // 100 bytes is ample, as zlib's own bound for 30 input bytes is 43.
    QByteArray baExpected(100, '\0');
    // compress2 reads the room available from this variable and puts the size actually written
    // into it.
    uLongf ulSize = 100;
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(baExpected.data()), &ulSize,
                        reinterpret_cast<const Bytef*>(s_baBinDataStream.constData()), 30, 9),
              Z_OK);
    // The expectation is made by the linked zlib itself, so no fixed compressed bytes have to be
    // kept in the test.
    EXPECT_EQ(baValue.mid(4), baExpected.left(static_cast<qsizetype>(ulSize)));
    // An empty stream gives an empty value, without even the length header.
    EXPECT_TRUE(NavigationTreeState::baCompress(QByteArray()).isEmpty());
}

TEST(BinDataTest, ParsingGivesBackTheTreeOfEntries)
{
    QByteArray baStream;
    ASSERT_TRUE(NavigationTreeState::fUncompress(NavigationTreeState::baCompress(s_baBinDataStream), baStream));
    CBinData clBinData;
    clBinData.pvBinData = baStream;
    TreeStateList clList;
    NavigationTreeState::vParseTreeState(clBinData, clList.m_clEntries);
    // The nesting is rebuilt from levels alone: B and C at level 1 go under A, D at level 2 under
    // C, and the next level 0 returns to the top.
    EXPECT_EQ(cStrBinDataShape(clList.m_clEntries), QStringLiteral("0A+(1B* 1C+(2D ) ) 0\u00e4 "));
}

TEST(BinDataTest, ACutOffOrShortStreamKeepsTheCompleteRecordsAndReadsNoFurther)
{
    // A record counts once its closing zero is there. With 5 bytes the caption A is present but
    // not closed, so nothing is kept; 6 bytes complete it. Likewise 11 bytes still lack B's zero,
    // and 29 lose the last entry.
    const struct {
        qsizetype iLength;
        const char* pszShape;
    } aclCases[] = {
        {0, ""},
        {3, ""},
        {4, ""},
        {5, ""},
        {6, "0A+ "},
        {11, "0A+ "},
        {12, "0A+(1B* ) "},
        {29, "0A+(1B* 1C+(2D ) ) "},
    };
    for (const auto& clCase : aclCases) {
        CBinData clBinData;
        clBinData.pvBinData = s_baBinDataStream.left(clCase.iLength);
        TreeStateList clList;
        NavigationTreeState::vParseTreeState(clBinData, clList.m_clEntries);
        EXPECT_EQ(cStrBinDataShape(clList.m_clEntries), QString::fromLatin1(clCase.pszShape)) << clCase.iLength;
        // The used size ends at the full length even when the last record is incomplete, so the
        // parser neither stops early nor runs past the end.
        EXPECT_EQ(clBinData.dwAktUsedSize, clCase.iLength) << clCase.iLength;
    }
}

TEST(BinDataTest, ADamagedStoredValueIsRefusedAsAWhole)
{
    const QByteArray baGood = NavigationTreeState::baCompress(s_baBinDataStream);
    // The copies share their data with baGood until they are written to; the non-const access
    // detaches them, so baGood stays intact for the last check.
    QByteArray baFlipped = baGood;
    // Exclusive-or with a value other than zero is certain to change the byte.
    baFlipped[baFlipped.size() / 2] = static_cast<char>(baFlipped[baFlipped.size() / 2] ^ 0x5a);
    QByteArray baLonger = baGood;
    // The header now claims one byte more than the stream unpacks to, though the stream itself is
    // undamaged.
    qToLittleEndian<quint32>(31, baLonger.data());
    QByteArray baHuge = baGood;
    qToLittleEndian<quint32>(0xFFFFFFF0u, baHuge.data());
    // Cutting three bytes removes most of the four-byte checksum at the end of a zlib stream, so
    // the packed data is whole but cannot be confirmed. The last row has a fitting length of 5,
    // but hello is not a zlib stream.
    const struct {
        const char* pszCase;
        QByteArray baValue;
    } aclCases[] = {
        {"shorter than the header", QByteArray("\x1e\x00", 2)},
        {"header only", baGood.left(4)},
        {"cut off", baGood.left(baGood.size() - 3)},
        {"changed byte", baFlipped},
        {"length too large", baLonger},
        {"length impossible", baHuge},
        {"no zlib stream", QByteArray("\x05\x00\x00\x00hello", 9)},
    };
    for (const auto& clCase : aclCases) {
        // The old content shows that a refusal clears the output and does not merely leave it
        // alone.
        QByteArray baStream("left over");
        EXPECT_FALSE(NavigationTreeState::fUncompress(clCase.baValue, baStream)) << clCase.pszCase;
        EXPECT_TRUE(baStream.isEmpty()) << clCase.pszCase;
    }
    QByteArray baStream;
    // The unchanged value is still accepted, so the refusals above come from the damage and not
    // from the base value.
    EXPECT_TRUE(NavigationTreeState::fUncompress(baGood, baStream));
    EXPECT_EQ(baStream, s_baBinDataStream);
}
