// Pages generated end to end from small projects and compared byte for byte
// with pages derived by hand: every write mode placed where it belongs, the
// head completed, anchors, resource links, both encodings of templates, the
// modes for unbound labels, the label cache and the failures that write no page.
#include "GenerateFixture.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/DBObjectScript/CDBObjectScript.h"

#include <QHash>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Generates whole pages from a template, actions, labels and values stored as rows, and compares
// the files byte for byte. Template and rows must be in place before the run; afterwards the page
// file and the texts of the recorded dialogs tell how it went. Several tests change rows by plain
// SQL or files by hand between two runs, to see what is taken from the label cache, the list of
// pending pages or the file already there. Loops over cases reset what the case before left, since
// page, rows and messages outlive a round.
class Generation : public GenerateFixture {};

// The file's number in its file system, which a file replaced by another changes; 0 for none.
ino_t uFileId(const QString& clStrPath)
{
    // lstat does not follow a symbolic link, so a link at the page's path gives its own number and
    // its replacement by a plain file is noticed.
    struct stat clStat {};
    return ::lstat(QFile::encodeName(clStrPath).constData(), &clStat) == 0 ? clStat.st_ino : 0;
}

// The application's settings, kept in memory; unset numbers read as 0.
class CGenerationSettings : public CDefaultSettingsAccess {
public:
    void vSetString(int iId, const QString& clStrText) override { m_clTexts[iId] = clStrText; }
    void vSetDWord(int iId, std::uint32_t dwValue) override { m_clNumbers[iId] = dwValue; }
    QString cStrGetString(int iId) override { return m_clTexts.value(iId); }
    // The script time limit is the exception among unset numbers and reads as 45. A number that
    // was set goes before either default.
    std::uint32_t dwGetDWord(int iId) override { return m_clNumbers.value(iId, iId == DBSetting::ScriptEngineTimeout ? 45 : 0); }
    // Texts and numbers are kept apart, so one ID may hold both without either hiding the other.
    QHash<int, QString> m_clTexts;
    QHash<int, std::uint32_t> m_clNumbers;
};

// An action that writes into every buffer, and COMMENT text that goes nowhere.
const char* const s_pszAllModesBody =
    "<b>%%Titel.html%%</b><**\r\n"
    "ACTION.SetWriteMode \"PRE\"\r\n"
    "ACTION.Write \"<!-- vor -->\"\r\n"
    "ACTION.SetWriteMode \"HEAD\"\r\n"
    "ACTION.Write \"<META name=\"\"x\"\" content=\"\"1\"\">\"\r\n"
    "ACTION.SetWriteMode \"AFTERHEAD\"\r\n"
    "ACTION.Write \"<!-- nach head -->\"\r\n"
    "ACTION.SetWriteMode \"ONLOAD\"\r\n"
    "ACTION.Write \"init()\"\r\n"
    "ACTION.SetWriteMode \"ONUNLOAD\"\r\n"
    "ACTION.Write \"alert(\"\"Tsch\xC3\xBC\"\")\"\r\n"
    "ACTION.SetWriteMode \"AFTERBODY\"\r\n"
    "ACTION.Write \"<!-- nach body -->\"\r\n"
    "ACTION.SetWriteMode \"POST\"\r\n"
    "ACTION.Write \"<!-- ende -->\"\r\n"
    "ACTION.SetWriteMode \"COMMENT\"\r\n"
    "ACTION.Write \"weg\"\r\n"
    "**>\r\n";

} // namespace

TEST_F(Generation, EveryWriteModeLandsInItsPlaceOfAWindows1252Page)
{
    // The bytes FC and DF make this a Windows-1252 text. The literal is split after \xDF because a
    // hex escape would otherwise take the following e as another digit.
    vWriteTemplate("<HTML>\r\n<HEAD>\r\n<TITLE>Alt</TITLE>\r\n</HEAD>\r\n<BODY ONLOAD=\"start()\">\r\n<P>Gr\xFC\xDF" "e</P>\r\n"
                   "<INPUT TYPE=BUTTON ID=ATV_Modi VALUE=Modi>\r\n<IMG SRC=\"../Ressourcen/logo.gif\"><IMG SRC=\"http://x.de/logo.gif\">\r\n"
                   "</BODY>\r\n</HTML>\r\n");
    const long lAction = lNewAction("Alle", QString::fromUtf8(s_pszAllModesBody));
    const long lTitle = lParameter(lAction, "Titel", CPT_Text, "");
    // The last argument asks for a named anchor, which is why the label's output stands inside an
    // A element with the label's name.
    const long lLabel = lPageLabel("Modi", lAction, true);
    // The body asks for this value as Titel.html, so it arrives with its special characters as
    // entities: M&uuml;ller &amp; Co.
    lValue(lLabel, lTitle, CPT_Text, "Müller & Co");
    {
        // The row object lives only in this block, so the changes are stored and the object is
        // gone before the generation starts.
        auto pcl = pclDocument(m_lDocument);
        pcl->Edit();
        pcl->m_clStrTitle = QStringLiteral("Neu");
        pcl->m_clStrLanguage = QStringLiteral("de");
        pcl->m_clStrDescription = QStringLiteral("Preise & mehr");
        pcl->m_clStrAuthor = QStringLiteral("Jörg");
        pcl->Update();
    }
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    // init() contains no quotes and is joined to start() with a semicolon, while the alert
    // contains quotes and goes through eval with \x22 in their place. Its umlaut becomes the
    // single byte FC, as the page is Windows-1252. The COMMENT text appears nowhere, and the POST
    // text follows even the template's last line break.
    EXPECT_EQ(baPage().toStdString(),
              std::string("<!-- vor --><HTML>\r\n<HEAD>\r\n<TITLE> Neu </TITLE>\r\n\r\n"
                          "<META name=\"x\" content=\"1\">"
                          "<META Name=\"Generator\" Content=\"Borvane Telluvo!\">\r\n"
                          "<META HTTP-EQUIV=\"Language\" content=\"de\">\r\n"
                          "<META name=\"description\" content=\"Preise &amp; mehr\">\r\n"
                          "<META name=\"author\" content=\"J&ouml;rg\">\r\n"
                          "</HEAD><!-- nach head -->\r\n"
                          "<BODY ONLOAD=\"start();init()\" ONUNLOAD=\"eval('alert(\\x22Tsch\xFC\\x22)');\">\r\n<P>Gr\xFC\xDF" "e</P>\r\n"
                          "<A Name=\"Modi\"><b>M&uuml;ller &amp; Co</b></A>\r\n"
                          "<IMG SRC='logo.gif'><IMG SRC=\"http://x.de/logo.gif\">\r\n"
                          "</BODY><!-- nach body -->\r\n</HTML>\r\n<!-- ende -->"));
    // A page that matches is not enough: the run must not have shown a message either.
    EXPECT_TRUE(m_clDialogs.m_aclReports.isEmpty()) << clStrReports().toStdString();
}

