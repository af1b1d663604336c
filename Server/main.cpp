// Pellmoor, the container program: started by the user, it shows the splash,
// loads the application library and runs until its main window closes.
#include "Server/CMyWinApp.h"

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
    QApplication clApp(argc, argv);
    fInstallWindowInteraction();
    int iExitCode = 0;
    {
        CMyWinApp clContainer;
        iExitCode = clContainer.iInitInstance(QApplication::arguments().mid(1));
        if (iExitCode == CMyWinApp::s_iRun)
            iExitCode = QApplication::exec();
    }
    return iExitCode;
}
