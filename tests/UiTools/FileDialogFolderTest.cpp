// The start folder of the file dialogs: the user's home while nothing was
// chosen, never the program's working folder; then the folder last chosen
// in; a folder the caller names comes first.
#include "UiTools/CFolderDialog.h"
#include "UiTools/CWindowInteraction.h"
#include "UiTools/FileDialogFolder.h"

#include "support/FileDialogAnswers.h"
#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

class FileDialogFolderTest : public TempDirFixture {};

} // namespace

TEST_F(FileDialogFolderTest, DialogsStartInTheHomeThenInTheLastFolderChosenIn)
{
    // The container works in its library folder.
    const QString clStrWorking = path(QStringLiteral("SharedDll"));
    ASSERT_TRUE(QDir().mkpath(clStrWorking));
    const QString clStrBefore = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(clStrWorking));
    const auto clBack = qScopeGuard([&clStrBefore] { QDir::setCurrent(clStrBefore); });
    const QString clStrChosenIn = path(QStringLiteral("Bilder"));
    ASSERT_TRUE(QDir().mkpath(clStrChosenIn));
    writeFile(QStringLiteral("Bilder/knopf.gif"), "GIF89a");
    const QString clStrNamed = path(QStringLiteral("Vorgabe"));
    ASSERT_TRUE(QDir().mkpath(clStrNamed));

    struct Case {
        QString clStrFolder;    // the caller's folder, empty for none
        QString clStrExpected;
        QString clStrChoose;    // the file the user takes, empty: cancel
    } const aclCases[] = {
        {QString(), QDir::homePath(), QString()},
        {QString(), QDir::homePath(), clStrChosenIn + QStringLiteral("/knopf.gif")},
        {QString(), clStrChosenIn, QString()},
        {clStrNamed, clStrNamed, QString()},
    };
    CWindowInteraction clWindows;
    for (const Case& clCase : aclCases) {
        QString clStrShown;
        vInNextDialog([&](QDialog& clDialog) {
            auto& clFiles = static_cast<QFileDialog&>(clDialog);
            clStrShown = clFiles.directory().absolutePath();
            if (clCase.clStrChoose.isEmpty())
                return;
            vTypeIntoFileNameField(clFiles, clCase.clStrChoose);
            // As the Open button does.
            QMetaObject::invokeMethod(&clFiles, "accept");
        });
        CInteraction::CFileChoice clChoice;
        clChoice.clStrTitle = QStringLiteral("Öffnen");
        clChoice.clStrFolder = clCase.clStrFolder;
        clWindows.fChooseFile(clChoice, nullptr);
        EXPECT_EQ(clStrShown, QDir(clCase.clStrExpected).absolutePath()) << clCase.clStrChoose.toStdString();
        EXPECT_NE(clStrShown, clStrWorking);
    }
    // The folder chooser follows the same rule.
    QString clStrShown;
    vInNextDialog([&clStrShown](QDialog& clDialog) { clStrShown = static_cast<QFileDialog&>(clDialog).directory().absolutePath(); });
    QLineEdit clEmpty;
    vChooseFolderInto(clEmpty, QStringLiteral("Verzeichnisauswahl"), nullptr);
    EXPECT_EQ(clStrShown, clStrChosenIn);
}
