// Engineswitch run twice from the Temp folder of a temporary installation:
// the first run writes both registry script files byte for byte, the second
// leaves them as they are; a file it cannot create is reported on standard
// error and the run still ends with 0.
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class EngineswitchTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        QDir().mkpath(path(QStringLiteral("Temp")));
        QFile::link(QStringLiteral(STAGED_SHARED_DIR), path(QStringLiteral("SharedDll")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINESWITCH_PATH), m_clStrProgram));
    }

    int iRun(QString* pclStrErrors = nullptr)
    {
        QProcess clProcess;
        clProcess.start(m_clStrProgram, QStringList());
        EXPECT_TRUE(clProcess.waitForFinished(-1));
        if (pclStrErrors)
            *pclStrErrors = QString::fromLocal8Bit(clProcess.readAllStandardError());
        return clProcess.exitStatus() == QProcess::NormalExit ? clProcess.exitCode() : -1;
    }

    QString m_clStrProgram = path(QStringLiteral("Temp/Engineswitch"));
    const QString m_clStr350 = path(QStringLiteral("Temp/Dao 350 Benutzen.reg"));
    const QString m_clStr360 = path(QStringLiteral("Temp/Dao 360 Benutzen.reg"));
};

TEST_F(EngineswitchTest, TheFirstRunWritesBothFilesAndTheSecondLeavesThemAlone)
{
    EXPECT_EQ(iRun(), 0);
    EXPECT_EQ(readFile(m_clStr350), QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n"
                                               "\"Dao360\"=dword:00000000\r\n"));
    EXPECT_EQ(readFile(m_clStr360), QByteArray("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0]\r\n"
                                               "\"Dao360\"=dword:00000001\r\n"));
    // The user's own change to a file survives the next update.
    writeFile(QStringLiteral("Temp/Dao 360 Benutzen.reg"), "eigene Fassung");
    EXPECT_EQ(iRun(), 0);
    EXPECT_EQ(readFile(m_clStr360), QByteArray("eigene Fassung"));
    EXPECT_TRUE(readFile(m_clStr350).startsWith("REGEDIT4\r\n"));
}

TEST_F(EngineswitchTest, AFileThatCannotBeCreatedIsReportedAndTheRunStillEndsWithZero)
{
    // A link to nowhere in the file's place: no file is there, yet none can be made.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nirgends")), m_clStr350));
    QString clStrErrors;
    EXPECT_EQ(iRun(&clStrErrors), 0);
    EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Dao 350 Benutzen.reg"))) << clStrErrors.toStdString();
    EXPECT_TRUE(readFile(m_clStr360).startsWith("REGEDIT4\r\n"));
}

} // namespace
