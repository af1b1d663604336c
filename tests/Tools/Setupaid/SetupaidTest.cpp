// Setupaid loaded with dlopen on a temporary installation: three archives
// with unsorted names of mixed case are imported in the order of their names,
// one per call; the backup then holds database, resources and templates, and
// the repair program's reset brings all three back.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultReset.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "support/TempDirFixture.h"

#include <QDir>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

using FnCount = int (*)(const char*, const char*, char*);
using FnNext = void (*)(char*);
using FnFreeze = int (*)(const char*, const char*);

// Every test gets its own load of the library and its own installation. Tests talk to the library
// only through the three function pointers, and look at the results through the database and the
// folders that m_clPaths names.
class SetupaidTest : public TempDirFixture {
protected:
    // A fatal assertion here keeps the test body from running, but TearDown still runs. The
    // library comes first, since nothing else is worth preparing without it.
    void SetUp() override
    {
        // RTLD_NOW resolves the library's undefined functions at load time, so a missing one fails
        // here with dlerror's text and not in the middle of a test. RTLD_LOCAL keeps its symbols
        // from serving libraries loaded later.
        m_pvLibrary = dlopen(SETUPAID_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_pvLibrary, nullptr) << dlerror();
        // The lookup is by plain, unmangled name, and the cast checks nothing: a changed signature
        // in the library must be repeated by hand in the aliases above.
        m_pfnCount = reinterpret_cast<FnCount>(dlsym(m_pvLibrary, "iGetImportFileCount"));
        m_pfnNext = reinterpret_cast<FnNext>(dlsym(m_pvLibrary, "vImportNextFile"));
        m_pfnFreeze = reinterpret_cast<FnFreeze>(dlsym(m_pvLibrary, "fFreezeDB"));
        ASSERT_TRUE(m_pfnCount && m_pfnNext && m_pfnFreeze);
        // The installation program names the Container folder, with a trailing separator.
        m_clPaths.vSetModulePath(m_clStrContainer + u'/');
        QDir().mkpath(m_clStrContainer);
        // The archives, each of one presentation, exported from a project of their own.
        CDaoWorkspace clWorkspace;
        CDaoDatabase clSource(&clWorkspace);
        CProjectDatabase::vOpen(clSource, path(QStringLiteral("Quelle.mdb")));
        QDir().mkpath(path(QStringLiteral("Archive")));
        // The list is out of order and of mixed case on purpose. Plain byte order would give Beta,
        // Gamma, alpha, because capitals come before small letters; order without case gives
        // alpha, Beta, Gamma, which is what the tests expect.
        for (const char* pszName : {"Beta.QKP", "alpha.qkp", "Gamma.qkp"}) {
            // The part before the first dot becomes the presentation's name: "Beta.QKP" gives
            // "Beta".
            const QString clStrName = QString::fromUtf8(pszName).section(u'.', 0, 0);
            std::unique_ptr<CDB> pclPresentations = CDB::GetInstanceFromId(DBD_Presentation, &clSource, nullptr);
            pclPresentations->Open(dbOpenDynaset);
            pclPresentations->AddNew();
            pclPresentations->SetFieldValue(QStringLiteral("Name"), COleVariant(clStrName));
            pclPresentations->SetFieldValue(QStringLiteral("Destination"), COleVariant(clStrName));
            pclPresentations->Update();
            pclPresentations->Close();
            // All three rows go into the same table, so by the third pass it holds three
            // presentations. The query narrows the record set to the one just added before it is
            // exported.
            pclPresentations->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM PRESENTATION WHERE Name = \"%1\"").arg(clStrName));
            pclPresentations->vExport(path(QStringLiteral("Archive/") + QString::fromUtf8(pszName)), nullptr);
        }
        clSource.Close();
        // A file of another type lies among the archives; the count of 3 in the tests holds only
        // if it is passed over.
        writeFile(QStringLiteral("Archive/liesmich.txt"), "kein Archiv");
    }
    void TearDown() override
    {
        // The handle is still null when dlopen failed, because TearDown runs after a failed SetUp
        // too.
        if (m_pvLibrary)
            dlclose(m_pvLibrary);
    }

    // Opens the installed database afresh on each call, so the list shows what is stored at that
    // moment. Sorting by ID and not by Name is what makes the order of import visible.
    QStringList clStrAryPresentations()
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(m_clPaths.cStrGetDatabaseFile());
        CDaoRecordset clSet(&clDatabase);
        clSet.Open(dbOpenSnapshot, QStringLiteral("SELECT Name FROM PRESENTATION ORDER BY ID"));
        QStringList clStrAryNames;
        for (; !clSet.IsEOF(); clSet.MoveNext())
            clStrAryNames << clSet.GetFieldValue(0).cStrGetText();
        return clStrAryNames;
    }

    void* m_pvLibrary = nullptr;
    FnCount m_pfnCount = nullptr;
    FnNext m_pfnNext = nullptr;
    FnFreeze m_pfnFreeze = nullptr;
    // This initialiser runs while the fixture is being constructed, before SetUp, so it relies on
    // the base class being able to answer path() by then.
    QString m_clStrContainer = path(QStringLiteral("Telluvo/Container"));
    CKestrumPathHandler m_clPaths;
};

