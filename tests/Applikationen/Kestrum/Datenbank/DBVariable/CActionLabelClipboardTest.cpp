#include "Applikationen/Kestrum/Datenbank/DBVariable/CActionLabelClipboard.h"
#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The system clipboard stands outside the data model; this one keeps its
// blocks in memory, holds one format at a time as the system's does after an
// empty-and-set, and can refuse like a clipboard another program holds open.
class CMemoryClipboard final : public CClipboard {
public:
    // Bindings never travel as text.
    bool fSetText(const QByteArray&) override { return false; }
    bool fGetText(QByteArray&) const override { return false; }
    bool fSetData(const QString& clStrFormat, const QByteArray& baData) override
    {
        if (m_fLocked)
            return false;
        m_aBlocks.clear();
        m_aBlocks[clStrFormat] = baData;
        return true;
    }
    bool fGetData(const QString& clStrFormat, QByteArray& baData) const override
    {
        const auto it = m_aBlocks.find(clStrFormat);
        if (m_fLocked || it == m_aBlocks.end())
            return false;
        baData = it->second;
        return true;
    }
    std::map<QString, QByteArray> m_aBlocks;
    bool m_fLocked = false;
};

} // namespace

TEST(ActionLabelClipboard, TheBlockIsTheLabelIdInFourLittleEndianBytes)
{
    EXPECT_EQ(CActionLabelClipboard::baEncode(17), QByteArray("\x11\0\0\0", 4));
    EXPECT_EQ(CActionLabelClipboard::baEncode(0x01020304), QByteArray("\x04\x03\x02\x01", 4));
    EXPECT_EQ(CActionLabelClipboard::cStrFormatName(), QString::fromUtf8("BORVANE - Aktionsmarkenverkn\xC3\xBCpfung"));

    struct Case { QByteArray baData; long lId; };
    const Case aCases[] = {
        {QByteArray("\x11\0\0\0", 4), 17},
        {QByteArray("\x11\0\0\0\xFF\xFF", 6), 17},      // only the first integer counts
        {QByteArray("\x11\0\0", 3), 0},                 // too short: no id
        {QByteArray(), 0},
        {QByteArray("\xFF\xFF\xFF\xFF", 4), -1},        // signed: never a pastable id
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CActionLabelClipboard::lDecode(c.baData), c.lId) << c.baData.toHex().toStdString();
}

TEST(ActionLabelClipboard, ACopiedBindingIsReadBackAndPastableOnlyOntoAnotherLabel)
{
    CMemoryClipboard clClipboard;
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(clClipboard), 0);

    ASSERT_TRUE(CActionLabelClipboard::fCopyBinding(clClipboard, 17));
    ASSERT_EQ(clClipboard.m_aBlocks.size(), 1u);
    EXPECT_EQ(clClipboard.m_aBlocks.begin()->first, CActionLabelClipboard::cStrFormatName());
    const long lId = CActionLabelClipboard::lGetIdFromClipboard(clClipboard);
    EXPECT_EQ(lId, 17);
    EXPECT_FALSE(CActionLabelClipboard::fIsPastableOnto(lId, 17));
    EXPECT_TRUE(CActionLabelClipboard::fIsPastableOnto(lId, 18));
    EXPECT_FALSE(CActionLabelClipboard::fIsPastableOnto(0, 18));
    EXPECT_FALSE(CActionLabelClipboard::fIsPastableOnto(-1, 18));

    // Text copied by another program replaces the binding.
    clClipboard.fSetData(QStringLiteral("text/plain"), QByteArray("\x11\0\0\0", 4));
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(clClipboard), 0);
}

TEST(ActionLabelClipboard, AClipboardThatCannotBeOpenedGivesNoIdAndKeepsItsContent)
{
    CMemoryClipboard clClipboard;
    ASSERT_TRUE(CActionLabelClipboard::fCopyBinding(clClipboard, 5));
    clClipboard.m_fLocked = true;
    EXPECT_FALSE(CActionLabelClipboard::fCopyBinding(clClipboard, 9));
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(clClipboard), 0);
    clClipboard.m_fLocked = false;
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(clClipboard), 5);
}
