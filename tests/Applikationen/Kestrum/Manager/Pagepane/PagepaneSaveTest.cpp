// The visual editor writes back only what the user changed: real pages (the
// lexer's test pages and pages with labels, comments, both line ends, both
// encodings), opened in the editor as the manager host loads it and saved,
// come back byte for byte without an edit and with a word replaced only
// that word changed (pasted over it); a picture inserted through the image dialog and a
// paragraph, list item, table row or picture moved by cut and paste change
// only those parts, and the move leaves no empty element behind.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Platform/Web/CDesignHost.h"
#include "../support/ManagerPluginFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int s_iSaveWaitMs = 120000;
// A 1x1 GIF.
const QByteArray s_baSavedPicture = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");

QByteArray baReadFile(const QString& clStrPath)
{
    QFile clFile(clStrPath);
    return clFile.open(QIODevice::ReadOnly) ? clFile.readAll() : QByteArray("<fehlt>");
}

// A modern page: UTF-8, LF, a document type, a comment, indentation, a label.
const QByteArray s_baModern =
    "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n  <meta charset=\"utf-8\">\n  <title>\xC3\x9C" "ber uns</title>\n"
    "  <!-- Kopf -->\n</head>\n<body>\n  <main>\n    <h1>\xC3\x9C" "ber uns</h1>\n"
    "    <p class='einleitung'>Wir backen seit 1998 Brot.</p>\n    <p>Unser Motto: frisch &amp; regional.</p>\n"
    "    <INPUT TYPE=BUTTON ID=\"ATV_Liste\" VALUE=\"Liste\" ACTIONLABELBINDING=\"1\">\n  </main>\n</body>\n</html>\n";
// An old page: Windows-1252, CR LF, capitals, unquoted values, paragraphs not
// closed, a table without its body, a server block, no last line end.
const QByteArray s_baOld =
    "<HTML>\r\n<HEAD><TITLE>Gr\xFC\xDF" "e</TITLE></HEAD>\r\n<BODY BGCOLOR=#FFFFFF>\r\n<!-- Navigation -->\r\n"
    "<TABLE BORDER=0 WIDTH=\"100%\"><TR><TD>Start</TD><TD><INPUT TYPE=BUTTON ID=ATV_Men\xFC VALUE=Men\xFC></TD></TR></TABLE>\r\n"
    "<P>Gr\xFC\xDF" "e aus der B\xE4" "ckerei\r\n<P>Preise: <% =Preis %> Euro\r\n</BODY>\r\n</HTML>";
// UTF-8 with CR LF, declared in a META tag, references in the text.
const QByteArray s_baDeclared =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<html>\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n<title>K\xC3\xA4se</title>\r\n</head>\r\n<body>\r\n"
    "<p>K&auml;se &amp; Brot, so gut wie Wurst</p>\r\n<!-- <p>alt</p> -->\r\n"
    "<input type=\"button\" id=\"ATV_Kaese\" value=\"K\xC3\xA4se\" actionlabelbinding=\"GROUP\" defaultaction=\"Start\">\r\n"
    "</body>\r\n</html>\r\n";
// Rows and items on lines of their own where the first starts right after its
// container's tag: the parser's implied table body starts at the first row,
// and a list's first item has nothing before it.
const QByteArray s_baOldRows =
    "<HTML>\r\n<HEAD><TITLE>Preise</TITLE></HEAD>\r\n<BODY>\r\n<TABLE BORDER=1>\r\n"
    "<TR><TH ALIGN=left>Leistung</TH><TH>Preis</TH></TR>\r\n<TR><TD>Schlauch</TD><TD>12</TD></TR>\r\n"
    "<TR><TD>Gro\xDF" "e Inspektion</TD><TD>79</TD></TR>\r\n</TABLE>\r\n"
    "<UL><LI>Brot</LI>\r\n<LI>Kuchen</LI>\r\n<LI>Torte</LI>\r\n</UL>\r\n</BODY>\r\n</HTML>\r\n";
// The same, indented, and a table of one row.
const QByteArray s_baIndentedRows =
    "<!DOCTYPE html>\n<html>\n<head><title>t</title></head>\n<body>\n  <table>\n"
    "    <tr><th>Tag</th><th>Uhrzeit</th></tr>\n    <tr><td>Montag</td><td>9</td></tr>\n"
    "    <tr><td>Sonntag</td><td>zu</td></tr>\n  </table>\n  <table>\n    <tr><td>Allein</td></tr>\n  </table>\n</body>\n</html>\n";

