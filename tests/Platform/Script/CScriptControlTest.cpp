// The Script Control facade as a host uses it: host objects through the
// dispatch interface, Eval/Run/ExecuteStatement, the Error object, the
// time-out, the safe subset, deep recursion and destroyed host objects.
#include "Platform/Script/CScriptArray.h"
#include "Platform/Script/CScriptControl.h"
#include "Platform/Script/CScriptDispatch.h"
#include "Platform/System/CException.h"

#include <gtest/gtest.h>

namespace {

// A host object: a default Value, ByRef writes, arrays, child objects, errors, a collection.
class CHost : public CScriptDispatch {
public:
    // The values are also the positions in s_apszNames, and Count ends the search there. A new
    // member goes before Count and at the same position in both lists.
    enum { Value, Twice, Items, Child, Fail, FailFile, Count };

    int iGetMemberId(const QString& clStrName) override
    {
        static const char* const s_apszNames[] = {"Value", "Twice", "Items", "Child", "Fail", "FailFile"};
        for (int i = 0; i < Count; ++i)
            if (clStrName.compare(QLatin1String(s_apszNames[i]), Qt::CaseInsensitive) == 0)
                return i;
        // No such member: a script that names one gets error 438, as Host.Nichts does below.
        return -1;
    }

    // Lets a script use the object itself as a value, so Host * 2 gives 14.
    int iGetDefaultMemberId() override { return Value; }
    QString cStrTypeName() const override { return QStringLiteral("Host"); }

    // What For Each walks over: a string and a number, which joined as text give x2.
    bool fEnumerate(std::vector<CScriptValue>& aOut) override
    {
        aOut = {CScriptValue::clString(QStringLiteral("x")), CScriptValue::clLong(2)};
        return true;
    }

    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override
    {
        switch (iMemberId) {
        case Value:
            // Any kind of call other than Get counts as an assignment here, and the new value is
            // then the last argument.
            if (eKind == EScriptInvoke::Get)
                rResult = CScriptValue::clLong(m_lValue);
            else
                m_lValue = int32_t(rArgs[rArgs.iCount() - 1].dNumber());
            return;
        case Twice:
            // Doubles its by-reference argument and says whether it reached a variable.
            rArgs[0] = CScriptValue::clLong(int32_t(rArgs[0].dNumber() * 2));
            rResult.vSetBoolean(rArgs.fByRef(0));
            return;
        case Items:
            rResult.vSetArray(new CScriptArray({CScriptValue::clString(QStringLiteral("a")), CScriptValue::clString(QStringLiteral("b"))}));
            return;
        case Child:
            // Made on first use and then kept, so two reads of Host.Child give the same object. A
            // test can destroy it by resetting the pointer.
            if (!m_pclChild)
                m_pclChild = std::make_unique<CHost>();
            rResult = m_pclChild->clValue();
            return;
        case Fail:
            // A script error thrown by a host keeps its number and text on the way to the caller.
            throw CScriptError(65535, QStringLiteral("Kaputt"), QStringLiteral("Host"));
        case FailFile:
            // An exception that is not a script error reaches the script as error 440, with the
            // file name still in the description.
            throw CFileException(CFileException::fileNotFound, -1, QStringLiteral("x.txt"));
        }
    }

    // Starts at 7, the value the expressions below expect from the host and from its child. The
    // tests also read it directly, to see what a script has written.
    int32_t m_lValue = 7;
    std::unique_ptr<CHost> m_pclChild;
};

class CScriptControlTest : public ::testing::Test {
protected:
    // The time-out is generous for ordinary scripts and still ends one that hangs. The time-out
    // test sets a shorter one for itself.
    void SetUp() override
    {
        m_clControl.vSetTimeout(5000);
        m_clControl.vSetUseSafeSubset(true);
        m_clControl.vAddObject(QStringLiteral("Host"), m_clHost, false);
    }

    // Gives the result as the control's text for it, which follows the locale: under the German
    // one True reads Wahr and 1.5 reads 1,5.
    QString cStrEval(const char* pszExpression)
    {
        return m_clControl.cStrText(m_clControl.clEval(QString::fromUtf8(pszExpression)));
    }

    // The error number of the code, 0 when it runs.
    long lErrorOf(const char* pszCode)
    {
        try {
            m_clControl.vAddCode(QString::fromUtf8(pszCode));
        } catch (const CScriptError& rError) {
            // The caller can learn of the failure from the exception or from the control's Error
            // object, and both must name the same number.
            EXPECT_EQ(m_clControl.rError().lNumber(), rError.lNumber());
            return rError.lNumber();
        }
        return 0;
    }

