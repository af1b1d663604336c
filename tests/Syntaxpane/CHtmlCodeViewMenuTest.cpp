#include "SyntaxpaneFixture.h"

#include "support/TypeText.h"

#include "Syntaxpane/CHtmlCodeHighlighter.h"
#include "Syntaxpane/HtmlCodeCommands.h"

#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>

namespace {

using CHtmlCodeViewMenu = CSyntaxpaneFixture;

// The texts of a menu's items, pop-ups by their titles.
QStringList aclStrMenuTexts(const QMenu& clMenu)
{
    QStringList aclStr;
    for (const QAction* pclAction : clMenu.actions())
        if (!pclAction->isSeparator())
            aclStr.append(pclAction->menu() ? pclAction->menu()->title() : pclAction->text());
    return aclStr;
}

const QMenu* pclSubMenu(const QMenu& clMenu, const QString& clStrTitle)
{
    for (const QAction* pclAction : clMenu.actions())
        if (pclAction->menu() && pclAction->menu()->title() == clStrTitle)
            return pclAction->menu();
    return nullptr;
}

int iActionLabelDialog(void*, QString, QString&, QString&, QString&, QString&, QString&, QString&, QString&,
                       QString& clStrTag)
{
    clStrTag = QStringLiteral("<INPUT ID=\"ATV_neu\">");
    return 1;
}

class CElevenScripts : public CExtProgHandler {
public:
    int iGetCount() override { return 11; }
    QString cStrGetName(int iIndex) override { return QStringLiteral("S%1").arg(iIndex); }
    bool fRun(int, QString&) override { return false; }
};

TEST_F(CHtmlCodeViewMenu, UndoAndRedoItemsNameTheAction)
{
    vCreate();
    std::unique_ptr<QMenu> pclMenu(clView().pclCreateContextMenu());
    EXPECT_EQ(aclStrMenuTexts(*pclSubMenu(*pclMenu, QStringLiteral("Bearbeiten"))).mid(0, 2),
              (QStringList{QStringLiteral("&Rückgängig\tStrg+Z"), QStringLiteral("&Wiederherstellen\tStrg+Shift+Z")}));
    vTypeText(&clView(), QStringLiteral("a<ä"));
    pclMenu.reset(clView().pclCreateContextMenu());
    EXPECT_EQ(aclStrMenuTexts(*pclSubMenu(*pclMenu, QStringLiteral("Bearbeiten")))[0],
              QStringLiteral("&Rückgängig: Eingabe\tStrg+Z"));
    clView().selectAll();
    QTest::keyClick(&clView(), Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&clView(), Qt::Key_Z, Qt::ControlModifier);
    pclMenu.reset(clView().pclCreateContextMenu());
    EXPECT_EQ(aclStrMenuTexts(*pclSubMenu(*pclMenu, QStringLiteral("Bearbeiten"))).mid(0, 2),
              (QStringList{QStringLiteral("&Rückgängig: Eingabe\tStrg+Z"),
                           QStringLiteral("&Wiederherstellen: HTML kodieren\tStrg+Shift+Z")}));
}

// "Ausschneiden" and "Kopieren" both need a selection; cutting also a writable text.
TEST_F(CHtmlCodeViewMenu, CutAndCopyAreOfferedOnlyForASelection)
{
    vCreate();
    vTypeText(&clView(), QStringLiteral("<p>Grüße</p>"));
    const auto fnEnabled = [this](const QString& clStrText) {
        std::unique_ptr<QMenu> pclMenu(clView().pclCreateContextMenu());
        for (const QAction* pclAction : pclSubMenu(*pclMenu, QStringLiteral("Bearbeiten"))->actions())
            if (pclAction->text() == clStrText)
                return pclAction->isEnabled();
        ADD_FAILURE() << qPrintable(clStrText);
        return false;
    };
    struct SCase {
        bool fSelect;
        bool fReadOnly;
        bool fCut;
        bool fCopy;
    };
    const SCase aCases[] = {{false, false, false, false}, {true, false, true, true}, {true, true, false, true}, {false, true, false, false}};
    for (const SCase& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.fSelect << c.fReadOnly);
        QTextCursor clCursor = clView().textCursor();
        clCursor.movePosition(QTextCursor::End);
        clView().setTextCursor(clCursor);
        if (c.fSelect)
            QTest::keyClick(&clView(), Qt::Key_Left, Qt::ShiftModifier);
        clView().setReadOnly(c.fReadOnly);
        EXPECT_EQ(fnEnabled(QStringLiteral("Ausschneiden\tStrg+X")), c.fCut);
        EXPECT_EQ(fnEnabled(QStringLiteral("Kopieren\tStrg+C")), c.fCopy);
        clView().setReadOnly(false);
    }
}

