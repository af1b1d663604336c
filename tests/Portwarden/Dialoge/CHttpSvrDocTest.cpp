// The hit list and the hit log, fed by a real port of the engine.
#include "Portwarden/Dialoge/CHttpSvrDoc.h"
#include "Portwarden/Dialoge/CHttpSvrView.h"
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"

#include <QFile>
#include <QFileInfo>
#include <QAbstractItemModel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

class CHttpSvrDocTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        m_pclDoc = std::make_unique<CHttpSvrDoc>(path());
        m_pclView = std::make_unique<CHttpSvrView>(*m_pclDoc);
    }
    unsigned openDocPort()
    {
        CPortRecord clRec = clRecord();
        clRec.m_pclHitSink = m_pclDoc.get();
        return openPort(clRec);
    }
    std::unique_ptr<CHttpSvrDoc> m_pclDoc;
    std::unique_ptr<CHttpSvrView> m_pclView;
};

TEST_F(CHttpSvrDocTest, RequestsForOneFileMergeIntoOneRow)
{
    writeFile("root/page.htm", "p");
    const unsigned uiPort = openDocPort();
    runCurl({url(uiPort, "/page.htm")});
    runCurl({url(uiPort, "/PAGE.HTM")});
    runCurl({"-e", "http://referer/", url(uiPort, "/page.htm?x")});
    runCurl({url(uiPort, "/missing.htm")});
    ASSERT_EQ(m_pclView->topLevelItemCount(), 2);
    const HitDocument* pclMissing = m_pclView->pclGetHit(0);
    const HitDocument* pclPage = m_pclView->pclGetHit(1);
    EXPECT_EQ(pclPage->clStrName, "page.htm");
    EXPECT_EQ(pclPage->iHits, 3);
    EXPECT_EQ(pclPage->clStrReferer, "http://referer/");
    EXPECT_EQ(pclPage->iImage(), 0);
    const QTreeWidgetItem* pclRow = m_pclView->topLevelItem(1);
    EXPECT_EQ(pclRow->text(CHttpSvrView::ColHits), "3");
    EXPECT_EQ(pclRow->text(CHttpSvrView::ColName), "page.htm");
    EXPECT_EQ(pclRow->text(CHttpSvrView::ColFolder), path("root") + "/");
    EXPECT_EQ(pclRow->text(CHttpSvrView::ColReferer), "http://referer/");
    EXPECT_EQ(pclRow->text(CHttpSvrView::ColUrl), "/page.htm");
    EXPECT_EQ(pclRow->text(CHttpSvrView::ColTime), pclPage->clTime.toString("MM/dd/yy HH:mm:ss"));
    EXPECT_FALSE(pclRow->icon(0).isNull());
    EXPECT_EQ(m_pclView->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 3);
    EXPECT_EQ(pclMissing->iStatus, 404);
    EXPECT_EQ(pclMissing->iImage(), 3);
}

TEST_F(CHttpSvrDocTest, TwoFilesThatDifferOnlyInCaseShareTheirRow)
{
    writeFile("root/page.htm", "lower");
    writeFile("root/PAGE.htm", "upper");
    const unsigned uiPort = openDocPort();
    for (const char* pszPath : {"/page.htm", "/PAGE.htm", "/page.htm", "/page.htm", "/PAGE.htm"})
        runCurl({url(uiPort, pszPath)});
    ASSERT_EQ(m_pclView->topLevelItemCount(), 1);
    const HitDocument* pclHit = m_pclView->pclGetHit(0);
    EXPECT_EQ(pclHit->iHits, 5);
    // The row shows the spelling of its last request.
    EXPECT_EQ(pclHit->clStrName, "PAGE.htm");
    EXPECT_EQ(pclHit->clStrUrl, "/PAGE.htm");
}

TEST_F(CHttpSvrDocTest, ARowHoldsEveryHitAtOnceAndIsRedrawnSoonAfter)
{
    writeFile("root/page.htm", "p");
    const unsigned uiPort = openDocPort();
    runCurl({url(uiPort, "/page.htm")});
    int iRedrawn = 0;
    QObject::connect(m_pclView->model(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& clTopLeft) {
        if (clTopLeft.row() == 0)
            ++iRedrawn;
    });
    runCurl({url(uiPort, "/page.htm")});
    runCurl({"-e", "http://second/", url(uiPort, "/page.htm")});
    EXPECT_EQ(m_pclView->topLevelItem(0)->text(CHttpSvrView::ColHits), "3");
    EXPECT_EQ(m_pclView->topLevelItem(0)->text(CHttpSvrView::ColReferer), "http://second/");
    EXPECT_TRUE(waitFor([&] { return iRedrawn > 0; }));
    // A redraw still waiting for a row that is cleared must not come (the row is gone).
    runCurl({url(uiPort, "/page.htm")});
    m_pclView->vClearList();
    waitFor([] { return false; }, 300);
    EXPECT_EQ(m_pclView->topLevelItemCount(), 0);
}

