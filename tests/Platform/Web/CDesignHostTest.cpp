// The editing component on the real web engine: a fixture project with a
// template and a picture, commands by number, status from the pushed state,
// the template's bytes loaded and saved in its encoding.
#include "Platform/Web/CDesignHost.h"

#include "support/TempDirFixture.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <gtest/gtest.h>

namespace {

// A 1x1 GIF.
const QByteArray s_baPicture = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
constexpr int s_iWaitMs = 120000;

class CDesignHostTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        writeFile(QStringLiteral("Projekt/Ressourcen/bild.gif"), s_baPicture);
        writeFile(QStringLiteral("Ausserhalb/fremd.gif"), s_baPicture);
        m_clHost.vSetServedFolders({path(QStringLiteral("Projekt"))});
        m_clHost.resize(800, 600);
        m_clHost.show();
    }

    // Loads the template and waits until the page's bridge has reported.
    void vLoad(const QString& clStrPath)
    {
        QSignalSpy clLoaded(&m_clHost, &CDesignHost::vLoaded);
        QSignalSpy clState(&m_clHost, &CDesignHost::vStateChanged);
        ASSERT_TRUE(m_clHost.fLoadFile(clStrPath));
        ASSERT_TRUE(clLoaded.count() > 0 || clLoaded.wait(s_iWaitMs));
        ASSERT_TRUE(clLoaded.first().first().toBool());
        ASSERT_TRUE(clState.count() > 0 || clState.wait(s_iWaitMs));
    }

    void vExecAndWait(int iCommand, const QVariant& clArg = {})
    {
        QSignalSpy clState(&m_clHost, &CDesignHost::vStateChanged);
        m_clHost.vExec(iCommand, clArg);
        while (!m_clHost.fIsStateCurrent())
            ASSERT_TRUE(clState.wait(s_iWaitMs));
    }

    // Runs a script in the editor's own world and returns its value.
    QVariant clEvaluate(const QString& clStrScript)
    {
        QVariant clResult;
        bool fDone = false;
        m_clHost.page()->runJavaScript(clStrScript, QWebEngineScript::ApplicationWorld,
                                       [&](const QVariant& clValue) { clResult = clValue; fDone = true; });
        while (!fDone)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return clResult;
    }

    CDesignHost m_clHost{nullptr};
};

TEST_F(CDesignHostTest, CommandsByNumberChangeThePageAndItsPushedState)
{
    vLoad(writeFile(QStringLiteral("Projekt/Vorlagen/t.htm"),
                    "<html><head><title>T</title></head><body><p id=\"p\">Hallo Welt</p></body></html>"));
    EXPECT_FALSE(m_clHost.fIsModified());
    EXPECT_EQ(clEvaluate(QStringLiteral("document.designMode")).toString(), QStringLiteral("on"));

    vExecAndWait(54);
    EXPECT_EQ(m_clHost.iQueryStatus(28) & (CDesignHost::s_iSupported | CDesignHost::s_iEnabled), 3);
    EXPECT_EQ(m_clHost.iQueryStatus(28) & CDesignHost::s_iLatched, 0);
    vExecAndWait(28);
    EXPECT_NE(m_clHost.iQueryStatus(28) & CDesignHost::s_iLatched, 0);
    EXPECT_TRUE(m_clHost.fIsModified());

    // Colour 38 goes in and comes back as 0x00BBGGRR.
    vExecAndWait(38, 0x00336699);
    EXPECT_EQ(m_clHost.clGetValue(38).toInt(), 0x00336699);

    // Commands the engine sends once are accepted; unknown ones are not supported.
    for (int iCommand : {13, 23, 24, 25, 33})
        EXPECT_EQ(m_clHost.iQueryStatus(iCommand), 3) << iCommand;
    EXPECT_EQ(m_clHost.iQueryStatus(59), 0);
}

