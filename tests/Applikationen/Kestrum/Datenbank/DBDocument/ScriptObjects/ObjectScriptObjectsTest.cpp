// The object-script objects (OBJECT, SCRIPT, PROG, APPLICATION) driven by
// VBScript: made by the maker the runner finds at its seam, over a real
// project database, real files and real programs.
#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"
#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Object.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject_Script.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CExtPrgOutputThread.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CObjectScriptObjects.h"
#include "Applikationen/Kestrum/Datenbank/support/ProjectFixture.h"
#include "BasicTools/CScriptedInteraction.h"
#include "BasicTools/CTextOutView.h"
#include "Exception/CKestrumException.h"
#include "Platform/Script/CScriptDispatch.h"
#include "Platform/Script/ScriptConvert.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <functional>
#include <mutex>

namespace {

// Drives OBJECT, SCRIPT, PROG and APPLICATION with VBScript over a temporary project database,
// files in the test's folder and programs that are really started. Most tests go through cStrRun,
// which builds a new script host, has CObjectScriptObjects make the four objects for one resource,
// and returns what the script wrote to T. Others execute a stored script record through
// CDBObjectScript. Text for the output window arrives with a delay, so it is polled from
// CExtPrgOutputThread. The folder is kept in this variable because the resource record class below
// builds its paths from it; SetUp must set it before a path is asked for.
QString s_clStrObjectScriptFolder;

// A resource whose file lies in the test's folder under its Source.
class CObjectScriptFolderResource : public CTestRecordOf<DBD_Resource> {
public:
    using CTestRecordOf::CTestRecordOf;
    QString cStrSourcePath() override { return s_clStrObjectScriptFolder + u'/' + GetFieldValue(QStringLiteral("Source")).cStrGetText(); }
    // The Source is appended without encoding, so a blank in a folder name is still a blank in the
    // address.
    QString cStrSourceUrl() override { return QStringLiteral("http://localhost/") + GetFieldValue(QStringLiteral("Source")).cStrGetText(); }
};

// T.Write appends to what the test reads.
class CObjectScriptTestOutput : public CScriptDispatch {
public:
    // compare() gives 0 for equal names, so "Write" in any case maps to member 0 and other names
    // to -1, unknown.
    int iGetMemberId(const QString& clStrName) override { return clStrName.compare(QLatin1String("Write"), Qt::CaseInsensitive) ? -1 : 0; }
    // Write is the single member that gets an id, so neither the id nor the kind of call needs
    // checking.
    void vInvoke(int, EScriptInvoke, CScriptArgs& rArgs, CScriptValue&) override { m_clStrText += ScriptConvert::cStrOf(rArgs[0]); }
    QString m_clStrText;
};

// Output windows that keep their close action, so the test can close one.
class CObjectScriptWindows : public CScriptedInteraction {
public:
    // No real window is made: the null result means that the shown text has to be read from
    // CExtPrgOutputThread instead. The methods here take m_clLock before touching m_afnClose, so
    // the window may be opened on another thread than the one that counts or closes.
    std::unique_ptr<CTextOutView> pclOpenOutputWindow(std::function<void()> fnClose) override
    {
        const std::lock_guard clGuard(m_clLock);
        m_afnClose.push_back(std::move(fnClose));
        return nullptr;
    }
    int iOpened()
    {
        const std::lock_guard clGuard(m_clLock);
        return int(m_afnClose.size());
    }
    // Needs at least one opened window, since back() on an empty vector is undefined. The close
    // action runs while m_clLock is held, so it must not open or count windows on the same thread,
    // or it would deadlock.
    void vCloseLast()
    {
        const std::lock_guard clGuard(m_clLock);
        m_afnClose.back()();
    }
    std::mutex m_clLock;
    std::vector<std::function<void()>> m_afnClose;
};

class ObjectScriptObjectsTest : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // Comes after the base SetUp, which has to provide the folder and the database first.
        s_clStrObjectScriptFolder = path();
        // The text "x = 1" is a mere filler: cStrRun uses only the record's id, and the tests that
        // execute the record store their own script first.
        m_lScript = lAdd(DBD_DBObjectScript, {{"Name", "Zähler"}, {"Extensions", " htm "}, {"Script", "x = 1"}});
    }
    void TearDown() override
    {
        // The host was given raw pointers to the objects, so it goes first. Left to the destructor
        // the order would be the reverse, because m_aclObjects is declared after m_pclHost.
        m_pclHost.reset();
        m_aclObjects.clear();
        // The output thread is reached through static functions, so its state is shared by all
        // tests of the process. A test that expects exactly "hallo" in the window relies on this
        // shutdown to leave no text of an earlier one.
        CExtPrgOutputThread::vShutdown();
        ProjectFixture::TearDown();
    }
    long lResource(const char* pszSource) { return lAdd(DBD_Resource, {{"Name", "Bild"}, {"Source", pszSource}}); }
    // Runs the code with the four objects on the resource and T; T's text comes back.
    QString cStrRun(long lResourceId, const QString& clStrCode)
    {
        // Replacing the host before m_aclObjects is reassigned keeps an old host from outliving
        // the objects of the previous run.
        m_pclHost = std::make_unique<CScript>();
        m_pclHost->vReset(20000);
        m_aclObjects = CObjectScriptObjects::clMake(&m_clDatabase, &m_clInterface, DBD_Resource, lResourceId, m_lScript);
        for (auto& [clStrName, pclObject] : m_aclObjects)
            m_pclHost->vAddObject(pclObject.get(), clStrName, true);
        // T is one member used for every run, so without this the result would start with the text
        // of earlier runs.
        m_clOutput.m_clStrText.clear();
        m_pclHost->vAddObject(&m_clOutput, QStringLiteral("T"), true);
        // Errors do not end the script, so a test can write Err.Number after a failing call. The
        // text is complete when vAddCode returns, as the next line reads it straight away.
        m_pclHost->vAddCode(QStringLiteral("On Error Resume Next\r\n") + clStrCode);
        return m_clOutput.m_clStrText;
    }
    // Waits (bounded) until the output window's text is as expected.
    QString cStrShownWhen(const QString& clStrExpected)
    {
        const QDeadlineTimer clDeadline(30000);
        // Waits for the exact text. If it does not come, or more than expected comes, the loop
        // ends after 30 seconds and the caller's comparison shows what was really there.
        while (CExtPrgOutputThread::cStrGetShownText() != clStrExpected && !clDeadline.hasExpired())
            QThread::msleep(10);
        return CExtPrgOutputThread::cStrGetShownText();
    }

    // Makes resources opened through the table use the folder-based record class above, so that
    // OBJECT finds its file in the test's folder.
    const CDBRecordClassRegistration<CObjectScriptFolderResource> m_clResources{DBD_Resource};
    const CDBRecordClassRegistration<CDBObjectScript> m_clScripts{DBD_DBObjectScript};
    CObjectScriptWindows m_clWindows;
    // Declared before m_pclHost and thus destroyed after it, because the host holds a raw pointer
    // to it.
    CObjectScriptTestOutput m_clOutput;
    std::unique_ptr<CScript> m_pclHost;
    CObjectScriptObjects::CObjects m_aclObjects;
    long m_lScript = 0;
};

} // namespace

