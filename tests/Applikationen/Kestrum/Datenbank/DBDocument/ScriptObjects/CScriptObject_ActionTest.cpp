// The ACTION object driven by VBScript: write modes and their buffers, the
// three write forms, and the parameter values of the label, stored and
// evaluated, with their errors.
#include "ScriptObjectsFixture.h"

#include "Platform/System/MessageBoxTypes.h"

namespace {

// Runs short VBScript snippets against the ACTION object and compares the outcome with tables of
// expected strings. A snippet goes through the fixture's cStrRun and leaves its text in
// m_clStrOutput under the current write mode; cStrBuffers flattens those buffers into one
// comparable string. A wrong mode name surfaces as a report in m_clDialogs, a wrong parameter name
// or index as a script error that the snippet writes out itself. Reset and setup are called
// directly, to show which state each of them clears.
class CScriptObject_ActionTest : public ScriptObjectsFixture {
protected:
    // "mode=text" of every buffer that is not empty, in mode order.
    QString cStrBuffers() const
    {
        QStringList clStrAry;
        // The number is the write mode's index: "h" written under HEAD and "i" under INPLACE give
        // "1=h|8=i". If nothing was written the join gives an empty string, which the COMMENT case
        // expects.
        for (int i = 0; i < ScriptObjects::CScriptObject_Action::s_iOutputCount; ++i)
            if (!m_clAction.m_clStrOutput[size_t(i)].isEmpty())
                clStrAry << QStringLiteral("%1=%2").arg(QString::number(i), m_clAction.m_clStrOutput[size_t(i)]);
        return clStrAry.join(u'|');
    }
};

} // namespace

TEST_F(CScriptObject_ActionTest, WritesLandInTheBufferOfTheirMode)
{
    struct CCase {
        const char* pszCode;
        const char* pszBuffers;
        int iMessages;
    };
    const CCase aCases[] = {
        {"ACTION.Write \"a\"", "8=a", 0},
        {"ACTION.SetWriteMode \"Head\"\r\nACTION.Write \"h\"\r\nACTION.SetWriteMode \"inplace\"\r\nACTION.Write \"i\"", "1=h|8=i", 0},
        {"ACTION.SetWriteMode \"pre\"\r\nACTION.Write \"0\"\r\nACTION.SetWriteMode \"POST\"\r\nACTION.Write \"10\"", "0=0|10=10", 0},
        // An unknown mode is reported once and writing goes on in INPLACE.
        {"ACTION.SetWriteMode \"HEAD\"\r\nACTION.SetWriteMode \"BOTTOM\"\r\nACTION.Write \"b\"", "8=b", 1},
        {"ACTION.SetWriteMode \"COMMENT\"\r\nACTION.Write \"x\"\r\nACTION.WriteHtml \"<\"\r\nACTION.WriteJavascript \"'\"", "", 0},
        {"ACTION.WriteHtml \"<b>&\"\"\"", "8=&lt;b&gt;&amp;&quot;", 0},
        // Quotes, backslashes and line breaks are escaped for a string literal.
        {"ACTION.WriteJavascript \"a\"\"b'c\\d\" & vbCrLf & \"e\"", "8=a\\\"b\\'c\\\\d\\r\\ne", 0},
    };
    for (const CCase& r : aCases) {
        // The recorder outlives a single case, so it is emptied here to make the count below that
        // of this snippet alone.
        m_clDialogs.m_aclReports.clear();
        cStrRun(QString::fromUtf8(r.pszCode));
        EXPECT_EQ(cStrBuffers(), QString::fromUtf8(r.pszBuffers)) << r.pszCode;
        // Has to be an ASSERT: with a wrong count the access to report 0 below could run past the
        // end of the list.
        ASSERT_EQ(m_clDialogs.m_aclReports.size(), r.iMessages) << r.pszCode;
        if (r.iMessages) {
            EXPECT_EQ(m_clDialogs.m_aclReports[0].clStrText,
                      QStringLiteral("Ungültiges Argument 'BOTTOM' beim Aufruf der Funktion SetWriteMode(). Modus wird auf 'INPLACE' gesetzt."));
            EXPECT_EQ(m_clDialogs.m_aclReports[0].uiType, unsigned(MB_OK | MB_ICONEXCLAMATION));
        }
    }
}

