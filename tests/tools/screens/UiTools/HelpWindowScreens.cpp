// The help window with a page of a help file. The web engine draws into a
// surface of its own, so the picture is taken of the open window once its
// page has loaded, and handed on as an image under the window's name.
#include "tools/screens/ScreenRegistry.h"

#include "UiTools/CHelpWindowLink.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QEventLoop>
#include <QTimer>

namespace {

QWidget* pclOpenHelpWindow()
{
    for (QWidget* pclWindow : QApplication::topLevelWidgets())
        if (pclWindow->objectName() == QLatin1String("HTMLHelpWindow") && pclWindow->isVisible())
            return pclWindow;
    return nullptr;
}

const Screens::CScreenRegistration s_clHelpWindowScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    const QString clStrPage = QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Hilfe/presentation/hlp_extern/res_10.htm"));
    QDir().mkpath(QFileInfo(clStrPage).absolutePath());
    QFile clFile(clStrPage);
    if (!clFile.open(QIODevice::WriteOnly))
        return nullptr;
    clFile.write("<html><head><meta charset=\"utf-8\"><title>Ressourcen</title></head><body style=\"font-family:sans-serif\">"
                 "<h2>Ressourcen</h2><p>Bilder, Applets und Dateien, die Dokumente einer Präsentation verwenden, "
                 "werden als Ressourcen verwaltet.</p><ul><li>Ressource anlegen</li><li>Ressourcengruppe wählen</li></ul>"
                 "</body></html>");
    clFile.close();

    CInteraction::CHelpRequest clRequest;
    clRequest.clStrTopic = QDir(clFixture.clStrScratchDir).filePath(QStringLiteral("Hilfe/presentation.chm::/hlp_extern/res_10.htm"));
    clRequest.clStrTitle = QStringLiteral("Hilfe zu Ressourcen");
    clRequest.oclRect = QRect(40, 30, 640, 420);
    if (!HelpWindowLink::fShow(clRequest))
        return nullptr;
    // The engine paints some time after the page has loaded; nothing signals the first paint.
    QEventLoop clPaint;
    QTimer::singleShot(3000, &clPaint, &QEventLoop::quit);
    clPaint.exec();
    QWidget* pclWindow = pclOpenHelpWindow();
    if (!pclWindow)
        return nullptr;
    auto pclPicture = std::make_unique<QLabel>();
    pclPicture->setObjectName(pclWindow->objectName());
    pclPicture->setPixmap(pclWindow->grab());
    HelpWindowLink::vClose();
    return pclPicture;
});

} // namespace
