// The channel's frames: their bytes, and a reader that gets them in pieces or broken.
#include "Platform/System/CChannelFrame.h"

#include <QList>
#include <gtest/gtest.h>

TEST(CChannelFrame, LaysOutTheFieldsLittleEndian)
{
    CChannelMessage clMessage;
    clMessage.uiMessage = 0x4A;
    clMessage.wParam = 0x0102030405060708ull;
    clMessage.lParam = -2;
    clMessage.dwData = 1034;
    clMessage.baData = "xy";
    // After the length come 32 fixed bytes: kind 4, message 4, wParam 8, lParam 8, dwData 4 and
    // zero 4. With the two bytes "xy" that makes 34, or 0x22; the length does not count its own
    // four bytes.
    const QByteArray ba = CChannelFrame::baEncode(CChannelFrame::EKind::ePost, clMessage);
    const QByteArray baExpected = QByteArray::fromHex(
        "22000000"                     // 34 bytes follow
        "02000000"                     // posted
        "4a000000"                     // message
        "0807060504030201"             // wParam
        "feffffffffffffff"             // lParam
        "0a040000" "00000000"          // dwData, zero
        "7879");
    EXPECT_EQ(ba.toHex(), baExpected.toHex());
}

TEST(CChannelFrame, TheReaderReassemblesFramesFromPieces)
{
    CChannelMessage clFirst;
    clFirst.uiMessage = 1035;
    clFirst.lParam = 8080;
    CChannelAnswer clAnswer{81, QByteArray(1000, 'q')};
    const QByteArray baStream = CChannelFrame::baEncode(CChannelFrame::EKind::eSend, clFirst)
        + CChannelFrame::baEncodeAnswer(clAnswer);
    // The first frame has 36 bytes and the answer 1036, so the stream has 1072. Pieces of 1 and 3
    // cut through fields, 36 ends exactly with the first frame, and 5000 delivers both frames at
    // once.
    for (int iPiece : {1, 3, 36, 5000}) {
        CChannelFrameReader clReader;
        QList<CChannelFrame> clFrames;
        for (qsizetype i = 0; i < baStream.size(); i += iPiece) {
            clReader.vAppend(baStream.mid(i, iPiece));
            CChannelFrame clFrame;
            // One piece can complete more than one frame, so frames are taken until the reader has
            // none left.
            while (clReader.fTakeFrame(clFrame))
                clFrames.append(clFrame);
        }
        ASSERT_EQ(clFrames.size(), 2) << iPiece;
        EXPECT_EQ(clFrames[0].eKind, CChannelFrame::EKind::eSend);
        EXPECT_EQ(clFrames[0].clMessage.uiMessage, 1035u);
        EXPECT_EQ(clFrames[0].clMessage.lParam, 8080);
        EXPECT_EQ(clFrames[1].eKind, CChannelFrame::EKind::eAnswer);
        // An answer uses the same layout as a message: its result travels in lParam and its bytes
        // in baData.
        EXPECT_EQ(clFrames[1].clMessage.lParam, 81);
        EXPECT_EQ(clFrames[1].clMessage.baData, clAnswer.baData);
        EXPECT_FALSE(clReader.fBroken());
    }
}

TEST(CChannelFrame, TheReaderRefusesImpossibleFrames)
{
    const QByteArray baGood = CChannelFrame::baEncode(CChannelFrame::EKind::eSend, {});
    QByteArray baBadKind = baGood;
    // Byte 4 is the lowest byte of the kind, right after the four bytes of the length.
    baBadKind[4] = 9;
    struct Case { const char* pszWhat; QByteArray ba; };
    // 0x1f announces 31 bytes, one less than the fixed part. The second case is a length alone,
    // 0x01000001 or 16777217, so it must be refused before any content arrives. The zero kind has
    // its full 32 bytes, which leaves the kind as the only reason.
    const Case aCases[] = {
        {"shorter than a header", QByteArray::fromHex("1f000000") + QByteArray(31, '\0')},
        {"larger than the limit", QByteArray::fromHex("01000001")},
        {"unknown kind", baBadKind},
        {"zero kind", QByteArray::fromHex("20000000") + QByteArray(32, '\0')},
    };
    for (const Case& c : aCases) {
        CChannelFrameReader clReader;
        clReader.vAppend(c.ba);
        CChannelFrame clFrame;
        EXPECT_FALSE(clReader.fTakeFrame(clFrame)) << c.pszWhat;
        EXPECT_TRUE(clReader.fBroken()) << c.pszWhat;
    }
    CChannelFrameReader clReader;
    // 20 of the 36 bytes: the reader has to wait for the rest and must not report an error.
    clReader.vAppend(baGood.left(20));
    CChannelFrame clFrame;
    EXPECT_FALSE(clReader.fTakeFrame(clFrame));
    EXPECT_FALSE(clReader.fBroken()) << "an incomplete frame is not broken";
}
