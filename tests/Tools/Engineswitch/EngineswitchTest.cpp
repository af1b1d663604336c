// Engineswitch run twice from the Temp folder of a temporary installation:
// the first run writes both registry script files byte for byte and their
// shortcuts, desktop entries in the suite's Tools folder of the start menu
// (or, after the warning, in its own folder), the second leaves them as they
// are; a file it cannot create is reported on standard error and the run
// still ends with 0. A shortcut's command imports its file into the registry.
#include "Platform/System/CRegistryStore.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <utility>

namespace {

class EngineswitchTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        QDir().mkpath(path(QStringLiteral("Temp")));
        QDir().mkpath(path(QStringLiteral("Container")));
        QDir().mkpath(path(QStringLiteral("Daten/applications")));
        QFile::link(QStringLiteral(STAGED_SHARED_DIR), path(QStringLiteral("SharedDll")));
        QFile::link(QStringLiteral(REGEDIT_PATH), path(QStringLiteral("Container/Regedit")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ENGINESWITCH_PATH), m_clStrProgram));
    }

    // clStrAryLauncher: the program (with its arguments) the run goes through.
    int iRun(QString* pclStrErrors = nullptr, QStringList clStrAryLauncher = {})
    {
        QProcess clProcess;
        QProcessEnvironment clEnvironment = QProcessEnvironment::systemEnvironment();
        clEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("Daten")));
        clEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        clProcess.setProcessEnvironment(clEnvironment);
        clStrAryLauncher << m_clStrProgram;
        clProcess.start(clStrAryLauncher.takeFirst(), clStrAryLauncher);
        EXPECT_TRUE(clProcess.waitForFinished(-1));
        if (pclStrErrors)
            *pclStrErrors = QString::fromLocal8Bit(clProcess.readAllStandardError());
        return clProcess.exitStatus() == QProcess::NormalExit ? clProcess.exitCode() : -1;
    }

    // The arguments of a desktop entry's Exec key, as a menu reads them.
    static QStringList clStrAryExec(const QByteArray& baEntry)
    {
        QString clStrExec;
        for (const QString& clStrLine : QString::fromUtf8(baEntry).split(u'\n'))
            if (clStrLine.startsWith(QLatin1String("Exec=")))
                clStrExec = clStrLine.mid(5).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        QStringList clStrAryArguments;
        QString clStrArgument;
        bool fQuoted = false;
        for (qsizetype i = 0; i < clStrExec.size(); ++i) {
            const QChar c = clStrExec[i];
            if (fQuoted && c == u'\\' && i + 1 < clStrExec.size())
                clStrArgument += clStrExec[++i];
            else if (c == u'"')
                fQuoted = !fQuoted;
            else if (c == u' ' && !fQuoted)
                clStrAryArguments.append(std::exchange(clStrArgument, QString()));
            else
                clStrArgument += c;
        }
        clStrAryArguments.append(clStrArgument);
        return clStrAryArguments;
    }

    static std::uint32_t dwDao360()
    {
        CRegistryStore clStore(HKEY_LOCAL_MACHINE);
        CRegistryValue clValue;
        if (clStore.lQueryValue(QStringLiteral("SOFTWARE\\Borvane\\BORVANE Telluvo!\\1.0"), QStringLiteral("Dao360"), clValue) != ERROR_SUCCESS)
            return 99;
        return clValue.dwGetNumber();
    }

    QString m_clStrProgram = path(QStringLiteral("Temp/Engineswitch"));
    const QString m_clStrTools = path(QStringLiteral("Daten/applications/BORVANE Software/BORVANE Telluvo!/Tools"));
    const QString m_clStrShortcut35 = QStringLiteral("Dao 3.5-Schnittstelle benutzen.desktop");
    const QString m_clStrShortcut36 = QStringLiteral("Dao 3.6-Schnittstelle benutzen.desktop");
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