// The lines the head gets end as the template's own lines do.
TEST_F(Generation, TheHeadsInsertedLinesEndAsTheTemplatesLines)
{
    {
        // Title and author are set once for both rounds, so the pages differ in their line ends
        // alone.
        auto pcl = pclDocument(m_lDocument);
        pcl->Edit();
        pcl->m_clStrTitle = QStringLiteral("Neu");
        pcl->m_clStrAuthor = QStringLiteral("Jörg");
        pcl->Update();
    }
    for (const std::string strEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(strEnd == "\n" ? "LF" : "CR LF");
        const std::string strE = strEnd;
        // Every line break of the template comes from the same variable; one inserted line with a
        // fixed CR LF would fail the LF round.
        vWriteTemplate(QByteArray::fromStdString("<HTML>" + strE + "<HEAD>" + strE + "<TITLE>Alt</TITLE>" + strE + "</HEAD>" + strE + "<BODY>" + strE
                                                 + "<P>x</P>" + strE + "</BODY>" + strE + "</HTML>" + strE));
        ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
        // The title is replaced where it stands and brings a line end of its own, so with the
        // template's own one an empty line follows it.
        EXPECT_EQ(baPage().toStdString(), "<HTML>" + strE + "<HEAD>" + strE + "<TITLE> Neu </TITLE>" + strE + strE
                                              + "<META Name=\"Generator\" Content=\"Borvane Telluvo!\">" + strE
                                              + "<META name=\"author\" content=\"J&ouml;rg\">" + strE + "</HEAD>" + strE + "<BODY>" + strE
                                              + "<P>x</P>" + strE + "</BODY>" + strE + "</HTML>" + strE);
    }
}

// A link into the resource folder, and only such a link, is cut to its file
// name: the published site and the preview hold resources beside the pages.
// Whether the file is a registered resource does not matter.
TEST_F(Generation, OnlyLinksIntoTheResourceFolderAreCutToTheirFileName)
{
    // The resource row and the page kontakt.htm exist so that a lookup by name would find
    // something; the expected pages show that the folder prefix alone decides.
    lInsert(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}});
    lDocument("Kontakt", "kontakt.htm");
    // The link comes from an action here, so the case using this label shows that inserted output
    // is treated like the template's own text.
    const long lAction = lNewAction("Logo", QStringLiteral("<IMG SRC=\"../Ressourcen/logo.gif\">"));
    lPageLabel("Logo", lAction);
    // A link that is cut is written anew in apostrophes, whatever it had before: the unquoted
    // ../Ressourcen/preise.htm becomes 'preise.htm'. A link left alone keeps its quotes, which
    // shows that it was not touched.
    const struct {
        const char* pszCase;
        const char* pszBody;
        const char* pszPage;
    } aclCases[] = {
        {"registered resource by its name", "<IMG SRC=\"logo.gif\">", "<IMG SRC=\"logo.gif\">"},
        {"unregistered relative file", "<IMG SRC=\"bilder/foto.gif\">", "<IMG SRC=\"bilder/foto.gif\">"},
        {"page of the presentation", "<A HREF=\"kontakt.htm\">Kontakt</A>", "<A HREF=\"kontakt.htm\">Kontakt</A>"},
        {"prefixed resource", "<IMG SRC=\"../Ressourcen/logo.gif\">", "<IMG SRC='logo.gif'>"},
        {"prefixed file that is no resource", "<A HREF=../Ressourcen/preise.htm>Preise</A>", "<A HREF='preise.htm'>Preise</A>"},
        {"prefixed link in an action's output", "<INPUT TYPE=BUTTON ID=ATV_Logo VALUE=Logo>", "<IMG SRC='logo.gif'>"},
        {"absolute address", "<IMG SRC=\"http://example.org/logo.gif\">", "<IMG SRC=\"http://example.org/logo.gif\">"},
        {"absolute path", "<IMG SRC=\"/bilder/logo.gif\">", "<IMG SRC=\"/bilder/logo.gif\">"},
        {"anchor only", "<A HREF=\"#oben\">Oben</A>", "<A HREF=\"#oben\">Oben</A>"},
    };
    for (const auto& clCase : aclCases) {
        // Without a HEAD nothing is added to the page, so the link is the only thing that can
        // differ.
        vWriteTemplate(QByteArray("<HTML><BODY>") + clCase.pszBody + "</BODY></HTML>");
        ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
        EXPECT_EQ(baPage().toStdString(), std::string("<HTML><BODY>") + clCase.pszPage + "</BODY></HTML>") << clCase.pszCase;
    }
}