TEST_F(CHtmlCodeViewMenu, ScriptsPopUpGivesShortcutsToTheFirstTenOnly)
{
    CElevenScripts clScripts;
    vCreate();
    std::unique_ptr<QMenu> pclMenu(clView().pclCreateContextMenu());
    EXPECT_EQ(aclStrMenuTexts(*pclMenu),
              (QStringList{QStringLiteral("Datei"), QStringLiteral("Bearbeiten"), QStringLiteral("Einstellungen")}));
    m_pclPane->vSetExtProgHandler(&clScripts);
    pclMenu.reset(clView().pclCreateContextMenu());
    EXPECT_EQ(aclStrMenuTexts(*pclMenu), (QStringList{QStringLiteral("Datei"), QStringLiteral("Bearbeiten"),
                                                      QStringLiteral("Skripte"), QStringLiteral("Einstellungen")}));
    const QStringList aclStrScripts = aclStrMenuTexts(*pclSubMenu(*pclMenu, QStringLiteral("Skripte")));
    ASSERT_EQ(aclStrScripts.size(), 11);
    EXPECT_EQ(aclStrScripts[0], QStringLiteral("S0\tStrg+1"));
    EXPECT_EQ(aclStrScripts[8], QStringLiteral("S8\tStrg+9"));
    EXPECT_EQ(aclStrScripts[9], QStringLiteral("S9\tStrg+0"));
    EXPECT_EQ(aclStrScripts[10], QStringLiteral("S10"));
}

TEST_F(CHtmlCodeViewMenu, ActionLabelItemSaysWhetherTheCaretIsOnALabel)
{
    vCreate();
    m_pclPane->SetEditActionLabelFunction(&iActionLabelDialog, nullptr);
    struct SCase {
        const char* pszText;
        int iCaret;
        const char* pszItem;
    };
    const SCase aclCases[] = {
        {"x <INPUT ID=\"ATV_1\" VALUE=\"m\"> y", 8, "Aktionsmarke bearbeiten...\tStrg+M"},
        {"x <INPUT ID=\"ATV_1\" VALUE=\"m\"> y", 2, "Aktionsmarke bearbeiten...\tStrg+M"},
        {"x <INPUT ID=\"feld\" VALUE=\"m\"> y", 8, "Aktionsmarke einfügen...\tStrg+M"},
        {"x y", 1, "Aktionsmarke einfügen...\tStrg+M"},
    };
    for (const SCase& cl : aclCases) {
        SCOPED_TRACE(cl.pszText);
        m_pclPane->SetText(QString::fromUtf8(cl.pszText));
        QTextCursor clCursor = clView().textCursor();
        clCursor.setPosition(cl.iCaret);
        clView().setTextCursor(clCursor);
        std::unique_ptr<QMenu> pclMenu(clView().pclCreateContextMenu());
        EXPECT_EQ(aclStrMenuTexts(*pclSubMenu(*pclMenu, QStringLiteral("Bearbeiten"))).last(),
                  QString::fromUtf8(cl.pszItem));
    }
    // On a label the callback's tag replaces it.
    m_pclPane->SetText(QStringLiteral("x <INPUT ID=\"ATV_1\"> y"));
    QTextCursor clCursor = clView().textCursor();
    clCursor.setPosition(5);
    clView().setTextCursor(clCursor);
    QTest::keyClick(&clView(), Qt::Key_M, Qt::ControlModifier);
    QString clStr;
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("x <INPUT ID=\"ATV_neu\"> y"));
}

// The blocks whose layouts keep their shaped glyphs.
int iBlocksKeepingShapes(const QTextDocument& clDocument)
{
    int iCount = 0;
    for (QTextBlock cl = clDocument.firstBlock(); cl.isValid(); cl = cl.next())
        iCount += cl.layout()->cacheEnabled() ? 1 : 0;
    return iCount;
}

