// The COMMON object driven by VBScript: page attributes and the currency
// attributes, values rendered as HTML and as page-time script, and details
// of records named by parameter values.
#include "ScriptObjectsFixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// Checks the COMMON object by running VBScript snippets and comparing the text they write. Values
// are rendered in two forms, as finished HTML and as a JavaScript expression for the page. For the
// second form cStrNodeScriptValue evaluates the expression in node, so that both forms can be
// compared by their result and not by their wording. The last test looks up details of documents
// and resources that it inserts into the project database first.
class CScriptObject_CommonTest : public ScriptObjectsFixture {};

// The value of a JavaScript expression, evaluated by a real JavaScript
// engine; empty when none is installed.
QString cStrNodeScriptValue(const QString& clStrExpression)
{
    const QString clStrNode = QStandardPaths::findExecutable(QStringLiteral("node"));
    // An empty result can also come from an expression that failed, so callers probe for the
    // engine with a known expression first.
    if (clStrNode.isEmpty())
        return QString();
    QProcess clNode;
    // The expression is handed over as one argument with no shell between, so its quotes and
    // backslashes arrive unchanged. String() lets numbers through to write(), which adds no line
    // break of its own.
    clNode.start(clStrNode, {QStringLiteral("-e"), QStringLiteral("process.stdout.write(String(%1))").arg(clStrExpression)});
    clNode.waitForFinished(20000);
    return QString::fromUtf8(clNode.readAllStandardOutput());
}

} // namespace

TEST_F(CScriptObject_CommonTest, AttributesAndCurrencies)
{
    struct CCase {
        const char* pszCode;
        const char* pszOutput;
    };
    // Choosing EUR also sets the factor: 100 * 0.511292 = 51.1292, shown as "51,13 EUR". "sys"
    // brings back DEM, factor 1.0 and the decimal comma together. In "1.234,50 EUR" the dot is
    // dropped because a comma follows, whereas the lone dot of "1234.5" counts as the decimal
    // point; text that is no number gives 0,00. Type 1 passes its text through as markup, types 2
    // and 6 encode it. The cases after an EUR case expect DEM again, so attributes must not
    // survive from one cStrRun to the next.
    const CCase aCases[] = {
        {"ACTION.Write COMMON.GetAttribute(\"currSymbol\") & COMMON.GetAttribute(\"CURRPOINTSYMBOL\") & COMMON.GetAttribute(\"CurrFactor\")",
         "DEM,1.0"},
        {"COMMON.SetAttribute \"farbe\", \"rot\"\r\nACTION.Write COMMON.GetAttribute(\"FARBE\") & COMMON.GetAttribute(\"Farbe\")", "rotrot"},
        {"ACTION.Write COMMON.AsHtml(3, \"12,5\")", "12,50 DEM"},
        {"COMMON.SetAttribute \"currsymbol\", \"EUR\"\r\nACTION.Write COMMON.GetAttribute(\"CURRSYMBOL\") & \" \" & "
         "COMMON.GetAttribute(\"CURRFACTOR\") & \" \" & COMMON.AsHtml(3, \"100\")",
         "EUR 0.511292 51,13 EUR"},
        // A code outside the table is shown, the factor stays.
        {"COMMON.SetAttribute \"CURRSYMBOL\", \"XYZ\"\r\nACTION.Write COMMON.GetAttribute(\"CURRFACTOR\") & \" \" & COMMON.AsHtml(3, \"2\")",
         "1.0 2,00 XYZ"},
        {"COMMON.SetAttribute \"CURRSYMBOL\", \"EUR\"\r\nCOMMON.SetAttribute \"CURRPOINTSYMBOL\", \".\"\r\n"
         "COMMON.SetAttribute \"currsymbol\", \"sys\"\r\nACTION.Write COMMON.AsHtml(3, \"100\") & \" \" & COMMON.GetAttribute(\"CURRFACTOR\")",
         "100,00 DEM 1.0"},
        {"ACTION.Write COMMON.AsHtml(3, \"0,05\") & \"|\" & COMMON.AsHtml(3, \"1,05\") & \"|\" & COMMON.AsHtml(3, \"abc\")",
         "0,05 DEM|1,05 DEM|0,00 DEM"},
        // Amounts keep their sign, and a thousands dot is no decimal point.
        {"ACTION.Write COMMON.AsHtml(3, \"-12,5\") & \"|\" & COMMON.AsHtml(3, \"1.234,50 EUR\") & \"|\" & COMMON.AsHtml(3, \"1234.5\")",
         "-12,50 DEM|1234,50 DEM|1234,50 DEM"},
        {"ACTION.Write COMMON.AsHtml(1, \"<b>\") & COMMON.AsHtml(6, \"<b>\") & COMMON.AsHtml(2, \"1<2\")", "<b>&lt;b&gt;1&lt;2"},
        // Images and links: the value encoded in both places, a quote cannot end the attribute.
        {"ACTION.Write COMMON.AsHtml(4, \"a.gif?x=1&y=\"\"2\")", "<IMG SRC=\"a.gif?x=1&amp;y=&quot;2\" ALT=\"a.gif?x=1&amp;y=&quot;2\">"},
        {"ACTION.Write COMMON.AsHtml(5, \"x.htm\")", "<A HREF=\"x.htm\"> x.htm </A>"},
        {"ACTION.Write COMMON.AsJavascript(4, \"a\")", "eval(\"'<IMG SRC='+a+' ALT='+a+'>'\")"},
        {"ACTION.Write COMMON.AsJavascript(5, \"a\")", "eval(\"'<A HREF='+a+'>'+a+'</A>'\")"},
        {"ACTION.Write COMMON.AsJavascript(1, \"a+\"\"b\"\"\")", "a+\"b\""},
    };
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrRun(QString::fromUtf8(r.pszCode)), QString::fromUtf8(r.pszOutput)) << r.pszCode;
}