TEST_F(Generation, InsertedTextTakesTheEncodingOfTheTemplate)
{
    // What the template declares decides; a template that declares nothing
    // is UTF-8 when its bytes are. What Windows-1252 has no byte for is
    // written as a character reference, so the page still shows it.
    const struct {
        const char* pszCase;
        const char* pszStart;    // ahead of the HTML: a byte-order mark or nothing
        const char* pszCharset;  // of the META, none when empty
        const char* pszText;     // the template's own text ahead of the label
        const char* pszInserted;
    } aclCases[] = {
        {"declared 1252", "", "windows-1252", "", "J\xF6rg \x96 5 \x80 &#916;&#128512;?"},
        {"declared UTF-8", "", "utf-8", "", "J\xC3\xB6rg \xE2\x80\x93 5 \xE2\x82\xAC \xCE\x94\xF0\x9F\x98\x80?"},
        {"declared 1252, bytes valid UTF-8", "", "windows-1252", "Gr\xC3\xBC\xC3\x9F" "e ", "J\xF6rg \x96 5 \x80 &#916;&#128512;?"},
        {"undeclared UTF-8", "", "", "Gr\xC3\xBC\xC3\x9F" "e ", "J\xC3\xB6rg \xE2\x80\x93 5 \xE2\x82\xAC \xCE\x94\xF0\x9F\x98\x80?"},
        {"undeclared 1252", "", "", "Gr\xFC\xDF" "e ", "J\xF6rg \x96 5 \x80 &#916;&#128512;?"},
        {"undeclared ASCII", "", "", "Hallo ", "J\xF6rg \x96 5 \x80 &#916;&#128512;?"},
        {"byte-order mark", "\xEF\xBB\xBF", "", "", "J\xC3\xB6rg \xE2\x80\x93 5 \xE2\x82\xAC \xCE\x94\xF0\x9F\x98\x80?"},
    };
    const long lAction = lNewAction("Name", QStringLiteral("<p>%%Wer%%</p>"));
    const long lLabel = lPageLabel("Wer", lAction);
    // ö, the dash and the euro sign have the Windows-1252 bytes F6, 96 and 80. Δ is U+0394 and
    // becomes &#916;, and the emoji U+1F600, two UTF-16 units in a QString, must become the one
    // reference &#128512;. The real question mark at the end has to survive as itself.
    lValue(lLabel, lParameter(lAction, "Wer", CPT_Text, ""), CPT_Text, "Jörg – 5 € Δ😀?");
    {
        auto pcl = pclDocument(m_lDocument);
        pcl->Edit();
        // The title is written with an entity, so it looks the same in both encodings.
        pcl->m_clStrTitle = QStringLiteral("Über");
        pcl->Update();
    }
    for (const auto& clCase : aclCases) {
        // The pointer is never null; an empty charset means that the template has no META at all.
        const std::string strMeta = *clCase.pszCharset
                                        ? std::string("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=") + clCase.pszCharset + "\">"
                                        : std::string();
        // The byte-order mark has to be the very first bytes of the file, so it goes ahead of the
        // HTML tag and is expected there in the page as well.
        vWriteTemplate(QByteArray::fromStdString(std::string(clCase.pszStart) + "<HTML><HEAD>" + strMeta + "</HEAD><BODY>" + clCase.pszText
                                                 + "<INPUT TYPE=BUTTON ID=ATV_Wer VALUE=Wer></BODY></HTML>"));
        ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
        // This template has no TITLE, so one is inserted after the generator line instead of being
        // replaced in place. It has no line break to follow either, and the inserted lines end in
        // CR LF.
        EXPECT_EQ(baPage().toStdString(), std::string(clCase.pszStart) + "<HTML><HEAD>" + strMeta + "<META Name=\"Generator\" Content=\"Borvane Telluvo!\">\r\n"
                                              "<TITLE> &Uuml;ber </TITLE>\r\n</HEAD><BODY>" + clCase.pszText + "<p>" + clCase.pszInserted + "</p></BODY></HTML>")
            << clCase.pszCase;
    }
}