TEST_F(SetupaidTest, ArchivesAreImportedInTheOrderOfTheirNamesOnePerCall)
{
    // The text serves as a marker: a folder without archives must give 0 and leave the caller's
    // buffer alone. The folder "leer" is never created.
    char acName[260] = "unverändert";
    EXPECT_EQ(m_pfnCount(path(QStringLiteral("leer")).toUtf8().constData(), m_clStrContainer.toUtf8().constData(), acName), 0);
    EXPECT_STREQ(acName, "unverändert");

    ASSERT_EQ(m_pfnCount(path(QStringLiteral("Archive")).toUtf8().constData(), m_clStrContainer.toUtf8().constData(), acName), 3);
    EXPECT_STREQ(acName, "alpha.qkp");
    // Taken after the count and before the first import, so the comparison at the end does not
    // depend on what the database holds from the start. It would also fail if counting alone had
    // imported something.
    const QStringList clStrAryBefore = clStrAryPresentations();
    // The buffer runs one archive ahead of the import: it already names alpha.qkp before this call
    // and names Beta.QKP after it. Three calls are therefore needed for three archives, the last
    // one with Gamma.qkp as the name on entry.
    m_pfnNext(acName);
    EXPECT_STREQ(acName, "Beta.QKP");
    m_pfnNext(acName);
    EXPECT_STREQ(acName, "Gamma.qkp");
    m_pfnNext(acName);
    EXPECT_EQ(clStrAryPresentations(), clStrAryBefore + QStringList({"alpha", "Beta", "Gamma"}));
}

TEST_F(SetupaidTest, TheBackupHoldsDatabaseResourcesAndTemplatesAndTheResetBringsThemBack)
{
    char acName[260] = {};
    ASSERT_EQ(m_pfnCount(path(QStringLiteral("Archive")).toUtf8().constData(), m_clStrContainer.toUtf8().constData(), acName), 3);
    for (int i = 0; i < 3; ++i)
        m_pfnNext(acName);
    const QDir clResources(m_clPaths.cStrGetResourceDirectory());
    const QDir clTemplates(m_clPaths.cStrGetTemplateDirectory());
    // writeFile takes a path relative to the temporary folder, while the path handler gives
    // absolute ones. With a root of "/tmp/x", 6 characters long, mid(7) cuts off the root and its
    // slash.
    writeFile(clResources.filePath(QStringLiteral("logo.gif")).mid(path().size() + 1), "Logo");
    writeFile(clTemplates.filePath(QStringLiteral("haupt.htm")).mid(path().size() + 1), "<html></html>");
    const QByteArray baDatabase = m_clPaths.cStrGetDatabaseDirectory().toUtf8();
    // A backup from before gives way only to a complete one.
    writeFile(QDir(m_clPaths.cStrGetDatabaseDirectory()).filePath(QStringLiteral("Backup/alt.txt")).mid(path().size() + 1), "alt");
    // Only the database and resource folders are passed; the templates are nevertheless expected
    // in the backup below.
    ASSERT_EQ(m_pfnFreeze(baDatabase.constData(), clResources.absolutePath().toUtf8().constData()), 1);
    const QDir clBackup(QDir(m_clPaths.cStrGetDatabaseDirectory()).filePath(QStringLiteral("Backup")));
    EXPECT_TRUE(clBackup.exists(QStringLiteral("Kestrum.mdb")));
    EXPECT_TRUE(clBackup.exists(QStringLiteral("Ressourcen/logo.gif")));
    EXPECT_TRUE(clBackup.exists(QStringLiteral("Vorlagen/haupt.htm")));
    EXPECT_FALSE(clBackup.exists(QStringLiteral("alt.txt")));

    // The user's later work goes with the reset.
    const QStringList clStrAryFrozen = clStrAryPresentations();
    // One file is removed from each folder and the table is emptied below, so none of the three
    // parts can pass the last checks unless it came from the backup.
    QFile::remove(clResources.filePath(QStringLiteral("logo.gif")));
    QFile::remove(clTemplates.filePath(QStringLiteral("haupt.htm")));
    {
        // The block ends the connection and its workspace before the reset exchanges the database
        // file.
        CDaoWorkspace clWorkspace;
        CDaoDatabase clDatabase(&clWorkspace);
        clDatabase.Open(m_clPaths.cStrGetDatabaseFile());
        clDatabase.Execute(QStringLiteral("DELETE FROM PRESENTATION"));
        clDatabase.Close();
    }
    // The steps build on each other: the backup is checked, then copied aside, and only then put
    // in place. The last step alone reports through its return value, hence the assertion on it.
    const CVaultReset clReset(CVaultPaths::clFrom(m_clPaths));
    clReset.vCheckBackup();
    clReset.vCopyBackupToTmp();
    ASSERT_TRUE(clReset.fRenameTmpData());
    EXPECT_EQ(clStrAryPresentations(), clStrAryFrozen);
    EXPECT_EQ(readFile(clResources.filePath(QStringLiteral("logo.gif"))), QByteArray("Logo"));
    EXPECT_EQ(readFile(clTemplates.filePath(QStringLiteral("haupt.htm"))), QByteArray("<html></html>"));
}

} // namespace
