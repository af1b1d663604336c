// The web engine in German: a page the preview server does not have shows
// the engine's own page in German, the request asks for German pages, and
// the page's own menu reads German with Qt's translations.
#include "Platform/Web/WebEngineGerman.h"

#include "Platform/System/CQtGermanTranslations.h"

#include <QAction>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <gtest/gtest.h>

namespace {

constexpr int s_iGermanPageWaitMs = 120000;

// Answers every request with an empty 404 and keeps the request's header.
class CMissingPageServer : public QTcpServer {
public:
    CMissingPageServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* pclSocket = nextPendingConnection())
                connect(pclSocket, &QTcpSocket::readyRead, this, [this, pclSocket] { vRead(*pclSocket); });
        });
    }
    QByteArray m_baRequest;

private:
    void vRead(QTcpSocket& clSocket)
    {
        QByteArray& baPending = m_clPending[&clSocket];
        baPending += clSocket.readAll();
        if (!baPending.contains("\r\n\r\n"))
            return;
        if (m_baRequest.isEmpty())
            m_baRequest = baPending;
        clSocket.write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        clSocket.disconnectFromHost();
    }
    QHash<QTcpSocket*, QByteArray> m_clPending;
};

QVariant clEvaluateOnPage(QWebEnginePage& clPage, const QString& clStrScript)
{
    QVariant clResult;
    bool fDone = false;
    clPage.runJavaScript(clStrScript, [&](const QVariant& clValue) {
        clResult = clValue;
        fDone = true;
    });
    while (!fDone)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clResult;
}

} // namespace

TEST(WebEngineGerman, AMissingPageIsShownInGermanAndGermanIsAskedFor)
{
    EXPECT_TRUE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--lang=de"));
    CMissingPageServer clServer;
    ASSERT_TRUE(clServer.listen(QHostAddress::LocalHost));
    QWebEngineProfile clProfile;
    WebEngineGerman::vAskForGerman(clProfile);
    QWebEnginePage clPage(&clProfile);
    QSignalSpy clLoaded(&clPage, &QWebEnginePage::loadFinished);
    clPage.setUrl(QUrl(QStringLiteral("http://localhost:%1/fehlt.htm").arg(clServer.serverPort())));
    ASSERT_TRUE(clLoaded.wait(s_iGermanPageWaitMs));

    EXPECT_TRUE(clServer.m_baRequest.contains("\r\nAccept-Language: de\r\n")) << clServer.m_baRequest.constData();
    EXPECT_EQ(clEvaluateOnPage(clPage, QStringLiteral("navigator.language")).toString(), QStringLiteral("de"));
    const QString clStrShown = clEvaluateOnPage(clPage, QStringLiteral("document.body.innerText")).toString();
    EXPECT_FALSE(clStrShown.contains(QStringLiteral("can’t"))) << clStrShown.toStdString();
    EXPECT_TRUE(clStrShown.contains(QStringLiteral("nicht gefunden"))) << clStrShown.toStdString();
}

TEST(WebEngineGerman, ThePagesOwnMenuReadsGermanWithQtsTranslations)
{
    const CQtGermanTranslations clQtTexts;
    QWebEngineProfile clProfile;
    QWebEnginePage clPage(&clProfile);
    EXPECT_TRUE(clPage.action(QWebEnginePage::Back)->text().contains(QStringLiteral("Zurück")))
        << clPage.action(QWebEnginePage::Back)->text().toStdString();
    EXPECT_TRUE(clPage.action(QWebEnginePage::Copy)->text().contains(QStringLiteral("Kopieren")))
        << clPage.action(QWebEnginePage::Copy)->text().toStdString();
}
