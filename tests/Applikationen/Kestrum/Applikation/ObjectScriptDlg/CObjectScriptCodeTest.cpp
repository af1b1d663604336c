#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptCode.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>

namespace {

class CObjectScriptCodeTest : public TempDirFixture {};

} // namespace

TEST_F(CObjectScriptCodeTest, TheWizardsChoicesGiveTheScript)
{
    struct Case {
        SScriptWizardChoice clChoice;
        const char* pszCode;
    } const aclCases[] = {
        {{SScriptWizardChoice::OpenFile, "/opt/bild/zeige", "-q", true, false, false},
         "Option Explicit\r\nDim returnCode\r\nreturnCode=PROG.OPEN(\"\"\"/opt/bild/zeige\"\" -q \"+OBJECT.FilePath, true, false)\r\n"
         "if returnCode=false Then\r\n APPLICATION.Write(\"Fehler beim Starten von /opt/bild/zeige\")\r\nend if\r\n"},
        {{SScriptWizardChoice::OpenUrl, "/usr/bin/browser", "", false, true, false},
         "Option Explicit\r\nDim returnCode\r\nreturnCode=PROG.OPEN(\"\"\"/usr/bin/browser\"\"  \"+OBJECT.FileURL, false, false)\r\n"
         "if returnCode=false Then\r\n APPLICATION.Write(\"Fehler beim Starten von /usr/bin/browser\")\r\n"
         "else\r\n  do\r\n  loop while PROG.running\r\nend if\r\n"},
        // A blank and a quote in the path, a quote in the arguments.
        {{SScriptWizardChoice::OpenFile, "/mein \"Werk\"/p", "-t \"a b\"", true, true, true},
         "Option Explicit\r\nDim returnCode\r\n"
         "returnCode=PROG.OPEN(\"\"\"/mein \"\"\"\"\"\"Werk\"\"\"\"\"\"/p\"\" -t \"\"a b\"\" \"+OBJECT.FilePath, true, true)\r\n"
         "if returnCode=false Then\r\n APPLICATION.Write(\"Fehler beim Starten von /mein \"\"Werk\"\"/p\")\r\n"
         "else\r\n  do\r\n    APPLICATION.Write(Read(STDOUT))\r\n    APPLICATION.Write(Read(STDERR))\r\n"
         "  loop while PROG.running OR PROG.Avail(ANY)\r\nend if\r\n"},
    };
    for (const Case& clCase : aclCases)
        EXPECT_EQ(CObjectScriptCode::cStrGenerate(clCase.clChoice), QString::fromUtf8(clCase.pszCode)) << clCase.pszCode;
}

TEST_F(CObjectScriptCodeTest, TheNameIsTheProgramsNameCutBeforeItsLastPoint)
{
    const std::pair<const char*, const char*> aclCases[] = {
        {"C:\\Tools\\img.view.exe", "img"}, {"X.exe", "X"}, {"/usr/bin/gimp", "gimp"}, {"/opt/a.b.c", "a"}, {"", ""}};
    for (const auto& [pszProgram, pszName] : aclCases)
        EXPECT_EQ(CObjectScriptCode::cStrNameFromProgram(QString::fromUtf8(pszProgram)), pszName) << pszProgram;
}

TEST_F(CObjectScriptCodeTest, TheGeneratedScriptRunsTheProgramOnTheObjectsFileAndReadsItsOutput)
{
    CScriptedInteraction clInteraction;
    CDaoDatabase clDatabase;
    CProjectDatabase::vOpen(clDatabase, path(QStringLiteral("Kestrum.mdb")));
    CApplikationInterface clInterface;
    // The recording program notes its arguments, one a line, and writes to both outputs.
    const QString clStrRecord = path(QStringLiteral("aufruf.txt"));
    const QString clStrProgram = writeFile(QStringLiteral("Mein Programm/zeige"),
                                           QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                                                          "echo Ausgabe\necho Fehler >&2\n")
                                               .arg(clStrRecord)
                                               .toUtf8());
    QFile::setPermissions(clStrProgram, QFile::permissions(clStrProgram) | QFileDevice::ExeOwner);
    // The resource's file, with a blank in its name, in the resource folder in force.
    const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
    clResources.mkpath(QStringLiteral("."));
    const QString clStrFile = clResources.filePath(QStringLiteral("mit Leer.gif"));
    QFile clGif(clStrFile);
    ASSERT_TRUE(clGif.open(QIODevice::WriteOnly));
    clGif.close();
    const long lResource = lAddRecord(clDatabase, DBD_Resource, {{"Name", "Bild"}, {"Source", "mit Leer.gif"}});
    const SScriptWizardChoice clChoice{SScriptWizardChoice::OpenFile, clStrProgram, QStringLiteral("-q"), false, true, true};
    const long lScript = lAddRecord(clDatabase, DBD_DBObjectScript,
                                    {{"Name", "zeige"}, {"Extensions", " gif "}, {"Script", CObjectScriptCode::cStrGenerate(clChoice)}});
    // Run as the context menu runs it, with the runner's objects and constants.
    CDBObjectScript clScripts(&clDatabase);
    clScripts.vInit(&clDatabase, &clInterface);
    clScripts.vOpen();
    ASSERT_EQ(clScripts.m_lID, lScript);
    std::unique_ptr<CDB> pclResource = CDB::GetInstanceFromId(DBD_Resource, &clDatabase, &clInterface);
    pclResource->Open(dbOpenDynaset);
    ASSERT_TRUE(pclResource->FindFirstValue(QStringLiteral("ID"), lResource));
    EXPECT_TRUE(clScripts.fExecuteSingle(pclResource.get()));
    pclResource->Close();
    clScripts.Close();
    CExtPrgOutputThread::vShutdown();
    QFile clRecord(clStrRecord);
    ASSERT_TRUE(clRecord.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(clRecord.readAll()), QStringLiteral("-q\n") + clStrFile + QLatin1Char('\n'));
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
    QFile::remove(clStrFile);
    clDatabase.Close();
}
