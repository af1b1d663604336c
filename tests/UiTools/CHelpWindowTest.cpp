// The help window through the window interaction: it is loaded on the first
// request, shows the topic's page where the request places it, finds a
// keyword's page, says when a page is missing, and closes.
#include "Platform/Web/CHelpViewer.h"
#include "UiTools/CHelpWindowLink.h"
#include "UiTools/CWindowInteraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void vWriteHelpPage(const QString& clStrPath, const QByteArray& clTitle)
{
    QDir().mkpath(QFileInfo(clStrPath).absolutePath());
    QFile clFile(clStrPath);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    clFile.write("<html><head><title>" + clTitle + "</title></head><body>Hilfe</body></html>");
}

} // namespace

TEST(CHelpWindowTest, ATopicOpensItsPageWhereTheRequestPlacesItAndCloses)
{
    QTemporaryDir clRoot;
    const QString clStrHelp = clRoot.filePath("Hilfe");
    vWriteHelpPage(clStrHelp + "/archiv/hlp_extern/res_10.htm", "Ressourcen");
    vWriteHelpPage(clStrHelp + "/archiv/hlp_extern/template_10.htm", "Vorlagen anlegen");
    vWriteHelpPage(clStrHelp + "/archiv/hlp_extern/template_12.htm", "Vorlagen löschen");
    CWindowInteraction clWindows;

    CInteraction::CHelpRequest clRequest;
    clRequest.clStrTopic = clStrHelp + "//archiv.chm::/hlp_extern/res_10.htm#1";
    clRequest.clStrTitle = QStringLiteral("Ressourcenvorschau");
    clRequest.oclRect = QRect(40, 30, 500, 400);
    ASSERT_TRUE(clWindows.fShowHelp(clRequest)) << "the help window's library was not loaded";
    CHelpViewer* pclViewer = HelpWindowLink::pclGetViewer();
    ASSERT_NE(pclViewer, nullptr);
    QUrl clExpected = QUrl::fromLocalFile(clStrHelp + "/archiv/hlp_extern/res_10.htm");
    clExpected.setFragment(QStringLiteral("1"));
    EXPECT_EQ(pclViewer->clGetUrl(), clExpected);
    EXPECT_EQ(clWindows.oclGetHelpWindowRect(), QRect(40, 30, 500, 400));

    // The one page a keyword names opens; the window stays where it was.
    clRequest = {};
    clRequest.clStrTopic = clStrHelp + "//archiv.chm";
    clRequest.clStrKeyword = QStringLiteral("anlegen");
    ASSERT_TRUE(clWindows.fShowHelp(clRequest));
    EXPECT_EQ(pclViewer->clGetUrl(), QUrl::fromLocalFile(clStrHelp + "/archiv/hlp_extern/template_10.htm"));
    EXPECT_EQ(clWindows.oclGetHelpWindowRect(), QRect(40, 30, 500, 400));

    // A missing page is said in the window, not opened.
    clRequest = {};
    clRequest.clStrTopic = clStrHelp + "//presentation.chm::/hlp_extern/fehlt.htm";
    ASSERT_TRUE(clWindows.fShowHelp(clRequest));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pclViewer->clGetUrl().isLocalFile(); }, 20000)) << pclViewer->clGetUrl().toString().toStdString();

    clWindows.vCloseHelpWindow();
    EXPECT_FALSE(clWindows.oclGetHelpWindowRect().has_value());
}