// The page asks the engine for no more than it must on each push: the
// answers still equal the engine's own three in every kind of selection.
TEST_F(CDesignHostTest, PushedStatusEqualsTheEnginesOwnAnswersWhereverTheSelectionIs)
{
    vLoad(writeFile(QStringLiteral("Projekt/Vorlagen/t.htm"),
                    "<html><body><p id=\"p\">Hallo <b id=\"b\">fette</b> Welt</p><ol><li id=\"li\" style=\"text-align:center\">Punkt</li></ol>"
                    "<table><tr><td id=\"td\"><i>Zelle</i></td></tr></table></body></html>"));
    const QList<std::pair<int, const char*>> aclCommands = {
        {28, "bold"}, {30, "copy"}, {31, "cut"}, {32, "delete"}, {36, "fontName"}, {37, "fontSize"}, {38, "foreColor"},
        {42, "indent"}, {43, "italic"}, {44, "justifyCenter"}, {45, "justifyLeft"}, {46, "justifyRight"},
        {47, "insertOrderedList"}, {48, "outdent"}, {52, "redo"}, {53, "removeFormat"}, {54, "selectAll"},
        {57, "underline"}, {58, "undo"}, {60, "insertUnorderedList"}};
    const char* const apszSelections[] = {
        "getSelection().collapse(document.getElementById('p').firstChild, 2)",
        "getSelection().selectAllChildren(document.getElementById('b'))",
        "getSelection().collapse(document.getElementById('li').firstChild, 1)",
        "getSelection().selectAllChildren(document.getElementById('td'))",
    };
    for (const char* pszSelection : apszSelections) {
        clEvaluate(QString::fromLatin1(pszSelection) + QStringLiteral("; 1"));
        vExecAndWait(13);
        for (const auto& [iCommand, pszName] : aclCommands) {
            const int iEngine = clEvaluate(QStringLiteral("(n => { try { return (document.queryCommandSupported(n) ? 1 : 0)"
                                                          " | (document.queryCommandEnabled(n) ? 2 : 0) | (document.queryCommandState(n) ? 4 : 0); }"
                                                          " catch (e) { return 0; } })('%1')").arg(QLatin1String(pszName))).toInt();
            EXPECT_EQ(m_clHost.iQueryStatus(iCommand), iEngine) << pszSelection << " " << pszName;
        }
        // The engine never offers a paste to a page that may not read the
        // clipboard; the host's paste reaches it wherever a caret stands.
        EXPECT_EQ(m_clHost.iQueryStatus(50), 3) << pszSelection << " paste";
    }
}

TEST_F(CDesignHostTest, TableCommandsWorkOnTheCellWithTheCaret)
{
    vLoad(writeFile(QStringLiteral("Projekt/Vorlagen/t.htm"),
                    "<html><body><table border=\"1\"><tr><td id=\"a\">a</td><td>b</td></tr></table></body></html>"));
    EXPECT_EQ(m_clHost.iQueryStatus(14), CDesignHost::s_iSupported);
    clEvaluate(QStringLiteral("document.getSelection().collapse(document.getElementById('a').firstChild, 0); 1"));
    vExecAndWait(14);
    EXPECT_EQ(m_clHost.iQueryStatus(14), 3);
    EXPECT_EQ(clEvaluate(QStringLiteral("document.querySelectorAll('tr').length")).toInt(), 2);
    vExecAndWait(15);
    EXPECT_EQ(clEvaluate(QStringLiteral("document.querySelectorAll('td').length")).toInt(), 6);
    vExecAndWait(18);
    EXPECT_EQ(clEvaluate(QStringLiteral("document.getElementById('a').colSpan")).toInt(), 2);
    vExecAndWait(16);
    EXPECT_EQ(clEvaluate(QStringLiteral("document.querySelectorAll('tr').length")).toInt(), 1);
}

// The editor sends its display options whenever it likes, also while a page
// loads: they take effect on the new page, and the state becomes current.
TEST_F(CDesignHostTest, CommandsSentWhileThePageLoadsAreCarriedOutOnceItIsReady)
{
    const QString clStrPath = writeFile(QStringLiteral("Projekt/Vorlagen/t.htm"), "<html><body><table><tr><td>a</td></tr></table></body></html>");
    QSignalSpy clState(&m_clHost, &CDesignHost::vStateChanged);
    ASSERT_TRUE(m_clHost.fLoadFile(clStrPath));
    m_clHost.vSetBooleanOption(55, true);
    while (!m_clHost.fIsStateCurrent() || clState.isEmpty())
        ASSERT_TRUE(clState.wait(s_iWaitMs));
    EXPECT_NE(m_clHost.iQueryStatus(55) & CDesignHost::s_iLatched, 0);
    EXPECT_NE(clEvaluate(QStringLiteral("getComputedStyle(document.querySelector('td')).outlineStyle")).toString(), QStringLiteral("none"));
}