    CScriptControl m_clControl;
    CHost m_clHost;
};

TEST_F(CScriptControlTest, HostMembersByNameWithoutCase)
{
    struct CCase {
        const char* m_pszExpression;
        const char* m_pszResult;
    };
    // Host.Items has two elements and counts from 0, so UBound is 1 and is appended to a,b as
    // a,b1, and index 1 gives b. Host.Child has the same type name and start value as Host, but Is
    // compares identity and so tells them apart.
    const CCase aCases[] = {
        {"Host.Value", "7"},
        {"HOST.value + 1", "8"},
        {"Host", "7"},                               // default member
        {"Host * 2", "14"},
        {"Join(Host.Items, \",\") & UBound(Host.Items)", "a,b1"},
        {"Host.Items()(1)", "b"},
        {"TypeName(Host.Child) & Host.Child.Value", "Host7"},
        {"Host.Child Is Host.Child", "Wahr"},
        {"Host Is Host.Child", "Falsch"},
    };
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrEval(r.m_pszExpression).toStdString(), r.m_pszResult) << r.m_pszExpression;
}

TEST_F(CScriptControlTest, PropertyAssignmentAndByRefArguments)
{
    m_clControl.vAddCode(QStringLiteral(
        "Host.Value = 21\r\n"
        "Dim n, r1, r2\r\n"
        "n = 5\r\n"
        "r1 = Host.Twice(n)\r\n"
        "r2 = Host.Twice((n))\r\n"
        "Dim s : For Each e In Host : s = s & e : Next\r\n"));
    EXPECT_EQ(m_clHost.m_lValue, 21);
    // The first call gets the variable n, doubles it from 5 to 10 and reports Wahr. The extra
    // parentheses of the second call pass a value instead, so n stays 10 and the report is Falsch.
    // The loop over Host adds x2.
    EXPECT_EQ(cStrEval("n & r1 & r2 & s"), QStringLiteral("10WahrFalschx2"));
}

TEST_F(CScriptControlTest, HostFailuresBecomeScriptErrors)
{
    EXPECT_EQ(lErrorOf("Host.Fail"), 65535);
    EXPECT_EQ(m_clControl.rError().cStrDescription(), QStringLiteral("Kaputt"));
    EXPECT_EQ(lErrorOf("x = Host.FailFile"), 440);
    EXPECT_TRUE(m_clControl.rError().cStrDescription().contains(QStringLiteral("x.txt")));
    EXPECT_EQ(lErrorOf("Host.Nichts"), 438);
    // Under Resume Next the failure does not leave vAddCode, hence 0. The script writes the number
    // it found in Err into the host, where the next line reads it.
    EXPECT_EQ(lErrorOf("On Error Resume Next\r\nHost.Fail\r\nHost.Value = Err.Number"), 0);
    EXPECT_EQ(m_clHost.m_lValue, 65535);
}

TEST_F(CScriptControlTest, DestroyedHostObjectRaisesAnErrorNotACrash)
{
    m_clControl.vAddCode(QStringLiteral("Dim c : Set c = Host.Child"));
    // The script variable c still refers to the child while the object behind it is destroyed.
    m_clHost.m_pclChild.reset();
    EXPECT_EQ(lErrorOf("x = c.Value"), -2147417848);
    // Reading c as a value asks for the default member, so it meets the destroyed object just as a
    // named member does.
    EXPECT_EQ(lErrorOf("x = c"), -2147417848);
    // Asking for the type does not fail, but the answer is the general Object, as the host can no
    // longer supply its own name.
    EXPECT_EQ(cStrEval("TypeName(c)"), QStringLiteral("Object"));
}

TEST_F(CScriptControlTest, ErrorCarriesLineColumnAndText)
{
    EXPECT_EQ(lErrorOf("a = 1\r\n  b = a / 0\r\n"), 11);
    const CScriptError& r = m_clControl.rError();
    // Lines count from 1 and columns from 0: the failing statement is on the second line behind
    // two blanks, hence 2 and 2. The line text keeps those blanks but not the line end.
    EXPECT_EQ(r.iLine(), 2);
    EXPECT_EQ(r.iColumn(), 2);
    EXPECT_EQ(r.cStrLineText(), QStringLiteral("  b = a / 0"));
    EXPECT_EQ(r.cStrSource(), QStringLiteral("Laufzeitfehler in VBScript"));
    // The block If is never closed, so this fails while compiling, and the source of the error
    // says so.
    EXPECT_EQ(lErrorOf("x = 1\r\nIf x Then\r\nx = 2\r\n"), 1014);
    EXPECT_EQ(m_clControl.rError().cStrSource(), QStringLiteral("Kompilierungsfehler in VBScript"));
    EXPECT_EQ(lErrorOf("x = \"offen"), 1033);
    // Points at the opening quote, the fifth character, and not at the end of the line where the
    // string was found to be open.
    EXPECT_EQ(m_clControl.rError().iColumn(), 4);
    // A success clears the error.
    m_clControl.vAddCode(QStringLiteral("x = 1"));
    EXPECT_EQ(m_clControl.rError().lNumber(), 0);
}

