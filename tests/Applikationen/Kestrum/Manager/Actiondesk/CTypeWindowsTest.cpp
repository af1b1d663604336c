// The type windows of the Parameter page in the real plug-in: each one reads
// the stored Properties and default of the parameter "Breite", the user
// changes something (or nothing), and the next apply writes what the
// window's format says, from a table of stored values and inputs.
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterTabFixture.h"

#include "Platform/System/MessageBoxTypes.h"
#include "support/TypeText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Drives the type windows through their real controls and checks what lands in the CODINGPARAMETER
// row of "Breite". vStore plants type, Properties and default straight in the database, showing
// the page lets the window read them, a user step changes controls, and moving the tree selection
// to "Farbe" makes the page write the row, which is then read back by SQL. vRunCases runs this
// cycle for a table of SCase rows; tests that expect reports or look at further columns spell out
// the same steps themselves. The order is fixed: store before showing, and read back only after
// the selection has moved.
class TypeWindowsTest : public ParameterTabFixture {
protected:
    // One round of vRunCases. fnUser is called without a check, so a case in which the user does
    // nothing passes an empty lambda, not an empty std::function, which would throw. An expected
    // "" also matches a column that holds NULL.
    struct SCase {
        const char* pszName;
        long lType;
        const char* pszProperties;
        const char* pszDefault;
        std::function<void()> fnUser;
        const char* pszWrittenProperties;
        const char* pszWrittenDefault;
    };

    void vStore(long lType, const char* pszProperties, const char* pszDefault)
    {
        // The three values go into one arg() call, which fills all places in a single pass, so a
        // "%1" inside a stored text is not replaced again. That overload takes strings only, hence
        // QString::number for the type.
        m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET [Type] = %1, Properties = %2, DefaultValue = %3 WHERE Name = 'Breite'")
                                 .arg(QString::number(lType), cStrLiteral(pszProperties), cStrLiteral(pszDefault)));
    }
    // Empty is stored as no value, as the columns take no zero-length text.
    static QString cStrLiteral(const char* pszText)
    {
        if (!*pszText)
            return QStringLiteral("NULL");
        // Quotes are doubled for SQL: it's becomes 'it''s'.
        return u'\'' + QString::fromUtf8(pszText).replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    // All rounds work on the same row, and vStore resets just three columns of it. What an earlier
    // case left in another column, such as RelatedTo, is still there in the next one.
    void vRunCases(const std::vector<SCase>& aclCases)
    {
        for (const SCase& clCase : aclCases) {
            SCOPED_TRACE(clCase.pszName);
            vStore(clCase.lType, clCase.pszProperties, clCase.pszDefault);
            vShowParameters(m_lGalerie);
            pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
            clCase.fnUser();
            // Leaving "Breite" is the apply: until the selection moves, the row still holds what
            // vStore put there.
            pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
            EXPECT_EQ(cStrParameterColumn("Breite", "Properties"), QString::fromUtf8(clCase.pszWrittenProperties));
            EXPECT_EQ(cStrParameterColumn("Breite", "DefaultValue"), QString::fromUtf8(clCase.pszWrittenDefault));
            // Back to the first tab, so that the next round's vShowParameters enters the Parameter
            // page anew and reads the freshly stored row.
            vSelectTab(0);
        }
        // Looked at once for the whole table: a message raised by any case fails here, outside
        // that case's SCOPED_TRACE, so its text is printed to tell which one it was.
        EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
    }
    void vChooseType(const char* pszText)
    {
        auto* pclType = pclControl<QComboBox>("1056");
        pclType->setCurrentIndex(pclType->findText(QString::fromUtf8(pszText)));
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // it is emitted by hand. The text must match an entry exactly, otherwise findText gives -1
        // and the combo is left without a selection.
        emit pclType->activated(pclType->currentIndex());
    }
    void vType(const char* pszId, const char* pszText)
    {
        auto* pclEdit = pclControl<QWidget>(pszId);
        pclEdit->setFocus(Qt::OtherFocusReason);
        // Ctrl+A selects the old text, so the typed text replaces it instead of being added to it.
        // Taking the control as a plain QWidget lets the same steps serve line edits and
        // multi-line edits.
        QTest::keyClick(pclEdit, Qt::Key_A, Qt::ControlModifier);
        vTypeText(pclEdit, QString::fromUtf8(pszText));
        vLeave(pclEdit);
    }
    QString cStrText(const char* pszId) const { return pclControl<QLineEdit>(pszId)->text(); }
    void vPick(const char* pszId, const char* pszText)
    {
        auto* pclCombo = pclControl<QComboBox>(pszId);
        pclCombo->setCurrentIndex(pclCombo->findText(QString::fromUtf8(pszText)));
        emit pclCombo->activated(pclCombo->currentIndex());
    }
};

} // namespace