TEST_F(Generation, LabelsBoundToTheDefaultActionByMode)
{
    // "Ohne" has no label row for the document: its tag stays as it is.
    vWriteTemplate("<HTML><BODY>[<INPUT TYPE=BUTTON ID=ATV_Frei VALUE=Frei>]<INPUT TYPE=BUTTON ID=ATV_Ohne VALUE=Ohne></BODY></HTML>");
    // A label counts as unbound when its action is this placeholder, not when it has no action
    // row.
    const long lPlaceholder = lScalar(QStringLiteral("SELECT ID FROM CODING WHERE Name = '(Keine)'"));
    lPageLabel("Frei", lPlaceholder);
    const struct {
        // The mode alone decides what becomes of an unbound label: its tag is kept, it is removed,
        // or the placeholder's body is run. The square brackets in the template show that the text
        // around the tag is untouched.
        CDBDocument::NAVMODE eMode;
        const char* pszPage;
    } aclCases[] = {
        {CDBDocument::NAVMODE_KeepUnbound, "<HTML><BODY>[<INPUT TYPE=BUTTON ID=ATV_Frei VALUE=Frei>]<INPUT TYPE=BUTTON ID=ATV_Ohne VALUE=Ohne></BODY></HTML>"},
        {CDBDocument::NAVMODE_RemoveUnbound, "<HTML><BODY>[]<INPUT TYPE=BUTTON ID=ATV_Ohne VALUE=Ohne></BODY></HTML>"},
        // The placeholder's own body names the label that is not bound yet.
        {CDBDocument::NAVMODE_Page, "<HTML><BODY>[<FORM><INPUT style=\"BACKGROUND: red; COLOR: white;\" type=\"button\" value=\"Frei\" "
                                    "title=\"Ungebundene Aktionsmarke\"></FORM>]<INPUT TYPE=BUTTON ID=ATV_Ohne VALUE=Ohne></BODY></HTML>"},
    };
    for (const auto& clCase : aclCases) {
        // Each mode writes to a file of its own, so no case can read the page of the one before.
        const QString clStrTarget = path(QStringLiteral("vorlage%1.htm").arg(int(clCase.eMode)));
        ASSERT_TRUE(fGenerate(clCase.eMode, clStrTarget)) << clStrReports().toStdString();
        // Without a HEAD element the page gets no head text.
        EXPECT_EQ(readFile(clStrTarget).toStdString(), std::string(clCase.pszPage)) << int(clCase.eMode);
    }
    EXPECT_FALSE(QFile::exists(clStrPagePath())) << "a target of its own leaves the output folder alone";
}

TEST_F(Generation, TheLabelCacheIsReplayedUntilInvalidated)
{
    vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_M VALUE=M></BODY></HTML>");
    // The write mode outlasts the script block, since the literal text after it is written by
    // ACTION.Write too. Without the switch back to INPLACE, "eins" would land behind the page next
    // to the "p".
    const long lAction = lNewAction("Zeit", QStringLiteral("<**ACTION.SetWriteMode \"POST\"\r\nACTION.Write \"p\"\r\nACTION.SetWriteMode \"INPLACE\"**>eins"));
    const long lLabel = lPageLabel("M", lAction);
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>eins</BODY></HTML>p"));
    auto pclLabel = pclOpened<CDBVariable>(QStringLiteral("SELECT * FROM VARIABLE WHERE ID = %1").arg(lLabel));
    EXPECT_TRUE(pclLabel->m_fValidCache);
    // The text starts with the flag 0, and each of the eleven buffers ends with the separator.
    // Eight separators close eight empty buffers, then come "eins", one empty buffer and "p",
    // which makes 8 + 3 = 11.
    EXPECT_EQ(pclLabel->m_clStrCache, QStringLiteral("0") + QString(8, QChar(1)) + QStringLiteral("eins\x01\x01p\x01"));

    // A changed body is not seen while the cache holds.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET BodyFormat = 'zwei' WHERE ID = %1").arg(lAction));
    ASSERT_TRUE(fGenerate());
    EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>eins</BODY></HTML>p"));
    // Clearing the flag is enough: the old cache text may stay in the row, as it is not read
    // without the flag.
    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = False WHERE ID = %1").arg(lLabel));
    ASSERT_TRUE(fGenerate());
    // The "p" is gone as well, so the whole output is renewed and not only the text in place.
    EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>zwei</BODY></HTML>"));

    // An output holding the separator byte is evaluated anew every time instead of corrupting the cache.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET BodyFormat = 'a<**ACTION.Write chr(1)**>b' WHERE ID = %1").arg(lAction));
    m_clDatabase.Execute(QStringLiteral("UPDATE VARIABLE SET ValidCache = False WHERE ID = %1").arg(lLabel));
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>a\x01" "b</BODY></HTML>"));
    pclLabel = pclOpened<CDBVariable>(QStringLiteral("SELECT * FROM VARIABLE WHERE ID = %1").arg(lLabel));
    // The flag stays false after a successful run, so the next run evaluates the action again.
    EXPECT_FALSE(pclLabel->m_fValidCache);
}

