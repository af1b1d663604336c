// The staged library answers its exports by their plain names.
#include <QLibrary>

#include <gtest/gtest.h>

TEST(RowsmithExportsTest, TheStagedLibraryExportsTheSynchronisationByName)
{
    QLibrary clLibrary(QStringLiteral(ROWSMITH_LIBRARY));
    ASSERT_TRUE(clLibrary.load()) << clLibrary.errorString().toStdString();
    EXPECT_NE(clLibrary.resolve("vShowSynchronizeDlg"), nullptr);
}