TEST_F(TypeWindowsTest, ATypeChangeWritesTheDefaultsOfTheNewType)
{
    // The type 11 window needs a parameter of type 6 to relate to. "Quelle" is the one such
    // parameter here, so its ID is what RelatedTo must hold at the end.
    lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", "kunden.db"}});
    const long lQuelle = lParameter("Quelle", "Aussehen", 6, 70001, "ClientDB=0");
    // The inner lambda keeps the bare pointer, which is fine for the string literals passed here
    // but not for a temporary buffer.
    const auto fnBecome = [this](const char* pszType) { return [this, pszType] { vChooseType(pszType); }; };
    // Each row starts from a type other than the one chosen, so the choice is a real change; that
    // is why "Zahl" alone starts from type 1. Defaults and settings of the old type must not
    // survive: "Text" starts with "3" and a number range and ends with an empty default and text
    // settings.
    vRunCases({
        {"Text", 2, "MinValue=0;MaxValue=9;Percent=0", "3", fnBecome("Text"), "MaxLen=50;Exclusion=;Case=0;MultiLine=0", ""},
        {"Farbe", 2, "", "", fnBecome("Farbe"), "", "3366FF"},
        {"Fließkommazahl", 2, "", "", fnBecome("Fließkommazahl"), "MinValue=-1.0;MaxValue=1.0;DecimalDivider=.", "0.0"},
        {"Ressource", 2, "", "", fnBecome("Ressource"), "ResourceType=1", "qkDefault.gif"},
        {"Dokument", 2, "", "", fnBecome("Dokument"), "", "qkDefault.html"},
        {"Datensicht", 2, "MinValue=0", "7", fnBecome("Datensicht"), "ClientDB=0", ""},
        {"Datensichtfeldmaske", 2, "", "", fnBecome("Datensichtfeldmaske"), "MinFields=1;MaxFields=1", "1"},
        {"Ressourcengruppe", 2, "MinValue=0", "7", fnBecome("Ressourcengruppe"), "", ""},
        {"Zahl", 1, "", "", fnBecome("Zahl"), "MinValue=0;MaxValue=100;Percent=0", "0"},
    });
    // The last case stored type 1, so a 2 here can only come from the choice of "Zahl".
    EXPECT_EQ(cStrParameterColumn("Breite", "Type"), QStringLiteral("2"));
    // One more round by hand, as vRunCases compares neither Type nor RelatedTo.
    vStore(2, "", "");
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    vChooseType("Datensichtfeldmaske");
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Breite", "RelatedTo"), QString::number(lQuelle));
    EXPECT_EQ(cStrParameterColumn("Breite", "Type"), QStringLiteral("11"));
}

TEST_F(TypeWindowsTest, TheValueWindowsReadCorrectAndWriteTheirFormats)
{
    // The row is rewritten only when the value differs from the stored one: "ABCDEF" already has
    // the stored form and leaves the Properties "kept" alone, while "#a0b0c0" is corrected and its
    // "x=1" goes with it. In "1,2 below 1,5" the maximum drops from 3 to 1,2; the minimum 1,5
    // follows it down and the default 2 is cut to 1,2. In "second divider refused" just the second
    // point is dropped, so "1.5.2" ends as 1.52.
    vRunCases({
        // Colour: a short value is padded, a "#" dropped, the digits stored in upper case; other keys beep and change nothing.
        {"ff", 3, "", "ff", [] {}, "", "0000FF"},
        {"#", 3, "x=1", "#a0b0c0", [] {}, "", "A0B0C0"},
        {"xyz", 3, "", "3366ff", [this] { vType("1253", "xyz"); }, "", "3366FF"},
        {"unchanged colour", 3, "kept", "ABCDEF", [] {}, "kept", "ABCDEF"},
        // Floating point: compared as numbers with either divider; the divider is stored with a changed text.
        {"1,2 below 1,5", 9, "MinValue=1,5;MaxValue=3;DecimalDivider=,", "2",
         [this] { vType("1015", "1,2"); }, "MinValue=1,2;MaxValue=1,2;DecimalDivider=,", "1,2"},
        {"empty default", 9, "MinValue=-2.5;MaxValue=3;DecimalDivider=.", "1",
         [this] {
             auto* pclDefault = pclControl<QLineEdit>("1055");
             pclDefault->setFocus();
             // Backspace removes the only digit. The empty field then takes the minimum -2.5, not
             // 0, although 0 would lie within -2.5 to 3.
             QTest::keyClick(pclDefault, Qt::Key_Backspace);
             vLeave(pclDefault);
         },
         "MinValue=-2.5;MaxValue=3;DecimalDivider=.", "-2.5"},
        {"divider alone", 9, "MinValue=1;MaxValue=3;DecimalDivider=.", "2", [this] { vPick("1075", "1 - Komma (',')"); },
         "MinValue=1;MaxValue=3;DecimalDivider=.", "2"},
        {"second divider refused", 9, "MinValue=1;MaxValue=3;DecimalDivider=.", "2",
         [this] { vType("1055", "1.5.2"); }, "MinValue=1;MaxValue=3;DecimalDivider=.", "1.52"},
    });
}

