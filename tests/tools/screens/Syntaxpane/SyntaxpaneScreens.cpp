// The source editor with a coloured page and each of its dialogs.
#include "tools/screens/ScreenRegistry.h"

#include "Syntaxpane/CFindTextDlg.h"
#include "Syntaxpane/CGotoLineDlg.h"
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CReplaceTextDlg.h"
#include "Syntaxpane/CSyntaxColorDlg.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include <QDir>
#include <QFile>
#include <QFontDialog>

namespace {

// Sixteen lines, each ending in CR LF, that mix the kinds of text to be coloured: tags with
// attributes, a comment running over two lines, a <** **> block inside an attribute value and
// another over two lines, a ##Preis## parameter and a script. The bytes are read back with
// fromUtf8, so the umlauts depend on this source being UTF-8.
const char* const s_pszSyntaxpaneScreenPage =
    "<HTML>\r\n"
    "<HEAD><TITLE>Willkommen</TITLE></HEAD>\r\n"
    "<BODY BGCOLOR=\"#ffffff\">\r\n"
    "<!-- Kopfzeile mit dem Namen\r\n"
    "     der Präsentation -->\r\n"
    "<TABLE WIDTH=\"100%\" BORDER=0>\r\n"
    "  <TR><TD CLASS=\"kopf\"><A HREF=\"<** Seite.Link **>\">Übersicht</A></TD></TR>\r\n"
    "</TABLE>\r\n"
    "<P>Preis: ##Preis## Euro</P>\r\n"
    "<SCRIPT>\r\n"
    "  var i = 12;\r\n"
    "</SCRIPT>\r\n"
    "<** Dim i: i = 12 ' Zähler\r\n"
    "   If i > 10 Then Antwort = \"groß\" **>\r\n"
    "</BODY>\r\n"
    "</HTML>\r\n";

// An editor in a host window, with the keyword file and profile in the scratch folder.
std::unique_ptr<QWidget> pclSyntaxpaneScreenHost(const Screens::SScreenFixture& clFixture, CHtmlCodeView*& pclView)
{
    const QDir clScratch(clFixture.clStrScratchDir);
    QFile clKeywords(clScratch.filePath(QStringLiteral("Keywords.txt")));
    // One section per keyword group, one upper-case word per line. The words cover the tags,
    // attributes and Basic keywords used in the page above, so a new tag there needs its word here
    // too. If the file cannot be opened nothing is written, and the editor is still given its
    // path.
    if (clKeywords.open(QIODevice::WriteOnly))
        clKeywords.write("[HTML-Elemente]\r\nA\r\nBODY\r\nHEAD\r\nHTML\r\nP\r\nSCRIPT\r\nTABLE\r\nTD\r\nTITLE\r\nTR\r\n"
                         "[HTML-Attribute]\r\nBGCOLOR\r\nBORDER\r\nCLASS\r\nHREF\r\nWIDTH\r\n"
                         "[VBScript KeyWords]\r\nDIM\r\nIF\r\nTHEN\r\n");
    // Closing flushes the words to disk before SetKeywordPath below names the file to the editor.
    clKeywords.close();
    auto pclHost = std::make_unique<QWidget>();
    pclHost->setObjectName(QStringLiteral("SyntaxpaneEditor"));
    pclHost->setWindowTitle(QStringLiteral("Quelltext"));
    pclHost->resize(640, 330);
    auto* pclPlaceholder = new CViewPosStatic(pclHost.get());
    // This name has to equal the string given to SubClassViewPosStatic below, which gets only the
    // name and the host to work with.
    pclPlaceholder->setObjectName(QStringLiteral("1100"));
    pclPlaceholder->setGeometry(8, 8, 624, 314);
    auto* pclPane = new CSyntaxpane;
    // The pane is created without a parent. From here on the host owns it and deletes it, so no
    // caller may delete it.
    pclPane->setParent(pclHost.get());
    pclPane->SetKeywordPath(clScratch.filePath(QStringLiteral("Keywords.txt")));
    // Nothing here writes this file. The path keeps the editor's profile inside the scratch
    // folder.
    pclPane->SetIniPath(clScratch.filePath(QStringLiteral("Syntaxpane.ini")));
    pclPane->SubClassViewPosStatic(QStringLiteral("1100"), pclHost.get());
    pclPane->SetText(QString::fromUtf8(s_pszSyntaxpaneScreenPage));
    // The same two characters enclose Preis in the page, so the marker and the page text must be
    // changed together.
    pclPane->SetParameterMarker(QStringLiteral("##"));
    // Handed out beside the host as a plain pointer. The caller does not own the view and should
    // use it only while the host is alive.
    pclView = pclPane->pclGetView();
    return pclHost;
}

// A dialog of the editor; the editor it works on lives hidden inside it.
template <typename Dialog, typename Make>
std::unique_ptr<QWidget> pclSyntaxpaneScreenDialog(const Screens::SScreenFixture& clFixture, Make fnMake)
{
    CHtmlCodeView* pclView = nullptr;
    std::unique_ptr<QWidget> pclHost = pclSyntaxpaneScreenHost(clFixture, pclView);
    // The maker receives the view by reference, so the host has to exist before the dialog does.
    std::unique_ptr<Dialog> pclDialog = fnMake(*pclView);
    // Frees the dialog from any parent the maker gave it, so the returned unique_ptr is its sole
    // owner, and makes it a top-level window. It has to come before the next line: if the dialog
    // still sat somewhere inside the host, making the host its child would close a circle of
    // parents.
    pclDialog->setParent(nullptr, Qt::Dialog);
    // As a child the host is deleted in the QWidget part of the dialog's destructor. The editor
    // therefore still exists while the dialog's own destructor runs.
    pclHost->setParent(pclDialog.get());
    // The dialog owns the host now. Without release() the unique_ptr would destroy the editor on
    // return, while the dialog lives on. The explicit hide() keeps Qt from showing the host along
    // with its new parent.
    pclHost.release()->hide();
    return pclDialog;
}

const Screens::CScreenRegistration s_clSyntaxpaneEditorScreen([](const Screens::SScreenFixture& clFixture) {
    // Only there to satisfy the out-parameter; this picture shows the host itself.
    CHtmlCodeView* pclView = nullptr;
    return pclSyntaxpaneScreenHost(clFixture, pclView);
});

const Screens::CScreenRegistration s_clSyntaxpaneFindScreen([](const Screens::SScreenFixture& clFixture) {
    return pclSyntaxpaneScreenDialog<CFindTextDlg>(clFixture, [](CHtmlCodeView& clView) {
        SFindOptions clOptions;
        // The word stands in the page as the text of its link.
        clOptions.clStrFindWhat = QStringLiteral("Übersicht");
        return std::make_unique<CFindTextDlg>(clView, clOptions);
    });
});

const Screens::CScreenRegistration s_clSyntaxpaneReplaceScreen([](const Screens::SScreenFixture& clFixture) {
    return pclSyntaxpaneScreenDialog<CReplaceTextDlg>(clFixture, [](CHtmlCodeView& clView) {
        SFindOptions clOptions;
        // The page has this word once, after the price, so the pair of texts fits the page being
        // edited.
        clOptions.clStrFindWhat = QStringLiteral("Euro");
        clOptions.clStrReplaceWith = QStringLiteral("€");
        return std::make_unique<CReplaceTextDlg>(clView, clOptions);
    });
});

const Screens::CScreenRegistration s_clSyntaxpaneGotoScreen([](const Screens::SScreenFixture& clFixture) {
    // This dialog takes no view. The helper still builds the editor and hides it inside the
    // dialog, as it does for the others.
    return pclSyntaxpaneScreenDialog<CGotoLineDlg>(clFixture, [](CHtmlCodeView&) {
        auto pclDialog = std::make_unique<CGotoLineDlg>();
        // The page has 16 lines, so 12 lies within it; counted from 1 it is the line that closes
        // the script.
        pclDialog->vSetLineNumber(12);
        return pclDialog;
    });
});

const Screens::CScreenRegistration s_clSyntaxpaneColorScreen([](const Screens::SScreenFixture& clFixture) {
    return pclSyntaxpaneScreenDialog<CSyntaxColorDlg>(clFixture, [](CHtmlCodeView& clView) {
        // The colours come from the live view in the hidden host, not from a copy set up for the
        // picture.
        return std::make_unique<CSyntaxColorDlg>(clView.clColors());
    });
});

const Screens::CScreenRegistration s_clSyntaxpaneFontScreen([](const Screens::SScreenFixture& clFixture) {
    // Here the view makes the dialog itself, so the helper is used with Qt's own QFontDialog as
    // its type.
    return pclSyntaxpaneScreenDialog<QFontDialog>(clFixture,
                                                  [](CHtmlCodeView& clView) { return clView.pclCreateFontDialog(); });
});

} // namespace
