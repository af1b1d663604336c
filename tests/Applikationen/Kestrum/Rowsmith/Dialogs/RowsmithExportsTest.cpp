// The staged library answers its exports by their plain names.
#include <QLibrary>

#include <gtest/gtest.h>

TEST(RowsmithExportsTest, TheStagedLibraryExportsItsDialogsByName)
{
    QLibrary clLibrary(QStringLiteral(ROWSMITH_LIBRARY));
    ASSERT_TRUE(clLibrary.load()) << clLibrary.errorString().toStdString();
    for (const char* pszExport : {"vShowSynchronizeDlg", "ShowUserDbStructureDlg"})
        EXPECT_NE(clLibrary.resolve(pszExport), nullptr) << pszExport;
}
