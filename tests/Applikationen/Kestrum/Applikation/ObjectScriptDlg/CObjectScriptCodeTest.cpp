/*
 * Tests the script generator on its text and on its effect. Exact comparisons cover the script
 * made from a wizard choice and the name taken from a program path. The other tests store a
 * generated script and a resource in a fresh project database, execute the script, and look at the
 * arguments the program got or at the text in the output window. That window is shared between
 * runs, so the tests shut it down to separate them.
 */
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
#include <QFileInfo>
#include <QTest>

namespace {

class CObjectScriptCodeTest : public TempDirFixture {
protected:
    // Runs the wizard's script for the choice on a resource whose file, in the
    // resource folder in force, is given, as the context menu runs it.
    void vRunOnResource(CDaoDatabase& rDatabase, const SScriptWizardChoice& clChoice, const QString& clStrFile)
    {
        // Resource and script are named after the file, so that each run has its own.
        const QString clStrName = QFileInfo(clStrFile).completeBaseName();
        // Only the file name is stored, so the file has to lie in the resource folder, where
        // cStrResourceFile puts it.
        const long lResource = lAddRecord(rDatabase, DBD_Resource, {{"Name", clStrName}, {"Source", QFileInfo(clStrFile).fileName()}});
        const long lScript = lAddRecord(rDatabase, DBD_DBObjectScript,
                                        {{"Name", clStrName}, {"Extensions", " gif "}, {"Script", CObjectScriptCode::cStrGenerate(clChoice)}});
        CDBObjectScript clScripts(&rDatabase);
        clScripts.vInit(&rDatabase, &m_clInterface);
        clScripts.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE ID = %1").arg(lScript));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(clScripts.m_lID, lScript);
        std::unique_ptr<CDB> pclResource = CDB::GetInstanceFromId(DBD_Resource, &rDatabase, &m_clInterface);
        pclResource->Open(dbOpenDynaset);
        // The recordset was opened on the whole table, so it has to be moved to the new resource
        // before the script runs on its current record.
        ASSERT_TRUE(pclResource->FindFirstValue(QStringLiteral("ID"), lResource));
        EXPECT_TRUE(clScripts.fExecuteSingle(pclResource.get()));
        pclResource->Close();
        clScripts.Close();
    }
    // A file in the resource folder in force.
    static QString cStrResourceFile(const QString& clStrName, const QByteArray& baContent)
    {
        const QDir clResources(CDB::pcGetKPH()->cStrGetResourceDirectory());
        clResources.mkpath(QStringLiteral("."));
        const QString clStrFile = clResources.filePath(clStrName);
        QFile clFile(clStrFile);
        if (!clFile.open(QIODevice::WriteOnly) || clFile.write(baContent) != baContent.size())
            ADD_FAILURE() << "cannot write " << clStrFile.toStdString();
        return clStrFile;
    }

    CApplikationInterface m_clInterface;
};

} // namespace

// The first flag becomes the second argument of PROG.OPEN. The second flag adds the loop that
// waits while the program runs. The third becomes the last argument, and together with waiting it
// adds the reading of both streams. The expected texts are compared whole, line ends included.
TEST_F(CObjectScriptCodeTest, TheWizardsChoicesGiveTheScript)
{
    struct Case {
        // Quotes are escaped by place: one in the path comes out as six, because it is tripled for
        // the quoted program name and then doubled for the script's string. One in the arguments
        // or in the error message is only doubled.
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
         "Option Explicit\r\nDim returnCode, output, stream\r\n"
         "returnCode=PROG.OPEN(\"\"\"/mein \"\"\"\"\"\"Werk\"\"\"\"\"\"/p\"\" -t \"\"a b\"\" \"+OBJECT.FilePath, true, true)\r\n"
         "if returnCode=false Then\r\n APPLICATION.Write(\"Fehler beim Starten von /mein \"\"Werk\"\"/p\")\r\n"
         "else\r\n  do\r\n    for each stream in Array(STDOUT, STDERR)\r\n      output = Read(stream)\r\n"
         "      do while Len(output) > 0\r\n        APPLICATION.Write(Left(output, 32767))\r\n        output = Mid(output, 32768)\r\n"
         "      loop\r\n    next\r\n  loop while PROG.running OR PROG.Avail(ANY)\r\nend if\r\n"},
    };
    for (const Case& clCase : aclCases)
        EXPECT_EQ(CObjectScriptCode::cStrGenerate(clCase.clChoice), QString::fromUtf8(clCase.pszCode)) << clCase.pszCode;
}