// An old price list: Windows-1252, CR LF, capitals, list items without their end tag.
const QByteArray s_baPrices =
    "<HTML>\r\n<HEAD><TITLE>Preise</TITLE></HEAD>\r\n<BODY>\r\n<H1>Unsere Preise</H1>\r\n"
    "<P>F\xFCr Lastenr\xE4" "der berechnen wir einen Aufschlag von 20 Prozent.</P>\r\n"
    "<P><B>Hinweis:</B> Ersatzteile nach Aufwand.</P>\r\n"
    "<P><IMG SRC='../Ressourcen/marke.gif' WIDTH=120 HEIGHT=80 ALT=\"Ein Rad\"></P>\r\n"
    "<UL>\r\n<LI>Kostenvoranschlag gratis\r\n<LI>Abholung im Stadtgebiet\r\n</UL>\r\n</BODY>\r\n</HTML>\r\n";
// A contact page: UTF-8, CR LF, references the decoding of values and texts
// does not know (&ndash; &rarr; &bdquo;), the last paragraph opening with a picture.
const QByteArray s_baContact =
    "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"UTF-8\">\r\n<title>Kontakt</title>\r\n</head>\r\n<body>\r\n<main>\r\n"
    "<h1>So erreichen Sie uns</h1>\r\n"
    "<p>Telefon: 0721&nbsp;555&nbsp;0123 &ndash; E-Mail: <a href=\"mailto:werkstatt@kettenblatt.example\">werkstatt@kettenblatt.example</a></p>\r\n"
    "<p>Parkpl&auml;tze gibt es im Hof.</p>\r\n"
    "<p><img src='../Ressourcen/marke.gif' alt=\"&rarr;\"> Anfahrt: Stra&szlig;enbahn bis &bdquo;Lindenplatz&ldquo;.</p>\r\n"
    "</main>\r\n</body>\r\n</html>\r\n";

} // namespace

class PagepaneSaveTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        // A name none of the pages uses: a page's picture of a resource's name is linked to it on save.
        cStrWrite(m_clPaths.cStrGetResourceDirectory(), QStringLiteral("marke.gif"), s_baSavedPicture);
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "marke.gif"}, {"Type", 1}});
        lAdd(DBD_Coding, {{"Name", "Start"}});
        vLoadPlugin(PAGEPANE_PLUGIN);
        vShow();
    }
    CDesignHost& clHost() const { return *m_pclView->findChild<CDesignHost*>(QStringLiteral("1232")); }
    QWidget* pclKeyTarget() const { return clHost().focusProxy() ? clHost().focusProxy() : &clHost(); }

    // The page as a template of the project, shown in the editor.
    QString clStrOpen(const QString& clStrName, const QByteArray& baBytes)
    {
        const QString clStrPath = cStrWrite(m_clPaths.cStrGetTemplateDirectory(), clStrName, baBytes);
        const long lTemplate = lAdd(DBD_Template, {{"Name", clStrName}, {"Source", clStrName}});
        static_cast<CDBTemplate&>(*pclRecord(DBD_Template, lTemplate)).vReparseTemplate(nullptr);
        QSignalSpy clState(&clHost(), &CDesignHost::vStateChanged);
        vNotify(DBD_Template, lTemplate);
        EXPECT_TRUE(clState.wait(s_iSaveWaitMs)) << cStrReports().toStdString();
        // The user clicks into the page before editing it: the page has the focus, which typing, cut and paste need.
        m_pclView->window()->activateWindow();
        pclKeyTarget()->setFocus();
        // The page takes the click after the call returns; a selection made
        // before the click has arrived would be dropped by it.
        clEvaluate(QStringLiteral("window.clicked = false; document.addEventListener('mouseup', () => { window.clicked = true; }, {once: true, capture: true}); 1"));
        QTest::mouseClick(pclKeyTarget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pclKeyTarget()->hasFocus() && clEvaluate(QStringLiteral("window.clicked")).toBool(); }, s_iSaveWaitMs));
        return clStrPath;
    }
    QVariant clEvaluate(const QString& clStrScript)
    {
        QVariant clResult;
        bool fDone = false;
        clHost().page()->runJavaScript(clStrScript, QWebEngineScript::ApplicationWorld, [&](const QVariant& clValue) {
            clResult = clValue;
            fDone = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fDone; }, s_iSaveWaitMs));
        return clResult;
    }
    void vWaitForState()
    {
        QSignalSpy clState(&clHost(), &CDesignHost::vStateChanged);
        while (!clHost().fIsStateCurrent())
            ASSERT_TRUE(clState.wait(s_iSaveWaitMs)) << cStrReports().toStdString();
    }
    // Selects by a script (in a block: the world keeps its names) and waits
    // for the page to tell the new selection.
    void vSelect(const QString& clStrScript)
    {
        QSignalSpy clState(&clHost(), &CDesignHost::vStateChanged);
        clEvaluate(QStringLiteral("getSelection().removeAllRanges(); { ") + clStrScript + QStringLiteral(" } 1"));
        ASSERT_TRUE(clState.count() > 0 || clState.wait(s_iSaveWaitMs));
    }
    // The word in the page's text, selected as a double click selects it.
    void vSelectWord(const char* pszWord)
    {
        vSelect(QStringLiteral("const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT); let t;"
                               "while ((t = w.nextNode()) && !t.data.includes('%1')); const i = t.data.indexOf('%1');"
                               "getSelection().setBaseAndExtent(t, i, t, i + %2);")
                    .arg(QLatin1String(pszWord), QString::number(qstrlen(pszWord))));
    }
    // Control and the key on the editing component, as the user presses them.
    void vKey(Qt::Key eKey)
    {
        QTest::keyClick(pclKeyTarget(), eKey, Qt::ControlModifier);
        vWaitForState();
    }
    // Runs the work on the next modal dialog of the name, while the command that opened it waits.
    static void vOnDialog(const char* pszName, std::function<void(QDialog&)> fnWork)
    {
        auto* pclPoll = new QTimer(qApp);
        QObject::connect(pclPoll, &QTimer::timeout, pclPoll, [pclPoll, pszName, fnWork] {
            auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!pclDialog || pclDialog->objectName() != QLatin1String(pszName))
                return;
            pclPoll->deleteLater();
            pclPoll->stop();
            fnWork(*pclDialog);
        });
        pclPoll->start(20);
    }
    QByteArray baSaved(const QString& clStrPath)
    {
        vToolbar(TOOLBAR_APPLY);
        EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
        return baReadFile(clStrPath);
    }

    // One move by cut and paste (Ctrl+X, Ctrl+V with the caret at the end of
    // the target) on its own page, and the page as it must be saved.
    struct CMove {
        const char* pszName;
        QString clStrSelect;     // selects what is cut
        const char* pszTarget;   // the element at whose end the caret goes
        QByteArray baFrom;       // what the cut takes, with the line end before it
        QByteArray baTo;         // the target, and how it stands after the paste
        QByteArray baToAfter;
        const char* pszMark;     // what the clipboard holds once the cut is there
    };
    void vMoveAndCompare(const QByteArray& baPage, const CMove& clMove)
    {
        SCOPED_TRACE(clMove.pszName);
        // Two moves may cut the same text: the wait below sees only this one's cut.
        QApplication::clipboard()->clear();
        const QString clStrPath = clStrOpen(QStringLiteral("bewegt-%1.html").arg(QLatin1String(clMove.pszName)), baPage);
        vSelect(clMove.clStrSelect);
        vKey(Qt::Key_X);
        // The engine hands the cut to the clipboard after the page has changed.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QMimeData* pclData = QGuiApplication::clipboard()->mimeData();
            return pclData && (pclData->html() + pclData->text()).contains(QString::fromUtf8(clMove.pszMark));
        }, s_iSaveWaitMs));
        vSelect(QStringLiteral("const r = document.createRange(); r.selectNodeContents(document.querySelector('%1')); r.collapse(false);"
                               "getSelection().addRange(r);")
                    .arg(QLatin1String(clMove.pszTarget)));
        vKey(Qt::Key_V);
        // The page takes the paste after the key's state; the save must come after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return clHost().clStrDocumentHtml().contains(QString::fromUtf8(clMove.pszMark)); }, s_iSaveWaitMs));
        QByteArray baExpected = baPage;
        ASSERT_TRUE(baExpected.contains(clMove.baFrom) && baExpected.contains(clMove.baTo));
        baExpected.replace(clMove.baFrom, "");
        baExpected.replace(clMove.baTo, clMove.baToAfter);
        EXPECT_EQ(baSaved(clStrPath).toStdString(), baExpected.toStdString());
    }
};