TEST_F(ObjectScriptObjectsTest, ObjectNamesItsRecordAndFile)
{
    QDir(path()).mkpath(QStringLiteral("mit Leer"));
    QDir(path()).mkpath(QStringLiteral("web.seite"));
    const long lBlank = lResource("mit Leer/bild.gif");
    const long lDotted = lResource("web.seite/index.htm");
    struct CCase {
        long lId;
        const char* pszCode;
        QString clStrOutput;
    };
    // OBJECT without a member gives the record's name. FilePath and FileURL come with quotes
    // around them, so a path with a blank stays one argument when a script puts it into a command
    // line. The extension is given in capitals and without its dot. Type can only be read;
    // assigning to it raises error 450.
    const CCase aCases[] = {
        {lBlank, "T.Write OBJECT & \"|\" & OBJECT.Name & \"|\" & OBJECT.Type", QStringLiteral("Bild|Bild|%1").arg(int(DBD_Resource))},
        {lBlank, "T.Write OBJECT.FilePath & \"|\" & OBJECT.FileURL", u'"' + path(QStringLiteral("mit Leer/bild.gif")) + QStringLiteral("\"|\"http://localhost/mit Leer/bild.gif\"")},
        {lBlank, "T.Write OBJECT.FileName & \"|\" & OBJECT.FileExtension", QStringLiteral("bild.gif|GIF")},
        // A dot in a folder of the path is no extension of the file.
        {lDotted, "T.Write OBJECT.FileName & \"|\" & OBJECT.FileExtension", QStringLiteral("index.htm|HTM")},
        {lDotted, "OBJECT.Type = 3\r\nT.Write Err.Number", QStringLiteral("450")},
    };
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrRun(r.lId, QString::fromUtf8(r.pszCode)), r.clStrOutput) << r.pszCode;
}

