// The parameter clipboard: its text byte for byte, the reader's refusals,
// and copy, paste and the context menu of the real Parameter page.
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterClipboardText.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterTabFixture.h"

#include "Applikationen/Kestrum/Datenbank/DBVariable/CClipboard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// Plain text only, as another program would leave it.
class CTextClipboard final : public CClipboard {
public:
    // Refusing every named format leaves plain text as the only way a parameter can travel in
    // these tests.
    bool fSetData(const QString&, const QByteArray&) override { return false; }
    bool fGetData(const QString&, QByteArray&) const override { return false; }
    bool fSetText(const QByteArray& baText) override
    {
        m_baText = baText;
        return true;
    }
    bool fGetText(QByteArray& baText) const override
    {
        baText = m_baText;
        // A null array means that nothing was ever copied, while an empty but non-null one counts
        // as text. The out parameter is overwritten in both cases.
        return !m_baText.isNull();
    }
    // Public so that tests can put a text here directly, without a copy from the page.
    QByteArray m_baText;
};

// Builds a clipboard text with the fixed values p, d and t, so a test can recognise a paste by the
// default "d". Another tail leaves out or cuts short the tooltip section for the reader's
// refusals.
QByteArray baClipboardText(const char* pszType, const char* pszTail = "\xA0TOOLTIP\r\nt\r\n\xA0")
{
    // The literal is split before DEFAULTVALUE because a hex escape takes in every hex digit that
    // follows: "\xA0DEFA" would be read as one oversized character. TYPE, PROPERTIES and TOOLTIP
    // begin with letters that are no hex digits and need no split.
    return QByteArray("\xA0TYPE\r\n") + pszType + "\r\n\xA0PROPERTIES\r\np\r\n\xA0" "DEFAULTVALUE\r\nd\r\n" + pszTail;
}

// Puts the page on a text-only clipboard owned by the test. Copy and paste are sent as keys to the
// tree and act on its current item, so a test selects first and presses then.
class ParameterClipboardTest : public ParameterTabFixture {
protected:
    void SetUp() override
    {
        ParameterTabFixture::SetUp();
        m_clUser.m_pclClipboard = &m_clClipboard;
    }
    void vKey(Qt::Key eKey, Qt::KeyboardModifiers eModifiers)
    {
        pclTree()->setFocus();
        QTest::keyClick(pclTree(), eKey, eModifiers);
    }
    // The menu shown on the selected item: its items as "text:enabled".
    QStringList clMenuOn(const char* pszItem)
    {
        pclTree()->setCurrentItem(pclItem(QString::fromUtf8(pszItem)));
        // Shift+F10 asks for the menu from the keyboard, so it belongs to the current item and
        // needs no mouse position. The key call returns while the menu is still open, which is why
        // it can be looked up among the top-level widgets afterwards.
        vKey(Qt::Key_F10, Qt::ShiftModifier);
        QMenu* pclMenu = nullptr;
        for (QWidget* pclWidget : QApplication::topLevelWidgets())
            if (pclWidget->objectName() == QStringLiteral("ContextMenu") && pclWidget->isVisible())
                pclMenu = qobject_cast<QMenu*>(pclWidget);
        // No menu gives an empty list, which is how a test sees that a category offers none.
        QStringList clStrAryItems;
        if (!pclMenu)
            return clStrAryItems;
        for (QAction* pclAction : pclMenu->actions())
            clStrAryItems.append(pclAction->text() + (pclAction->isEnabled() ? QStringLiteral(":an") : QStringLiteral(":aus")));
        // Closed before returning, so that the next call does not find this menu still visible.
        pclMenu->close();
        return clStrAryItems;
    }

    CTextClipboard m_clClipboard;
};

} // namespace