TEST_F(TypeWindowsTest, TheReferenceWindowsReadCorrectAndWriteTheirFormats)
{
    // Gives the type 11 rows a data view parameter to relate to; the next test covers the lack of
    // one.
    lParameter("Quelle", "Aussehen", 6, 70001, "ClientDB=0");
    // In "case only" the typed text counts as equal, so the stored spelling stays. In "umlaut
    // refused" the ä is dropped and the rest kept, and since the name did change, the stray "x" is
    // cleared as well. "minimum 40" combines both count rules: 40 is cut to 32, which lies above
    // the maximum 2, so the two swap to 2 and 32.
    vRunCases({
        // Documents compare without case.
        {"case only", 8, "", "a.html", [this] { vType("1078", "A.HTML"); }, "", "a.html"},
        {"umlaut refused", 8, "x", "a.html", [this] { vType("1078", "bä.html"); }, "", "b.html"},
        // An unknown kind selects nothing and is written as a picture.
        {"unknown kind", 5, "ResourceType=9", "r.gif", [] {}, "ResourceType=1", "r.gif"},
        {"kind chosen", 5, "ResourceType=1", "r.gif", [this] { vPick("1055", "Sonstiges"); }, "ResourceType=3", "r.gif"},
        // Read as a number, "x" is kind 0: unchanged, nothing is written.
        {"no number", 5, "ResourceType=x", "r.gif", [] {}, "ResourceType=x", "r.gif"},
        {"leftovers", 12, "MinValue=0", "7", [] {}, "", ""},
        // Both field counts stay at most 32; they swap when out of order.
        {"maximum 40", 11, "MinFields=1;MaxFields=2", "1", [this] { vType("1228", "40"); }, "MinFields=1;MaxFields=32", "1"},
        {"minimum 40", 11, "MinFields=1;MaxFields=2", "1", [this] { vType("1227", "40"); }, "MinFields=2;MaxFields=32", "1"},
        {"swapped", 11, "MinFields=5;MaxFields=3", "1", [this] { vLeave(pclControl<QWidget>("1227")); },
         "MinFields=3;MaxFields=5", "1"},
    });
    // The entries are in alphabetical order, so a position is not the stored kind: "Sonstiges"
    // stands at index 5 but is written as ResourceType=3.
    const QStringList clStrAryKinds = clComboTexts("1055");
    EXPECT_EQ(clStrAryKinds, (QStringList{"Alle Ressourcen", "Audio-/Video (Sound/Movie)", "Bibliothek (JS, VB, CSS)", "Bild (Image)",
                                          "Javaprogramm (Applet)", "Sonstiges", "Textbasierte Ressource"}));
}

TEST_F(TypeWindowsTest, AFieldMaskWithoutDataViewParameterKeepsItsDataView)
{
    // 4711 belongs to no parameter. vStore does not touch RelatedTo, so the value survives the
    // start of the round, and the changed field count must be written without resetting it.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET RelatedTo = 4711 WHERE Name = 'Breite'"));
    vRunCases({{"no data view", 11, "MinFields=1;MaxFields=2", "1", [this] { vType("1228", "3"); },
                "MinFields=1;MaxFields=3", "1"}});
    EXPECT_EQ(cStrParameterColumn("Breite", "RelatedTo"), QStringLiteral("4711"));
}