// Opened and saved: the same bytes; a word replaced: that word changed,
// nothing else; saved once more without an edit: the same bytes again.
TEST_F(PagepaneSaveTest, ASaveWithoutAnEditKeepsThePageAndAReplacedWordChangesOnlyThatWord)
{
    const QString clStrFixtures = QStringLiteral(LEXER_FIXTURES);
    const struct {
        const char* pszName;
        QByteArray baPage;   // empty: the lexer's test page of that name
        const char* pszWord;   // replaced by "Xyz"; null: no word to replace
    } aclCases[] = {
        {"empty.htm", {}, nullptr},
        {"labels.html", {}, nullptr},
        {"meta-utf8.html", {}, nullptr},
        {"page.htm", {}, "weiter"},
        {"scripts.htm", {}, nullptr},
        {"sloppy.htm", {}, "rot"},
        {"utf8.htm", {}, nullptr},
        {"modern.html", s_baModern, "backen"},
        {"alt.htm", s_baOld, "der"},
        {"erklaert.htm", s_baDeclared, "Wurst"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        const QByteArray baPage = clCase.baPage.isEmpty() && qstrcmp(clCase.pszName, "empty.htm") != 0
                                      ? baReadFile(clStrFixtures + u'/' + QLatin1String(clCase.pszName))
                                      : clCase.baPage;
        const QString clStrPath = clStrOpen(QLatin1String(clCase.pszName), baPage);
        // As the template loader left it: it gives a label the ID of its name.
        const QByteArray baOpened = baReadFile(clStrPath);
        EXPECT_EQ(baSaved(clStrPath).toStdString(), baOpened.toStdString());
        if (!clCase.pszWord)
            continue;
        // The new word comes from the clipboard, pasted over the selected one
        // with Ctrl+V (keys typed into the engine do not reach it headless).
        QApplication::clipboard()->setText(QStringLiteral("Xyz"));
        vSelectWord(clCase.pszWord);
        vKey(Qt::Key_V);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clHost().fIsModified() && clHost().clStrDocumentHtml().contains(QStringLiteral("Xyz")); }, s_iSaveWaitMs));
        QByteArray baExpected = baOpened;
        baExpected.replace(baOpened.indexOf(clCase.pszWord), qstrlen(clCase.pszWord), "Xyz");
        EXPECT_EQ(baSaved(clStrPath).toStdString(), baExpected.toStdString());
        EXPECT_EQ(baSaved(clStrPath).toStdString(), baExpected.toStdString());
    }
}

TEST_F(PagepaneSaveTest, APictureInsertedThroughTheImageDialogIsTheOnlyChange)
{
    const QString clStrPath = clStrOpen(QStringLiteral("modern.html"), s_baModern);
    vSelect(QStringLiteral("const t = document.querySelectorAll('p')[1].firstChild; getSelection().setBaseAndExtent(t, 0, t, 0);"));
    vOnDialog("168", [](QDialog& clDialog) {
        clDialog.findChild<QLineEdit*>(QStringLiteral("1204"))->setText(QStringLiteral("Logo"));
        clDialog.accept();
    });
    m_pclView->findChild<QToolBar*>(QStringLiteral("159"))->findChild<QAction*>(QStringLiteral("32792"))->trigger();
    vWaitForState();
    EXPECT_EQ(baSaved(clStrPath).toStdString(),
              QByteArray(s_baModern).replace("<p>Unser", "<p><img src='../Ressourcen/marke.gif'>Unser").toStdString());
}