TEST_F(CObjectScriptCodeTest, TheNameIsTheProgramsNameCutBeforeItsLastPoint)
{
    // Both kinds of slash end the folder part, and the name stops at its first point:
    // "img.view.exe" gives "img" and "a.b.c" gives "a". A name without a point stays whole, and an
    // empty path gives an empty name.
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
    // The recording program notes its arguments, one a line, and writes to both outputs.
    const QString clStrRecord = path(QStringLiteral("aufruf.txt"));
    // The folder's name has a blank, so the program starts only if the script quotes its path.
    const QString clStrProgram = writeFile(QStringLiteral("Mein Programm/zeige"),
                                           QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                                                          "echo Ausgabe\necho Fehler >&2\n")
                                               .arg(clStrRecord)
                                               .toUtf8());
    // The script file is started directly by its path, which needs the execute permission; the
    // permissions it already has are kept.
    QFile::setPermissions(clStrProgram, QFile::permissions(clStrProgram) | QFileDevice::ExeOwner);
    // The resource's file has a blank in its name.
    const QString clStrFile = cStrResourceFile(QStringLiteral("mit Leer.gif"), QByteArray());
    vRunOnResource(clDatabase, {SScriptWizardChoice::OpenFile, clStrProgram, QStringLiteral("-q"), false, true, true}, clStrFile);
    CExtPrgOutputThread::vShutdown();
    QFile clRecord(clStrRecord);
    ASSERT_TRUE(clRecord.open(QIODevice::ReadOnly));
    // One line per argument shows the splitting: had the blank in the file's name divided it,
    // there would be three lines and not two.
    EXPECT_EQ(QString::fromUtf8(clRecord.readAll()), QStringLiteral("-q\n") + clStrFile + QLatin1Char('\n'));
    // No message was reported, so the run did not end in an error shown to the user.
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
    QFile::remove(clStrFile);
    clDatabase.Close();
}

// A program that writes much at once and ends at once: the output window gets
// every character of it, on either stream, though APPLICATION.Write takes at
// most 32767 a call.
TEST_F(CObjectScriptCodeTest, TheWaitingScriptPassesAFastProgramsWholeOutputOn)
{
    CScriptedInteraction clInteraction;
    CDaoDatabase clDatabase;
    CProjectDatabase::vOpen(clDatabase, path(QStringLiteral("Kestrum.mdb")));
    // The numbers with their line ends make 108894 characters, more than three writes of 32767 can
    // carry, so the script has to split the output.
    QString clStrNumbers;
    for (int i = 1; i <= 20000; ++i)
        clStrNumbers += QString::number(i) + u'\n';
    // Each script is the content of the resource file itself. The first case writes to standard
    // output, the second sends 60007 characters to the error stream. FERTIG comes last in both,
    // which marks the end of the output.
    struct Case {
        const char* pszScript;
        QString clStrOutput;
    } const aclCases[] = {
        {"seq 1 20000; echo FERTIG\n", clStrNumbers + QStringLiteral("FERTIG\n")},
        {"head -c 60000 /dev/zero | tr '\\0' e >&2; echo FERTIG >&2\n", QString(60000, u'e') + QStringLiteral("FERTIG\n")},
    };
    for (const Case& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszScript);
        // A window of its own for each run, so its text is this run's only.
        CExtPrgOutputThread::vShutdown();
        // The pointer difference is the case's index, giving schnell0.gif and schnell1.gif.
        // Different names also give each run its own resource and script records.
        const QString clStrFile = cStrResourceFile(QStringLiteral("schnell%1.gif").arg(&clCase - aclCases), clCase.pszScript);
        // With no extra arguments, the shell gets the resource's path alone and runs that file as
        // a script, whatever its extension.
        vRunOnResource(clDatabase, {SScriptWizardChoice::OpenFile, QStringLiteral("/bin/sh"), QString(), false, true, true}, clStrFile);
        // The text may reach the window after the script call has returned, so the test keeps
        // handling events for up to 20 seconds until the last line is there.
        EXPECT_TRUE(QTest::qWaitFor([] { return CExtPrgOutputThread::cStrGetShownText().endsWith(QStringLiteral("FERTIG\n")); }, 20000));
        // The window keeps the text's end when it grows long.
        const QString clStrShown = CExtPrgOutputThread::cStrGetShownText();
        // An empty text would pass this check too; the length check below rules that out.
        EXPECT_TRUE(clCase.clStrOutput.endsWith(clStrShown));
        // The least length is the whole output if it is short, otherwise what remains after the
        // window has cut its text by one trim.
        EXPECT_GE(clStrShown.size(), std::min(clCase.clStrOutput.size(), CExtPrgOutputThread::s_iMaxText - CExtPrgOutputThread::s_iTrim));
    }
    // Ends the last run's window, so its text does not carry over into another test.
    CExtPrgOutputThread::vShutdown();
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
    clDatabase.Close();
}
