/*
 * Runs the folder dialog modally and answers it from a handler set beforehand, once with OK and
 * once with Cancel. OK writes the shown folder to the caller's string, which is read after the
 * dialog is gone; Cancel leaves the earlier result standing. The process's current folder must not
 * change on the way.
 */
#include "UiTools/CFolderDialog.h"
#include "Platform/System/MessageBoxTypes.h"
#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QLineEdit>

namespace {

class CFolderDialogTest : public TempDirFixture {};

} // namespace

TEST_F(CFolderDialogTest, OkTakesTheShownFolderAndLeavesTheCurrentFolder)
{
    QDir().mkpath(path(QStringLiteral("Daten/Ressourcen")));
    const QString clStrCurrent = QDir::currentPath();
    QString clStrResult = QStringLiteral("unverändert");
    {
        CFolderDialog clDialog(&clStrResult, QStringLiteral("Verzeichnisauswahl Ressourcen"), nullptr);
        clDialog.vSetInitialFolder(path(QStringLiteral("Daten")));
        // The handler must be in place before DoModal, which does not return until the dialog is
        // closed.
        vInNextDialog([](QDialog& clShown) {
            EXPECT_EQ(clShown.windowTitle(), "Verzeichnisauswahl Ressourcen");
            EXPECT_FALSE(clShown.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->isVisible());
            clShown.accept();
        });
        EXPECT_EQ(clDialog.DoModal(), IDOK);
    }
    EXPECT_EQ(clStrResult, path(QStringLiteral("Daten")));
    EXPECT_EQ(QDir::currentPath(), clStrCurrent);

    CFolderDialog clCancelled(&clStrResult, QStringLiteral("Verzeichnisauswahl Vorlagen"), nullptr);
    vInNextDialog([](QDialog& clShown) { clShown.reject(); });
    EXPECT_EQ(clCancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(clStrResult, path(QStringLiteral("Daten")));
}