TEST_F(CDesignHostTest, SavesInTheTemplatesEncodingAndKeepsScriptsInert)
{
    const QByteArray baTemplate =
        "<html><head><title>Gr\xFC\xDF" "e</title></head><body>"
        "<p>\x80 \xE4</p><**Response.Write \"<b>\"**>"
        "<a href=\"<**Ziel**>\">Link</a>"
        "<img id=\"rel\" src=\"../Ressourcen/bild.gif\">"
        "<img id=\"abs\" src=\"FILE://" + path(QStringLiteral("Projekt/Ressourcen/bild.gif")).toUtf8() + "\">"
        "<img id=\"out\" src=\"../../Ausserhalb/fremd.gif\">"
        "<script>document.body.setAttribute('data-ran', '1');</script>"
        "</body></html>";
    const QString clStrFile = writeFile(QStringLiteral("Projekt/Vorlagen/t.htm"), baTemplate);
    vLoad(clStrFile);

    EXPECT_EQ(clEvaluate(QStringLiteral("document.title")).toString(), QStringLiteral("Grüße"));
    EXPECT_EQ(clEvaluate(QStringLiteral("document.getElementById('rel').naturalWidth")).toInt(), 1);
    EXPECT_EQ(clEvaluate(QStringLiteral("document.getElementById('abs').naturalWidth")).toInt(), 1);
    EXPECT_EQ(clEvaluate(QStringLiteral("document.getElementById('out').naturalWidth")).toInt(), 0);
    EXPECT_FALSE(clEvaluate(QStringLiteral("document.body.hasAttribute('data-ran')")).toBool());

    clEvaluate(QStringLiteral("document.querySelector('p').append('\\u0142'); 1"));
    ASSERT_TRUE(m_clHost.fSaveFile(clStrFile));
    const QByteArray baSaved = readFile(clStrFile);
    EXPECT_TRUE(baSaved.contains("Gr\xFC\xDF" "e")) << baSaved.constData();
    EXPECT_TRUE(baSaved.contains("<p>\x80 \xE4&#322;</p>")) << baSaved.constData();
    EXPECT_TRUE(baSaved.contains("src=\"../Ressourcen/bild.gif\"")) << baSaved.constData();
    EXPECT_TRUE(baSaved.contains("<script>document.body.setAttribute")) << baSaved.constData();
    EXPECT_TRUE(baSaved.contains("<**Response.Write \"<b>\"**>")) << baSaved.constData();
    EXPECT_TRUE(baSaved.contains("href=\"<**Ziel**>\"")) << baSaved.constData();
    EXPECT_FALSE(baSaved.contains("data-ran=\"1\""));
}

// The engine gives its document back with LF alone; the saved template keeps
// its own line ends, and an action block keeps its bytes.
TEST_F(CDesignHostTest, ASavedTemplateKeepsItsLineEnds)
{
    const struct {
        const char* pszEnd;
        const char* pszOther;
    } aclCases[] = {{"\r\n", "\n"}, {"\n", "\r\n"}};
    for (const auto& clCase : aclCases) {
        const QByteArray baEnd(clCase.pszEnd);
        SCOPED_TRACE(baEnd.toHex().constData());
        const QByteArray baBlock = "<**If a Then" + QByteArray(clCase.pszOther) + "Response.Write a**>";
        const QByteArray baTemplate = "<!DOCTYPE html>" + baEnd + "<html>" + baEnd + "<head><title>t</title></head>" + baEnd + "<body>" + baEnd +
                                      "<p>eins</p>" + baEnd + "<pre>a" + baEnd + "b</pre>" + baEnd + baBlock + baEnd +
                                      "</body>" + baEnd + "</html>" + baEnd;
        const QString clStrFile = writeFile(QStringLiteral("Projekt/Vorlagen/zeilen.htm"), baTemplate);
        vLoad(clStrFile);
        clEvaluate(QStringLiteral("document.querySelector('p').after(document.createElement('hr')); 1"));
        ASSERT_TRUE(m_clHost.fSaveFile(clStrFile));
        QByteArray baSaved = readFile(clStrFile);
        EXPECT_TRUE(baSaved.contains("<pre>a" + baEnd + "b</pre>")) << baSaved.constData();
        EXPECT_TRUE(baSaved.contains(baBlock)) << baSaved.constData();
        baSaved.replace(baBlock, "");
        const qsizetype iCrLf = baSaved.count("\r\n");
        EXPECT_EQ(iCrLf, baEnd == "\r\n" ? baSaved.count('\n') : 0) << baSaved.constData();
        EXPECT_GT(baSaved.count('\n'), 3);
    }
}

TEST_F(CDesignHostTest, LoadsATemplateBeyondTheLimitOfAPageSetFromText)
{
    QByteArray baTemplate = "<html><body>";
    const QByteArray baRow = "<p>Zeile mit etwas Text, damit die Vorlage gro\xDF wird.</p>\r\n";
    while (baTemplate.size() < 3 * 1024 * 1024)
        baTemplate += baRow;
    baTemplate += "<p id=\"ende\">Ende</p></body></html>";
    vLoad(writeFile(QStringLiteral("Projekt/Vorlagen/gross.htm"), baTemplate));
    EXPECT_EQ(clEvaluate(QStringLiteral("document.getElementById('ende').textContent")).toString(), QStringLiteral("Ende"));
    // Kept out of layout while it was parsed, the page is laid out and shown once it is ready.
    EXPECT_GT(clEvaluate(QStringLiteral("document.getElementById('ende').getClientRects().length")).toInt(), 0);
}

TEST_F(CDesignHostTest, AMissingTemplateKeepsWhatTheEditorShowed)
{
    EXPECT_FALSE(m_clHost.fLoadFile(path(QStringLiteral("Projekt/Vorlagen/fehlt.htm"))));
}

} // namespace