TEST_F(Generation, FailuresAreReportedAndWriteNoPage)
{
    const struct {
        const char* pszCase;
        // A null body marks the cases whose fault lies in the template; the loop then tells them
        // apart by their case name.
        const char* pszBody;
        const char* pszReport;
    } aclCases[] = {
        {"script error", "<**ACTION.Gibtsnicht**>", "Fehler bei Aktionsausführung \"Kaputt\" für Aktionsmarke \"M\""},
        {"unknown constant", "%%_HEUTE_%%", "Ungültiger Konstantparameter:'_HEUTE_'"},
        {"template row missing", nullptr, "Vorlagendokument nicht vorhanden"},
        {"template file missing", nullptr, "Fehler beim Zugriff auf die Datei"},
    };
    for (const auto& clCase : aclCases) {
        // Messages and page of the case before are removed, so that what is found afterwards comes
        // from this run.
        m_clDialogs.m_aclReports.clear();
        QFile::remove(clStrPagePath());
        vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_M VALUE=M></BODY></HTML>");
        // A label left from an earlier case would run its broken action again and report the wrong
        // failure.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM VARIABLE"));
        if (clCase.pszBody)
            lPageLabel("M", lNewAction("Kaputt", QString::fromUtf8(clCase.pszBody)));
        else if (std::string(clCase.pszCase) == "template row missing")
            m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = 999 WHERE ID = %1").arg(m_lDocument));
        else
            QFile::remove(m_clPaths.cStrGetTemplateDirectory() + QStringLiteral("/seite.htm"));
        EXPECT_FALSE(fGenerate()) << clCase.pszCase;
        EXPECT_TRUE(clStrReports().contains(QString::fromUtf8(clCase.pszReport))) << clCase.pszCase << ": " << clStrReports().toStdString();
        EXPECT_FALSE(QFile::exists(clStrPagePath())) << clCase.pszCase;
        // Undoes the TemplateId 999 of the missing row case; the other cases just store the same
        // value again.
        m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET TemplateId = %1 WHERE ID = %2").arg(QString::number(m_lTemplate), QString::number(m_lDocument)));
        // Each case that needs the action creates it under the same name, so the old row has to go
        // first.
        m_clDatabase.Execute(QStringLiteral("DELETE FROM CODING WHERE Name = 'Kaputt'"));
    }
}