TEST(ParameterClipboardText, TheTextKeepsItsBytesAndTheReaderRefusesWhatIsNoParameter)
{
    // The text is written with one byte per character: þ becomes FE, ü FC and ß DF. The line break
    // inside the tooltip has to survive as well, so the tooltip ends at the closing A0 mark and
    // not at the first line end.
    const ParameterClipboardText::SSettings clText{1, QStringLiteral("MaxLen=50;Exclusion=\u00FE,;Case=0;MultiLine=0"), QStringLiteral("Grüße"),
                                                   QStringLiteral("Zwei\r\nZeilen")};
    const QByteArray baText = ParameterClipboardText::baFormat(clText);
    EXPECT_EQ(baText, QByteArray("\xA0TYPE\r\n1\r\n\xA0PROPERTIES\r\nMaxLen=50;Exclusion=\xFE,;Case=0;MultiLine=0\r\n"
                                 "\xA0" "DEFAULTVALUE\r\nGr\xFC\xDF" "e\r\n\xA0TOOLTIP\r\nZwei\r\nZeilen\r\n\xA0"));
    ParameterClipboardText::SSettings clRead;
    ASSERT_TRUE(ParameterClipboardText::fParse(baText, clRead));
    EXPECT_EQ(clRead.iType, 1);
    EXPECT_EQ(clRead.clStrProperties, clText.clStrProperties);
    EXPECT_EQ(clRead.clStrDefaultValue, clText.clStrDefaultValue);
    EXPECT_EQ(clRead.clStrToolTip, clText.clStrToolTip);

    // Types 0 and 14 lie just outside the accepted range and 13 is its upper end; 6 and 11 are
    // refused inside it. The foreign text has all four headings but lacks the A0 marks, and that
    // alone must make the reader refuse it.
    const struct {
        const char* pszName;
        QByteArray baText;
        bool fValid;
    } aclCases[] = {
        {"type 13", baClipboardText("13"), true},
        {"type 6", baClipboardText("6"), false},
        {"type 11", baClipboardText("11"), false},
        {"type 0", baClipboardText("0"), false},
        {"type 14", baClipboardText("14"), false},
        {"no tooltip", baClipboardText("2", ""), false},
        {"tooltip without end", baClipboardText("2", "\xA0TOOLTIP\r\nt"), false},
        {"another program's text", QByteArray("TYPE\r\n2\r\nPROPERTIES\r\n\r\nDEFAULTVALUE\r\n\r\nTOOLTIP\r\n\r\n"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& clCase : aclCases)
        EXPECT_EQ(ParameterClipboardText::fParse(clCase.baText, clRead), clCase.fValid) << clCase.pszName;
}

TEST_F(ParameterClipboardTest, CopyAndPasteCarryTypeAndTextsAndStampTheVersion)
{
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET DefaultValue = 'Hallo', ToolTip = 'Zwei\nZeilen' WHERE Name = 'Farbe'"));
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET [Type] = 1 WHERE Name = 'Farbe'"));
    // An old date makes the stamp visible: after the paste the version must no longer start with
    // 01.01.2001.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET Version = #2001-01-01# WHERE ID = %1").arg(m_lGalerie));
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    vKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(m_clClipboard.m_baText.startsWith("\xA0TYPE\r\n1\r\n")) << m_clClipboard.m_baText.constData();
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    vKey(Qt::Key_V, Qt::ControlModifier);
    // Read without moving the selection first: a paste writes at once and does not wait for the
    // apply that typed changes need. The controls checked afterwards must already show the new
    // values too.
    for (const char* pszColumn : {"Type", "Properties", "DefaultValue", "ToolTip"})
        EXPECT_EQ(cStrParameterColumn("Breite", pszColumn), cStrParameterColumn("Farbe", pszColumn)) << pszColumn;
    EXPECT_EQ(pclControl<QPlainTextEdit>("1016")->toPlainText(), cStrParameterColumn("Farbe", "ToolTip"));
    EXPECT_EQ(pclControl<QComboBox>("1056")->currentText(), QStringLiteral("Text"));
    EXPECT_FALSE(cStrColumn(m_lGalerie, "Version").startsWith(QStringLiteral("01.01.2001")));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(ParameterClipboardTest, APasteTheTypeComboWouldRefuseChangesNothing)
{
    lParameter("Quelle", "Aussehen", 6, 70001, "ClientDB=0");
    // Number and index (types 2 and 10) must not turn into each other, type 7 is refused as a
    // source, and a data view parameter is refused as a target.
    const struct {
        const char* pszName;
        const char* pszTarget;
        QByteArray baText;
    } aclCases[] = {
        {"onto a category", "Bilder", baClipboardText("2")},
        {"type 7", "Breite", baClipboardText("7")},
        {"an index onto a number", "Breite", baClipboardText("10")},
        {"a number onto an index", "Nr", baClipboardText("2")},
        {"onto a data view", "Quelle", baClipboardText("2")},
        {"another program's text", "Breite", QByteArray("TYPE 3")},
    };
    vShowParameters(m_lGalerie);
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        m_clClipboard.m_baText = clCase.baText;
        pclTree()->setCurrentItem(pclItem(QString::fromUtf8(clCase.pszTarget)));
        vKey(Qt::Key_V, Qt::ControlModifier);
        CDaoRecordset clPasted(&m_clDatabase);
        // Searches the whole table for the default "d" of baClipboardText, so a paste that landed
        // on the wrong parameter would be noticed too. "TYPE 3" carries no such default; the type
        // check on "Breite" after the loop covers it.
        clPasted.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM CODINGPARAMETER WHERE DefaultValue = 'd'"));
        EXPECT_TRUE(clPasted.IsEOF());
        clPasted.Close();
    }
    EXPECT_EQ(cStrParameterColumn("Breite", "Type"), QStringLiteral("2"));
    EXPECT_EQ(cStrParameterColumn("Nr", "Type"), QStringLiteral("10"));
}

TEST_F(ParameterClipboardTest, APasteKeepsOnlyTheConditionsOnChoicesThatRemain)
{
    // The choices follow two leading fields: a, b and c are numbers 0, 1 and 2. "Dritte" depends
    // on number 2, which the pasted "x;y;a;b" no longer has, so its DependsOn falls back to 0
    // while "Erste" keeps its condition.
    const long lWahl = lParameter("Wahl", "Aussehen", 13, 70001, "x;y;a;b;c");
    lParameter("Erste", "Aussehen", 2, 70002, "MinValue=0", lWahl);
    lParameter("Dritte", "Aussehen", 2, 70003, "MinValue=0", lWahl);
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET DependsIndex = 2 WHERE Name = 'Dritte'"));
    vShowParameters(m_lGalerie);
    m_clClipboard.m_baText = ParameterClipboardText::baFormat({13, QStringLiteral("x;y;a;b"), QString(), QStringLiteral("Wahl")});
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Wahl")));
    vKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cStrParameterColumn("Erste", "DependsOn"), QString::number(lWahl));
    EXPECT_EQ(cStrParameterColumn("Dritte", "DependsOn"), QStringLiteral("0"));
    // Any other type leaves no condition on it.
    m_clClipboard.m_baText = baClipboardText("2");
    // "Wahl" is still the current item, so this paste replaces the choice list just pasted by a
    // number.
    vKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cStrParameterColumn("Erste", "DependsOn"), QStringLiteral("0"));
    EXPECT_EQ(cStrParameterColumn("Wahl", "Type"), QStringLiteral("2"));
}