TEST_F(ObjectScriptObjectsTest, ObjectReadsAndRewritesItsFileByteForByte)
{
    const long lPage = lResource("seite.htm");
    // The three bytes above 7F and the CRLF must survive reading into a script string and writing
    // back. A conversion that translates or drops one of them fails the comparison below.
    writeFile(QStringLiteral("seite.htm"), QByteArray("<p>\xE4\x80\x81</p>\r\n"));
    // Replace meets "p>" in both the opening and the closing tag, so the whole file is read,
    // changed and written in one statement.
    EXPECT_EQ(cStrRun(lPage, QStringLiteral("OBJECT.Write Replace(OBJECT.Read, \"p>\", \"b>\")\r\nT.Write Err.Number")), QStringLiteral("0"));
    EXPECT_EQ(readFile(path(QStringLiteral("seite.htm"))), QByteArray("<b>\xE4\x80\x81</b>\r\n"));

    // The folder of this file does not exist, so reading and writing must both fail.
    const long lMissing = lResource("fehlt/seite.htm");
    const QString clStrRecord = pclOpen(DBD_Resource, QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(lMissing))->toString();
    const QString clStrRead = cStrRun(lMissing, QStringLiteral("x = OBJECT.Read\r\nT.Write Err.Number & \"|\" & Err.Description"));
    // Only the start is compared: the fixed text, then the record as toString() shows it. Whatever
    // follows is left open.
    EXPECT_TRUE(clStrRead.startsWith(QStringLiteral("1310|Fehler beim Auslesen der Daten des Objects :\r\n") + clStrRecord)) << clStrRead.toStdString();
    const QString clStrWrite = cStrRun(lMissing, QStringLiteral("OBJECT.Write \"x\"\r\nT.Write Err.Number & \"|\" & Err.Description"));
    EXPECT_TRUE(clStrWrite.startsWith(QStringLiteral("1075|Fehler beim Schreiben der Daten des Objects :\r\n") + clStrRecord)) << clStrWrite.toStdString();
    // A failed write must not have created the missing folder on its way.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fehlt"))));
}

TEST_F(ObjectScriptObjectsTest, MissingRecordOrScriptFailsTheInitialisation)
{
    ScriptObjects::CScriptObject_Object clObject;
    try {
        // No resource has been added, so id 999 cannot exist.
        clObject.vInit(DBD_Resource, 999, &m_clDatabase, &m_clInterface);
        ADD_FAILURE() << "no exception";
    } catch (const CKestrumException& e) {
        const QString clStrTable = pclOpen(DBD_Resource)->GetDefaultSQL();
        // The table is named in the message by the default SQL of its record class, so the
        // expected text is taken from there.
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Kann ID 999 in Tabelle %1 nicht finden").arg(clStrTable));
    }
    ScriptObjects::CScriptObject_Script clScript;
    try {
        clScript.vInit(999, &m_clDatabase, &m_clInterface);
        ADD_FAILURE() << "no exception";
    } catch (const CKestrumException& e) {
        // Here the message is only the outer text; the reason, the missing id, is found in the
        // full text of the exception.
        EXPECT_EQ(e.cStrGetMessage(), QStringLiteral("Fehler beim Initialisieren des SCRIPT-ScriptObjects"));
        EXPECT_TRUE(e.cStrGetFullText().contains(QStringLiteral("Kann Script mit der Id #999 nicht finden")));
    }
}

