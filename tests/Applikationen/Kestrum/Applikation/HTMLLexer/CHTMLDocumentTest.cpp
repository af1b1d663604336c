#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLDocument.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/TempDirFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString clStrFixtures()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/fixtures");
}

// HTML mode for the extensions HTML-conform templates have.
bool fHtmlExtension(const QString& clStrName)
{
    const QString clStrExtension = QFileInfo(clStrName).suffix().toLower();
    return clStrExtension == QLatin1String("htm") || clStrExtension == QLatin1String("html");
}

std::unique_ptr<CHTMLDocument> pclDocument(const QByteArray& baText, bool fHtml = true)
{
    auto pcl = std::make_unique<CHTMLDocument>(fHtml);
    pcl->vLoadText(baText);
    return pcl;
}

QByteArray baText(const CHTMLDocument& cl)
{
    return cl.pclGetRoot()->baWrite();
}

class CHTMLDocumentTest : public TempDirFixture {};

} // namespace

TEST_F(CHTMLDocumentTest, EveryFixtureIsSavedByteForByte)
{
    CScriptedInteraction clInteraction;
    const QStringList aclStrNames = QDir(clStrFixtures()).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(aclStrNames.size(), 8);
    for (const QString& clStrName : aclStrNames) {
        const QString clStrSource = clStrFixtures() + QLatin1Char('/') + clStrName;
        CHTMLDocument cl(fHtmlExtension(clStrName));
        ASSERT_TRUE(cl.fLoad(clStrSource)) << clStrName.toStdString();
        const QString clStrTarget = path(clStrName);
        ASSERT_TRUE(cl.fSave(clStrTarget));
        EXPECT_EQ(readFile(clStrTarget), readFile(clStrSource)) << clStrName.toStdString();
    }
    EXPECT_TRUE(clInteraction.m_aclReports.isEmpty());
}

TEST_F(CHTMLDocumentTest, FixturesShowWhatTheSearchesFind)
{
    CHTMLDocument cl(true);
    ASSERT_TRUE(cl.fLoad(clStrFixtures() + QStringLiteral("/labels.html")));
    CHTMLObjectArray aclLabels;
    cl.vGetActionLabels(aclLabels);
    ASSERT_EQ(aclLabels.size(), 2);
    EXPECT_EQ(aclLabels[0]->cStrGetLabelName(), QStringLiteral("Navigation"));
    EXPECT_EQ(aclLabels[0]->cStrGetDefaultAction(), QStringLiteral("Men\u00FC links"));
    EXPECT_EQ(aclLabels[1]->cStrGetLabelValue(), QStringLiteral("Kopf zeile"));
    EXPECT_EQ(cl.iGetTextOffset(*aclLabels[0]), 49);

    CHTMLObjectArray aclInputs;
    cl.vGetObjectsOfType(aclInputs, HOT_Input);
    EXPECT_EQ(aclInputs.size(), 2) << "the plain INPUT and the one in apostrophes, no labels";

    CHTMLObjectArray aclLinks;
    cl.vGetResourceLinks(aclLinks);
    ASSERT_EQ(aclLinks.size(), 2);
    EXPECT_EQ(aclLinks[0]->cStrGetLink(), QStringLiteral("t.gif"));
    EXPECT_EQ(aclLinks[1]->cStrGetLink(), QStringLiteral("td.jpg"));

    EXPECT_EQ(cl.pclFindFirstObject(HOT_Collection), cl.pclGetRoot());
    ASSERT_NE(cl.pclFindFirstObject(HOT_Title), nullptr);
    EXPECT_EQ(cl.pclFindFirstObject(HOT_Title)->baWrite(), QByteArray("<TITLE>Vorlage</TITLE>"));
    EXPECT_EQ(cl.pclFindFirstObject(HOT_Frame), nullptr);
}

TEST_F(CHTMLDocumentTest, UniqueCodeMarkersVanishOnSaving)
{
    const QString clStrPath = writeFile(QStringLiteral("u.htm"), "<BODY><UNIQUECODE><SCRIPT>x</SCRIPT></UNIQUECODE></BODY>");
    CHTMLDocument cl(true);
    ASSERT_TRUE(cl.fLoad(clStrPath));
    ASSERT_TRUE(cl.fSave(clStrPath));
    EXPECT_EQ(readFile(clStrPath), QByteArray("<BODY><SCRIPT>x</SCRIPT></BODY>"));
}