// Cut (Ctrl+X) and paste (Ctrl+V) with the caret at the end of the target:
// the element goes whole behind the target's block, on a line of its own
// indented as the target, with the page's line end, and nothing stays where
// it was.
TEST_F(PagepaneSaveTest, CutAndPasteMoveAParagraphAListItemATableRowAndAPictureWhole)
{
    const QByteArray baPage =
        "<!DOCTYPE html>\n<html>\n<head><title>t</title></head>\n<body>\n<main>\n"
        "  <p id=\"a\">Erster Absatz.</p>\n  <p id=\"b\">Zweiter Absatz.</p>\n"
        "  <ul>\n    <li>Brot</li>\n    <li>Kuchen</li>\n  </ul>\n"
        "  <table>\n  <tbody>\n    <tr><td>Eins</td><td>1</td></tr>\n    <tr><td>Zwei</td><td>2</td></tr>\n  </tbody>\n  </table>\n"
        "  <p><img src=\"../Ressourcen/marke.gif\"></p>\n"
        "</main>\n</body>\n</html>\n";
    // Selects the last row or item, its text from the first cell's start to the last one's end.
    const char* pszSelectLast = "const e = document.querySelector('%1:last-child'); const a = e.firstChild.firstChild || e.firstChild;"
                                "const b = e.lastChild.firstChild || e.lastChild; getSelection().setBaseAndExtent(a, 0, b, b.length);";
    const struct {
        const QByteArray& baPage;
        CMove clMove;
    } aclCases[] = {
        {baPage, {"Absatz", "const t = document.getElementById('a').firstChild; getSelection().setBaseAndExtent(t, 0, t, t.length);", "#b",
         "\n  <p id=\"a\">Erster Absatz.</p>", "<p id=\"b\">Zweiter Absatz.</p>",
         "<p id=\"b\">Zweiter Absatz.</p>\n  <p id=\"a\">Erster Absatz.</p>", "Erster Absatz."}},
        {baPage, {"Listenpunkt", "const t = document.querySelector('li').firstChild; getSelection().setBaseAndExtent(t, 0, t, t.length);", "li:last-child",
         "\n    <li>Brot</li>", "<li>Kuchen</li>", "<li>Kuchen</li>\n    <li>Brot</li>", "Brot"}},
        {baPage, {"Tabellenzeile", "const c = document.querySelectorAll('td'); getSelection().setBaseAndExtent(c[0].firstChild, 0, c[1].firstChild, 1);",
         "tr:last-child td:last-child", "\n    <tr><td>Eins</td><td>1</td></tr>", "<tr><td>Zwei</td><td>2</td></tr>",
         "<tr><td>Zwei</td><td>2</td></tr>\n    <tr><td>Eins</td><td>1</td></tr>", "Eins"}},
        {baPage, {"Bild", "document.querySelector('img').click();", "#a", "\n  <p><img src=\"../Ressourcen/marke.gif\"></p>",
         "Erster Absatz.</p>", "Erster Absatz.<img src=\"../Ressourcen/marke.gif\"></p>", "marke.gif"}},
        // The first row or item has no line break before it: the pasted one takes the one after it,
        // or a lone row the one before its table body.
        {s_baOldRows, {"ZeileNachDerErsten", QString::fromLatin1(pszSelectLast).arg(QLatin1String("tr")), "tr:first-child th:last-child",
         "\r\n<TR><TD>Gro\xDF" "e Inspektion</TD><TD>79</TD></TR>", "<TR><TH ALIGN=left>Leistung</TH><TH>Preis</TH></TR>",
         "<TR><TH ALIGN=left>Leistung</TH><TH>Preis</TH></TR>\r\n<TR><TD>Gro\xDF" "e Inspektion</TD><TD>79</TD></TR>", "Inspektion"}},
        {s_baOldRows, {"PunktNachDemErsten", QString::fromLatin1(pszSelectLast).arg(QLatin1String("li")), "li:first-child",
         "\r\n<LI>Torte</LI>", "<LI>Brot</LI>", "<LI>Brot</LI>\r\n<LI>Torte</LI>", "Torte"}},
        {s_baIndentedRows, {"EingerueckteZeile", QString::fromLatin1(pszSelectLast).arg(QLatin1String("tr")),
         "tr:first-child th:last-child", "\n    <tr><td>Sonntag</td><td>zu</td></tr>", "<tr><th>Tag</th><th>Uhrzeit</th></tr>",
         "<tr><th>Tag</th><th>Uhrzeit</th></tr>\n    <tr><td>Sonntag</td><td>zu</td></tr>", "Sonntag"}},
        {s_baIndentedRows, {"ZeileZurEinzigen", QString::fromLatin1(pszSelectLast).arg(QLatin1String("tr")), "table:last-of-type td",
         "\n    <tr><td>Sonntag</td><td>zu</td></tr>", "<tr><td>Allein</td></tr>",
         "<tr><td>Allein</td></tr>\n    <tr><td>Sonntag</td><td>zu</td></tr>", "Sonntag"}},
    };
    for (const auto& clCase : aclCases)
        vMoveAndCompare(clCase.baPage, clCase.clMove);
}