TEST_F(CScriptObject_ActionTest, SetupAndResetEmptyTheBuffers)
{
    // Leaves both a mode other than the default and a filled buffer behind, so that the reset has
    // something to undo.
    cStrRun(QStringLiteral("ACTION.SetWriteMode \"HEAD\"\r\nACTION.Write \"h\""));
    m_clAction.m_fClientDBApplet = true;
    m_clAction.vReset();
    EXPECT_EQ(cStrBuffers(), QString());
    EXPECT_EQ(m_clAction.m_eWriteMode, ScriptObjects::CScriptObject_Action::WriteMode_INPLACE);
    EXPECT_TRUE(m_clAction.m_fClientDBApplet) << "the page keeps the applet flag";
    // vSetup goes further than vReset: it also drops the applet flag that the reset has just left
    // standing.
    m_clAction.vSetup(&m_clDatabase, &m_clApplication, nullptr, m_pclDocument.get(), nullptr, nullptr, 0);
    EXPECT_FALSE(m_clAction.m_fClientDBApplet);
}

TEST_F(CScriptObject_ActionTest, ValuesOfTheLabelStoredAndEvaluated)
{
    lParameterWithValues("Titel", 1, {"Hallo"});
    // A page outside the project: stored as its address, evaluated as "0 " and the address.
    lParameterWithValues("Seite", 8, {"http://a", "http://b", "http://c"});
    // Must not turn up in any result; a lookup that ignored the name could return it.
    lParameterWithValues("Anders", 1, {"nicht gemeint"});
    struct CCase {
        const char* pszCode;
        const char* pszOutput;
    };
    const CCase aCases[] = {
        {"ACTION.Write ACTION.GetValue(\"Titel\") & \"/\" & ACTION.GetValue(\"titel\")", "Hallo/Hallo"},
        {"ACTION.Write ACTION.GetValue(\"Seite\") & \"/\" & ACTION.GetIndexedValue(\"Seite\", 1)", "http://a/0 http://a"},
        {"ACTION.Write ACTION.GetIndexedValue(\"Seite\", 3)", "0 http://c"},
        {"x = ACTION.GetIndexedValue(\"Seite\", 0)\r\nACTION.Write Err.Number & \" \" & Err.Description",
         "65535 VariableParameter Seite mit Index 0 nicht gefunden"},
        {"x = ACTION.GetIndexedValue(\"Seite\", 4)\r\nACTION.Write Err.Number & \" \" & Err.Description",
         "65535 VariableParameter Seite mit Index 4 nicht gefunden"},
        {"x = ACTION.GetValue(\"Fehlt\")\r\nACTION.Write Err.Number & \" \" & Err.Description", "65535 VariableParameter Fehlt nicht gefunden"},
        // The name is a value, not part of the criterion.
        {"x = ACTION.GetValue(\"x\"\" OR Name<>\"\"\")\r\nACTION.Write Err.Number", "65535"},
        {"a = ACTION.GetValueArray(\"Seite\")\r\nACTION.Write UBound(a) & \"[\" & a(0) & \"]\" & a(1) & \",\" & a(3)",
         "3[]0 http://a,0 http://c"},
        {"a = ACTION.GetValueArray(\"Fehlt\")\r\nACTION.Write UBound(a) & IsEmpty(a(0)) & Err.Number", "0Wahr0"},
    };
    // The prefix lets a snippet run on past a failing call, so that its next line can write
    // Err.Number and Err.Description.
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrRun(QStringLiteral("On Error Resume Next\r\n") + QString::fromUtf8(r.pszCode)), QString::fromUtf8(r.pszOutput)) << r.pszCode;
}