TEST_F(CHTMLDocumentTest, LoadFailuresAreReportedAndLeaveNoTree)
{
    CScriptedInteraction clInteraction;
    // A file that cannot be read names the file; one that was read but does
    // not parse gives only the parse error with its place.
    struct Case { QString clStrPath; QString clStrCause; bool fRead; };
    const Case aCases[] = {
        {path(QStringLiteral("fehlt.htm")), QStringLiteral("wurde nicht gefunden"), false},
        {path(), QString(), false},
        {writeFile(QStringLiteral("kaputt.htm"), "<HTML>\r\n<IMG SRC=>"),
         QStringLiteral("Fehler in der lexikalischen Analyse:\r\n Grund: TAG-Attributwert erwartet\r\nZeile:2, Spalte: 10"), true},
        {writeFile(QStringLiteral("skript.htm"), "<SCRIPT>x"), QStringLiteral("Scripttag nicht abgeschlossen\r\n"), true},
    };
    for (const Case& c : aCases) {
        CHTMLDocument cl(true);
        cl.vLoadText("<P>alt");
        clInteraction.m_aclReports.clear();
        EXPECT_FALSE(cl.fLoad(c.clStrPath));
        EXPECT_EQ(cl.pclGetRoot(), nullptr);
        ASSERT_EQ(clInteraction.m_aclReports.size(), 1);
        const QString clStrReport = clInteraction.m_aclReports[0].clStrText;
        EXPECT_EQ(clStrReport.startsWith(QStringLiteral("Fehler beim Zugriff auf die Datei %1\n\r\n").arg(c.clStrPath)), !c.fRead)
            << clStrReport.toStdString();
        EXPECT_EQ(clStrReport.contains(QStringLiteral("Fehler beim Zugriff")), !c.fRead) << clStrReport.toStdString();
        EXPECT_TRUE(clStrReport.contains(c.clStrCause)) << clStrReport.toStdString();
        EXPECT_EQ(clInteraction.m_aclReports[0].uiType, unsigned(MB_OK));
    }
}

TEST_F(CHTMLDocumentTest, SavingNeedsATreeAndAFolder)
{
    CHTMLDocument clEmpty(true);
    const QString clStrPath = writeFile(QStringLiteral("alt.htm"), "alt");
    EXPECT_FALSE(clEmpty.fSave(clStrPath));
    EXPECT_EQ(readFile(clStrPath), QByteArray("alt")) << "a document without a tree writes nothing";

    auto pcl = pclDocument("<P>neu");
    EXPECT_THROW(pcl->fSave(path(QStringLiteral("fehlt/x.htm"))), CFileException);
    ASSERT_TRUE(pcl->fSave(clStrPath));
    EXPECT_EQ(readFile(clStrPath), QByteArray("<P>neu"));
}

TEST_F(CHTMLDocumentTest, InsertionsPutTextAtTheirPlaces)
{
    const QByteArray baPage = "<HTML><HEAD></HEAD><BODY></BODY></HTML>";
    using Insert = void (CHTMLDocument::*)(const QString&);
    struct Case { QByteArray baTemplate; Insert pfInsert; QString clStrText; QByteArray baExpected; };
    const Case aCases[] = {
        {baPage, &CHTMLDocument::vInsertIntoHead, "<SCRIPT SRC=a.js></SCRIPT>", "<HTML><HEAD><SCRIPT SRC=a.js></SCRIPT></HEAD><BODY></BODY></HTML>"},
        {"<BODY>x</BODY>", &CHTMLDocument::vInsertIntoHead, "<META>", "<BODY>x</BODY>"},
        {"<BODY>x</BODY>", &CHTMLDocument::vInsertIntoHead, "<", "<BODY>x</BODY>"},   // not parsed without HEAD
        {"x<HTML></HTML>", &CHTMLDocument::vInsertBeforeHtml, "y", "xy<HTML></HTML>"},
        {"x<P>", &CHTMLDocument::vInsertBeforeHtml, "y", "yx<P>"},
        {baPage, &CHTMLDocument::vInsertAfterHead, "X", "<HTML><HEAD></HEAD>X<BODY></BODY></HTML>"},
        {"<HEAD></HEAD><BODY></BODY>", &CHTMLDocument::vInsertAfterHead, "X", "<HEAD></HEAD><BODY></BODY>"},
        {"<HTML><BODY></BODY></HTML>", &CHTMLDocument::vInsertAfterHead, "X", "<HTML><BODY></BODY></HTML>"},
        {"<HEAD></HEAD><BODY></BODY>x", &CHTMLDocument::vInsertAfterBody, "X", "<HEAD></HEAD><BODY></BODY>Xx"},
        {baPage, &CHTMLDocument::vInsertAfterBody, "X", "<HTML><HEAD></HEAD><BODY></BODY>X</HTML>"},
        {"<P>", &CHTMLDocument::vInsertAfterBody, "X", "<P>"},
        {baPage, &CHTMLDocument::vAppend, "<UNIQUECODE>x</UNIQUECODE>", baPage + "x"},
        {baPage + "x", &CHTMLDocument::vAppend, "<UNIQUECODE>x</UNIQUECODE><UNIQUECODE>x</UNIQUECODE>", baPage + "xxx"},
    };
    for (const Case& c : aCases) {
        auto pcl = pclDocument(c.baTemplate);
        ((*pcl).*c.pfInsert)(c.clStrText);
        EXPECT_EQ(baText(*pcl), c.baExpected) << c.baTemplate.toStdString() << " + " << c.clStrText.toStdString();
    }
}

