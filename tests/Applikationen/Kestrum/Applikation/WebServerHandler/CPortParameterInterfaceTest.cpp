// The port request record's 6344 bytes, compared with blocks built by hand
// at the record's offsets, and what a reader makes of damaged blocks.
#include "BasicTools/CScriptedInteraction.h"
#include "Portwarden/WebServer/CPortParameterInterface.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <cstring>

namespace {

void vPutInt(QByteArray& ba, int iOffset, quint32 uiValue)
{
    qToLittleEndian<quint32>(uiValue, ba.data() + iOffset);
}

void vPutText(QByteArray& ba, int iOffset, const QByteArray& baText)
{
    std::memcpy(ba.data() + iOffset, baText.constData(), size_t(baText.size()));
}

// The block of a fresh record: the list shapes, the fixed-text capacities and
// the starting values.
QByteArray baFreshBlock()
{
    QByteArray ba(6344, '\0');
    for (int iList : {0x0004, 0x0A38}) {
        vPutInt(ba, iList + 4, 10);
        vPutInt(ba, iList + 8, 260);
    }
    for (int iText : {0x146C, 0x1578, 0x1684, 0x1790})
        vPutInt(ba, iText + 4, 260);
    vPutInt(ba, 0x189C, 0xFFFFFFFF);  // applet root index -1
    vPutInt(ba, 0x18A4, 1);           // folder listing
    vPutInt(ba, 0x18C0, 30);          // routing time-out
    return ba;
}

// Points at the first differing byte, which a plain comparison would not.
int iFirstDifference(const QByteArray& a, const QByteArray& b)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : int(qMin(a.size(), b.size()));
}

} // namespace

TEST(CPortParameterInterface, AFreshRecordHasItsStartingValues)
{
    const QByteArray ba = CPortParameterInterface().baToBytes();
    ASSERT_EQ(ba.size(), 6344);
    EXPECT_EQ(iFirstDifference(ba, baFreshBlock()), -1);
}

TEST(CPortParameterInterface, EveryFieldLandsAtItsOffset)
{
    CPortParameterInterface clRecord;
    clRecord.m_clStrAryRootDirectorys.fAdd(QStringLiteral("/daten/Präsentation"));
    clRecord.m_clStrAryRootDirectorys.fAdd(QStringLiteral("/daten/Ressourcen"));
    clRecord.m_clStrAryRoutingFilter.fAdd(QStringLiteral("*.php"));
    clRecord.m_clStrName.vSet(QStringLiteral("BORVANE Telluvo! Praesentationen"));
    clRecord.m_clStrIconFolder.vSet(QStringLiteral("/icons"));
    clRecord.m_clStrRoutingServer.vSet(QStringLiteral("10.0.0.7"));
    clRecord.m_clStrRoutingUrl.vSet(QStringLiteral("Wurzel€"));
    clRecord.m_iAppletRootIndex = 2;
    clRecord.m_uiPortId = 8080;
    clRecord.m_fFolderListing = 0;
    clRecord.m_fListingIcons = 1;
    clRecord.m_fIconsViaPort = 1;
    clRecord.m_dwBytesPerSecond = 7200;
    clRecord.m_bRouting = 1;
    clRecord.m_uiRoutingPort = 8888;
    clRecord.m_iRoutingTimeout = 45;
    clRecord.m_hwndRequester = 0x12345678;

    QByteArray baExpected = baFreshBlock();
    vPutInt(baExpected, 0x0004, 2);
    vPutText(baExpected, 0x0010, "/daten/Pr\xE4sentation");
    vPutText(baExpected, 0x0010 + 260, "/daten/Ressourcen");
    vPutInt(baExpected, 0x0A38, 1);
    vPutText(baExpected, 0x0A44, "*.php");
    vPutInt(baExpected, 0x146C, 32);
    vPutText(baExpected, 0x1474, "BORVANE Telluvo! Praesentationen");
    vPutInt(baExpected, 0x1578, 6);
    vPutText(baExpected, 0x1580, "/icons");
    vPutInt(baExpected, 0x1684, 8);
    vPutText(baExpected, 0x168C, "10.0.0.7");
    vPutInt(baExpected, 0x1790, 7);
    vPutText(baExpected, 0x1798, "Wurzel\x80");
    vPutInt(baExpected, 0x189C, 2);
    vPutInt(baExpected, 0x18A0, 8080);
    vPutInt(baExpected, 0x18A4, 0);
    vPutInt(baExpected, 0x18A8, 1);
    vPutInt(baExpected, 0x18AC, 1);
    vPutInt(baExpected, 0x18B0, 7200);
    baExpected[0x18B8] = 1;
    vPutInt(baExpected, 0x18BC, 8888);
    vPutInt(baExpected, 0x18C0, 45);
    vPutInt(baExpected, 0x18C4, 0x12345678);
    const QByteArray ba = clRecord.baToBytes();
    EXPECT_EQ(iFirstDifference(ba, baExpected), -1);

    CPortParameterInterface clRead;
    ASSERT_TRUE(clRead.fFromBytes(baExpected));
    EXPECT_EQ(clRead.m_clStrAryRootDirectorys.clGetAll(),
              QStringList({QStringLiteral("/daten/Präsentation"), QStringLiteral("/daten/Ressourcen")}));
    EXPECT_EQ(clRead.m_clStrAryRoutingFilter.clGetAll(), QStringList(QStringLiteral("*.php")));
    EXPECT_EQ(clRead.m_clStrName.cStrGet(), QStringLiteral("BORVANE Telluvo! Praesentationen"));
    EXPECT_EQ(clRead.m_clStrRoutingUrl.cStrGet(), QStringLiteral("Wurzel€"));
    EXPECT_EQ(clRead.baToBytes(), baExpected) << "reading and writing again changes nothing";
}

