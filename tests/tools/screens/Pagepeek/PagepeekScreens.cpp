// Pagepeek's window with a page of a small presentation, shown through the
// browser protocol's navigate command. The web engine draws into a surface of
// its own, so the picture is taken of the open window once its page has
// loaded, and handed on as an image under the window's name.
#include "tools/screens/ScreenRegistry.h"

#include "Tools/Pagepeek/CBrowserView.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>

namespace {

const Screens::CScreenRegistration s_clPagepeekScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    const QString clStrPage = QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Vorschau/index.htm"));
    QDir().mkpath(QFileInfo(clStrPage).absolutePath());
    QFile clFile(clStrPage);
    if (!clFile.open(QIODevice::WriteOnly))
        return nullptr;
    clFile.write("<html><head><meta charset=\"utf-8\"><title>Sommerfest</title></head>"
                 "<body style=\"font-family:sans-serif;margin:24px\"><h1>Sommerfest 2026</h1>"
                 "<p>Am Samstag, dem 4. Juli, feiern wir im Hof der Gärtnerei.</p>"
                 "<ul><li><a href=\"programm.htm\">Programm</a></li><li><a href=\"anfahrt.htm\">Anfahrt</a></li>"
                 "<li><a href=\"anmeldung.htm\">Anmeldung</a></li></ul></body></html>");
    clFile.close();

    // The engine's objects go as Pagepeek lets them go: the view first, then its profile.
    QWebEngineProfile* pclProfile = CBrowserView::pclMakeProfile(nullptr);
    auto* pclView = new CBrowserView(pclProfile);
    CBrowserView& clView = *pclView;
    clView.resize(640, 420);
    clView.show();
    QEventLoop clLoaded;
    QObject::connect(&clView, &QWebEngineView::loadFinished, &clLoaded, &QEventLoop::quit);
    clView.vTakeCopy(BrowserProtocol::WCP_NAVIGATE,
                     BrowserProtocol::baPackUrlData(QUrl::fromLocalFile(clStrPage).toString(), 0));
    QTimer::singleShot(20000, &clLoaded, &QEventLoop::quit);
    clLoaded.exec();
    // The engine paints some time after the page has loaded; nothing signals the first paint.
    QEventLoop clPaint;
    QTimer::singleShot(3000, &clPaint, &QEventLoop::quit);
    clPaint.exec();
    auto pclPicture = std::make_unique<QLabel>();
    pclPicture->setObjectName(QStringLiteral("Pagepeek"));
    pclPicture->setPixmap(clView.grab());
    QObject::connect(pclView, &QObject::destroyed, pclProfile, &QObject::deleteLater);
    pclView->deleteLater();
    return pclPicture;
});

} // namespace