TEST_F(CHtmlCodeViewMenu, OnlyShownLinesGetColoursUntilTheyComeIntoViewAndKeepTheirShapesWhileShown)
{
    vCreate();
    QStringList aclStrLines;
    for (int i = 0; i < 3000; ++i)
        aclStrLines.append(QStringLiteral("<a href=\"%1\">Zeile</a>").arg(i));
    m_pclPane->SetText(aclStrLines.join(QStringLiteral("\r\n")));
    clView().viewport()->repaint();
    const QTextDocument& clDocument = *clView().document();
    EXPECT_TRUE(CHtmlCodeHighlighter::fIsColoured(clDocument.firstBlock()));
    EXPECT_FALSE(clDocument.firstBlock().layout()->formats().isEmpty());
    EXPECT_TRUE(clDocument.firstBlock().layout()->cacheEnabled());
    EXPECT_FALSE(CHtmlCodeHighlighter::fIsColoured(clDocument.lastBlock()));
    EXPECT_TRUE(clDocument.lastBlock().layout()->formats().isEmpty());
    EXPECT_FALSE(clDocument.lastBlock().layout()->cacheEnabled());
    const int iShown = iBlocksKeepingShapes(clDocument);
    EXPECT_GT(iShown, 5);
    EXPECT_LT(iShown, 40);
    // Every line has its cookie all the same.
    EXPECT_EQ(clDocument.lastBlock().userState(), 0);
    // New lines at the top push the shown lines below the view by edits, not by scrolling.
    clView().moveCursor(QTextCursor::Start);
    for (int i = 0; i < 2 * iShown; ++i) {
        QTest::keyClick(&clView(), Qt::Key_Return);
        clView().viewport()->repaint();
    }
    EXPECT_LE(iBlocksKeepingShapes(clDocument), iShown);
    EXPECT_FALSE(clDocument.findBlockByNumber(3 * iShown - 1).layout()->cacheEnabled());
    QTest::keyClick(&clView(), Qt::Key_End, Qt::ControlModifier);
    clView().viewport()->repaint();
    EXPECT_TRUE(CHtmlCodeHighlighter::fIsColoured(clDocument.lastBlock()));
    EXPECT_FALSE(clDocument.lastBlock().layout()->formats().isEmpty());
    EXPECT_TRUE(clDocument.lastBlock().layout()->cacheEnabled());
    // A line that left the view lets its shapes go and is laid out again when needed.
    EXPECT_FALSE(clDocument.firstBlock().layout()->cacheEnabled());
    EXPECT_EQ(clDocument.firstBlock().layout()->lineCount(), 0);
    EXPECT_LE(iBlocksKeepingShapes(clDocument), iShown + 1);
}