TEST_F(CScriptObject_CommonTest, AmountScriptsGiveTheDigitsOfTheHtmlForm)
{
    // The same amount twice: as a JavaScript expression with a dot, and as the text with a comma
    // that AsHtml takes.
    struct CCase {
        const char* pszSymbol;
        const char* pszExpression;
        const char* pszHtmlValue;
    };
    // 0.29 is there for rounding: in binary floating point 0.29 * 100 is 28.999999999999996, so a
    // script that cut off the fraction would show 28 cents. EUR 100 brings in the factor, and the
    // quoted "7.10" is a JavaScript string, not a number.
    const CCase aCases[] = {
        {"DEM", "1.05", "1,05"}, {"DEM", "0.29", "0,29"}, {"DEM", "-3.5", "-3,5"}, {"EUR", "100", "100"}, {"DEM", "\"7.10\"", "7,10"},
    };
    // GTEST_FAIL leaves the test at once, so a missing engine gives this one message instead of a
    // mismatch for each amount.
    if (cStrNodeScriptValue(QStringLiteral("1+1")) != QStringLiteral("2"))
        GTEST_FAIL() << "node is not installed (Debian package nodejs; scripts/setup installs it)";
    for (const CCase& r : aCases) {
        // Goes in front of both snippets below, because each cStrRun starts with the default
        // currency again.
        const QString clStrSetup = QStringLiteral("COMMON.SetAttribute \"CURRSYMBOL\", \"%1\"\r\n").arg(QString::fromUtf8(r.pszSymbol));
        const QString clStrScript = cStrRun(clStrSetup + QStringLiteral("ACTION.Write COMMON.AsJavascript(3, \"%1\")")
                                                             .arg(QString::fromUtf8(r.pszExpression).replace(u'"', QStringLiteral("\"\""))));
        const QString clStrHtml = cStrRun(clStrSetup + QStringLiteral("ACTION.Write COMMON.AsHtml(3, \"%1\")").arg(QString::fromUtf8(r.pszHtmlValue)));
        EXPECT_EQ(cStrNodeScriptValue(clStrScript), clStrHtml) << r.pszExpression << " " << clStrScript.toStdString();
    }
    // The expression reaches the page as written, quotes and backslashes included.
    const QString clStrImage = cStrRun(QStringLiteral("ACTION.Write COMMON.AsJavascript(4, \"\"\"a\\\\\"\"+'b.gif'\")"));
    // VBScript turns its literal into the expression "a\\"+'b.gif', whose value in JavaScript is
    // a\b.gif. As the expression sits inside the string given to eval, AsJavascript has to escape
    // its quotes and backslashes once more, or eval would see a different expression.
    EXPECT_EQ(cStrNodeScriptValue(clStrImage), QStringLiteral("<IMG SRC=a\\b.gif ALT=a\\b.gif>")) << clStrImage.toStdString();
}

TEST_F(CScriptObject_CommonTest, DetailsOfRecordsNamedByValues)
{
    const long lGroup = lInsert(DBD_ResourceGroup, {{"Name", "Bilder"}});
    // Stays without resources, for the case where the array has nothing but its empty slot 0.
    const long lOther = lInsert(DBD_ResourceGroup, {{"Name", "Leer"}});
    // Inserted before "Affe" on purpose: the expected order Affe, Zebra then proves sorting by
    // name and not by insertion.
    lInsert(DBD_Resource, {{"Name", "Zebra"}, {"Source", "z.gif"}, {"ResourceGroupId", lGroup}, {"Type", 1}});
    lInsert(DBD_Resource, {{"Name", "Affe"}, {"Source", "a.gif"}, {"ResourceGroupId", lGroup}, {"Type", 1}});
    // Same group but type 5, so asking for type 1 must leave it out and UBound stays 2.
    lInsert(DBD_Resource, {{"Name", "Skript"}, {"Source", "s.js"}, {"ResourceGroupId", lGroup}, {"Type", 5}});
    const long lOtherPage = lDocument("Impressum", "impressum.htm");
    struct CCase {
        QString clStrCode;
        QString clStrOutput;
    };
    // A value of the form "0 address" names a page outside the project: Source gives the address
    // and Name is empty. A bare "0" has no address and gives an empty Source.
    const CCase aCases[] = {
        {QStringLiteral("ACTION.Write COMMON.GetDocumentDetail(\"%1\", \"Name\")").arg(lOtherPage), QStringLiteral("Impressum")},
        {QStringLiteral("ACTION.Write COMMON.GetDocumentDetail(\"0 http://x.de/a.htm\", \"Source\") & \"|\" & "
                        "COMMON.GetDocumentDetail(\"0 http://x.de/a.htm\", \"Name\") & \"|\" & COMMON.GetDocumentDetail(\"0\", \"Source\")"),
         QStringLiteral("http://x.de/a.htm||")},
        {QStringLiteral("ACTION.Write COMMON.GetResourceGroupDetail(\"%1\", \"Name\")").arg(lGroup), QStringLiteral("Bilder")},
        {QStringLiteral("a = COMMON.GetResourcesDetails(%1, 1, \"Name\")\r\nACTION.Write UBound(a) & \"[\" & a(0) & \"]\" & a(1) & a(2)").arg(lGroup),
         QStringLiteral("2[]AffeZebra")},
        {QStringLiteral("a = COMMON.GetResourcesDetails(%1, 1, \"Name\")\r\nACTION.Write UBound(a) & IsEmpty(a(0))").arg(lOther),
         QStringLiteral("0Wahr")},
    };
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrRun(r.clStrCode), r.clStrOutput) << r.clStrCode.toStdString();
}