TEST_F(TypeWindowsTest, TheTextWindowKeepsTheDefaultFittingItsSettings)
{
    // Wraps a step so that the shown text is checked while the window is still open, before the
    // selection moves. fnStep is captured by value because the returned lambda outlives this call.
    const auto fnCheck = [this](std::function<void()> fnStep, const char* pszShown) {
        return [this, fnStep, pszShown] {
            fnStep();
            EXPECT_EQ(cStrText("1055"), QString::fromUtf8(pszShown));
        };
    };
    const char* pszPlain = "MaxLen=10;Exclusion=;Case=0;MultiLine=0";
    // A ";" separates the settings, so an excluded semicolon is stored as "þ,", here given as its
    // UTF-8 bytes. Letters the default uses cannot be excluded: "abc" against "ab" leaves "c". The
    // length is limited by 65535 above and by the default below: 70000 becomes 65535, and 0
    // becomes 4 with "abcd" but 65535 with an empty default. The number in a Case entry is not the
    // stored one: "3 - GROSSBUCHSTABEN" gives Case=1.
    vRunCases({
        // A stored default that breaks its own settings is shown corrected and written so.
        {"excluded stored", 1, "MaxLen=10;Exclusion=x;Case=0;MultiLine=0", "axbx", [] {}, "MaxLen=10;Exclusion=x;Case=0;MultiLine=0", "ab"},
        {"too long stored", 1, "MaxLen=3;Exclusion=;Case=0;MultiLine=0", "abcdef", [] {}, "MaxLen=3;Exclusion=;Case=0;MultiLine=0", "abc"},
        {"semicolon", 1, pszPlain, "ab", [this] { vType("1083", ";"); }, "MaxLen=10;Exclusion=\xC3\xBE,;Case=0;MultiLine=0", "ab"},
        {"exclusion of the default's letters", 1, pszPlain, "ab", [this] { vType("1083", "abc"); },
         "MaxLen=10;Exclusion=c;Case=0;MultiLine=0", "ab"},
        {"upper case", 1, pszPlain, "Ab", fnCheck([this] { vPick("1084", "3 - GROSSBUCHSTABEN"); }, "AB"),
         "MaxLen=10;Exclusion=;Case=1;MultiLine=0", "AB"},
        {"70000", 1, pszPlain, "ab", fnCheck([this] { vType("1014", "70000"); }, "ab"),
         "MaxLen=65535;Exclusion=;Case=0;MultiLine=0", "ab"},
        {"below the default", 1, pszPlain, "abcd", [this] { vType("1014", "0"); },
         "MaxLen=4;Exclusion=;Case=0;MultiLine=0", "abcd"},
        {"0 and empty", 1, pszPlain, "", [this] { vType("1014", "0"); }, "MaxLen=65535;Exclusion=;Case=0;MultiLine=0", ""},
        {"typing stops at the length", 1, pszPlain, "",
         fnCheck([this] {
             // The length has to come first. Set after the text, it would be raised to the length
             // of the default, as in "below the default", instead of stopping the typing at "abc".
             vType("1014", "3");
             vType("1055", "abcdef");
         }, "abc"),
         "MaxLen=3;Exclusion=;Case=0;MultiLine=0", "abc"},
        {"several lines", 1, pszPlain, "ab",
         [this] {
             QTest::mouseClick(pclControl<QCheckBox>("1201"), Qt::LeftButton);
             EXPECT_EQ(pclControl<QPlainTextEdit>("1015")->toPlainText(), QStringLiteral("ab"));
             // isVisibleTo asks whether the line edit itself is hidden within the view, whatever
             // the state of the windows above it.
             EXPECT_FALSE(pclControl<QWidget>("1055")->isVisibleTo(pclView()));
         },
         "MaxLen=10;Exclusion=;Case=0;MultiLine=1", "ab"},
        {"unchanged", 1, pszPlain, "ab", [] {}, pszPlain, "ab"},
    });
}