TEST_F(EngineswitchTest, TheShortcutsGoIntoTheStartMenusToolsFolderAndImportTheirFile)
{
    ASSERT_TRUE(QDir().mkpath(m_clStrTools));
    QString clStrErrors;
    EXPECT_EQ(iRun(&clStrErrors), 0);
    EXPECT_TRUE(clStrErrors.isEmpty()) << clStrErrors.toStdString();
    const QByteArray baEntry = readFile(QDir(m_clStrTools).filePath(m_clStrShortcut36));
    EXPECT_TRUE(baEntry.startsWith("[Desktop Entry]\nType=Application\n")) << baEntry.constData();
    EXPECT_TRUE(baEntry.contains("\nName=Dao 3.6-Schnittstelle benutzen\n"));
    EXPECT_TRUE(baEntry.contains(QStringLiteral("\nComment=BORVANE Telluvo! verwendet beim nächsten Aufruf die DAO 3.6-Schnittstelle "
                                                "( z.B. für Microsoft® Access 2000)\n").toUtf8()));
    EXPECT_EQ(clStrAryExec(baEntry), (QStringList{path(QStringLiteral("Container/Regedit")), QStringLiteral("/s"), m_clStr360}));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_clStrTools).filePath(m_clStrShortcut35)));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Temp/") + m_clStrShortcut36)));

    // The menu runs the command: the setting changes in the registry, back and forth.
    for (const auto& [pclStrShortcut, dwValue] : {std::pair{&m_clStrShortcut36, 1u}, std::pair{&m_clStrShortcut35, 0u}}) {
        const QStringList clStrAryCommand = clStrAryExec(readFile(QDir(m_clStrTools).filePath(*pclStrShortcut)));
        QProcess clImport;
        clImport.start(clStrAryCommand.first(), clStrAryCommand.mid(1));
        ASSERT_TRUE(clImport.waitForFinished(-1));
        EXPECT_EQ(clImport.exitCode(), 0) << clImport.readAllStandardError().constData();
        EXPECT_EQ(dwDao360(), dwValue) << pclStrShortcut->toStdString();
    }

    // A shortcut that is there stays as it is.
    writeFile(QStringLiteral("Daten/applications/BORVANE Software/BORVANE Telluvo!/Tools/") + m_clStrShortcut36, "eigener Eintrag");
    EXPECT_EQ(iRun(), 0);
    EXPECT_EQ(readFile(QDir(m_clStrTools).filePath(m_clStrShortcut36)), QByteArray("eigener Eintrag"));
}

TEST_F(EngineswitchTest, WithoutTheToolsFolderTheWarningNamesTheShortcutsLeftInTheProgramFolder)
{
    QString clStrErrors;
    EXPECT_EQ(iRun(&clStrErrors), 0);
    EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Das Updateprogramm konnte den Eintrag von BORVANE Telluvo! im Startmenü nicht finden.")))
        << clStrErrors.toStdString();
    EXPECT_TRUE(clStrErrors.contains(QStringLiteral("- <%1>\r\n- <%2>\r\n\r\naus dem Verzeichnis:\r\n<%3/>")
                                         .arg(m_clStrShortcut35, m_clStrShortcut36, path(QStringLiteral("Temp")))))
        << clStrErrors.toStdString();
    for (const QString& clStrShortcut : {m_clStrShortcut35, m_clStrShortcut36})
        EXPECT_TRUE(readFile(path(QStringLiteral("Temp/") + clStrShortcut)).startsWith("[Desktop Entry]\n")) << clStrShortcut.toStdString();

    // Both files there and still no Tools folder: the run ends without a word or a shortcut.
    for (const QString& clStrShortcut : {m_clStrShortcut35, m_clStrShortcut36})
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("Temp/") + clStrShortcut)));
    EXPECT_EQ(iRun(&clStrErrors), 0);
    EXPECT_TRUE(clStrErrors.isEmpty()) << clStrErrors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Temp/") + m_clStrShortcut35)));
}