TEST_F(CScriptControlTest, RunEvalAndExecuteStatement)
{
    m_clControl.vAddCode(QStringLiteral("Function Add(a, b) : Add = a + b : End Function\r\nSub Bump(x) : x = x + 1 : End Sub"));
    // The name is found without regard to case, for calls from the host too.
    EXPECT_EQ(m_clControl.clRun(QStringLiteral("add"), {CScriptValue::clLong(2), CScriptValue::clLong(3)}).llRaw(), 5);
    m_clControl.vExecuteStatement(QStringLiteral("y = Add(1, 1) * 10"));
    EXPECT_EQ(cStrEval("y"), QStringLiteral("20"));
    EXPECT_THROW(m_clControl.clRun(QStringLiteral("Fehlt")), CScriptError);
    // An unknown procedure and a wrong number of arguments are told apart: 35 for the first, 450
    // for the second.
    EXPECT_EQ(m_clControl.rError().lNumber(), 35);
    EXPECT_THROW(m_clControl.clRun(QStringLiteral("Add"), {CScriptValue::clLong(2)}), CScriptError);
    EXPECT_EQ(m_clControl.rError().lNumber(), 450);
    // A reset drops procedures and variables alike: Add can no longer be called, and y is Empty
    // again.
    m_clControl.vReset();
    EXPECT_THROW(m_clControl.clRun(QStringLiteral("Add")), CScriptError);
    EXPECT_EQ(cStrEval("IsEmpty(y)"), QStringLiteral("Wahr"));
    EXPECT_THROW(m_clControl.vSetLanguage(QStringLiteral("JScript")), CScriptError);
}

TEST_F(CScriptControlTest, ResetReturnsToTheGermanLocale)
{
    // A script's SetLocale holds for later calls until the host resets.
    m_clControl.vAddCode(QStringLiteral("SetLocale \"en-us\""));
    EXPECT_EQ(cStrEval("GetLocale() & \" \" & 1.5"), QStringLiteral("1033 1.5"));
    m_clControl.vReset();
    // The comma must be back in both directions, when a number becomes text and when CDbl reads
    // text as a number.
    EXPECT_EQ(cStrEval("GetLocale() & \" \" & 1.5 & \" \" & CDbl(\"2,5\")"), QStringLiteral("1031 1,5 2,5"));
    EXPECT_EQ(m_clControl.cStrText(CScriptValue::clDouble(0.5)), QStringLiteral("0,5"));
}

TEST_F(CScriptControlTest, CompiledTextsAreReusedOnlyForTheSameText)
{
    // Eval and Execute keep what they compiled by its text; a text that looks
    // like the key of another one is compiled on its own.
    m_clControl.vAddCode(QStringLiteral("x = 5 : s = \"\" : Execute \"s = s & x\" : Execute \"s = s & x\" : e = Eval(\"x * 2\")"));
    // Execute runs the same text twice and appends 5 each time, so s is 55, and Eval gives 5 * 2 =
    // 10.
    EXPECT_EQ(cStrEval("s & \"/\" & e"), QStringLiteral("55/10"));
    EXPECT_EQ(cStrEval("x * 2"), QStringLiteral("10"));
    // Neither text is a valid expression, so each must raise an error. Getting a result would mean
    // that it was taken for an entry kept under another text.
    for (const char* pszOther : {"0:x * 2", "x0:s = s & x"})
        EXPECT_THROW(m_clControl.clEval(QString::fromUtf8(pszOther)), CScriptError) << pszOther;
    m_clControl.vExecuteStatement(QStringLiteral("x = 6"));
    // What is kept is the compiled expression and not its result, so the new x counts and gives
    // 12.
    EXPECT_EQ(cStrEval("x * 2"), QStringLiteral("12"));
}