TEST_F(ParameterClipboardTest, TheContextMenuGreysWhatCannotBeDone)
{
    lParameter("Quelle", "Aussehen", 6, 70001, "ClientDB=0");
    vShowParameters(m_lGalerie);
    const QString clStrCopy = QStringLiteral("Parametrisierung &kopieren\tStrg+C");
    const QString clStrPaste = QStringLiteral("Parametrisierung &einfügen\tStrg+V");
    // Nothing has been copied yet, so the clipboard yields no text and pasting is grey. Once a
    // text of type 2 is there, "Quelle" still refuses both directions because of its own type 6.
    EXPECT_EQ(clMenuOn("Farbe"), (QStringList{clStrCopy + ":an", clStrPaste + ":aus"}));
    m_clClipboard.m_baText = baClipboardText("2");
    EXPECT_EQ(clMenuOn("Farbe"), (QStringList{clStrCopy + ":an", clStrPaste + ":an"}));
    EXPECT_EQ(clMenuOn("Quelle"), (QStringList{clStrCopy + ":aus", clStrPaste + ":aus"}));
    EXPECT_TRUE(clMenuOn("Bilder").isEmpty());
    // Texts the reader takes but the parameter would refuse: the item is grey, as Ctrl+V only beeps.
    for (const char* pszType : {"7", "10"}) {
        SCOPED_TRACE(pszType);
        m_clClipboard.m_baText = baClipboardText(pszType);
        EXPECT_EQ(clMenuOn("Farbe"), (QStringList{clStrCopy + ":an", clStrPaste + ":aus"}));
    }
}