// Without the Tools folder the user is asked to copy the shortcuts from the
// program folder: the request is made once they are written, and names only
// those that are there; with none there it is not made at all.
TEST_F(EngineswitchTest, TheRequestToCopyTheShortcutsNamesOnlyThoseThatAreThere)
{
    struct Case {
        const char* pszWhat;
        bool fWithoutRegedit;      // no shortcut can be made
        bool fLinkInPlaceOf35;     // a link to nowhere where the DAO 3.5 shortcut would go
        const char* pszNamed;      // the file list of the request; none: no request
    };
    const Case aclCases[] = {
        {"ohne Registrierungsprogramm", true, false, nullptr},
        {"eine Verknüpfung verstellt", false, true, "Bitte kopieren Sie die Dateien:\r\n- <Dao 3.6-Schnittstelle benutzen.desktop>\r\n\r\naus"},
    };
    for (const Case& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszWhat);
        for (const QString& clStrFile : {m_clStr350, m_clStr360, path(QStringLiteral("Temp/") + m_clStrShortcut35), path(QStringLiteral("Temp/") + m_clStrShortcut36)})
            QFile::remove(clStrFile);
        QFile::remove(path(QStringLiteral("Container/Regedit")));
        if (!clCase.fWithoutRegedit) {
            ASSERT_TRUE(QFile::link(QStringLiteral(REGEDIT_PATH), path(QStringLiteral("Container/Regedit"))));
        }
        if (clCase.fLinkInPlaceOf35) {
            ASSERT_TRUE(QFile::link(path(QStringLiteral("nirgends")), path(QStringLiteral("Temp/") + m_clStrShortcut35)));
        }
        QString clStrErrors;
        EXPECT_EQ(iRun(&clStrErrors), 0);
        if (clCase.pszNamed) {
            EXPECT_TRUE(clStrErrors.contains(QString::fromUtf8(clCase.pszNamed))) << clStrErrors.toStdString();
        } else {
            EXPECT_FALSE(clStrErrors.contains(QStringLiteral("Bitte kopieren Sie"))) << clStrErrors.toStdString();
            EXPECT_TRUE(clStrErrors.contains(QStringLiteral("Fehler in der Vorbereitung zum Erstellen der Datei"))) << clStrErrors.toStdString();
        }
        // What a request names is there.
        for (const QString& clStrShortcut : {m_clStrShortcut35, m_clStrShortcut36})
            EXPECT_EQ(clStrErrors.contains(u'<' + clStrShortcut + u'>'), QFileInfo::exists(path(QStringLiteral("Temp/") + clStrShortcut)))
                << clStrShortcut.toStdString();
    }
}

TEST_F(EngineswitchTest, AShortcutThatCannotBeMadeIsReportedWithItsFileAndTheRunStillEndsWithZero)
{
    ASSERT_TRUE(QDir().mkpath(m_clStrTools));
    struct Case {
        const char* pszWhat;
        bool fWithoutRegedit;   // else the Tools folder is read-only
        const char* pszText;
    };
    const Case aclCases[] = {
        // Without the registry editor the shortcut's command has no program.
        {"ohne Registrierungsprogramm", true, "Fehler in der Vorbereitung zum Erstellen der Datei\r\n"},
        {"Tools-Ordner schreibgeschützt", false, "Fehler beim Erstellen der Datei\r\n"},
    };
    for (const Case& clCase : aclCases) {
        if (clCase.fWithoutRegedit) {
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("Container/Regedit"))));
        }
        QString clStrErrors;
        if (clCase.fWithoutRegedit) {
            EXPECT_EQ(iRun(&clStrErrors), 0) << clCase.pszWhat;
        } else {
            ASSERT_TRUE(QFile::link(QStringLiteral(REGEDIT_PATH), path(QStringLiteral("Container/Regedit"))));
            const CReadOnlyFolder clReadOnly(m_clStrTools);
            if (!clReadOnly.fAvailable())
                GTEST_SKIP() << "no folder can be made read-only here";
            EXPECT_EQ(iRun(&clStrErrors, clReadOnly.clStrAryLauncher()), 0) << clCase.pszWhat;
        }
        for (const QString& clStrShortcut : {m_clStrShortcut35, m_clStrShortcut36}) {
            const QString clStrSaid = QString::fromUtf8(clCase.pszText) + QDir(m_clStrTools).filePath(clStrShortcut);
            EXPECT_EQ(clStrErrors.count(clStrSaid), 1) << clCase.pszWhat << ": " << clStrErrors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(QDir(m_clStrTools).filePath(clStrShortcut))) << clCase.pszWhat;
        }
        EXPECT_TRUE(readFile(m_clStr360).startsWith("REGEDIT4\r\n")) << clCase.pszWhat;
    }
}

} // namespace
