// The main of every test executable: makes the run headless before Qt starts
// (offscreen platform, no WebEngine sandbox), moves the user's folders into
// one temporary folder, then runs GoogleTest inside a QApplication so widget
// tests work too.
#include "support/IsolatedFolders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdio>

namespace {

void vSetIfUnset(const char* pszName, const QByteArray& value)
{
    if (qEnvironmentVariableIsEmpty(pszName))
        qputenv(pszName, value);
}

} // namespace

int main(int argc, char** argv)
{
    vSetIfUnset("QT_QPA_PLATFORM", "offscreen");
    vSetIfUnset("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Set unconditionally: the user's own folders are never a test's.
    QTemporaryDir clRunDir(QDir::tempPath() + "/borvane-test-XXXXXX");
    if (!clRunDir.isValid()) {
        std::fprintf(stderr, "test main: no temporary folder: %s\n", qPrintable(clRunDir.errorString()));
        return 2;
    }
    if (!fIsolateUserFolders(clRunDir.path()))
        return 2;

    ::testing::InitGoogleMock(&argc, argv);
    // The help window's web engine, loaded later, shares the program's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication clApp(argc, argv);
    return RUN_ALL_TESTS();
}
