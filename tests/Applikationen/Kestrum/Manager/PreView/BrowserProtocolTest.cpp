// The browser protocol's byte layouts: the 264-byte address record at its
// offsets (the cut at 258 characters, addresses outside Windows-1252 sent
// percent-encoded, a cut that would split an escape), the status text, and
// the "/w:" of the command line.
#include "Applikationen/Kestrum/Manager/PreView/BrowserProtocol.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace BrowserProtocol;

TEST(BrowserProtocolTest, TheRecordHoldsTheAddressCutWholeAndTheFlagsAtOffset260)
{
    // The base is 20 characters long, so the 280 added in the second case make 300, of which 238
    // still fit below the cut at 258.
    const QString clStrBase = QStringLiteral("http://localhost:81/");
    const struct {
        const char* pszCase;
        QString clStrAddress;
        QByteArray baExpected;
    } aCases[] = {
        {"short", clStrBase + "a.htm", "http://localhost:81/a.htm"},
        {"300 characters: cut to 258", clStrBase + QString(280, u'x'), (clStrBase + QString(238, u'x')).toLatin1()},
        {"umlauts go as UTF-8 escapes", clStrBase + QStringLiteral("Präsentation/Übersicht.htm"),
         "http://localhost:81/Pr%C3%A4sentation/%C3%9Cbersicht.htm"},
        {"a blank and a sign outside Windows-1252", clStrBase + QStringLiteral("a b\u0141.htm"), "http://localhost:81/a%20b%C5%81.htm"},
        {"an escape already there stays", clStrBase + "a%20b.htm", "http://localhost:81/a%20b.htm"},
        // 20 + 236 = 256 characters; "%C3%A4" would end at 262: the cut goes before it.
        {"the cut never splits an escape", clStrBase + QString(236, u'x') + QStringLiteral("ä"), (clStrBase + QString(236, u'x')).toLatin1()},
        // 20 + 235 = 255; "%C3" fits to 258, "%A4" not: the whole character goes.
        {"nor the escapes of one character", clStrBase + QString(235, u'x') + QStringLiteral("äz"),
         (clStrBase + QString(235, u'x')).toLatin1()},
        {"the character before the cut fits whole", clStrBase + QString(232, u'x') + QStringLiteral("äz"),
         (clStrBase + QString(232, u'x')).toLatin1() + "%C3%A4"},
    };
    for (const auto& clCase : aCases) {
        SCOPED_TRACE(clCase.pszCase);
        const QByteArray baRecord = baPackUrlData(clCase.clStrAddress, s_iNavFresh);
        // This has to stop the test on failure, because the flags are read below as four bytes
        // from offset 260.
        ASSERT_EQ(baRecord.size(), 264);
        // An expected text of at most 258 bytes keeps the count 260 - size in the zero check at 2
        // or more.
        ASSERT_LE(clCase.baExpected.size(), 258);
        // Building the QByteArray from a bare pointer stops at the first zero byte, so this
        // compares only the text before the terminator. What lies behind it is checked next.
        EXPECT_EQ(QByteArray(baRecord.constData()), clCase.baExpected);
        // Zeros from the terminator to the flags.
        EXPECT_EQ(baRecord.mid(clCase.baExpected.size(), 260 - clCase.baExpected.size()), QByteArray(260 - clCase.baExpected.size(), '\0'));
        // The literal 14 rather than s_iNavFresh pins the value that goes over the wire, and the
        // little-endian read pins its byte order on any host.
        EXPECT_EQ(qFromLittleEndian<std::int32_t>(baRecord.constData() + 260), 14);

        const std::optional<CBrowserUrlData> oclBack = oclUnpackUrlData(baRecord);
        ASSERT_TRUE(oclBack.has_value());
        // Unpacking does not undo the escapes or the cut: "Präsentation" comes back as
        // "Pr%C3%A4sentation", so the expectation is the packed text, not the address passed in.
        EXPECT_EQ(oclBack->clStrAddress, QString::fromLatin1(clCase.baExpected));
        EXPECT_EQ(oclBack->iFlags, 14);
    }
}