TEST_F(CHTMLDocumentTest, InsertionsDropWhatThePageAlreadyHolds)
{
    auto pcl = pclDocument("<HTML><HEAD><META NAME=a></HEAD><BODY></BODY></HTML>");
    pcl->vInsertIntoHead(QStringLiteral("<SCRIPT SRC=a.js></SCRIPT>"));
    pcl->vInsertIntoHead(QStringLiteral("<SCRIPT SRC=a.js></SCRIPT><META NAME=a>"));
    pcl->vInsertIntoHead(QStringLiteral("<SCRIPT SRC=b.js></SCRIPT>"));
    EXPECT_EQ(baText(*pcl), QByteArray("<HTML><HEAD><META NAME=a><SCRIPT SRC=a.js></SCRIPT><SCRIPT SRC=b.js></SCRIPT></HEAD><BODY></BODY></HTML>"));

    // A block held once reaches the page once, wherever it was put before.
    pcl->vAppend(QStringLiteral("<UNIQUECODE><P>x</UNIQUECODE>"));
    pcl->vInsertAfterBody(QStringLiteral("1<UNIQUECODE><P>x</UNIQUECODE>2"));
    pcl->vInsertBeforeHtml(QStringLiteral("<UNIQUECODE><P>x</UNIQUECODE>"));
    EXPECT_EQ(baText(*pcl), QByteArray("<HTML><HEAD><META NAME=a><SCRIPT SRC=a.js></SCRIPT><SCRIPT SRC=b.js></SCRIPT></HEAD><BODY></BODY>12</HTML><P>x"));
}

TEST_F(CHTMLDocumentTest, AnInsertionThatDoesNotParseChangesNothing)
{
    auto pcl = pclDocument("<HTML><HEAD></HEAD></HTML>");
    EXPECT_THROW(pcl->vInsertIntoHead(QStringLiteral("<IMG SRC=>")), CHTMLLexerException);
    EXPECT_THROW(pcl->vAppend(QStringLiteral("a < b")), CHTMLLexerException);
    EXPECT_EQ(baText(*pcl), QByteArray("<HTML><HEAD></HEAD></HTML>"));
    auto pclText = pclDocument("x", false);
    pclText->vAppend(QStringLiteral("a < b"));
    EXPECT_EQ(baText(*pclText), QByteArray("xa < b")) << "text mode reads the same text without complaint";
}

