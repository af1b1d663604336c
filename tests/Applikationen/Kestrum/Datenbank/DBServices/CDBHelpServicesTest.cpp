// The compiled help through the interaction: topics by number and path, the
// remembered place of setting 36 and its checks, keyword look-up, closing.
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/TempDirFixture.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// Keeps strings in memory only. Numbers are dropped on writing and read as 0, and an id that was
// never set reads as an empty string, which the closing test uses to see that nothing was stored.
class CTextSettings : public CDefaultSettingsAccess {
public:
    void vSetString(int iId, const QString& clStrText) override { m_clValues[iId] = clStrText; }
    void vSetDWord(int, std::uint32_t) override {}
    QString cStrGetString(int iId) override { return m_clValues.value(iId); }
    std::uint32_t dwGetDWord(int) override { return 0; }
    QHash<int, QString> m_clValues;
};

class CFolders : public CKestrumPathHandler {
public:
    explicit CFolders(QString clStrFolder) : m_clStrFolder(std::move(clStrFolder)) {}
    QString cStrGetDatabaseDirectory() const override { return m_clStrFolder; }
    QString m_clStrFolder;
};

// A help window on a 1024 x 768 screen whose main window is 200,100 800 x 600.
class CHelpWindow : public CScriptedInteraction {
public:
    bool fShowHelp(const CHelpRequest& clRequest) override
    {
        m_aclRequests.append(clRequest);
        // The window takes the requested place, or 5,5 with 300 x 200 when none was given. A
        // filled m_oclOpen is what counts as an open window here, and vCloseHelpWindow empties it
        // again.
        m_oclOpen = clRequest.oclRect.value_or(QRect(5, 5, 300, 200));
        return true;
    }
    std::optional<QRect> oclGetHelpWindowRect() override { return m_oclOpen; }
    void vCloseHelpWindow() override { m_oclOpen.reset(); }
    CScreenFacts clGetScreenFacts() override { return {QSize(1024, 768), QRect(200, 100, 800, 600)}; }

    QList<CHelpRequest> m_aclRequests;
    std::optional<QRect> m_oclOpen;
};

class CDBHelpServicesTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        // Settings and path handler are put into the interface before vInit passes it on. CDB gets
        // the address of a fixture member, so TearDown has to call vExitModule while the members
        // are still alive.
        m_clInterface.m_pclSettings = &m_clSettings;
        m_clInterface.m_pclPathHandler = &m_clFolders;
        CDB::pcGetBOD()->vInit(nullptr, &m_clInterface);
    }
    void TearDown() override { CDB::vExitModule(); }

    // The topics are compared as plain text, so the double slash between folder and topic has to
    // be kept exactly as it is.
    QString inHelp(const QString& clStrTopic) const { return CDB::pcGetKPH()->cStrGetHelpDirectory() + QStringLiteral("//") + clStrTopic; }

    CTextSettings m_clSettings;
    CFolders m_clFolders{path()};
    CApplikationInterface m_clInterface;
    CHelpWindow m_clWindow;
};

} // namespace

TEST_F(CDBHelpServicesTest, TopicsByNumberAndAddressesAsTheyAre)
{
    EXPECT_EQ(CDB::pcGetApplicationInterface(), &m_clInterface);
    EXPECT_TRUE(CDB::OpenHTMLHelp(176));
    // 211 has no topic, yet the call succeeds and the request names just the help folder with its
    // separator.
    EXPECT_TRUE(CDB::OpenHTMLHelp(211));
    // The upper-case scheme shows that an address is recognised whatever its case and is passed on
    // without the help folder in front.
    EXPECT_TRUE(CDB::OpenHTMLHelp(QStringLiteral("HTTP://localhost/hilfe.htm"), QStringLiteral("Hilfe"), nullptr));
    ASSERT_EQ(m_clWindow.m_aclRequests.size(), 3);
    EXPECT_EQ(m_clWindow.m_aclRequests[0].clStrTopic, inHelp(QStringLiteral("quillon.chm::/hlp_extern/area_menue/extras/menue_extras_38.htm")));
    EXPECT_EQ(m_clWindow.m_aclRequests[1].clStrTopic, inHelp(QString())) << "a number without a topic";
    EXPECT_EQ(m_clWindow.m_aclRequests[2].clStrTopic, QStringLiteral("HTTP://localhost/hilfe.htm"));
    EXPECT_EQ(m_clWindow.m_aclRequests[2].clStrTitle, QStringLiteral("Hilfe"));
    EXPECT_EQ(CDB::cStrHelpTopic(209), QString());
    EXPECT_EQ(CDB::cStrHelpTopic(219), QStringLiteral("archiv.chm::/hlp_extern/area_archiv/vorlagen/template_17.htm"));

    EXPECT_TRUE(CDB::OpenHTMLHelpSearch(QStringLiteral("archiv.chm"), QStringLiteral("Ressource")));
    // The search asks for the help file as a whole and passes the word separately as keyword.
    EXPECT_EQ(m_clWindow.m_aclRequests[3].clStrTopic, inHelp(QStringLiteral("archiv.chm")));
    EXPECT_EQ(m_clWindow.m_aclRequests[3].clStrKeyword, QStringLiteral("Ressource"));
}

