// A fresh staged installation started for the first time: the start makes
// the folder of table templates and the backup of the installation, from
// which "Datenbank zurücksetzen..." of the database tools then restores the
// installation's state; a later start leaves the backup as it is.
#include "Applikationen/Kestrum/Vaultmend/CVaultPaths.h"
#include "Applikationen/Kestrum/Vaultmend/CVaultmendDlg.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Server/support/ContainerInstallation.h"
#include "Server/support/DatabaseRows.h"
#include "support/NextModalDialog.h"
#include "support/RegistryDirFixture.h"
#include "support/ShippedDatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Runs the staged container as a child process on a copied installation, then drives the database
// tools inside the test process on the same folders. SetUp lays out the installation, vStart runs
// the program to its end, and the checks read what it left on disk. The test depends on its order:
// the first start makes the backup, the installation is then changed, a second start must leave
// the backup alone, and the reset brings back the old state from it.
class InstallationEndProcessTest : public RegistryDirFixture {
protected:
    void SetUp() override
    {
        RegistryDirFixture::SetUp();
        // The test later runs the database tools in its own process, so this process needs the
        // same registry directory as the container it starts.
        qputenv("BORVANE_REGISTRY_DIR", QFile::encodeName(m_clInstallation.cStrGetRegistryDir()));
        m_clInstallation.vAddApplication(QStringLiteral(KESTRUM_LIBRARY));
        // A fatal failure here makes gtest skip the test body, so no test runs on a half-copied
        // installation.
        ASSERT_TRUE(fCopyShippedFiles(QStringLiteral(STAGE_DIR), m_clInstallation.cStrGetInstallRoot()));
    }

    QString cStrInstalled(const QString& clStrPath) const { return QDir(m_clInstallation.cStrGetInstallRoot()).filePath(clStrPath); }

    // An ASSERT leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; without that a failed start would not stop the test.
    void vStart()
    {
        ASSERT_TRUE(m_clInstallation.fRun({QStringLiteral("S"), QStringLiteral("Q")}));
        ASSERT_EQ(m_clInstallation.iExitCode(), 0) << m_clInstallation.baGetStandardError().constData();
    }

    // Must stay declared before the two paths below: members are initialised in the order of their
    // declaration, and both paths ask this object for its install root.
    ContainerInstallation m_clInstallation{path(QStringLiteral("Run"))};
    const QString m_clStrDatabase = cStrInstalled(QStringLiteral("Applikationen/Kestrum/Datenbank"));
    const QString m_clStrResources = cStrInstalled(QStringLiteral("Applikationen/Kestrum/Ressourcen"));
};

TEST_F(InstallationEndProcessTest, TheFirstStartMakesTheBackupThatTheResetRestores)
{
    ASSERT_NO_FATAL_FAILURE(vStart());
    EXPECT_TRUE(QFileInfo(m_clStrDatabase + QStringLiteral("/DBVorlagen")).isDir());
    const QString clStrBackup = m_clStrDatabase + QStringLiteral("/Backup");
    // A row in PUBLICATION shows that the backup is a filled project database and not merely a
    // file of that name.
    EXPECT_FALSE(clStrAryRowsOf(clStrBackup + QStringLiteral("/Kestrum.mdb"), "SELECT Name FROM PUBLICATION").isEmpty());
    for (const char* pszShipped : {"qkUtil.js", "qkClientDB.js"})
        EXPECT_EQ(readFile(clStrBackup + QStringLiteral("/Ressourcen/") + QLatin1String(pszShipped)),
                  readFile(QStringLiteral(STAGE_DIR "/Applikationen/Kestrum/Ressourcen/") + QLatin1String(pszShipped)))
            << pszShipped;
    EXPECT_TRUE(QFileInfo(clStrBackup + QStringLiteral("/Vorlagen")).isDir());

    // What the user made since: a presentation, a resource; a shipped script gone.
    {
        CDaoWorkspace clWorkspace;
        CDaoDatabase clProject(&clWorkspace);
        clProject.Open(m_clStrDatabase + QStringLiteral("/Kestrum.mdb"));
        clProject.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name, Destination) VALUES ('Eigene', 'Eigene')"));
        clProject.Close();
    }
    writeFile(QStringLiteral("Run/Installation/Applikationen/Kestrum/Ressourcen/eigen.gif"), "GIF89a");
    ASSERT_TRUE(QFile::remove(m_clStrResources + QStringLiteral("/qkClientDB.js")));
    // A later start keeps the backup of the installation.
    ASSERT_NO_FATAL_FAILURE(vStart());
    // A backup made anew by the second start would now contain eigen.gif and lack qkClientDB.js,
    // so these two checks catch both signs of an overwrite.
    EXPECT_FALSE(QFileInfo::exists(clStrBackup + QStringLiteral("/Ressourcen/eigen.gif")));
    EXPECT_TRUE(QFileInfo::exists(clStrBackup + QStringLiteral("/Ressourcen/qkClientDB.js")));

    // "Datenbank zurücksetzen..." with "Ja", as the database tools offer it.
    CKestrumPathHandler clPaths;
    // The tools' folders are derived from this module path, which places them inside the temporary
    // installation.
    clPaths.vSetModulePath(cStrInstalled(QStringLiteral("Container/Vaultmend")));
    CScriptedInteraction clInteraction;
    CVaultmendDlg clTools(CVaultPaths::clFrom(clPaths));
    // Set up before the click below, because the click opens a modal dialog and does not return
    // until something answers it. The name 1001 is used twice: for the input line in this dialog
    // and for the button in the tools' window.
    vInNextDialog([](QDialog& clConfirm) {
        clConfirm.findChild<QLineEdit*>(QStringLiteral("1001"))->setText(QStringLiteral("Ja"));
        clConfirm.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    clTools.findChild<QPushButton*>(QStringLiteral("1001"))->click();
    // ASSERT rather than EXPECT, because the next line takes the first report and the list must
    // not be empty there.
    ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
    EXPECT_EQ(clInteraction.m_aclReports.first().clStrText, QStringLiteral("Der Installationszustand von Telluvo! wurde wieder hergestellt"));
    // The three changes are checked in turn: the added row is gone, the added file is gone, and
    // the deleted script is back with its shipped content.
    EXPECT_TRUE(clStrAryRowsOf(m_clStrDatabase + QStringLiteral("/Kestrum.mdb"), "SELECT Name FROM PRESENTATION WHERE Name = 'Eigene'")
                    .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(m_clStrResources + QStringLiteral("/eigen.gif")));
    EXPECT_EQ(readFile(m_clStrResources + QStringLiteral("/qkClientDB.js")),
              readFile(QStringLiteral(STAGE_DIR "/Applikationen/Kestrum/Ressourcen/qkClientDB.js")));
}

} // namespace
