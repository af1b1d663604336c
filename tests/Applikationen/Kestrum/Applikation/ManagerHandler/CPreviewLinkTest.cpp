// Preview links rewritten to the ports the local web servers have open.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CPreviewLink.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "BasicTools/CScriptedInteraction.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

class CPortsApplication : public CApplikationInterface {
public:
    // A kind without an entry reads as port 0 and gets no suffix, just like port 80; 8080 gives
    // ":8080".
    QString cStrGetPortSuffix(char cKind) override
    {
        const long lPort = m_clPorts.value(cKind);
        return lPort == 0 || lPort == 80 ? QString() : QStringLiteral(":%1").arg(lPort);
    }
    long lGetPort(char cKind) override { return m_clPorts.value(cKind); }
    QHash<char, long> m_clPorts;
};

} // namespace

TEST(PreviewLinkTest, TheKindLetterBecomesThePortOfItsServer)
{
    // The character right behind "localhost" selects the port and is replaced by its suffix: P
    // with 8080 becomes ":8080", while P with 80 simply disappears. A blank is a kind like the
    // letters. Both links with ":81" stay as they are; the answer is 'R' when that kind has port
    // 80, and 0 when just P has a port. A link without "localhost", or an empty one, also answers
    // 0.
    const struct {
        const char* pszLink;
        QHash<char, long> clPorts;
        const char* pszExpected;
        char cKind;
    } aclCases[] = {
        {"http://localhostP/x.htm", {{'P', 8080}}, "http://localhost:8080/x.htm", 'P'},
        {"http://localhostP/x.htm", {{'P', 80}}, "http://localhost/x.htm", 'P'},
        {"//localhostH/hilfe.htm", {{'H', 8123}}, "//localhost:8123/hilfe.htm", 'H'},
        {"//localhost /a", {{' ', 9000}}, "//localhost:9000/a", ' '},
        {"http://localhost:81/x.htm", {{'R', 80}}, "http://localhost:81/x.htm", 'R'},
        {"http://localhost:81/x.htm", {{'P', 8080}}, "http://localhost:81/x.htm", 0},
        {"http://example.org/x.htm", {{'P', 80}}, "http://example.org/x.htm", 0},
        {"", {}, "", 0},
    };
    for (const auto& clCase : aclCases) {
        CPortsApplication clApplication;
        clApplication.m_clPorts = clCase.clPorts;
        // The link is rewritten in place, so each case needs a string of its own, and the text can
        // be compared only after the call.
        QString clStrLink = QString::fromLatin1(clCase.pszLink);
        EXPECT_EQ(CPreviewLink::cRewriteLink(clStrLink, clApplication), clCase.cKind) << clCase.pszLink;
        EXPECT_EQ(clStrLink, QString::fromLatin1(clCase.pszExpected));
    }
}

TEST(PreviewLinkTest, ALinkEndingAtLocalhostIsReportedAndUnchanged)
{
    // This object is not passed to the call, yet it collects the report, so it has to exist before
    // the link is rewritten.
    CScriptedInteraction clInteraction;
    CPortsApplication clApplication;
    QString clStrLink = QStringLiteral("http://localhost");
    EXPECT_EQ(CPreviewLink::cRewriteLink(clStrLink, clApplication), 0);
    EXPECT_EQ(clStrLink, QStringLiteral("http://localhost"));
    // Stops the test when nothing was reported, because at(0) below needs an element.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(clInteraction.m_aclReports.at(0).clStrText.contains(QStringLiteral("pclStrAktLinkInOut->GetLength() > iReplacePos")));
}