TEST_F(ObjectScriptObjectsTest, RunnerGivesTheScriptItsObjectsAndStoreFromRunToRun)
{
    const long lPage = lResource("seite.htm");
    writeFile(QStringLiteral("seite.htm"), QByteArray("alt"));
    // First run: no value is stored yet, so "0" & "" gives 0 and n becomes 1. Second run: "0" &
    // "1" gives "01", so n becomes 2. The leading "0" is what keeps CInt from failing on an empty
    // text. The value is written as "zahl" and read as "Zahl", so the store must ignore case.
    m_clDatabase.Execute(QStringLiteral("UPDATE OBJECTSCRIPT SET Script = 'n = CInt(\"0\" & SCRIPT.GetValue(\"Zahl\")) + 1' & Chr(13) & Chr(10) & "
                                        "'SCRIPT.SetValue \"zahl\", CStr(n)' & Chr(13) & Chr(10) & 'OBJECT.Write OBJECT.Name & n'"));
    CDBObjectScript clScripts(&m_clDatabase);
    clScripts.vInit(&m_clDatabase, &m_clInterface);
    // Opened after the UPDATE, so that the recordset holds the new script text.
    clScripts.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT"));
    auto pclResources = pclOpen(DBD_Resource, QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(lPage));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(clScripts.fExecuteSingle(pclResources.get()));
    // Each run replaces the whole file: "alt" becomes "Bild1", then "Bild2". A store that lost its
    // value between the runs would leave "Bild1".
    EXPECT_EQ(readFile(path(QStringLiteral("seite.htm"))), QByteArray("Bild2"));
}

TEST_F(ObjectScriptObjectsTest, ProgTalksToRealProgramsWithoutAShell)
{
    const long lPage = lResource("seite.htm");
    // This file would appear only if a shell took the text after ";" for a second command.
    const QString clStrMarker = path(QStringLiteral("angelegt"));
    struct CCase {
        QString clStrCode;
        QString clStrOutput;
    };
    // The third argument of Open switches redirection on; Read, Avail and Write raise an error
    // without it. The sleeps keep a program alive while the script asks about it. The large case
    // writes 288894 and 108894 characters, for instance 9*2 + 90*3 + 900*4 + 9000*5 + 40001*6 =
    // 288894 for seq 1 50000 with its line breaks. That is more than a Linux pipe holds by
    // default, so PROG has to go on collecting output while the script merely polls Running, or
    // the program would block and the loop would not end. A program that cannot be started gives
    // False and no error.
    const CCase aCases[] = {
        // Input reaches the program, its end ends the program's input.
        {QStringLiteral("T.Write PROG.Open(\"cat\", False, True)\r\nPROG.Write \"hallo\" & vbLf, True\r\n"
                        "Do While InStr(s, vbLf) = 0: s = s & PROG.Read(1): Loop\r\nDo While PROG.Running: Loop\r\n"
                        "T.Write \"|\" & s & \"|\" & Err.Number"),
         QStringLiteral("Wahr|hallo\n|0")},
        // Streams 2 and 3 read the error stream; Avail(3) asks both.
        {QStringLiteral("PROG.Open \"sh -c \"\"printf e >&2; printf o; sleep 3\"\"\", False, True\r\n"
                        "Do Until PROG.Avail(1) And PROG.Avail(2): Loop\r\nT.Write PROG.Avail(3) & PROG.Read(3) & PROG.Read(1) & \"[\" & PROG.Read(2) & \"]\""),
         QStringLiteral("Wahreo[]")},
        {QStringLiteral("PROG.Open \"sleep 3\", False, False\r\nT.Write PROG.Running\r\nx = PROG.Open(\"sleep 3\", False, False)\r\n"
                        "T.Write \"|\" & Err.Description"),
         QStringLiteral("Wahr|Programm läuft bereits")},
        // Once it ended, Running says so once and a new program may start.
        {QStringLiteral("PROG.Open \"true\", False, True\r\nDo While PROG.Running: Loop\r\nT.Write PROG.Running & PROG.Open(\"true\", False, True)"),
         QStringLiteral("FalschWahr")},
        // Output not read before the end stays readable, to the last byte, on both streams.
        {QStringLiteral("PROG.Open \"printf x\", False, True\r\nDo While PROG.Running: Loop\r\nT.Write \"[\" & PROG.Read(1) & \"]\" & Err.Number"),
         QStringLiteral("[x]0")},
        {QStringLiteral("PROG.Open \"sh -c \"\"seq 1 50000; seq 1 20000 >&2\"\"\", False, True\r\nDo While PROG.Running: Loop\r\n"
                        "T.Write PROG.Avail(3) & Len(PROG.Read(1)) & \"|\" & Len(PROG.Read(2)) & \"|\" & PROG.Avail(3) & PROG.Running"),
         QStringLiteral("Wahr288894|108894|FalschFalsch")},
        {QStringLiteral("T.Write PROG.Open(\"kein-solches-programm-da\", False, True) & Err.Number"), QStringLiteral("Falsch0")},
        // The command line is no shell command: ";" is an argument like any other.
        {QStringLiteral("PROG.Open \"echo a; touch %1\", False, True\r\nDo Until PROG.Avail(1): Loop\r\ns = PROG.Read(1)\r\n"
                        "Do While PROG.Running: s = s & PROG.Read(1): Loop\r\nT.Write s").arg(clStrMarker),
         QStringLiteral("a; touch %1\n").arg(clStrMarker)},
        {QStringLiteral("PROG.Open \"true\", False, False\r\nx = PROG.Read(1)\r\nT.Write Err.Number & \" \" & Err.Description & \"|\"\r\nErr.Clear\r\n"
                        "x = PROG.Avail(1)\r\nT.Write Err.Description & \"|\"\r\nErr.Clear\r\nPROG.Write \"x\", False\r\nT.Write Err.Description"),
         QStringLiteral("1412 PROG.Read ist nur bei eingeschalteter Ausgabeumleitung verfügbar.|"
                        "PROG.Avail ist nur bei eingeschalteter Ausgabeumleitung verfügbar|"
                        "PROG.Write ist nur bei eingeschalteter Ausgabeumleitung verfügbar.")},
        {QStringLiteral("PROG.Open \"true\", False, True\r\nDo While PROG.Running: Loop\r\nPROG.Write \"x\", False\r\nT.Write Err.Number & \" \" & Err.Description"),
         QStringLiteral("7 Fehler beim Senden der Daten an das gestartete Programm")},
    };
    // Every case gets a new PROG object, so a program still sleeping from the case before does not
    // make Open report that one is already running.
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrRun(lPage, r.clStrCode), r.clStrOutput) << r.clStrCode.toStdString();
    EXPECT_FALSE(QFile::exists(clStrMarker));
}

