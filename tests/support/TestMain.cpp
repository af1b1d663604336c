// The main of every test executable: makes the run headless before Qt starts
// (offscreen platform, no WebEngine sandbox, a private runtime folder), then
// runs GoogleTest inside a QApplication so widget tests work too.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>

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
    // The registry store and the message channel live below these folders;
    // a test run never touches the user's own.
    QTemporaryDir clRuntimeDir(QDir::tempPath() + "/borvane-test-XXXXXX");
    vSetIfUnset("XDG_RUNTIME_DIR", clRuntimeDir.path().toLocal8Bit());
    vSetIfUnset("BORVANE_REGISTRY_DIR", (clRuntimeDir.path() + "/Registry").toLocal8Bit());

    ::testing::InitGoogleMock(&argc, argv);
    QApplication clApp(argc, argv);
    return RUN_ALL_TESTS();
}
