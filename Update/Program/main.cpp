// Update: brings the installation up to date from the update server, or
// undoes the last update. A run that was cut off (the machine went down while
// files were replaced) is undone before anything else.
#include "BasicTools/CPathHandler.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CQtGermanTranslations.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/WindowTools.h"
#include "Update/Core/CUpdateInstaller.h"
#include "Update/Program/CUpdateDlg.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    if (!fCanShowWindows()) {
        std::fputs("Update kann den Dialog nicht zeigen: es ist keine Anzeige vorhanden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt).\n",
                   stderr);
        return 1;
    }
    // The help window's web engine, loaded on first use, shares the program's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CQtGermanTranslations::vTakeGermanAsSystemLocale();
    QApplication clApp(argc, argv);
    const CQtGermanTranslations clQtTexts;
    fInstallWindowInteraction(QStringLiteral("BORVANE Telluvo! OnlineUpdate"));
    CPathHandler clPaths;
    const QString clStrModule = clPaths.cStrGetModulePath();
    const QFileInfo clModule(clStrModule);
    if (clModule.absoluteDir().dirName().compare(QLatin1String("debug"), Qt::CaseInsensitive) == 0) {
        CInteraction::instance().iMessageBox(QStringLiteral("%1 funktioniert nur in der Installationstruktur\r\n").arg(clModule.fileName()), MB_OK);
        return 0;
    }
    const QString clStrRoot = CPathHandler::cStrGetInstallRoot(clStrModule);
    try {
        CUpdateInstaller::vUndoInterruptedRun(SUpdateLayout(clStrRoot));
    } catch (const CException& e) {
        CKestrumException(QStringLiteral("Fehler während des Online-Updates\r\nDas Update findet nicht statt."), e).ReportError(MB_OK);
        return 1;
    }
    CUpdateDlg clDialog(clStrRoot);
    clDialog.exec();
    return 0;
}