TEST_F(ObjectScriptObjectsTest, TheWizardsWaitingScriptShowsAProgramsWholeOutput)
{
    const long lPage = lResource("seite.htm");
    // The text is 19 bytes long (8 + 1 + 5 + 1 + 4), which is the number wc -c has to print.
    writeFile(QStringLiteral("seite.htm"), "neunzehn Bytes lang");
    // A line, a pause, a line on each stream, a pause, the last line as the program ends.
    const QString clStrSlow = writeFile(QStringLiteral("langsam.sh"), "#!/bin/sh\n"
                                                                     "echo 'Zeile 1'; sleep 0.3\n"
                                                                     "echo 'Zeile 2'; echo 'Fehlerzeile' >&2; sleep 0.3\n"
                                                                     "printf Ende\n");
    // The file is started directly as a program, so it needs the execute permission as well as its
    // first line.
    QFile::setPermissions(clStrSlow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct CCase {
        QString clStrProgram;
        QString clStrArguments;
        QString clStrShown;
    };
    // The second program ends with "Ende" and no line break, so output that arrives together with
    // the program's end must still be shown.
    const CCase aCases[] = {
        {QStringLiteral("/usr/bin/wc"), QStringLiteral("-c"), QStringLiteral("19 ") + path(QStringLiteral("seite.htm")) + u'\n'},
        {clStrSlow, QString(), QStringLiteral("Zeile 1\nZeile 2\nFehlerzeile\nEnde")},
    };
    CDBObjectScript clScripts(&m_clDatabase);
    clScripts.vInit(&m_clDatabase, &m_clInterface);
    for (const CCase& r : aCases) {
        // In the script below each pass reads both streams, and the loop goes on while the program
        // runs or output is left. Testing Running alone could drop what came in just before the
        // end.
        SCOPED_TRACE(r.clStrProgram.toStdString());
        // The script wizard's text for "open the object's file", waiting, with the output redirected.
        const QString clStrCode = QStringLiteral("Option Explicit\r\nDim returnCode\r\nreturnCode=PROG.OPEN(\"\"\"%1\"\" %2 \"+OBJECT.FilePath, true, true)\r\n"
                                                 "if returnCode=false Then\r\n APPLICATION.Write(\"Fehler beim Starten von %1\")\r\n"
                                                 "else\r\n  do\r\n    APPLICATION.Write(Read(STDOUT))\r\n    APPLICATION.Write(Read(STDERR))\r\n"
                                                 "  loop while PROG.running OR PROG.Avail(ANY)\r\nend if\r\n")
                                      .arg(r.clStrProgram, r.clStrArguments);
        // The script is stored through the record's own Edit and Update, so that fExecuteSingle
        // runs the text of this case.
        clScripts.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM OBJECTSCRIPT WHERE ID = %1").arg(m_lScript));
        clScripts.Edit();
        clScripts.m_clStrScript = clStrCode;
        clScripts.Update();
        auto pclResources = pclOpen(DBD_Resource, QStringLiteral("SELECT * FROM RESOURCE WHERE ID = %1").arg(lPage));
        // The window's text grows from case to case, so its length before the run marks where this
        // case's part begins.
        const QString clStrBefore = CExtPrgOutputThread::cStrGetShownText();
        ASSERT_TRUE(clScripts.fExecuteSingle(pclResources.get()));
        // The same recordset is opened again for the next case.
        clScripts.Close();
        // The script has ended: whatever the window is to show is on its way to it. The lines
        // written at once on the two streams may come in either order.
        const QDeadlineTimer clDeadline(30000);
        // Compares lengths and not texts, because the two lines may arrive swapped; the length is
        // the same in either order.
        while (CExtPrgOutputThread::cStrGetShownText().size() < clStrBefore.size() + r.clStrShown.size() && !clDeadline.hasExpired())
            QThread::msleep(10);
        QString clStrShown = CExtPrgOutputThread::cStrGetShownText().mid(clStrBefore.size());
        // Brings the swapped order into the expected one; text that is already in order has no
        // match and stays as it is.
        clStrShown.replace(QStringLiteral("Fehlerzeile\nZeile 2\n"), QStringLiteral("Zeile 2\nFehlerzeile\n"));
        EXPECT_EQ(clStrShown, r.clStrShown);
    }
}

TEST_F(ObjectScriptObjectsTest, ProgWithoutRedirectionWritesToTheOutputWindow)
{
    const long lPage = lResource("seite.htm");
    cStrRun(lPage, QStringLiteral("PROG.Open \"printf hallo\", False, False\r\nDo While PROG.Running: Loop"));
    // The program's end does not mean that its text has reached the window, hence the wait.
    EXPECT_EQ(cStrShownWhen(QStringLiteral("hallo")), QStringLiteral("hallo"));
}

TEST_F(ObjectScriptObjectsTest, ApplicationWritesValuesAsText)
{
    const long lPage = lResource("seite.htm");
    struct CCase {
        const char* pszCode;
        QString clStrShown;
    };
    // The window keeps its text, so each expectation repeats the ones before: -5, 70000 and "a"
    // make "-570000a". Empty text, Null and Empty add nothing. A date is not converted but
    // replaced by the fixed message, and a text of 40000 characters is cut to 32767.
    const CCase aCases[] = {
        {"APPLICATION.Write CInt(-5)\r\nAPPLICATION.Write CLng(70000)\r\nAPPLICATION.Write \"a\"", QStringLiteral("-570000a")},
        {"APPLICATION.Write \"\"\r\nAPPLICATION.Write Null\r\nAPPLICATION.Write Empty", QStringLiteral("-570000a")},
        {"APPLICATION.Write Now", QStringLiteral("-570000aTyp noch nicht unterstützt")},
        {"APPLICATION.Write String(40000, \"b\")", QStringLiteral("-570000aTyp noch nicht unterstützt") + QString(32767, u'b')},
    };
    for (const CCase& r : aCases) {
        cStrRun(lPage, QString::fromUtf8(r.pszCode));
        // Sizes are compared first, which gives a short message if the long text is incomplete.
        // The case that adds nothing is satisfied at once; text that came late would show up in
        // the case after it.
        EXPECT_EQ(cStrShownWhen(r.clStrShown).size(), r.clStrShown.size()) << r.pszCode;
        EXPECT_EQ(CExtPrgOutputThread::cStrGetShownText(), r.clStrShown) << r.pszCode;
    }
    // All writes so far have shared one window, although each case ran in a new host with a new
    // APPLICATION object.
    EXPECT_EQ(m_clWindows.iOpened(), 1);
    // The user closes the window: the next write opens a new one.
    m_clWindows.vCloseLast();
    cStrRun(lPage, QStringLiteral("APPLICATION.Write \"neu\""));
    // Closing also discards the old text: the new window shows "neu" alone and not the earlier
    // cases in front of it.
    EXPECT_EQ(cStrShownWhen(QStringLiteral("neu")), QStringLiteral("neu"));
    EXPECT_EQ(m_clWindows.iOpened(), 2);
}
