// Pellmoor, the container program: started by the user, it shows the splash,
// loads the application library and runs until its main window closes.
#include "Server/CMyWinApp.h"

#include "Platform/System/CQtGermanTranslations.h"
#include "UiTools/CWindowInteraction.h"

#include <QApplication>

#include <cstdio>

namespace {

// A program with windows needs a display, or a platform that needs none
// (offscreen, for tests and batch runs).
bool fPellmoorCanShowWindows()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// On X11 the preview shows the browser's window inside the main window. The
// first web view of the visual editor makes Qt recreate the main window's
// native window for GL composition, and Qt 6.4 deletes the embedded browser
// window with the old one and then crashes on the empty container. Windows
// composed through GL from the start are never recreated. Set before the
// first window is made; other platforms embed nothing.
void vComposeWindowsThroughGlOnX11()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb") && qEnvironmentVariableIsEmpty("QT_WIDGETS_RHI"))
        qputenv("QT_WIDGETS_RHI", "1");
}

} // namespace

int main(int argc, char** argv)
{
    if (!fPellmoorCanShowWindows()) {
        std::fputs("Pellmoor kann nicht starten: es ist keine Anzeige vorhanden (weder DISPLAY noch WAYLAND_DISPLAY "
                   "ist gesetzt) und keine Plattform angegeben (QT_QPA_PLATFORM, zum Beispiel offscreen).\n",
                   stderr);
        return 1;
    }
    // The help window's web engine, loaded on first use, shares the program's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CQtGermanTranslations::vTakeGermanAsSystemLocale();
    QApplication clApp(argc, argv);
    const CQtGermanTranslations clQtTexts;
    vComposeWindowsThroughGlOnX11();
    // Message boxes without a caption of their own carry the application title.
    fInstallWindowInteraction(QStringLiteral("BORVANE Telluvo!"));
    int iExitCode = 0;
    {
        CMyWinApp clContainer;
        iExitCode = clContainer.iInitInstance(QApplication::arguments().mid(1));
        if (iExitCode == CMyWinApp::s_iRun)
            iExitCode = QApplication::exec();
    }
    return iExitCode;
}