TEST(BrowserProtocolTest, ARecordOfAnotherSizeIsNoRecordAndOneWithoutTerminatorEndsAtItsLastAddressByte)
{
    // Empty, one byte short and one byte long: only exactly 264 bytes count as a record.
    for (const int iSize : {0, 263, 265}) {
        EXPECT_FALSE(oclUnpackUrlData(QByteArray(iSize, 'a')).has_value()) << iSize;
    }
    // Every byte is 'a', also the one at offset 259, so no zero ends the address.
    QByteArray baFull(264, 'a');
    // Without this the flags would be read from four 'a' bytes.
    qToLittleEndian<std::int32_t>(2, baFull.data() + 260);
    const std::optional<CBrowserUrlData> oclData = oclUnpackUrlData(baFull);
    ASSERT_TRUE(oclData.has_value());
    // Offsets 0 to 258 give 259 characters, one more than packing ever writes; the 'a' at offset
    // 259 is not taken into the address.
    EXPECT_EQ(oclData->clStrAddress, QString(259, u'a'));
    EXPECT_EQ(oclData->iFlags, 2);
}

TEST(BrowserProtocolTest, TheStatusTextIsWindows1252WithItsTerminatorAndAQuestionMarkForWhatItCannotHold)
{
    const QByteArray baText = baPackStatusText(QStringLiteral("Übersicht \u0141 €"));
    // 13 characters and the literal's own zero make 14 bytes. The literal is split after \xDC
    // because the following "be" would be read as further hex digits.
    EXPECT_EQ(baText, QByteArray("\xDC" "bersicht ? \x80", 14));
    EXPECT_EQ(clStrUnpackStatusText(baText), QStringLiteral("Übersicht ? €"));
}

TEST(BrowserProtocolTest, TheFirstOwnerArgumentAnywhereInTheCommandLineCounts)
{
    EXPECT_EQ(clStrOwnerArgument(4711), QStringLiteral("/w:4711"));
    const struct {
        QStringList clStrAryArguments;
        // An empty optional stands for a missing prefix, one without digits after it, or one in
        // upper case. Digits end at the first other character, so "/w:12/w:13" gives 12 and
        // "a/w:99b" gives 99.
        std::optional<std::uint32_t> ohExpected;
    } aCases[] = {
        {{"/w:4711"}, 4711},
        {{"-x", "/w:12/w:13"}, 12},
        {{"a/w:99b"}, 99},
        {{"/w:7", "/w:8"}, 7},
        {{}, std::nullopt},
        {{"/w:"}, std::nullopt},
        {{"/w:zwei"}, std::nullopt},
        {{"/W:5"}, std::nullopt},
    };
    for (const auto& clCase : aCases)
        EXPECT_EQ(ohParseOwnerArgument(clCase.clStrAryArguments), clCase.ohExpected) << qPrintable(clCase.clStrAryArguments.join(u' '));
}

// The window the browser's window goes into comes beside the owner, and
// neither is taken for the other.
TEST(BrowserProtocolTest, TheParentWindowArgumentStandsBesideTheOwner)
{
    // 8589934593 is 2^33 + 1: cut to 32 bits it would become 1, so this shows that the parent
    // window keeps its full 64 bits.
    EXPECT_EQ(clStrParentWindowArgument(Q_UINT64_C(8589934593)), QStringLiteral("/p:8589934593"));
    const struct {
        QStringList clStrAryArguments;
        std::optional<std::uint32_t> ohOwner;
        std::optional<quint64> ouiParent;
    } aCases[] = {
        {{"/w:12", "/p:41943071"}, 12, 41943071},
        {{"/p:5", "/w:6"}, 6, 5},
        {{"/w:12"}, 12, std::nullopt},
        {{"/w:12", "/p:"}, 12, std::nullopt},
        {{"/p:5"}, std::nullopt, 5},
    };
    for (const auto& clCase : aCases) {
        const QString clStrLine = clCase.clStrAryArguments.join(u' ');
        // Both parsers get the same unchanged list, so "/p:5" before "/w:6" must still give owner
        // 6 and parent 5, and an empty "/p:" must not cost the owner its 12.
        EXPECT_EQ(ohParseOwnerArgument(clCase.clStrAryArguments), clCase.ohOwner) << qPrintable(clStrLine);
        EXPECT_EQ(ouiParseParentWindowArgument(clCase.clStrAryArguments), clCase.ouiParent) << qPrintable(clStrLine);
    }
}
