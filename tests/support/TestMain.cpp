// The main of every test executable: makes the run headless before Qt starts
// (offscreen platform, no WebEngine sandbox), moves every folder a test could
// write to without naming it (home, XDG folders, runtime folder, registry
// store, installation root) into one temporary folder, then runs GoogleTest
// inside a QApplication so widget tests work too. Programs the tests start
// inherit the same folders.
#include <QApplication>
#include <QDir>
#include <QFile>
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
    const QDir clRun(clRunDir.path());
    const struct { const char* pszName; const char* pszFolder; } aclFolders[] = {
        {"HOME", "Home"},
        {"XDG_CONFIG_HOME", "Home/.config"},
        {"XDG_DATA_HOME", "Home/.local/share"},
        {"XDG_CACHE_HOME", "Home/.cache"},
        {"XDG_RUNTIME_DIR", "Runtime"},
        {"BORVANE_REGISTRY_DIR", "Registry"},
        {"BORVANE_INSTALL_ROOT", "Installation"},
    };
    for (const auto& clFolder : aclFolders) {
        const QString clStrPath = clRun.filePath(QLatin1String(clFolder.pszFolder));
        clRun.mkpath(clStrPath);
        qputenv(clFolder.pszName, QFile::encodeName(clStrPath));
    }
    // The message channel wants its runtime folder private.
    QFile::setPermissions(clRun.filePath("Runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ::testing::InitGoogleMock(&argc, argv);
    QApplication clApp(argc, argv);
    return RUN_ALL_TESTS();
}