TEST_F(CHTMLDocumentTest, InsertedTextTakesThePagesEncoding)
{
    struct Case { QByteArray baTemplate; bool fHtml; EN_HTMLEncoding eEncoding; QByteArray baInserted; };
    const Case aCases[] = {
        {"<P>", true, HE_Windows1252, "\xE4\x80?"},
        {"\xEF\xBB\xBF<P>", true, HE_Utf8, "\xC3\xA4\xE2\x82\xAC\xE2\x86\x92"},
        {"<HEAD><META CHARSET=\"UTF-8\"></HEAD>", true, HE_Utf8, "\xC3\xA4\xE2\x82\xAC\xE2\x86\x92"},
        {"<meta http-equiv=Content-Type content='text/html; charset=utf8'>", true, HE_Utf8, "\xC3\xA4\xE2\x82\xAC\xE2\x86\x92"},
        {"<BODY><META CHARSET=UTF-8>", true, HE_Windows1252, "\xE4\x80?"},   // only before the BODY
        {"<META CHARSET=ISO-8859-1>", true, HE_Windows1252, "\xE4\x80?"},
        {"<META CHARSET=UTF-8>", false, HE_Windows1252, "\xE4\x80?"},        // text templates: only a byte-order mark
        {"\xEF\xBB\xBFx", false, HE_Utf8, "\xC3\xA4\xE2\x82\xAC\xE2\x86\x92"},
    };
    for (const Case& c : aCases) {
        auto pcl = pclDocument(c.baTemplate, c.fHtml);
        EXPECT_EQ(pcl->eGetEncoding(), c.eEncoding) << c.baTemplate.toStdString();
        pcl->vAppend(QStringLiteral("\u00E4\u20AC\u2192"));
        EXPECT_EQ(baText(*pcl), c.baTemplate + c.baInserted) << c.baTemplate.toStdString();
    }
}

TEST_F(CHTMLDocumentTest, ReplacesAnObjectOnlyWhenItIsInTheTree)
{
    auto pcl = pclDocument("<BODY><INPUT ID=ATV_a VALUE=a>!</BODY>");
    CHTMLObjectArray aclLabels;
    pcl->vGetActionLabels(aclLabels);
    ASSERT_EQ(aclLabels.size(), 1);
    auto pclOutput = std::make_unique<CHTMLObjectCollection>("<B>Ausgabe</B>", true);
    CHTMLObjectCollection* const pclPut = pclOutput.get();
    EXPECT_TRUE(pcl->fReplaceObject(aclLabels[0], pclOutput));
    EXPECT_EQ(pclOutput, nullptr);
    EXPECT_EQ(baText(*pcl), QByteArray("<BODY><B>Ausgabe</B>!</BODY>"));

    auto pclOther = std::make_unique<CHTMLObjectCollection>("x", true);
    EXPECT_FALSE(pcl->fReplaceObject(pclOther.get(), pclOther));
    EXPECT_FALSE(pcl->fReplaceObject(pcl->pclGetRoot(), pclOther));
    EXPECT_NE(pclOther, nullptr) << "the collection stays with the caller";
    EXPECT_TRUE(pcl->fReplaceObject(pclPut, pclOther));
    EXPECT_EQ(baText(*pcl), QByteArray("<BODY>x!</BODY>"));
}

TEST_F(CHTMLDocumentTest, RewritesLinksThatContainTheTextPart)
{
    auto pcl = pclDocument("<IMG SRC=\"../Ressourcen/x.gif\"><IMG SRC=bilder/y.gif><A HREF=../Ressourcen/a%20b.htm>z</A><INPUT ID=ATV_a VALUE=a SRC=../Ressourcen/i.gif>");
    pcl->vRewriteResourceLinks(QStringLiteral("../Ressourcen/"));
    EXPECT_EQ(baText(*pcl), QByteArray("<IMG SRC='x.gif'><IMG SRC=bilder/y.gif><A HREF='a b.htm'>z</A><INPUT ID=ATV_a VALUE=a SRC=../Ressourcen/i.gif>"));
}

