// Draws every registered window and dialog on the offscreen platform into
// <output folder>/<objectName>.png, inside a temporary installation so no
// user file is touched.
//   Screens <output folder>
#include "ScreenRegistry.h"
#include "support/IsolatedFolders.h"
#include "support/ShippedDatabaseFiles.h"

#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/System/CQtGermanTranslations.h"
#include "UiTools/CWindowInteraction.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <set>

namespace {

bool fSaveScreen(QWidget& clWindow, const QDir& clOutput, std::set<QString>& setNames)
{
    const QString clStrName = clWindow.objectName();
    if (clStrName.isEmpty()) {
        std::fprintf(stderr, "a window without objectName cannot be named\n");
        return false;
    }
    if (!setNames.insert(clStrName).second) {
        std::fprintf(stderr, "two windows are named %s\n", qPrintable(clStrName));
        return false;
    }
    clWindow.show();
    QApplication::processEvents();
    const QString clStrFile = clOutput.filePath(clStrName + QStringLiteral(".png"));
    if (!clWindow.grab().save(clStrFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(clStrFile));
        return false;
    }
    std::printf("%s\n", qPrintable(clStrFile));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: Screens <output folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString clStrOutput = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir clRunDir(QDir::tempPath() + "/borvane-screens-XXXXXX");
    if (!clRunDir.isValid() || !fIsolateUserFolders(clRunDir.path()))
        return 2;
    // The help window's web engine runs without its sandbox (CI runs as
    // root) and shares the program's GL contexts.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    CQtGermanTranslations::vTakeGermanAsSystemLocale();
    QApplication clApp(argc, argv);
    // Started as the programs start, so the pictures show their colour
    // scheme and Qt's German texts, on an installation with the files the build ships.
    const CQtGermanTranslations clQtTexts;
    fInstallWindowInteraction();
    if (!fCopyShippedDatabaseFiles(QStringLiteral(SCREENS_SHIPPED_DATABASE_FOLDER), CKestrumPathHandler().cStrGetDatabaseDirectory()))
        std::fprintf(stderr, "the shipped files of the database folder are missing in %s\n", SCREENS_SHIPPED_DATABASE_FOLDER);
    const QDir clOutput(clStrOutput);
    if (!clOutput.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(clStrOutput));
        return 2;
    }
    Screens::SScreenFixture clFixture;
    clFixture.clStrInstallRoot = qEnvironmentVariable("BORVANE_INSTALL_ROOT");
    clFixture.clStrScratchDir = QDir(clRunDir.path()).filePath(QStringLiteral("Scratch"));
    QDir().mkpath(clFixture.clStrScratchDir);

    std::set<QString> setNames;
    bool fAllSaved = true;
    for (const Screens::MakeScreen& fnMake : Screens::vecRegisteredScreens()) {
        // One maker that fails costs its own picture, not the others'.
        std::unique_ptr<QWidget> pclWindow;
        try {
            pclWindow = fnMake(clFixture);
        } catch (const std::exception& clError) {
            std::fprintf(stderr, "a window could not be made: %s\n", clError.what());
        }
        fAllSaved = pclWindow && fSaveScreen(*pclWindow, clOutput, setNames) && fAllSaved;
    }
    return fAllSaved ? 0 : 1;
}