TEST_F(CScriptControlTest, TimeoutStopsEndlessCodeEvenUnderResumeNext)
{
    // An empty loop, a loop whose errors are swallowed without end, and a long loop two calls
    // deep. The limit has to be noticed in each of them, and Resume Next must not swallow the
    // time-out itself.
    const char* const apszEndless[] = {
        "Do : Loop",
        "On Error Resume Next\r\nWhile True : x = 1 / 0 : Wend",
        "Sub R : R2 : End Sub\r\nSub R2 : Dim i : For i = 1 To 1000000000 : Next : End Sub\r\nR",
    };
    m_clControl.vSetTimeout(100);
    for (const char* psz : apszEndless)
        EXPECT_EQ(lErrorOf(psz), -2147023436) << psz;
    EXPECT_TRUE(m_clControl.rError().cStrDescription().contains(QStringLiteral("Zeitüberschreitung")));
    // The next call gets its own time again.
    EXPECT_EQ(lErrorOf("x = 1"), 0);
}

TEST_F(CScriptControlTest, DeepRecursionGivesError28)
{
    // Endless recursion is stopped for plain functions here and for methods of a class in the next
    // line, as a script error and without overrunning the host's own stack.
    EXPECT_EQ(lErrorOf("Function F(n) : F = F(n + 1) + 1 : End Function\r\nx = F(1)"), 28);
    EXPECT_EQ(lErrorOf("Class K : Public Function M(n) : M = Me.M(n + 1) : End Function : End Class\r\nx = (New K).M(1)"), 28);
    // A deeply nested expression is refused the same way, before it runs.
    EXPECT_EQ(lErrorOf(("x = " + std::string(5000, '(') + "1" + std::string(5000, ')')).c_str()), 28);
    // So is a left-deep chain too long to evaluate; a long one that fits runs.
    std::string strChain = "x = 1";
    for (int i = 0; i < 20000; ++i)
        strChain += " + 1";
    EXPECT_EQ(lErrorOf(strChain.c_str()), 28);
    // The cut keeps the 5 characters of the start, 3000 additions of 4 characters each and one
    // blank, so x becomes 1 + 3000 = 3001.
    EXPECT_EQ(lErrorOf(strChain.substr(0, 6 + 4 * 3000).c_str()), 0);
    EXPECT_EQ(cStrEval("x"), QStringLiteral("3001"));
    // The engine is still usable.
    EXPECT_EQ(cStrEval("1 + 1"), QStringLiteral("2"));
}

TEST_F(CScriptControlTest, SafeSubsetCreatesOnlyTheBuiltInClasses)
{
    const char* const apszRefused[] = {"Scripting.FileSystemObject", "WScript.Shell", "Shell.Application",
                                       "ADODB.Stream", "MSXML2.XMLHTTP", "Excel.Application"};
    // Error 429 is what a script gets for a class that cannot be created, so a refusal looks to it
    // like a class that is not there.
    for (const char* psz : apszRefused)
        EXPECT_EQ(lErrorOf(("Set o = CreateObject(\"" + std::string(psz) + "\")").c_str()), 429) << psz;
    EXPECT_EQ(lErrorOf("Set o = GetObject(\"winmgmts:\")"), 429);
    // LoadPicture is refused with 70 and not with 429, since it would open a file and not create
    // an object.
    EXPECT_EQ(lErrorOf("Set o = LoadPicture(\"/etc/passwd\")"), 70);
    // The two built-in classes stay available, and their names too are found without regard to
    // case.
    EXPECT_EQ(lErrorOf("Set d = CreateObject(\"scripting.dictionary\") : Set r = CreateObject(\"VBScript.RegExp\")"), 0);
}

TEST_F(CScriptControlTest, MsgBoxGoesToTheHost)
{
    QString clStrSeen;
    // The handler stands in for the dialog: it notes text, buttons and title, and its return value
    // becomes the result of MsgBox. The 6 it returns equals vbYes, and vbYesNo arrives as 4.
    m_clControl.vSetMessageBoxHandler([&](const QString& clStrText, int iButtons, const QString& clStrTitle) {
        clStrSeen = clStrText + QLatin1Char('|') + QString::number(iButtons) + QLatin1Char('|') + clStrTitle;
        return 6;
    });
    m_clControl.vAddCode(QStringLiteral("r = MsgBox(\"Frage\", vbYesNo, \"Titel\")"));
    EXPECT_EQ(clStrSeen, QStringLiteral("Frage|4|Titel"));
    EXPECT_EQ(cStrEval("r = vbYes"), QStringLiteral("Wahr"));
}

} // namespace