TEST_F(CDBHelpServicesTest, TheStoredPlaceIsUsedOnlyWhenItFitsTheScreen)
{
    struct Case {
        const char* pszSetting;
        std::optional<QRect> oclPlace;
    };
    // The setting holds left, top, width and height. Centred means 200 + (800 - 400) / 2 = 400 and
    // 100 + (600 - 300) / 2 = 250. Merely touching the border is already refused: 700 + 324 = 1024
    // and 500 + 268 = 768. Negative, zero, missing or non-numeric parts give no place at all, and
    // the window chooses its own.
    const Case aclCases[] = {
        {"0,10,400,300", QRect(400, 250, 400, 300)},   // left 0: centred on the main window
        {"50,10,400,300", QRect(50, 10, 400, 300)},
        {"-5,10,400,300", std::nullopt},
        {"50,10,0,300", std::nullopt},
        {"700,10,324,300", std::nullopt},   // reaches the right edge
        {"50,500,400,268", std::nullopt},
        {"50,10,400", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : aclCases) {
        m_clSettings.vSetString(36, QString::fromUtf8(c.pszSetting));
        CDB::OpenHTMLHelp(133);
        EXPECT_EQ(m_clWindow.m_aclRequests.last().oclRect, c.oclPlace) << c.pszSetting;
    }
    // The last case left setting 36 empty, so this place can only come from the caller. It is
    // passed on unchanged.
    const QRect clGiven(1, 2, 3, 4);
    CDB::OpenHTMLHelp(QStringLiteral("x.chm::/a.htm"), QString(), &clGiven);
    EXPECT_EQ(m_clWindow.m_aclRequests.last().oclRect, clGiven);
}

TEST_F(CDBHelpServicesTest, ClosingStoresThePlaceWhenAsked)
{
    EXPECT_FALSE(CDB::bActiveHTMLHelp());
    CDB::CloseHTMLHelp(true);
    EXPECT_EQ(m_clSettings.cStrGetString(36), QString()) << "no window, nothing stored";
    const QRect clPlace(30, 40, 500, 400);
    // The scripted window opens exactly at clPlace, so closing reads back 30,40,500,400 and writes
    // it in the order left, top, width, height.
    CDB::OpenHTMLHelp(QStringLiteral("a.chm::/b.htm"), QString(), &clPlace);
    EXPECT_TRUE(CDB::bActiveHTMLHelp());
    CDB::CloseHTMLHelp(true);
    EXPECT_FALSE(CDB::bActiveHTMLHelp());
    EXPECT_EQ(m_clSettings.cStrGetString(36), QStringLiteral("30,40,500,400"));
    CDB::OpenHTMLHelp(QStringLiteral("a.chm::/b.htm"), QString(), nullptr);
    // Moves the open window before it is closed without storing. If the flag were ignored, the
    // setting would now read 1,1,10,10.
    m_clWindow.m_oclOpen = QRect(1, 1, 10, 10);
    CDB::CloseHTMLHelp(false);
    EXPECT_EQ(m_clSettings.cStrGetString(36), QStringLiteral("30,40,500,400"));
}
