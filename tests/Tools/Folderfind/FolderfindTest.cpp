// Wraper_SHGetSpecialFolderPath through dlopen: the user's programs folder
// below XDG_DATA_HOME, made on request, the common one, and no other id.
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

using FnFolder = bool (*)(void*, char*, int, bool);

TEST(FolderfindTest, TheProgramsFoldersAnswerAndOtherIdsDoNot)
{
    QTemporaryDir clHome;
    qputenv("XDG_DATA_HOME", clHome.path().toUtf8());
    void* pvLibrary = dlopen(FOLDERFIND_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(pvLibrary, nullptr) << dlerror();
    auto pfnFolder = reinterpret_cast<FnFolder>(dlsym(pvLibrary, "Wraper_SHGetSpecialFolderPath"));
    ASSERT_NE(pfnFolder, nullptr);
    char acPath[260] = {};
    const QString clStrUser = QDir(clHome.path()).filePath(QStringLiteral("applications"));

    // Without the create flag a missing folder of the user's is no answer.
    EXPECT_FALSE(pfnFolder(nullptr, acPath, 2, false));
    EXPECT_TRUE(pfnFolder(nullptr, acPath, 2, true));
    EXPECT_EQ(QString::fromUtf8(acPath), clStrUser);
    EXPECT_TRUE(QFileInfo(clStrUser).isDir());
    EXPECT_EQ(pfnFolder(nullptr, acPath, 23, false), QFileInfo(QStringLiteral("/usr/share/applications")).isDir());
    for (const int iOther : {0, 7, 24, 26})
        EXPECT_FALSE(pfnFolder(nullptr, acPath, iOther, true)) << iOther;
    dlclose(pvLibrary);
}

} // namespace
