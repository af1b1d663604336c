#include "Applikationen/Kestrum/Applikation/AboutDlg/CModuleEnumerator.h"
#include "support/TempDirFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

class CModuleEnumeratorTest : public TempDirFixture {
protected:
    // The application library as this test process has loaded it.
    static QString cStrLoadedKestrum(const QStringList& aclStrModules)
    {
        for (const QString& clStrModule : aclStrModules)
            if (clStrModule.endsWith(QLatin1String("/Kestrum.so")))
                return clStrModule;
        return QString();
    }
};

} // namespace

TEST_F(CModuleEnumeratorTest, TheProcessModulesAreTheMappedProgramFilesEachOnce)
{
    CModuleEnumerator clEnumerator;
    QStringList aclStrModules;
    ASSERT_TRUE(clEnumerator.fGetProcessModules(0, aclStrModules));
    EXPECT_TRUE(aclStrModules.contains(QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(cStrLoadedKestrum(aclStrModules).isEmpty());
    EXPECT_EQ(aclStrModules.removeDuplicates(), 0);
    QStringList aclStrSorted = aclStrModules;
    aclStrSorted.sort();
    EXPECT_EQ(aclStrModules, aclStrSorted);
    // Data files mapped without an executable segment are no modules.
    for (const QString& clStrModule : std::as_const(aclStrModules))
        EXPECT_FALSE(clStrModule.endsWith(QLatin1String(".mo")) || clStrModule.contains(QLatin1String("/locale/")))
            << clStrModule.toStdString();

    QStringList aclStrOwn;
    ASSERT_TRUE(clEnumerator.fGetProcessModules(unsigned(::getpid()), aclStrOwn));
    EXPECT_EQ(aclStrOwn, aclStrModules);
    EXPECT_FALSE(clEnumerator.fGetProcessModules(0x7FFFFFF0u, aclStrOwn));
    EXPECT_TRUE(aclStrOwn.isEmpty());
}

TEST_F(CModuleEnumeratorTest, ProcessesAreFoundByTheFilesTheyLoaded)
{
    CModuleEnumerator clEnumerator;
    const QString clStrOwnId = QString::number(::getpid());
    QMap<QString, QString> clMapAll;
    ASSERT_TRUE(clEnumerator.fGetProcessList(clMapAll));
    EXPECT_EQ(clMapAll.value(clStrOwnId), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(clEnumerator.cStrGetProcessExecutable(0), QCoreApplication::applicationFilePath());

    QStringList aclStrModules;
    ASSERT_TRUE(clEnumerator.fGetProcessModules(0, aclStrModules));
    // The library reached through a link is the same file.
    const QString clStrLink = path(QStringLiteral("Verweis.so"));
    ASSERT_TRUE(QFile::link(cStrLoadedKestrum(aclStrModules), clStrLink));
    const QMap<QString, QString> clMapOwn{{clStrOwnId, clMapAll.value(clStrOwnId)}};
    QMap<QString, QString> clMapFound;
    EXPECT_TRUE(clEnumerator.fFindProcessesWithModule(clStrLink, clMapOwn, clMapFound));
    EXPECT_EQ(clMapFound, clMapOwn);
    EXPECT_EQ(clEnumerator.dwGetProcessIdWithModule(clStrLink, clMapOwn), unsigned(::getpid()));

    const QString clStrOther = writeFile(QStringLiteral("Fremd.so"), "kein Modul");
    EXPECT_FALSE(clEnumerator.fFindProcessesWithModule(clStrOther, clMapOwn, clMapFound));
    EXPECT_TRUE(clMapFound.isEmpty());
    EXPECT_EQ(clEnumerator.dwGetProcessIdWithModule(clStrOther, clMapOwn), 0u);
}
