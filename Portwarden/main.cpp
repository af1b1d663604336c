// Portwarden, the preview HTTP server: started hidden by the programs that
// need a port, visible only as its tray icon, ended with its last port.
#include "Portwarden/CHttpSvrApp.h"
#include "Platform/System/CDescriptorReserve.h"
#include "Platform/System/CQtGermanTranslations.h"
#include "Portwarden/WebServer/CProgramReaper.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Every connection takes a descriptor: the server may use all the system allows it.
    CDescriptorReserve::vRaiseDescriptorLimit();
    // What the programs leave running comes back to the server, which ends it.
    CProgramReaper::vBecomeReaper();
    // The help window's web engine, loaded on first use, shares the program's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CQtGermanTranslations::vTakeGermanAsSystemLocale();
    QApplication clApp(argc, argv);
    const CQtGermanTranslations clQtTexts;
    QApplication::setQuitOnLastWindowClosed(false);
    CHttpSvrApp clServer;
    if (!clServer.fInitInstance(QApplication::arguments()))
        return 1;
    return QApplication::exec();
}
