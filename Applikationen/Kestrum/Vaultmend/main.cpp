// Vaultmend, the database repair program: its dialog repairs and compacts
// the project database or resets it to the state of the installation; with
// "/rendb" it only puts the prepared temporary data in place. Every start
// first finishes or undoes a replacement that a killed run left half done.
#include "Applikationen/Kestrum/Vaultmend/CVaultReset.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultmendDlg.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/System/CQtGermanTranslations.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/WindowTools.h"

#include <QApplication>

#include <cstdio>

namespace {

const QString s_clStrRestored = QStringLiteral("Der Installationszustand von Telluvo! wurde wieder hergestellt");

// fFinished: the start's recovery completed a replacement that was under way.
int iRenameDb(const CVaultReset& clReset, bool fFinished)
{
    if (fFinished) {
        CInteraction::instance().iMessageBox(s_clStrRestored, MB_OK);
        return 0;
    }
    if (!clReset.fTmpDataComplete()) {
        CInteraction::instance().iMessageBox(QStringLiteral("Die temporären Daten sind unvollständig. Es wurde nichts verändert."), MB_OK);
        return 1;
    }
    if (!clReset.fRenameTmpData()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Auch nach dem erfolgten System-Neustart ist kein Umbenennen der temporären Daten möglich.\r\n"
                           "Bitte deinstallieren sie Telluvo! und installieren Sie es erneut"),
            MB_OK);
        return 1;
    }
    CInteraction::instance().iMessageBox(s_clStrRestored, MB_OK);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!fCanShowWindows()) {
        std::fputs("Vaultmend kann nicht starten: es ist keine Anzeige vorhanden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt) "
                   "und keine Plattform angegeben (QT_QPA_PLATFORM, zum Beispiel offscreen).\n",
                   stderr);
        return 1;
    }
    CQtGermanTranslations::vTakeGermanAsSystemLocale();
    QApplication clApp(argc, argv);
    const CQtGermanTranslations clQtTexts;
    fInstallWindowInteraction(QStringLiteral("Datenbanktools"));
    const CKestrumPathHandler clPathHandler;
    const CVaultPaths clPaths = CVaultPaths::clFrom(clPathHandler);
    const CVaultReset clReset(clPaths);
    const bool fFinished = clReset.fRecover();
    if (QApplication::arguments().mid(1).join(u' ').contains(QStringLiteral("/rendb")))
        return iRenameDb(clReset, fFinished);
    CVaultmendDlg clDialog(clPaths);
    clDialog.exec();
    return 0;
}
