// The script host: the three Eval forms and their result kinds, the error
// text with the failing lines and caret, Reset, the time-out, host objects.
#include "Applikationen/Kestrum/Applikation/Exception/CScriptException.h"
#include "Applikationen/Kestrum/Applikation/Script/CScript.h"
#include "Platform/Script/CScriptDispatch.h"
#include "Platform/Script/CScriptError.h"

#include <gtest/gtest.h>

namespace {

// Runs the call and returns the message of the CScriptException it throws.
template <class F>
QString cStrFailure(F fn)
{
    // Only a CScriptException is caught, and it has to carry its cause. If nothing is thrown, the
    // test fails here and the caller gets an empty text to compare.
    try {
        fn();
    } catch (const CScriptException& rException) {
        EXPECT_NE(rException.pclGetCause(), nullptr);
        return rException.cStrGetMessage();
    }
    ADD_FAILURE() << "no CScriptException";
    return QString();
}

TEST(CScript, EvalFormsReadOnlyTheirKinds)
{
    CScript clScript;
    clScript.vReset(5000);
    // One expression with the result expected from each of the three Eval forms; a form that does
    // not read the expression's kind gives 0, false or an empty text.
    struct CCase {
        const char* m_pszExpression;
        long m_lLong;
        bool m_fBool;
        const char* m_pszText;
    };
    // The rows pin down what counts as a match: a Double gives 0 even to lEval, while a Single
    // loses its fraction towards zero, so -2.7 becomes -2 and not -3. A true Boolean reads as 0
    // through lEval, not as a number.
    const CCase aCases[] = {
        {"2 + 3", 5, false, ""},               // Integer
        {"40000", 40000, false, ""},            // Long
        {"1.5 * 2", 0, false, ""},              // Double gives 0
        {"CSng(2.7)", 2, false, ""},            // Single truncated
        {"CSng(-2.7)", -2, false, ""},
        {"1 = 1", 0, true, ""},                 // Boolean
        {"\"a\" & 1", 0, false, "a1"},          // String
        {"Empty", 0, false, ""},
    };
    for (const CCase& r : aCases) {
        const QString clStr = QString::fromUtf8(r.m_pszExpression);
        EXPECT_EQ(clScript.lEval(clStr), r.m_lLong) << r.m_pszExpression;
        EXPECT_EQ(clScript.fEval(clStr), r.m_fBool) << r.m_pszExpression;
        // The std::string makes this a comparison of contents; two char pointers would be compared
        // by address.
        EXPECT_EQ(clScript.cStrEval(clStr).toStdString(), r.m_pszText) << r.m_pszExpression;
    }
}

TEST(CScript, ProviderStyleVariablesAreReadBack)
{
    CScript clScript;
    clScript.vReset(5000);
    // The statements build on each other: ServerAddress is joined from P1, and the If replaces the
    // false that PassiveMode got before. The Eval calls below thus read the state after the whole
    // code has run.
    clScript.vAddCode(QStringLiteral("P1=\"ftp.beispiel.de\"\r\nServerPort=21\r\nPassiveMode=false\r\n"
                                     "ServerAddress=P1 & \"/pub\"\r\nIf P1 <> \"\" Then PassiveMode = True\r\n"));
    EXPECT_EQ(clScript.cStrEval(QStringLiteral("ServerAddress")), QStringLiteral("ftp.beispiel.de/pub"));
    EXPECT_EQ(clScript.lEval(QStringLiteral("ServerPort")), 21);
    EXPECT_TRUE(clScript.fEval(QStringLiteral("PassiveMode")));
}

TEST(CScript, ErrorTextShowsTheLineBeforeAndACaret)
{
    CScript clScript;
    clScript.vReset(5000);
    EXPECT_EQ(cStrFailure([&] { clScript.vAddCode(QStringLiteral("a = 1\r\nb = 2\r\n  c = 1 / 0\r\n")); }),
              QStringLiteral("Fehler bei der Skriptausführung:\r\n"
                             "Division durch Null(11) in Zeile 3 Spalte 2:\r\n"
                             "\r\nb = 2\r\n  c = 1 / 0\r\n  ^\r\n"));
    EXPECT_EQ(cStrFailure([&] { clScript.vAddCode(QStringLiteral("x = CInt(\"y\")")); }),
              QStringLiteral("Fehler bei der Skriptausführung:\r\n"
                             "Typen unverträglich(13) in Zeile 1 Spalte 0:\r\n"
                             "\r\nx = CInt(\"y\")\r\n^\r\n"));
    // Place holders in the script's own message stay as they are.
    EXPECT_EQ(cStrFailure([&] { clScript.vAddCode(QStringLiteral("Err.Raise 1000, , \"Rabatt %1 von %2\"")); }),
              QStringLiteral("Fehler bei der Skriptausführung:\r\n"
                             "Rabatt %1 von %2(1000) in Zeile 1 Spalte 0:\r\n"
                             "\r\nErr.Raise 1000, , \"Rabatt %1 von %2\"\r\n^\r\n"));
    // A syntax error points at its column.
    EXPECT_EQ(cStrFailure([&] { clScript.lEval(QStringLiteral("1 +")); }),
              QStringLiteral("Fehler bei der Skriptausführung:\r\n"
                             "Ausdruck erwartet(1023) in Zeile 1 Spalte 3:\r\n"
                             "\r\n1 +\r\n   ^\r\n"));
}

TEST(CScript, ResetDropsCodeAndBoundsTheRun)
{
    CScript clScript;
    clScript.vReset(5000);
    clScript.vAddCode(QStringLiteral("Dim x : x = \"alt\""));
    EXPECT_EQ(clScript.cStrEval(QStringLiteral("x")), QStringLiteral("alt"));
    // The new, lower bound also limits the endless loop below, so the test need not wait for the
    // 5000 of the first Reset.
    clScript.vReset(200);
    // After the Reset x is an unknown name, which reads as an empty text and raises no error.
    EXPECT_EQ(clScript.cStrEval(QStringLiteral("x")), QString());
    // On Error Resume Next makes a script carry on after its own errors; the time-out has to end
    // the run in spite of it.
    const QString clStrMessage = cStrFailure([&] {
        clScript.vAddCode(QStringLiteral("On Error Resume Next\r\nDo\r\nLoop"));
    });
    EXPECT_TRUE(clStrMessage.contains(QStringLiteral("Zeitüberschreitung"))) << clStrMessage.toStdString();
}

// A host object with the one property Name, which lets a test see from outside whether a script
// read or wrote it.
class CGreeter : public CScriptDispatch {
public:
    int iGetMemberId(const QString& clStrName) override
    {
        // The comparison ignores case, as the script below writes greeter.name; -1 stands for a
        // name the object does not have.
        return clStrName.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    void vInvoke(int, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override
    {
        // The member id is ignored because there is one member only. Whatever is not a Get counts
        // as an assignment, whose new value is the last argument.
        if (eKind == EScriptInvoke::Get)
            rResult.vSetString(m_clStrName);
        else
            m_clStrName = rArgs[rArgs.iCount() - 1].cStrString();
    }
    QString m_clStrName = QStringLiteral("Welt");
};

TEST(CScript, ObjectsWithAndWithoutTheirMembers)
{
    CScript clScript;
    clScript.vReset(5000);
    CGreeter clGreeter;
    clScript.vAddObject(&clGreeter, QStringLiteral("GREETER"), false);
    EXPECT_EQ(clScript.cStrEval(QStringLiteral("\"Hallo \" & greeter.name")), QStringLiteral("Hallo Welt"));
    // Without its members a bare name is a variable of the script, not the object's property.
    clScript.vAddCode(QStringLiteral("Name = \"x\""));
    EXPECT_EQ(clGreeter.m_clStrName, QStringLiteral("Welt"));
    // Clears the script's own variable Name and the first registration, so that the bare name can
    // now reach the object's property.
    clScript.vReset(5000);
    clScript.vAddObject(&clGreeter, QStringLiteral("GREETER"), true);
    clScript.vAddCode(QStringLiteral("Name = \"Mond\""));
    EXPECT_EQ(clGreeter.m_clStrName, QStringLiteral("Mond"));
    // A null object has to fail like a script error, with the same heading and, through
    // cStrFailure, with a cause.
    EXPECT_TRUE(cStrFailure([&] { clScript.vAddObject(nullptr, QStringLiteral("LEER"), false); })
                    .startsWith(QStringLiteral("Fehler bei der Skriptausführung:\r\n")));
}

} // namespace
