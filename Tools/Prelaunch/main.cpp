// Prelaunch: runs the consistency check of the project database from a
// shortcut or a script. With a protocol file it needs no display.
#include "Platform/System/CQtGermanTranslations.h"
#include "Tools/Prelaunch/CPrelaunchApp.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/WindowTools.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList clStrAryArguments;
    for (int i = 1; i < argc; ++i)
        clStrAryArguments << QString::fromLocal8Bit(argv[i]);
    const CPrelaunchCommandLine clCommandLine = CPrelaunchCommandLine::clParse(clStrAryArguments.join(u' '));
    if (!fCanShowWindows()) {
        if (clCommandLine.clStrProtocolPath.isEmpty()) {
            std::fputs("Prelaunch kann den Dialog nicht zeigen: es ist keine Anzeige vorhanden (weder DISPLAY noch WAYLAND_DISPLAY "
                       "ist gesetzt). Mit /P <Protokolldatei> läuft die Prüfung ohne Fenster.\n",
                       stderr);
            return 1;
        }
        // The silent check opens no window.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    CQtGermanTranslations::vTakeGermanAsSystemLocale();
    QApplication clApp(argc, argv);
    const CQtGermanTranslations clQtTexts;
    fInstallWindowInteraction(QStringLiteral("BORVANE Telluvo! Datenbankprüfung"));
    return CPrelaunchApp(clCommandLine).iRun();
}
