// The staged container program started by a script to regenerate data
// files: "QKDSR*Q" regenerates the JavaScript libraries of the project's data
// views over a SQLite user database, then ends with status 0.
#include "Server/support/ContainerInstallation.h"
#include "support/RegistryDirFixture.h"

#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Starts the container twice on one temporary installation. The first start leaves a project
// database; the test then enters a data view over its own SQLite file there, and the second start
// must write that view's data files and end by itself. The view's ID links the two halves, since
// the expected file names and the variable in the library are built from it.
class PellmoorDataViewUpdateTest : public RegistryDirFixture {};

TEST_F(PellmoorDataViewUpdateTest, QkDsRequestsRegenerateTheDataFilesAndQuit)
{
    ContainerInstallation clInstallation(path(QStringLiteral("Run")));
    clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
    ASSERT_TRUE(clInstallation.fRun({QStringLiteral("Q")})) << clInstallation.baGetStandardError().constData();

    const QString clStrUser = path(QStringLiteral("preise.db"));
    long lView = 0;
    {
        CDaoDatabase clUser;
        clUser.Create(clStrUser);
        clUser.Execute(QStringLiteral("CREATE TABLE T (Name TEXT, Preis TEXT)"));
        clUser.Execute(QStringLiteral("INSERT INTO T VALUES ('Tee', '12')"));
        clUser.Close();
        CDaoDatabase clProject;
        clProject.Open(clInstallation.cStrGetDatabaseFile());
        clProject.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath, TableName, SqlCommand) VALUES ('Preise', '%1', 'T', 'SELECT * FROM T')")
                              .arg(clStrUser));
        CDaoRecordset clId(&clProject);
        // The row inserted just above is taken to be the one with the highest ID.
        clId.Open(dbOpenSnapshot, QStringLiteral("SELECT MAX(ID) FROM SOURCETABLE"));
        lView = static_cast<long>(clId.GetFieldValue(0).dGetDouble());
        clId.Close();
        clProject.Execute(QStringLiteral("INSERT INTO VARIABLEPARAMETER (SourceTableId, [Value]) VALUES (%1, 'Js')").arg(lView));
        clProject.Close();
    }

    clInstallation.vStart({QStringLiteral("QKDSR*Q")});
    ASSERT_TRUE(clInstallation.fWaitForExit()) << clInstallation.baGetStandardError().constData();
    EXPECT_FALSE(clInstallation.fCrashed());
    EXPECT_EQ(clInstallation.iExitCode(), 0) << clInstallation.baGetStandardError().constData();
    // The data files lie in DBRessourcen beside the database's folder.
    QDir clFolder = QFileInfo(clInstallation.cStrGetDatabaseFile()).dir();
    ASSERT_TRUE(clFolder.cdUp());
    ASSERT_TRUE(clFolder.cd(QStringLiteral("DBRessourcen")));
    // The list is compared whole, so a missing file fails as well as an extra one; sorting by name
    // fixes the order in which _0 comes before _1.
    EXPECT_EQ(clFolder.entryList({QStringLiteral("qkDB%1_*").arg(lView)}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("qkDB%1_0.js").arg(lView), QStringLiteral("qkDB%1_1.js").arg(lView)}))
        << clInstallation.baGetStandardError().constData();
    QFile clLibrary(clFolder.filePath(QStringLiteral("qkDB%1_1.js").arg(lView)));
    ASSERT_TRUE(clLibrary.open(QIODevice::ReadOnly));
    // With lView 1 the file must read qkDB1_1="12 Preis 1".split(" "); where each blank is U+00A0.
    // The 12 is the value of Preis in the only row. toLatin1 makes U+00A0 the single byte A0, so a
    // library written as UTF-8, with two bytes for it, would fail.
    EXPECT_EQ(clLibrary.readAll(), QStringLiteral("qkDB%1_1=\"12\u00A0Preis\u00A01\".split(\"\u00A0\");").arg(lView).toLatin1());
}