TEST_F(CHTMLDocumentTest, ResolvesLinksToFilesOfTheProjectOnly)
{
    writeFile(QStringLiteral("Vorlagen/t.htm"), "<P>");
    writeFile(QStringLiteral("Vorlagen/Bilder/Logo.gif"), "GIF");
    writeFile(QStringLiteral("Ressourcen/r.gif"), "GIF");
    writeFile(QStringLiteral("geheim.txt"), "x");
    ASSERT_TRUE(QFile::link(path(), path(QStringLiteral("Vorlagen/aussen"))));
    const QString clStrT = path(QStringLiteral("Vorlagen"));
    CHTMLDocument cl(true);
    ASSERT_TRUE(cl.fLoad(clStrT + QStringLiteral("/t.htm")));
    EXPECT_EQ(cl.cStrGetFolder(), clStrT + QLatin1Char('/'));

    struct Case { QString clStrLink; QString clStrPath; };
    const Case aCases[] = {
        {"bilder/a%20b.gif", clStrT + "/bilder/a b.gif"},
        {"a%2541.gif", clStrT + "/aA.gif"},
        {"a%2520.gif", clStrT + "/a%20.gif"},
        {"Sub\\..\\x.gif", clStrT + "/x.gif"},
        {"bilder/logo.GIF", clStrT + "/Bilder/Logo.gif"},   // found without case
        {"http://www.x.de/a.gif", ""},
        {"mailto:a@b", ""},
        {"file:///" + clStrT + "/x.gif", ""},                // a path that begins with two slashes
        // The visual editor's dialogs address pictures by "file" URLs.
        {"file://" + clStrT + "/x.gif", clStrT + "/x.gif"},
        {"FILE://" + clStrT + "/bilder/a%20b.gif", clStrT + "/bilder/a b.gif"},
        // The web engine escapes the UTF-8 name of an address it resolved;
        // a relative link's escapes are bytes of the template's encoding.
        {"file://" + clStrT + "/Gr%C3%BC%C3%9Fe%20Bild.gif", clStrT + "/Grüße Bild.gif"},
        {"gr%FCn.gif", clStrT + "/grün.gif"},
        {"file://localhost" + clStrT + "/x.gif", clStrT + "/x.gif"},
        {"file:" + clStrT + "/x.gif", clStrT + "/x.gif"},
        {"file://server" + clStrT + "/x.gif", ""},
        {"file://" + path() + "/geheim.txt", ""},
        {"FILE://C:/T/x.gif", ""},
        {"C:\\T\\x.gif", ""},
        {"#top", ""},
        {"a.gif#top", ""},
        {"/a.gif", ""},
        {"\\a.gif", ""},
        {"", ""},
        {"../geheim.txt", ""},
        {"..%2Fgeheim.txt", ""},
        {"%2E%2E/geheim.txt", ""},
        {"aussen/geheim.txt", ""},                          // a link of the file system that leads outside
        {"../Ressourcen/r.gif", ""},
    };
    for (const Case& c : aCases) {
        QString clStrPath = QStringLiteral("unverändert");
        EXPECT_EQ(cl.fResolveLink(c.clStrLink, clStrPath), !c.clStrPath.isEmpty()) << c.clStrLink.toStdString();
        EXPECT_EQ(clStrPath, c.clStrPath.isEmpty() ? QStringLiteral("unverändert") : c.clStrPath) << c.clStrLink.toStdString();
    }

    cl.vAddLinkRoot(path(QStringLiteral("Ressourcen")));
    QString clStrPath;
    EXPECT_TRUE(cl.fResolveLink(QStringLiteral("../Ressourcen/r.gif"), clStrPath));
    EXPECT_EQ(clStrPath, path(QStringLiteral("Ressourcen/r.gif")));
    EXPECT_FALSE(cl.fResolveLink(QStringLiteral("../geheim.txt"), clStrPath));
}

TEST_F(CHTMLDocumentTest, ADocumentWithoutATreeDoesNothing)
{
    CHTMLDocument cl(true);
    CHTMLObjectArray acl;
    cl.vGetActionLabels(acl);
    cl.vGetResourceLinks(acl);
    cl.vGetObjectsOfType(acl, HOT_Body);
    EXPECT_TRUE(acl.isEmpty());
    EXPECT_EQ(cl.pclFindFirstObject(HOT_Collection), nullptr);
    cl.vNormalizeActionLabelNames();
    cl.vRewriteResourceLinks(QStringLiteral("x"));
    for (auto pf : {&CHTMLDocument::vInsertIntoHead, &CHTMLDocument::vInsertBeforeHtml, &CHTMLDocument::vInsertAfterHead,
                    &CHTMLDocument::vInsertAfterBody, &CHTMLDocument::vAppend})
        (cl.*pf)(QStringLiteral("<P>"));
    auto pclNew = std::make_unique<CHTMLObjectCollection>("x", true);
    EXPECT_FALSE(cl.fReplaceObject(pclNew.get(), pclNew));
    QString clStr;
    EXPECT_FALSE(cl.fResolveLink(QStringLiteral("a.gif"), clStr));
    EXPECT_EQ(cl.pclGetRoot(), nullptr);
}