// A paragraph moved in an old page with capitals and in a page whose
// references the value and text decoding does not know: the moved paragraph
// keeps its bytes, the target its end tag, the last paragraph its picture.
TEST_F(PagepaneSaveTest, AParagraphMovedInAnOldPageOrOneWithReferencesKeepsItsBytesAndTheTarget)
{
    const CMove clPrices = {"Preise", "const t = document.querySelector('p').firstChild; getSelection().setBaseAndExtent(t, 0, t, t.length);",
                            "p:last-of-type", "\r\n<P>F\xFCr Lastenr\xE4" "der berechnen wir einen Aufschlag von 20 Prozent.</P>",
                            "ALT=\"Ein Rad\"></P>",
                            "ALT=\"Ein Rad\"></P>\r\n<P>F\xFCr Lastenr\xE4" "der berechnen wir einen Aufschlag von 20 Prozent.</P>", "Aufschlag"};
    vMoveAndCompare(s_baPrices, clPrices);
    const QByteArray baPhone =
        "<p>Telefon: 0721&nbsp;555&nbsp;0123 &ndash; E-Mail: <a href=\"mailto:werkstatt@kettenblatt.example\">werkstatt@kettenblatt.example</a></p>";
    const CMove clContact = {"Kontakt",
                             "const p = document.querySelector('p'); const a = p.querySelector('a').firstChild;"
                             "getSelection().setBaseAndExtent(p.firstChild, 0, a, a.length);",
                             "p:last-of-type", "\r\n" + baPhone, "&bdquo;Lindenplatz&ldquo;.</p>",
                             "&bdquo;Lindenplatz&ldquo;.</p>\r\n" + baPhone, "Telefon"};
    vMoveAndCompare(s_baContact, clContact);
}

// The context menu's "Bearbeiten" › "Einfügen" is offered where a caret
// stands and takes what a cut left on the clipboard, as Ctrl+V does: the
// page itself may not read the clipboard, so the engine alone never offers it.
TEST_F(PagepaneSaveTest, TheContextMenusPasteTakesWhatACutLeftOnTheClipboard)
{
    const QByteArray baPage = "<!DOCTYPE html>\n<html>\n<head><title>t</title></head>\n<body>\n"
                              "<p id=\"a\">Erster Absatz.</p>\n<p id=\"b\">Zweiter Absatz.</p>\n</body>\n</html>\n";
    const QString clStrPath = clStrOpen(QStringLiteral("kontextmenue.html"), baPage);
    vSelect(QStringLiteral("const t = document.getElementById('a').firstChild; getSelection().setBaseAndExtent(t, 0, t, t.length);"));
    vKey(Qt::Key_X);
    ASSERT_TRUE(QTest::qWaitFor([] {
        const QMimeData* pclData = QGuiApplication::clipboard()->mimeData();
        return pclData && pclData->html().contains(QLatin1String("Erster Absatz."));
    }, s_iSaveWaitMs));
    vSelect(QStringLiteral("const r = document.createRange(); r.selectNodeContents(document.querySelector('#b')); r.collapse(false);"
                           "getSelection().addRange(r);"));
    // The menu the page's right click opens, answered while it is shown.
    bool fShown = false;
    bool fOffered = false;
    auto* pclPoll = new QTimer(qApp);
    QObject::connect(pclPoll, &QTimer::timeout, pclPoll, [&, pclPoll] {
        auto* pclPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pclPopup || pclPopup->objectName() != QLatin1String("173"))
            return;
        pclPoll->stop();
        pclPoll->deleteLater();
        fShown = true;
        QAction* pclPaste = nullptr;
        for (QAction* pclEntry : pclPopup->actions())
            if (pclEntry->menu() && pclEntry->text() == QLatin1String("&Bearbeiten"))
                for (QAction* pclItem : pclEntry->menu()->actions())
                    if (pclItem->text().startsWith(QStringLiteral("&Einfügen")))
                        pclPaste = pclItem;
        fOffered = pclPaste && pclPaste->isEnabled();
        pclPopup->close();
        if (fOffered)
            pclPaste->trigger();
    });
    pclPoll->start(20);
    emit clHost().customContextMenuRequested(QPoint(4, 4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fShown; }, s_iSaveWaitMs));
    ASSERT_TRUE(fOffered) << "\"Einfügen\" is greyed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return clHost().clStrDocumentHtml().contains(QLatin1String("Erster Absatz.")); }, s_iSaveWaitMs));
    QByteArray baExpected = baPage;
    baExpected.replace("\n<p id=\"a\">Erster Absatz.</p>", "");
    baExpected.replace("<p id=\"b\">Zweiter Absatz.</p>", "<p id=\"b\">Zweiter Absatz.</p>\n<p id=\"a\">Erster Absatz.</p>");
    EXPECT_EQ(baSaved(clStrPath).toStdString(), baExpected.toStdString());
}
