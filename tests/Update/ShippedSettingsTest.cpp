// The settings file a fresh installation ships: the update reads its server
// and folder from it, and staging the installation again keeps a file the
// user edited, while an installation without one gets the shipped file.
#include "Platform/System/CProfile.h"
#include "Update/Core/CUpdateSettings.h"
#include "support/TempDirFixture.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class ShippedSettingsTest : public TempDirFixture {
protected:
    const QString m_clStrShipped = QStringLiteral(STAGE_DIR "/Applikationen.ini");
    const QString m_clStrInstalled = path(QStringLiteral("Applikationen.ini"));

    // The build's staging step for the file, on this installation.
    int iStage() const
    {
        return QProcess::execute(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("-DSOURCE=" SHIPPED_SETTINGS), "-DTARGET=" + m_clStrInstalled,
                                                                  QStringLiteral("-P"), QStringLiteral(COPY_IF_MISSING_SCRIPT)});
    }
};

TEST_F(ShippedSettingsTest, TheUpdateReadsItsServerFromTheShippedFileAndALaterInstallKeepsTheUsersFile)
{
    ASSERT_TRUE(QFile::copy(m_clStrShipped, m_clStrInstalled));
    // Written in the file, not the readers' defaults.
    const CProfile clIni(m_clStrInstalled);
    EXPECT_EQ(clIni.GetString(QStringLiteral("OnlineUpdate"), QStringLiteral("Server"), QStringLiteral("fehlt")),
              CUpdateSettings::s_clStrDefaultServer);
    EXPECT_EQ(clIni.GetString(QStringLiteral("OnlineUpdate"), QStringLiteral("InitialPath"), QStringLiteral("fehlt")), QStringLiteral("/Telluvo/"));
    CUpdateSettings clSettings;
    clSettings.vReadServer(m_clStrInstalled);
    EXPECT_EQ(clSettings.clStrServer, CUpdateSettings::s_clStrDefaultServer);
    EXPECT_EQ(clSettings.clStrInitialPath, QStringLiteral("/Telluvo/"));

    const QByteArray baEdited = "[OnlineUpdate]\r\nServer=update.intern\r\nInitialPath=/Eigen/\r\n";
    writeFile(QStringLiteral("Applikationen.ini"), baEdited);
    ASSERT_EQ(iStage(), 0);
    EXPECT_EQ(readFile(m_clStrInstalled), baEdited);
    clSettings.vReadServer(m_clStrInstalled);
    EXPECT_EQ(clSettings.clStrServer, QStringLiteral("update.intern"));

    ASSERT_TRUE(QFile::remove(m_clStrInstalled));
    ASSERT_EQ(iStage(), 0);
    EXPECT_EQ(readFile(m_clStrInstalled), readFile(m_clStrShipped));
}

} // namespace