TEST_F(CHtmlCodeViewMenu, LinesDrawnFromKeptShapesLookLikeLinesShapedAnew)
{
    vCreate();
    m_pclPane->SetText(QStringLiteral("<p class=\"a\">Gr\u00f6\u00dfe</p>\r\n<!-- c -->\r\n<% x = 1 %>\r\nText"));
    clView().setFocus();
    clView().viewport()->repaint();
    // Typed, taken back, recoloured twice: each step changes shown lines.
    vTypeText(&clView(), QStringLiteral("<b>x</b>\r<!--"));
    clView().viewport()->repaint();
    QTest::keyClick(&clView(), Qt::Key_Backspace);
    clView().viewport()->repaint();
    QTest::keyClick(&clView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    clView().viewport()->repaint();
    QTest::keyClick(&clView(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    clView().setTextCursor(QTextCursor(clView().document()));
    const QImage clKept = clView().viewport()->grab().toImage();
    QString clStrText;
    m_pclPane->GetText(clStrText);
    m_pclPane->SetText(clStrText);
    clView().setTextCursor(QTextCursor(clView().document()));
    EXPECT_EQ(clView().viewport()->grab().toImage(), clKept);
}

TEST_F(CHtmlCodeViewMenu, ImportReplacesTheTextAsOneStepAndExportWritesTheChosenFile)
{
    vCreate();
    const QString clStrImport = m_clDir.filePath(QStringLiteral("import.htm"));
    QFile clFile(clStrImport);
    ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
    const char acImport[] = "<p>Gr\xFC\xDF" "e</p>\0Rest";
    clFile.write(acImport, sizeof acImport - 1);
    clFile.close();
    m_pclPane->SetText(QStringLiteral("alt"));
    m_clInteraction.vQueueChosenFile(clStrImport);
    QTest::keyClick(&clView(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QString clStr;
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("<p>Grüße</p>"));
    ASSERT_EQ(m_clInteraction.m_aclFileChoices.size(), 1);
    EXPECT_EQ(m_clInteraction.m_aclFileChoices[0].clStrTitle, QStringLiteral("Quelltext importieren"));
    EXPECT_TRUE(m_clInteraction.m_aclFileChoices[0].clStrFilter.startsWith(QStringLiteral("HTML-Dateien")));
    QTest::keyClick(&clView(), Qt::Key_Z, Qt::ControlModifier);
    m_pclPane->GetText(clStr);
    EXPECT_EQ(clStr, QStringLiteral("alt"));

    m_pclPane->SetExportName(QStringLiteral("skript.js"));
    const QString clStrExport = m_clDir.filePath(QStringLiteral("export.js"));
    m_clInteraction.vQueueChosenFile(clStrExport);
    QTest::keyClick(&clView(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(m_clInteraction.m_aclFileChoices.size(), 2);
    EXPECT_EQ(m_clInteraction.m_aclFileChoices[1].clStrFileName, QStringLiteral("skript.js"));
    EXPECT_TRUE(m_clInteraction.m_aclFileChoices[1].clStrFilter.startsWith(QStringLiteral("Skript-Dateien")));
    QFile clExported(clStrExport);
    ASSERT_TRUE(clExported.open(QIODevice::ReadOnly));
    EXPECT_EQ(clExported.readAll(), QByteArray("alt"));
}

TEST_F(CHtmlCodeViewMenu, AnImportedFileIsSavedWithItsLineEndsInAnEncodingThatReadsBackTheSame)
{
    const struct {
        const char* pszCase;
        QByteArray baTemplate;
        QByteArray baImport;
        QByteArray baSaved;
        QString clStrShown;
    } aCases[] = {
        {"1252 with CR LF into a template declaring UTF-8", "<html><head><meta charset=\"utf-8\"></head>\n<body>x</body></html>\n",
         "<p>\xE4\xF6\xFC \xC4\xD6\xDC \xDF \x80uro</p>\r\n<p>2</p>",
         "<p>\xC3\xA4\xC3\xB6\xC3\xBC \xC3\x84\xC3\x96\xC3\x9C \xC3\x9F \xE2\x82\xACuro</p>\r\n<p>2</p>",
         QStringLiteral("<p>äöü ÄÖÜ ß €uro</p>\n<p>2</p>")},
        {"UTF-8 declaring itself into a 1252 template", "<p>\xFC</p>\r\n",
         "<meta charset=\"utf-8\">\n<p>Gr\xC3\xBC\xC3\x9F" "e</p>",
         "<meta charset=\"utf-8\">\n<p>Gr\xC3\xBC\xC3\x9F" "e</p>", QStringLiteral("<meta charset=\"utf-8\">\n<p>Grüße</p>")},
        {"1252 into a template with a byte-order mark", "\xEF\xBB\xBF<p>x</p>", "<p>\xFC</p>",
         "\xEF\xBB\xBF<p>\xC3\xBC</p>", QStringLiteral("<p>ü</p>")},
    };
    vCreate();
    const QString clStrTemplate = m_clDir.filePath(QStringLiteral("vorlage.htm"));
    const QString clStrImport = m_clDir.filePath(QStringLiteral("import.htm"));
    const auto vWrite = [](const QString& clStrPath, const QByteArray& baBytes) {
        QFile clFile(clStrPath);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write(baBytes);
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCase);
        vWrite(clStrTemplate, c.baTemplate);
        vWrite(clStrImport, c.baImport);
        ASSERT_TRUE(m_pclPane->fLoadHtml(clStrTemplate));
        m_clInteraction.vQueueChosenFile(clStrImport);
        QTest::keyClick(&clView(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(m_pclPane->SaveHtml(clStrTemplate));
        QFile clSaved(clStrTemplate);
        ASSERT_TRUE(clSaved.open(QIODevice::ReadOnly));
        EXPECT_EQ(clSaved.readAll(), c.baSaved);
        ASSERT_TRUE(m_pclPane->fLoadHtml(clStrTemplate));
        EXPECT_EQ(clView().document()->toPlainText(), c.clStrShown);
    }
}

} // namespace