TEST(CPortParameterInterface, AReaderTakesOnlyWhatFitsTheBlock)
{
    CPortParameterInterface clRecord;
    clRecord.m_uiPortId = 81;
    EXPECT_FALSE(clRecord.fFromBytes(QByteArray(6343, '\0')));
    EXPECT_FALSE(clRecord.fFromBytes(QByteArray(6345, '\0')));
    EXPECT_EQ(clRecord.m_uiPortId, 81u) << "a refused block changes nothing";

    // A count beyond the ten slots and texts without their zero.
    QByteArray ba = baFreshBlock();
    vPutInt(ba, 0x0004, 99);
    std::memset(ba.data() + 0x0010, 'r', 2600);
    vPutInt(ba, 0x0A38, 0xFFFFFFFF);
    vPutInt(ba, 0x146C, 5000);
    std::memset(ba.data() + 0x1474, 'n', 260);
    ASSERT_TRUE(clRecord.fFromBytes(ba));
    ASSERT_EQ(clRecord.m_clStrAryRootDirectorys.iGetSize(), 10);
    EXPECT_EQ(clRecord.m_clStrAryRootDirectorys.cStrGetAt(9), QString(259, QLatin1Char('r')));
    EXPECT_EQ(clRecord.m_clStrAryRoutingFilter.iGetSize(), 0);
    EXPECT_EQ(clRecord.m_clStrName.cStrGet(), QString(259, QLatin1Char('n')));
}

TEST(CPortParameterInterface, TheListsTakeNineTextsShorterThan260)
{
    CScriptedInteraction clInteraction;
    CFixStringArray clList;
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(clList.fAdd(QString::number(i)));
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
    EXPECT_FALSE(clList.fAdd(QStringLiteral("zehn")));
    EXPECT_EQ(clList.iGetSize(), 9);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports[0].clStrText.startsWith(
        QStringLiteral("Unerwartetes Ereignis:\r\n( iAktSize + 1 )< iMaxSize ")));

    CFixStringArray clShort;
    EXPECT_TRUE(clShort.fAdd(QString(259, QLatin1Char('x'))));
    EXPECT_FALSE(clShort.fAdd(QString(260, QLatin1Char('x'))));
    EXPECT_EQ(clShort.iGetSize(), 1);
    ASSERT_EQ(clInteraction.m_aclReports.size(), 2);
    EXPECT_TRUE(clInteraction.m_aclReports[1].clStrText.startsWith(
        QStringLiteral("Unerwartetes Ereignis:\r\nlstrlen ( pszNewStringIn ) < MYMAXLEN ")));

    CFixString clText;
    clText.vSet(QString(300, QLatin1Char('y')));
    EXPECT_EQ(clText.cStrGet().size(), 259);
    EXPECT_EQ(clInteraction.m_aclReports.size(), 3);
}
