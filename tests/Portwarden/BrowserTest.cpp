// A real browser (headless Chromium) loads a page with images and a script
// from the engine on 127.0.0.1; the hit list shows that everything arrived.
#include "Portwarden/support/EngineFixture.h"
#include "Portwarden/support/HttpClient.h"
#include "support/HeadlessChromium.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

class BrowserTest : public EngineFixture {};

TEST_F(BrowserTest, APageWithImagesAndAScriptArrivesWhole)
{
    const QString clStrChromium = QStandardPaths::findExecutable("chromium");
    ASSERT_FALSE(clStrChromium.isEmpty()) << "chromium is not installed (scripts/setup installs it)";
    const QByteArray clGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
    writeFile("root/bild1.gif", clGif);
    writeFile("root/bild2.gif", clGif);
    writeFile("root/skript.js", "document.getElementById('z').textContent = 'Skript gelaufen';");
    writeFile("root/seite.htm", "<html><body><img src=\"bild1.gif\"><img src=\"bild2.gif\"><p id=\"z\">leer</p>"
                                "<script src=\"skript.js\"></script></body></html>");
    const unsigned uiPort = openPort(clRecord());
    QTemporaryDir clProfile;
    QProcess clBrowser;
    clBrowser.start(clStrChromium, clStrAryHeadlessChromium(clProfile.path()) << QStringLiteral("--dump-dom") << url(uiPort, "/seite.htm"));
    ASSERT_TRUE(waitFor([&] { return clBrowser.state() == QProcess::NotRunning; }, 60000));
    EXPECT_TRUE(clBrowser.readAllStandardOutput().contains("Skript gelaufen"));
    // A hit is listed when its connection ends, which may come just after the browser has gone.
    const QStringList clStrAryWanted{"/seite.htm", "/bild1.gif", "/bild2.gif", "/skript.js"};
    QStringList clStrArySeen;
    waitFor([&] {
        clStrArySeen.clear();
        for (const CRequestInfoPtr& pclHit : m_clHits.m_aclHits) {
            if (pclHit->m_iStatus == 200)
                clStrArySeen.append(pclHit->m_clStrRequestPath);
        }
        return std::all_of(clStrAryWanted.begin(), clStrAryWanted.end(),
                           [&](const QString& clStr) { return clStrArySeen.contains(clStr); });
    }, 10000);
    for (const QString& pszPath : clStrAryWanted)
        EXPECT_TRUE(clStrArySeen.contains(pszPath)) << pszPath.toStdString();
}