TEST_F(TypeWindowsTest, TheTextEditorsTextIsAskedAboutUntilItFits)
{
    // vRunCases cannot serve here, as it expects no reports. A yes has a different effect for each
    // question: for excluded characters it strips them, "aäbä" to "ab", and for a text of 12
    // characters it raises MaxLen from 10 to 12. Cancel keeps both the old default and the old
    // length.
    const struct {
        const char* pszName;
        const char* pszEdited;
        QList<int> aiAnswers;
        const char* pszProperties;
        const char* pszDefault;
        const char* pszAsked;
    } aclCases[] = {
        {"excluded ä, yes", "aäbä", {IDYES}, "MaxLen=10;Exclusion=ä;Case=0;MultiLine=1", "ab", "ungültige Zeichen [ä(E4h) ä(E4h) ]"},
        {"too long, yes", "abcdefghijkl", {IDYES}, "MaxLen=12;Exclusion=ä;Case=0;MultiLine=1", "abcdefghijkl", "<maximale Länge> (10)"},
        {"too long, cancel", "abcdefghijkl", {IDCANCEL}, "MaxLen=10;Exclusion=ä;Case=0;MultiLine=1", "alt", "<maximale Länge> (10)"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        vStore(1, "MaxLen=10;Exclusion=ä;Case=0;MultiLine=1", "alt");
        vShowParameters(m_lGalerie);
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
        // Edited text and answers must be in place before the click, since the editor and its
        // questions have run by the time vClick returns. Reports pile up across rounds, so they
        // are cleared to make first() this round's question.
        m_clUser.m_clStrEditedText = QString::fromUtf8(clCase.pszEdited);
        m_clUser.m_aclReports.clear();
        for (int iAnswer : clCase.aiAnswers)
            m_clUser.vQueueAnswer(iAnswer);
        vClick(1286);
        // An ASSERT, because first() on an empty list is not allowed.
        ASSERT_FALSE(m_clUser.m_aclReports.isEmpty());
        EXPECT_TRUE(m_clUser.m_aclReports.first().clStrText.contains(QString::fromUtf8(clCase.pszAsked))) << qPrintable(m_clUser.m_aclReports.first().clStrText);
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
        EXPECT_EQ(cStrParameterColumn("Breite", "Properties"), QString::fromUtf8(clCase.pszProperties));
        EXPECT_EQ(cStrParameterColumn("Breite", "DefaultValue"), QString::fromUtf8(clCase.pszDefault));
        vSelectTab(0);
    }
}

TEST_F(TypeWindowsTest, TheDataViewWindowListsProjectViewsAndKeepsAnUnlistedBinding)
{
    const long lKunden = lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", "kunden.db"}});
    // The absolute path sets "Fremd" apart from the project's own views, so it must be missing
    // from the list below.
    lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Fremd"}, {"DatabasePath", "/daten/fremd.db"}});
    const long lArtikel = lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Artikel"}, {"DatabasePath", "artikel.db"}});
    // No source table has the ID 999, so the binding cannot be shown in the combo; it has to be
    // reported once and still survive the apply.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET FixedSourceTableId = 999 WHERE Name = 'Breite'"));
    vStore(6, "ClientDB=1", "");
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    // "Dokumente" comes with every project.
    EXPECT_EQ(clComboTexts("1230"), (QStringList{"Artikel", "Dokumente", "Kunden"}));
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clUser.m_aclReports.first().clStrText.contains(QStringLiteral("Kann Datensicht #999 nicht finden")));
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Breite", "FixedSourceTableId"), QStringLiteral("999"));
    EXPECT_EQ(cStrParameterColumn("Breite", "Properties"), QStringLiteral("ClientDB=1"));

    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    vPick("1230", "Kunden");
    // Turns the stored ClientDB=1 into 0, so one apply has to write both the binding and the
    // Properties.
    pclControl<QAbstractButton>("1237")->click();
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Breite", "FixedSourceTableId"), QString::number(lKunden));
    EXPECT_EQ(cStrParameterColumn("Breite", "Properties"), QStringLiteral("ClientDB=0"));
    // Off and on again: the first entry.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    // Switching the binding off also drops the choice of "Kunden". Switched on again, the combo
    // starts with "Artikel", which is first by name although it was added last.
    pclControl<QAbstractButton>("1252")->click();
    EXPECT_FALSE(pclControl<QWidget>("1230")->isEnabled());
    pclControl<QAbstractButton>("1252")->click();
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Breite", "FixedSourceTableId"), QString::number(lArtikel));
}

TEST_F(TypeWindowsTest, AReadOnlyActionDisablesEveryInputOfTheWindows)
{
    lParameter("Nur", "Allgemein", 3, 0, "x", 0, m_lKeine);
    // MultiLine=1 brings up the multi-line edit 1015, so its state is checked together with the
    // editor button 1286.
    lParameter("Zeilen", "Allgemein", 1, 1, "MaxLen=10;Exclusion=;Case=0;MultiLine=1", 0, m_lKeine);
    lParameter("Wahl", "Allgemein", 13, 2, "0;0;rot;grün", 0, m_lKeine);
    // Set before the page is shown, as the lock has to be in the row when the action is loaded.
    // Each selection below then brings up the window of another type: 3, 1 and 13.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET IsReadOnly = True WHERE ID = %1").arg(m_lKeine));
    vShowParameters(m_lKeine);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Nur")));
    for (const char* pszId : {"1253", "1050"})
        EXPECT_FALSE(pclControl<QWidget>(pszId)->isEnabled()) << pszId;
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Zeilen")));
    for (const char* pszId : {"1015", "1286", "1014", "1083", "1084", "1201"})
        EXPECT_FALSE(pclControl<QWidget>(pszId)->isEnabled()) << pszId;
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Wahl")));
    for (const char* pszId : {"1259", "1270", "1271", "1017", "1019", "1018"})
        EXPECT_FALSE(pclControl<QWidget>(pszId)->isEnabled()) << pszId;
}