TEST_F(Generation, PendingPagesAreBuiltOnDemand)
{
    vWriteTemplate("<HTML><BODY>Hallo</BODY></HTML>");
    // Registered as pending, the page is built when the preview asks for it, once.
    pclOpened<CDBDocument>(QStringLiteral("SELECT * FROM DOCUMENT WHERE ID = %1").arg(m_lDocument))->vUpdateAll();
    // The page is asked for by presentation folder and file name, the same key under which a
    // changed document is registered.
    CDB::pcGetBOD()->vEnsureUptodate(QStringLiteral("/Shop/start.htm"));
    EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>Hallo</BODY></HTML>"));
    // The file is removed behind the back of the pending list. That nothing is built afterwards
    // shows that the list decides and not the presence of the file.
    QFile::remove(clStrPagePath());
    CDB::pcGetBOD()->vEnsureUptodate(QStringLiteral("/Shop/start.htm"));
    EXPECT_FALSE(QFile::exists(clStrPagePath())) << "a page that is current is not built again";

    // A whole presentation: every pending page of it.
    lDocument("Zweite", "zwei.htm");
    // This registers every row of the opened set, so the first page becomes pending again together
    // with the new one.
    pclOpened<CDBDocument>(QStringLiteral("SELECT * FROM DOCUMENT"))->vUpdateAll();
    // This form takes the ID of a presentation instead of a page's path.
    CDB::pcGetBOD()->vEnsureUptodate(m_lPresentation);
    EXPECT_TRUE(QFile::exists(clStrPagePath()));
    EXPECT_EQ(readFile(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop/zwei.htm")), QByteArray("<HTML><BODY>Hallo</BODY></HTML>"));
    // Pages that have been built must leave the list, otherwise each later request would build
    // them again.
    EXPECT_TRUE(CDB::pcGetBOD()->clGetPending().isEmpty());
}

TEST_F(Generation, TheObjectScriptAfterAPageRunsWhenSetAndTheExtensionFits)
{
    vWriteTemplate("<HTML><BODY>x</BODY></HTML>");
    CGenerationSettings clSettings;
    // The interface gets only a pointer to a local object, so it has to be reset before the test
    // ends.
    m_clInterface.m_pclSettings = &clSettings;
    // A script that fails, so that its run shows in the reports.
    CDBObjectScript clScripts(&m_clDatabase);
    clScripts.vInit(&m_clDatabase, &m_clInterface);
    clScripts.vOpen();
    clScripts.AddNew();
    clScripts.m_clStrName = QStringLiteral("Nachher");
    // The list is divided by blanks and also begins and ends with one; htm is in it and php is
    // not.
    clScripts.m_clStrExtensions = QStringLiteral(" htm html ");
    clScripts.m_clStrScript = QStringLiteral("Unbekannt 1\r\n");
    clScripts.Update();
    // The setting refers to the script by its name and not by its row ID.
    clSettings.vSetString(DBSetting::PostScript, QStringLiteral("Nachher"));
    const struct {
        // The two conditions are tested one at a time: switched off with a fitting extension, both
        // met, and switched on with an extension that is not listed.
        std::uint32_t dwRun;
        const char* pszExtension;
        bool fRuns;
    } aclCases[] = {{0, "htm", false}, {1, "htm", true}, {1, "php", false}};
    for (const auto& clCase : aclCases) {
        m_clDialogs.m_aclReports.clear();
        QFile::remove(clStrPagePath());
        clSettings.vSetDWord(DBSetting::PostScriptValid, clCase.dwRun);
        m_clDatabase.Execute(QStringLiteral("UPDATE DOCUMENT SET Extension = '%1' WHERE ID = %2").arg(QLatin1String(clCase.pszExtension), QString::number(m_lDocument)));
        // The script is built to fail, so the generation must fail exactly in the case where it
        // runs.
        EXPECT_EQ(fGenerate(), !clCase.fRuns) << clCase.dwRun << clCase.pszExtension;
        EXPECT_EQ(clStrReports().contains(QStringLiteral("Fehler beim Ausführen des Skripts \"Nachher\"")), clCase.fRuns)
            << clCase.dwRun << clCase.pszExtension << clStrReports().toStdString();
        // The page is expected under start.htm in the php case too, because only the Extension
        // column was changed and not the file name.
        EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>x</BODY></HTML>")) << "the page is written before the script runs";
    }
    // The settings object dies with this test while the interface belongs to the fixture, whose
    // clean-up must not meet a dangling pointer.
    m_clInterface.m_pclSettings = nullptr;
}

TEST_F(Generation, APageThatCannotTakeItsPlaceIsAFailureAndLeavesNoTrace)
{
    vWriteTemplate("<HTML><BODY>neu</BODY></HTML>");
    // A folder where the page belongs: the new page cannot replace it.
    QDir().mkpath(clStrPagePath() + QStringLiteral("/inhalt"));
    EXPECT_FALSE(fGenerate());
    EXPECT_TRUE(clStrReports().contains(QStringLiteral("Fehler beim Speichern der Datei \"%1\"").arg(clStrPagePath()))) << clStrReports().toStdString();
    EXPECT_TRUE(QFileInfo(clStrPagePath() + QStringLiteral("/inhalt")).isDir());
    // Hidden files are listed on purpose, as the temporary pages have names that begin with a dot.
    EXPECT_EQ(QDir(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop")).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no half-written file is left beside the page";
}

// A run killed while it wrote a page leaves its temporary file; the next run
// that writes into the folder removes such files, and only those: a file
// that a writer still holds, or that only looks similar, stays.
TEST_F(Generation, ARunRemovesTheTemporaryPagesAKilledRunLeftAndNothingElse)
{
    vWriteTemplate("<HTML><BODY>neu</BODY></HTML>");
    const QString clStrFolder = m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop/");
    const struct {
        // A leftover is known by its form: a dot, a page's name, a dot and a run of small letters
        // and digits. It may belong to another page of the folder. A name that ends in .bak or
        // .txt, has capitals in the last part or lacks the leading dot must stay.
        const char* pszName;
        // The mode counts as well: the last case has a fitting name but is writable for the group,
        // and it stays.
        QFileDevice::Permissions eMode;
        bool fHeld;
        bool fRemoved;
    } aclCases[] = {
        {".start.htm.2k4d9x0qhz1mb", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, true},
        {".kontakt.htm.1ykx3v8s0a7", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, false,
         true},
        {".start.htm.3ab9c0d1e2f4g", QFileDevice::ReadOwner | QFileDevice::WriteOwner, true, false},
        {".start.htm.bak", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, false},
        {".start.htm.2K4D9X0QHZ1MB", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, false},
        {"start.htm.2k4d9x0qhz1mb", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, false},
        {".start.htm.2k4d9x0qhz1mb.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, false},
        {".start.htm.0z9y8x7w6v5u4", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteGroup, false, false},
    };
    ASSERT_TRUE(QDir().mkpath(clStrFolder));
    // The held files must stay open until the end of the test, since closing one would release its
    // lock and make it look like a leftover.
    std::vector<std::unique_ptr<QFile>> aclHeld;
    for (const auto& clCase : aclCases) {
        auto pclFile = std::make_unique<QFile>(clStrFolder + QLatin1String(clCase.pszName));
        ASSERT_TRUE(pclFile->open(QIODevice::WriteOnly)) << clCase.pszName;
        pclFile->write("<HTML><BO");
        pclFile->flush();
        // The mode is set explicitly, because the one given by open depends on the umask of the
        // test run.
        ASSERT_TRUE(pclFile->setPermissions(clCase.eMode)) << clCase.pszName;
        // As a writer of a run going on now holds its temporary page.
        if (clCase.fHeld) {
            // flock locks belong to the open file and not to the process, so the generation meets
            // this lock as a foreign one although it runs in the same process.
            ASSERT_EQ(::flock(pclFile->handle(), LOCK_EX), 0);
            // Moving the pointer keeps this file open; the files of the other cases are closed at
            // the end of their round.
            aclHeld.push_back(std::move(pclFile));
        }
    }
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    EXPECT_EQ(baPage(), QByteArray("<HTML><BODY>neu</BODY></HTML>"));
    for (const auto& clCase : aclCases)
        EXPECT_NE(QFile::exists(clStrFolder + QLatin1String(clCase.pszName)), clCase.fRemoved) << clCase.pszName;
}

TEST_F(Generation, OnlyAPlainPageOfTheSameBytesIsKeptInPlaceWithItsTimeRenewed)
{
    const QByteArray baPageText("<HTML><BODY>gleich</BODY></HTML>");
    vWriteTemplate(baPageText);
    const QString clStrOther = clStrPagePath() + QStringLiteral(".anders");
    const QFileDevice::Permissions ePageMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The old page is a plain file, a file with a second hard link, or a symbolic link to a file
    // elsewhere.
    enum class EOld { Alone, SecondName, SymbolicLink };
    const struct {
        const char* pszCase;
        QByteArray baOld;
        QFileDevice::Permissions eMode;
        EOld eOld;
        // Only the plain file with the same bytes and the usual mode is kept; one difference in
        // length, content, mode or kind is enough to have it replaced.
        bool fKept;
    } aclCases[] = {
        {"same bytes", baPageText, ePageMode, EOld::Alone, true},
        {"other bytes of the same length", "<HTML><BODY>anders</BODY></HTML>", ePageMode, EOld::Alone, false},
        {"longer", baPageText + "\r\n", ePageMode, EOld::Alone, false},
        {"other mode", baPageText, QFileDevice::ReadOwner | QFileDevice::WriteOwner, EOld::Alone, false},
        {"a second name", baPageText, ePageMode, EOld::SecondName, false},
        {"a link to a file of the same bytes", baPageText, ePageMode, EOld::SymbolicLink, false},
    };
    for (const auto& clCase : aclCases) {
        QFile::remove(clStrPagePath());
        QFile::remove(clStrOther);
        // This first run creates the output folder and a page, which is then replaced by the old
        // page that the case describes.
        ASSERT_TRUE(fGenerate()) << clCase.pszCase;
        // For the symbolic link the old bytes go to the other name, and the page's path becomes a
        // link to them further down.
        const QString clStrOld = clCase.eOld == EOld::SymbolicLink ? clStrOther : clStrPagePath();
        QFile::remove(clStrOld);
        {
            QFile clOld(clStrOld);
            ASSERT_TRUE(clOld.open(QIODevice::WriteOnly)) << clCase.pszCase;
            clOld.write(clCase.baOld);
            clOld.setPermissions(clCase.eMode);
            // The time lies far before the 2020 limit checked below, so a page that is kept
            // without getting a new time fails.
            ASSERT_TRUE(clOld.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)), QFileDevice::FileModificationTime)) << clCase.pszCase;
        }
        if (clCase.eOld == EOld::SecondName) {
            // Both names now lead to one file. Writing into it or renewing its time would change
            // the other name as well, so the page has to be replaced by a new file.
            ASSERT_EQ(::link(QFile::encodeName(clStrPagePath()).constData(), QFile::encodeName(clStrOther).constData()), 0);
        } else if (clCase.eOld == EOld::SymbolicLink) {
            QFile::remove(clStrPagePath());
            ASSERT_TRUE(QFile::link(clStrOther, clStrPagePath()));
        }
        // Taken only after the old state is complete, so a change of the number can come only from
        // the run that follows.
        const ino_t uOldFile = uFileId(clStrPagePath());
        ASSERT_TRUE(fGenerate()) << clCase.pszCase << ": " << clStrReports().toStdString();
        EXPECT_EQ(baPage(), baPageText) << clCase.pszCase;
        // An equal number means the file was kept in place, another number that a new file took
        // its place. The bytes are the same either way and could not tell.
        EXPECT_EQ(uFileId(clStrPagePath()) == uOldFile, clCase.fKept) << clCase.pszCase;
        const QFileInfo clPage(clStrPagePath());
        EXPECT_FALSE(clPage.isSymLink()) << clCase.pszCase;
        EXPECT_GT(clPage.lastModified(), QDateTime(QDate(2020, 1, 1), QTime(0, 0))) << clCase.pszCase << ": a kept page takes the time of its run too";
        // The user flags only mirror what the current user may do and depend on who runs the test,
        // so they are masked out of the comparison.
        EXPECT_EQ(clPage.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ePageMode) << clCase.pszCase;
        if (clCase.eOld != EOld::Alone) {
            EXPECT_EQ(readFile(clStrOther), clCase.baOld) << clCase.pszCase << ": the other name keeps the old file";
        }
    }
    QFile::remove(clStrOther);
}

namespace {

// Records the texts of the information line.
class CInfoLineInterface : public CRecordingInterface {
public:
    // Empty texts are recorded too, since they are how the line is cleared.
    void vSetInfoText(const QString& clStrText) override { m_clStrAryTexts << clStrText; }
    QStringList m_clStrAryTexts;
};

} // namespace

TEST_F(Generation, EveryDocumentOfASetIsGeneratedAndNamedInTheInfoLine)
{
    vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_M VALUE=M></BODY></HTML>");
    // The failing label belongs to the first document only; the second uses the same template but
    // has no label row.
    lPageLabel("M", lNewAction("Kaputt", QStringLiteral("<**ACTION.Gibtsnicht**>")));
    lDocument("Zweite", "zwei.htm");
    CInfoLineInterface clInterface;
    // This interface replaces the fixture's own and must be given the path handler, through which
    // the output folder is found.
    clInterface.m_pclPathHandler = &m_clPaths;
    CDBDocument clDocuments(&m_clDatabase);
    clDocuments.vInit(&m_clDatabase, &clInterface);
    // The sequence of texts checked at the end depends on this order of the rows.
    clDocuments.vOpen(QStringLiteral("SELECT * FROM DOCUMENT ORDER BY ID"));
    clDocuments.vBuildOnDemand();
    // The first page fails and is reported; the second (without a label row for the tag) is generated all the same.
    EXPECT_FALSE(QFile::exists(clStrPagePath()));
    EXPECT_EQ(readFile(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop/zwei.htm")),
              QByteArray("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_M VALUE=M></BODY></HTML>"));
    // The one message belongs to the first document, so the second neither failed nor repeated it.
    EXPECT_EQ(m_clDialogs.m_aclReports.size(), 1) << clStrReports().toStdString();
    // Each document gives its name and then an empty text. The failed page clears the line in the
    // same way as the good one.
    EXPECT_EQ(clInterface.m_clStrAryTexts,
              (QStringList{QStringLiteral("Aktualisiere Dokument \"Startseite\" (start.htm)"), QString(),
                           QStringLiteral("Aktualisiere Dokument \"Zweite\" (zwei.htm)"), QString()}));
}

TEST_F(Generation, LabelsOfOnePageReadOnlyTheirOwnValues)
{
    vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_A VALUE=A><INPUT TYPE=BUTTON ID=ATV_B VALUE=B>"
                   "<INPUT TYPE=BUTTON ID=ATV_C VALUE=C></BODY></HTML>");
    // Two labels of one action, their value rows mixed in id order.
    const long lList = lNewAction("Liste", QStringLiteral("%%Titel%%:<**=ACTION.GetValue(\"Titel\")**>:<**=ACTION.GetIndexedValue(\"Farbe\", 2)**>|"));
    const long lTitle = lParameter(lList, "Titel", CPT_Text, "");
    const long lColour = lParameter(lList, "Farbe", CPT_Text, "");
    const long lA = lPageLabel("A", lList);
    const long lB = lPageLabel("B", lList);
    // The rows of A and B alternate, so reading by position among all rows would mix them. By
    // label, the colours of A are rot and gelb and those of B blau and gruen; index 2 counts from
    // 1 and gives gelb and gruen.
    lValue(lA, lColour, CPT_Text, "rot");
    lValue(lB, lColour, CPT_Text, "blau");
    lValue(lB, lTitle, CPT_Text, "Zwei");
    lValue(lA, lTitle, CPT_Text, "Eins");
    lValue(lA, lColour, CPT_Text, "gelb");
    lValue(lB, lColour, CPT_Text, "gruen");
    // A label without its value row gets the default, stored for next time.
    const long lSingle = lNewAction("Einfach", QStringLiteral("[%%Titel%%]"));
    // The last argument is the parameter's default, used because label C gets no value row.
    const long lSingleTitle = lParameter(lSingle, "Titel", CPT_Text, "", "Vorgabe");
    const long lC = lPageLabel("C", lSingle);

    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    EXPECT_EQ(baPage().toStdString(), "<HTML><BODY>Eins:Eins:gelb|Zwei:Zwei:gruen|[Vorgabe]</BODY></HTML>");
    // Exactly one row was added for the label that had none.
    EXPECT_EQ(clValues(lC, lSingleTitle), QStringList{QStringLiteral("Vorgabe")});
    // A label that already has its value gets no second row from the run.
    EXPECT_EQ(clValues(lA, lTitle), QStringList{QStringLiteral("Eins")});
}

TEST_F(Generation, EveryPageStartsWithTheGermanLocale)
{
    // The pages of one thread share its script host: a locale one page's
    // script chose must not reach the pages after it.
    vWriteTemplate("<HTML><BODY><INPUT TYPE=BUTTON ID=ATV_M VALUE=M></BODY></HTML>");
    // Locale 1033 is US English, so this page writes 1.5 with a point. The change of locale is
    // never undone by the script.
    lPageLabel("M", lNewAction("Englisch", QStringLiteral("<**SetLocale 1033**><**=1.5**>")));
    const long lSecond = lDocument("Zweite", "zwei.htm");
    // The second document gets a label of the same name with its own action, so one template
    // serves both pages but only the first changes the locale.
    lInsert(DBD_Variable, {{"Name", "M"}, {"CodingId", lNewAction("Zahl", QStringLiteral("<**=1.5**>"))}, {"DocumentId", lSecond}});
    // The page that changes the locale has to come first, or the second could not show what it
    // left behind.
    ASSERT_TRUE(fGenerate()) << clStrReports().toStdString();
    ASSERT_TRUE(pclDocument(lSecond)->fGenerateDocument(QString(), CDBDocument::NAVMODE_Page)) << clStrReports().toStdString();
    EXPECT_EQ(baPage().toStdString(), "<HTML><BODY>1.5</BODY></HTML>");
    // The comma is the German form, so the locale was set again for this page.
    EXPECT_EQ(readFile(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop/zwei.htm")).toStdString(), "<HTML><BODY>1,5</BODY></HTML>");
}