TEST_F(CHttpSvrDocTest, AClearedListCountsAfresh)
{
    writeFile("root/page.htm", "p");
    const unsigned uiPort = openDocPort();
    runCurl({url(uiPort, "/page.htm")});
    runCurl({url(uiPort, "/page.htm")});
    m_pclView->vClearList();
    EXPECT_EQ(m_pclView->topLevelItemCount(), 0);
    runCurl({url(uiPort, "/Page.htm")});
    ASSERT_EQ(m_pclView->topLevelItemCount(), 1);
    EXPECT_EQ(m_pclView->pclGetHit(0)->iHits, 1);
}

TEST_F(CHttpSvrDocTest, FinishedRequestsAreLoggedWithTheDayHeading)
{
    writeFile("root/page.htm", "p");
    const unsigned uiPort = openDocPort();
    runCurl({url(uiPort, "/page.htm?a=1")});
    runCurl({url(uiPort, "/nothing")});
    const QString clStrLog = m_pclDoc->cStrLogFile(QDateTime::currentDateTime());
    ASSERT_TRUE(waitFor([&] { return readFile(clStrLog).count("\r\n") >= 4; }));
    const QByteArray clLog = readFile(clStrLog);
    EXPECT_TRUE(clLog.startsWith("Hit Log for "));
    EXPECT_THAT(clLog.toStdString(), HasSubstr("\r\n\r\n 200  \t127.0.0.1\t"));
    EXPECT_THAT(clLog.toStdString(), HasSubstr("\t/page.htm ? a=1\r\n"));
    EXPECT_THAT(clLog.toStdString(), HasSubstr(" 404  \t127.0.0.1\t"));
    EXPECT_TRUE(QFileInfo(clStrLog).fileName().startsWith("default1 Log "));
}

TEST_F(CHttpSvrDocTest, EveryHitIsInTheLogWhenTheServerEnds)
{
    writeFile("root/page.htm", "p");
    const unsigned uiPort = openDocPort();
    constexpr int s_iRequests = 40;
    for (int i = 0; i < s_iRequests; ++i)
        rawRequest(uiPort, {"GET /page.htm?n=" + QByteArray::number(i) + " HTTP/1.0\r\n\r\n"});
    rawRequest(uiPort, {"GET /nothing HTTP/1.0\r\n\r\n"});
    const QString clStrLog = m_pclDoc->cStrLogFile(QDateTime::currentDateTime());
    // The server ends as the program does: ports first, then the document.
    m_pclHandler.reset();
    m_pclView.reset();
    m_pclDoc.reset();
    const QList<QByteArray> clLines = readFile(clStrLog).split('\n');
    ASSERT_EQ(clLines.size(), 2 + s_iRequests + 1 + 1);   // heading, empty line, hits, nothing behind the last line end
    EXPECT_TRUE(clLines[0].startsWith("Hit Log for "));
    for (int i = 0; i < s_iRequests; ++i) {
        EXPECT_TRUE(clLines[2 + i].startsWith(" 200  \t127.0.0.1\t")) << i;
        EXPECT_TRUE(clLines[2 + i].endsWith("\t/page.htm ? n=" + QByteArray::number(i) + "\r")) << i;
    }
    EXPECT_TRUE(clLines[2 + s_iRequests].startsWith(" 404  \t")) << clLines[2 + s_iRequests].constData();
    EXPECT_TRUE(clLines.last().isEmpty());
}

TEST(HitDocumentImage, ImageTable)
{
    struct Case {
        int iStatus;
        int iKind;
        bool fFolder;
        int iImage;
    };
    const Case aCases[] = {{200, 0, false, 0}, {200, 0, true, 1}, {0, 2, false, 2}, {404, 0, false, 3},
                           {500, 2, false, 3}, {302, 0, false, 4}, {204, 0, false, 5}};
    for (const Case& c : aCases) {
        HitDocument clHit;
        clHit.iStatus = c.iStatus;
        clHit.iProgramKind = c.iKind;
        clHit.fIsFolder = c.fFolder;
        EXPECT_EQ(clHit.iImage(), c.iImage) << c.iStatus;
    }
}
