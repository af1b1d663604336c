// The selection window in the real plug-in: a new selection's defaults, the
// value list's rows in the scheme's two shades and its buttons, the limits with their messages, the field
// combos of a data-view source, the stored document and resource sources,
// a read-only action, and the conditions of other parameters, which follow
// the rows when the parameter is written; the move buttons' pictures, in
// the colours of a scheme put on them later.
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterTabFixture.h"

#include "Applikationen/Kestrum/Manager/Actiondesk/MoveButtonPictures.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/EditableList/CEditableCol.h"
#include "UiTools/EditableList/CEditableListCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Works the selection window for one parameter at a time and checks the controls, the reports and
// the stored parameter columns. Choosing another tree item writes the parameter just left, and
// choosing it again reads it back, so the tests go from "Breite" to "Farbe" wherever they need a
// write. The helpers turn "Breite" into a selection with given rows, add parameters that depend on
// it and build stored properties by hand for the kinds of source that are loaded rather than
// clicked together. Rows and conditions are counted from 0, list columns from 1 for the display
// text and 2 for the inserted text.
class SelectionWindowTest : public ParameterTabFixture {
protected:
    // "Breite" shown and its type changed to a selection, not yet written.
    void vTurnBreiteIntoASelection()
    {
        vShowParameters(m_lGalerie);
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
        auto* pclType = pclControl<QComboBox>("1056");
        pclType->setCurrentIndex(pclType->findText(QStringLiteral("Auswahl")));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to let the window react to the new type.
        emit pclType->activated(pclType->currentIndex());
    }
    // "Breite" made a selection with the texts given (display and inserted text by turns), written.
    void vMakeSelection(const QStringList& clStrAryRows)
    {
        vTurnBreiteIntoASelection();
        // A new selection already has two rows, so four pairs need two clicks on Add. Fewer than
        // two pairs would leave a default row behind.
        while (pclList()->iGetRowCount() < clStrAryRows.size() / 2)
            vClick(1019);
        // Two texts make one row: i = 4 fills row 2 with text 4 as display text and text 5 as
        // inserted text. A single text left over at the end is ignored.
        for (qsizetype i = 0; i + 1 < clStrAryRows.size(); i += 2) {
            pclList()->vSetItemText(1, int(i / 2), clStrAryRows[i]);
            pclList()->vSetItemText(2, int(i / 2), clStrAryRows[i + 1]);
        }
        // Leaves "Breite" so that it is written, then shows it again, so the tests start from rows
        // that were stored and read back.
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    }
    CEditableListCtrl* pclList() const { return pclControl<CEditableListCtrl>("1017"); }
    // Gives a row as "display/inserted", for example "Ja/true". When the list has no third column
    // the display text stands alone, so a caller can tell from the slash whether inserted texts
    // are shown.
    QStringList clRows() const
    {
        QStringList clStrAryRows;
        for (int i = 0; i < pclList()->iGetRowCount(); ++i) {
            QString clStrRow = pclList()->cStrGetItemText(1, i);
            if (pclList()->iGetColumnCount() > 2)
                clStrRow += u'/' + pclList()->cStrGetItemText(2, i);
            clStrAryRows.append(clStrRow);
        }
        return clStrAryRows;
    }
    // A parameter whose condition is the choice of "Breite" at the index.
    void vDependent(const char* pszName, long lIndex)
    {
        // "Breite" must be in the database by now, since its ID is looked up there. The choice
        // itself goes in with the separate UPDATE; index 1 means the second row.
        lParameter(pszName, "Bilder", 2, 20 + lIndex, "MinValue=0", cStrParameterColumn("Breite", "ID").toLong());
        m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET DependsIndex = %1 WHERE Name = '%2'")
                                 .arg(QString::number(lIndex), QString::fromLatin1(pszName)));
    }
    // Selection Properties of the current format with the items given ("key=value"), each followed by the separator.
    static QString cStrSelection(const QStringList& clStrAryItems)
    {
        QString clStrProperties = QStringLiteral("-:#3#:-\u00A0");
        for (const QString& clStrItem : clStrAryItems)
            clStrProperties += clStrItem + u'\u00A0';
        return clStrProperties;
    }
    // A parameter without a condition has DependsOn 0 and gives "keine" whatever its DependsIndex
    // holds, so a leftover index is not taken for a condition.
    QString cStrCondition(const char* pszName)
    {
        return cStrParameterColumn(pszName, "DependsOn") == QStringLiteral("0") ? QStringLiteral("keine")
                                                                                  : cStrParameterColumn(pszName, "DependsIndex");
    }
};

} // namespace

TEST_F(SelectionWindowTest, ANewSelectionOffersYesAndNoAndIsWrittenAsTypeFour)
{
    vTurnBreiteIntoASelection();
    EXPECT_EQ(pclControl<QComboBox>("1259")->currentText(), QStringLiteral("Text (oder Zahl) selbst eingeben"));
    EXPECT_TRUE(pclControl<QAbstractButton>("1270")->isChecked());
    EXPECT_EQ(clRows(), (QStringList{"Ja/true", "Nein/false"}));
    // A single selection takes exactly one entry: minimum and maximum are both 1, and the check
    // boxes of both limits are set but locked.
    for (const char* pszId : {"1254", "1255"})
        EXPECT_EQ(pclControl<QLineEdit>(pszId)->text(), QStringLiteral("1")) << pszId;
    for (const char* pszId : {"1267", "1268"}) {
        EXPECT_TRUE(pclControl<QAbstractButton>(pszId)->isChecked()) << pszId;
        EXPECT_FALSE(pclControl<QAbstractButton>(pszId)->isEnabled()) << pszId;
    }
    EXPECT_FALSE(pclControl<QWidget>("1018")->isEnabled()) << "two rows stay in a single selection";
    for (int i = 0; i < 3; ++i)
        vClick(1019);
    // The added rows are numbered from the second on, which keeps every text in its column
    // different, as the list demands of typed texts too.
    EXPECT_EQ(clRows(), (QStringList{"Ja/true", "Nein/false", "Neuer Text/Neuer Wert", "Neuer Text (2)/Neuer Wert (2)",
                                     "Neuer Text (3)/Neuer Wert (3)"}));
    // Until here the new type exists in the window alone; leaving the item writes it.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Breite", "Type"), QStringLiteral("4"));
    EXPECT_EQ(cStrParameterColumn("Breite", "DefaultValue"), QString());
    EXPECT_EQ(cStrParameterColumn("Breite", "FixedSourceTableId"), QStringLiteral("0"));
    // Read again, the rows are the same; unchanged, nothing is written.
    const QString clStrProperties = cStrParameterColumn("Breite", "Properties");
    // Sets an old version behind the window's back. Had the second visit written the parameter,
    // the action would carry a new stamp, so the old date found at the end shows that nothing was
    // written.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET Version = #2001-01-01# WHERE ID = %1").arg(m_lGalerie));
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    EXPECT_EQ(clRows().size(), 5);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Breite", "Properties"), clStrProperties);
    EXPECT_TRUE(cStrColumn(m_lGalerie, "Version").startsWith(QStringLiteral("01.01.2001")));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(SelectionWindowTest, TheValueListDrawsItsRowsInTheSchemesTwoShades)
{
    vTurnBreiteIntoASelection();
    ASSERT_EQ(clRows().size(), 2);
    // A selected row would be painted in the selection colour and hide its shade.
    pclList()->clearSelection();
    // The viewport is grabbed, not the whole list, because visualRect answers in viewport
    // coordinates. Cell positions can be used as pixel positions as long as the device pixel ratio
    // is 1.
    const QImage clShown = pclList()->viewport()->grab().toImage();
    for (int iRow = 0; iRow < 2; ++iRow) {
        // The right end of the display text's cell holds no text.
        const QRect clCell = pclList()->visualRect(pclList()->model()->index(iRow, 1));
        // Two pixels in from the right edge keeps clear of the cell's border. The first row has
        // shade 5, the second shade 6.
        EXPECT_EQ(QColor(clShown.pixel(clCell.right() - 2, clCell.center().y())), Tintkit::clBkColor(13, iRow == 0 ? 5 : 6)) << iRow;
    }
}

TEST_F(SelectionWindowTest, ConditionsFollowRemovedAndMovedRowsWhenTheParameterIsWritten)
{
    vMakeSelection({"A", "a", "B", "b", "C", "c", "D", "d"});
    ASSERT_EQ(clRows(), (QStringList{"A/a", "B/b", "C/c", "D/d"}));
    // Each dependent is named after the row it hangs on: B is row 1, C row 2, D row 3. A, row 0,
    // has none.
    vDependent("AufB", 1);
    vDependent("AufC", 2);
    vDependent("AufD", 3);
    // Shows "Breite" afresh now that other parameters depend on it.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    // Removing row 1 turns A, B, C, D into A, C, D. Row 2 is then D, and moving it up gives A, D,
    // C.
    pclList()->vSelectRow(1);
    vClick(1018);
    pclList()->vSelectRow(2);
    vClick(1016);
    EXPECT_EQ(clRows(), (QStringList{"A/a", "D/d", "C/c"}));
    // Nothing is written before the parameter is.
    EXPECT_EQ(cStrCondition("AufB"), QStringLiteral("1"));
    // The write carries the conditions along. B is gone, so its dependent loses the condition; C
    // went from 2 to 1 and back to 2; D went from 3 to 2 to 1.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrCondition("AufB"), QStringLiteral("keine"));
    EXPECT_EQ(cStrCondition("AufC"), QStringLiteral("2"));
    EXPECT_EQ(cStrCondition("AufD"), QStringLiteral("1"));
    // With no selected row the buttons change nothing.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    pclList()->clearSelection();
    vClick(1018);
    EXPECT_EQ(clRows().size(), 3);
}

TEST_F(SelectionWindowTest, ATextUsedInAnotherRowIsRefused)
{
    vMakeSelection({"A", "a", "B", "b", "C", "c"});
    // All cases edit row 1, "B/b". "A" is the display text of row 0 and "c" the inserted text of
    // row 2, so both are refused. "a" is accepted as a display text: it differs from "A" in case,
    // and the same "a" among the inserted texts does not count. That case comes last because it
    // changes the row.
    const struct {
        int iColumn;
        const char* pszTyped;
        const char* pszMessage;
        const char* pszRow;
    } aclCases[] = {
        {1, "A", "Der eingegebene Text wird bereits verwendet.\r\nDie Änderung wird nicht übernommen.", "B/b"},
        {2, "c", "Der eingegebene Wert wird bereits verwendet.\r\nDie Änderung wird nicht übernommen.", "B/b"},
        {1, "a", nullptr, "a/b"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszTyped);
        m_clUser.m_aclReports.clear();
        ASSERT_TRUE(pclList()->fEditCell(clCase.iColumn, 1));
        // The cell editor hands out a plain window, so the cast makes sure it is a line edit
        // before text is put into it.
        auto* pclEditor = qobject_cast<QLineEdit*>(pclList()->pclGetActiveEditor()->pclGetWnd());
        ASSERT_NE(pclEditor, nullptr);
        pclEditor->setText(QString::fromLatin1(clCase.pszTyped));
        // Return ends the edit, and with it comes the check against the other rows.
        QTest::keyClick(pclEditor, Qt::Key_Return);
        EXPECT_EQ(clRows().value(1), QString::fromLatin1(clCase.pszRow));
        // No message in the table means the text is taken without any report.
        if (clCase.pszMessage) {
            ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
            EXPECT_EQ(m_clUser.m_aclReports.first().clStrText, QString::fromUtf8(clCase.pszMessage));
        } else {
            EXPECT_TRUE(m_clUser.m_aclReports.isEmpty());
        }
    }
}

// Goes from single to multiple selection and back. A single selection accepts all 40 rows; the
// limit of 32 comes with the multiple one.
TEST_F(SelectionWindowTest, MultipleSelectionKeepsThirtyTwoRowsAndTheInsertedTextsComeBack)
{
    QStringList clStrAryRows;
    for (int i = 0; i < 40; ++i)
        clStrAryRows << QStringLiteral("T%1").arg(i) << QStringLiteral("w%1").arg(i);
    vMakeSelection(clStrAryRows);
    pclControl<QAbstractButton>("1271")->click();
    EXPECT_EQ(pclList()->iGetRowCount(), 32);
    EXPECT_FALSE(pclControl<QWidget>("1019")->isEnabled());
    // A new multiple selection has no limits: "keiner" stands for no minimum and "beliebig" for no
    // maximum.
    EXPECT_EQ(pclControl<QLineEdit>("1254")->text(), QStringLiteral("keiner"));
    EXPECT_EQ(pclControl<QLineEdit>("1255")->text(), QStringLiteral("beliebig"));
    pclControl<QAbstractButton>("1270")->click();
    // The inserted texts survive the change to multiple and back, but the rows cut off do not: T32
    // to T39 stay lost and T31 is the last.
    EXPECT_EQ(clRows().first(), QStringLiteral("T0/w0"));
    EXPECT_EQ(clRows().last(), QStringLiteral("T31/w31"));
}

TEST_F(SelectionWindowTest, ADisabledButtonHandsItsFocusOnWithinTheValueListButtons)
{
    vMakeSelection({"A", "a", "B", "b", "C", "c"});
    QWidget* pclWindow = pclTree()->window();
    // hasFocus is true only in the active window, so the window is activated and waited for;
    // otherwise the focus checks would fail whatever the buttons do.
    pclWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pclWindow));
    auto* pclAdd = pclControl<QPushButton>("1019");
    auto* pclRemove = pclControl<QPushButton>("1018");
    auto* pclDown = pclControl<QPushButton>("1015");
    // Down on the last but one row: the row goes last, and Down has nowhere to go.
    pclList()->vSelectRow(1);
    pclDown->setFocus();
    ASSERT_TRUE(pclDown->hasFocus());
    // A, B, C becomes A, C, B with B still selected in the last row. That selection is what the
    // Remove button works on next.
    pclDown->click();
    EXPECT_FALSE(pclDown->isEnabled());
    EXPECT_TRUE(pclAdd->hasFocus()) << "Down gives its focus to Hinzufügen";
    // The third row removed leaves the two a single selection keeps: Remove hands over to Add.
    pclRemove->setFocus();
    pclRemove->click();
    EXPECT_FALSE(pclRemove->isEnabled());
    EXPECT_TRUE(pclAdd->hasFocus()) << "Entfernen gives its focus to Hinzufügen";
    // In a multiple selection Add stops at 32 rows and hands over to Remove.
    pclControl<QAbstractButton>("1271")->click();
    pclAdd->setFocus();
    // Adds until the button disables itself, from 2 rows up to 32. The loop relies on that limit
    // and would not end without it.
    while (pclAdd->isEnabled())
        pclAdd->click();
    EXPECT_EQ(pclList()->iGetRowCount(), 32);
    EXPECT_TRUE(pclRemove->hasFocus()) << "Hinzufügen gives its focus to Entfernen";
}

TEST_F(SelectionWindowTest, EachInfoTextHasItsLineAboveIt)
{
    vMakeSelection({"A", "a", "B", "b"});
    // The window that shows the parameter (two selection windows share the ids).
    QWidget* pclWindow = pclList()->parentWidget();
    // Searches below this one window, since a search by number alone could find the twin in the
    // other selection window. isVisibleTo asks whether the control would show if its window did,
    // so the answer does not depend on the window being on screen.
    const auto fShown = [pclWindow](const char* pszId) {
        return pclWindow->findChild<QWidget*>(QString::fromLatin1(pszId))->isVisibleTo(pclWindow);
    };
    EXPECT_TRUE(fShown("1285") && fShown("1286"));
    EXPECT_FALSE(fShown("1284") || fShown("1283"));
    auto* pclSource = pclWindow->findChild<QComboBox*>(QStringLiteral("1259"));
    pclSource->setCurrentIndex(pclSource->findText(QStringLiteral("Feldinhalt aus einer Datensicht")));
    // As with the type, the signal has to be sent by hand for the window to change to the new
    // source and swap the info texts.
    emit pclSource->activated(pclSource->currentIndex());
    EXPECT_TRUE(fShown("1284") && fShown("1283"));
    EXPECT_FALSE(fShown("1285") || fShown("1286"));
}

TEST_F(SelectionWindowTest, TheLimitsAreCorrectedWithTheirMessages)
{
    // Five rows, which later becomes the highest maximum that can be set.
    vMakeSelection({"A", "a", "B", "b", "C", "c", "D", "d", "E", "e"});
    pclControl<QAbstractButton>("1271")->click();
    // Each step starts from the limits the one before left, so the order counts. A minimum of 5
    // above the maximum of 3 raises the maximum to 5; a maximum of 3 below the minimum of 5 lowers
    // the minimum to 3. Both happen silently. A minimum of 0 becomes "keiner" and a maximum of 40
    // is cut to the 5 rows, each with a message.
    const struct {
        const char* pszCheck;
        const char* pszEdit;
        const char* pszTyped;
        const char* pszMessage;
        const char* pszMinimum;
        const char* pszMaximum;
    } aclSteps[] = {
        {"1268", "1255", "3", nullptr, "keiner", "3"},
        {"1267", "1254", "5", nullptr, "5", "5"},
        {nullptr, "1255", "3", nullptr, "3", "3"},
        {nullptr, "1254", "0", "Ihre Angabe zur minimalen Anzahl selektierter Einträge wird auf <keiner> gesetzt.", "keiner", "3"},
        {nullptr, "1255", "40", "Ihre Angabe der maximalen  Anzahl wird angepasst.", "keiner", "5"},
    };
    for (const auto& clStep : aclSteps) {
        SCOPED_TRACE(std::string(clStep.pszEdit) + " " + clStep.pszTyped);
        m_clUser.m_aclReports.clear();
        // Clicks the box only when it is off, because a second click would take the limit away
        // again. Steps without a box type into a limit switched on earlier.
        if (clStep.pszCheck && !pclControl<QAbstractButton>(clStep.pszCheck)->isChecked())
            pclControl<QAbstractButton>(clStep.pszCheck)->click();
        auto* pclEdit = pclControl<QLineEdit>(clStep.pszEdit);
        vTypeInto(pclEdit, QString::fromLatin1(clStep.pszTyped));
        // The limits are corrected when the field is left, not while typing.
        vLeave(pclEdit);
        if (clStep.pszMessage) {
            ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
            EXPECT_EQ(m_clUser.m_aclReports.first().clStrText, QString::fromUtf8(clStep.pszMessage));
        }
        EXPECT_EQ(pclControl<QLineEdit>("1254")->text(), QString::fromLatin1(clStep.pszMinimum));
        EXPECT_EQ(pclControl<QLineEdit>("1255")->text(), QString::fromLatin1(clStep.pszMaximum));
    }
}

TEST_F(SelectionWindowTest, ADataViewSourcePreselectsItsFieldsByName)
{
    const long lArtikel = lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Artikel"}, {"DatabasePath", "artikel.db"}});
    // The positions put "ArtikelNr" first and "Bezeichnung" second, so a combo that simply took
    // the first field would not show "Bezeichnung".
    for (const auto& [pszField, lPosition] : {std::pair{"ArtikelNr", 1L}, {"Bezeichnung", 2L}, {"Preis", 3L}})
        lAddRecord(m_clDatabase, DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", lArtikel}, {"Position", lPosition}});
    vMakeSelection({"A", "a", "B", "b"});
    auto* pclSource = pclControl<QComboBox>("1259");
    pclSource->setCurrentIndex(pclSource->findText(QStringLiteral("Feldinhalt aus einer Datensicht")));
    emit pclSource->activated(pclSource->currentIndex());
    auto* pclViews = pclControl<QComboBox>("1276");
    pclViews->setCurrentIndex(pclViews->findText(QStringLiteral("Artikel")));
    // The view has to be chosen after the source, and its signal sent, before the field combos
    // hold the fields of "Artikel".
    emit pclViews->activated(pclViews->currentIndex());
    EXPECT_EQ(pclControl<QComboBox>("1282")->currentText(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(pclControl<QComboBox>("1272")->currentText(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(pclControl<QComboBox>("1273")->currentText(), QStringLiteral("ArtikelNr"));
    // Entry 0 of the index combo is the one for no index field, so "ArtikelNr" shown above was
    // picked and is not just the first entry.
    EXPECT_EQ(pclControl<QComboBox>("1273")->itemText(0), QStringLiteral("Kein Indexfeld vorhanden"));
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    // Here the column holds the ID of the data view; a selection with typed texts stores 0.
    EXPECT_EQ(cStrParameterColumn("Breite", "FixedSourceTableId"), QString::number(lArtikel));
    // Read again, the stored fields are shown.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    EXPECT_EQ(pclControl<QComboBox>("1259")->currentText(), QStringLiteral("Feldinhalt aus einer Datensicht"));
    EXPECT_EQ(pclControl<QComboBox>("1276")->currentText(), QStringLiteral("Artikel"));
    EXPECT_EQ(pclControl<QComboBox>("1273")->currentText(), QStringLiteral("ArtikelNr"));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(SelectionWindowTest, AnOldMultipleSelectionIsWrittenAsTypeFourWithItsConditions)
{
    // An older form: type 13 with its texts joined by semicolons, without the properties format
    // cStrSelection builds.
    const long lWahl = lParameter("Wahl", "Aussehen", 13, 70001, "x;y;rot;grün");
    // Depends on "Wahl" with index 1, its second choice. Both the ID and the index must come
    // through the conversion unchanged.
    lParameter("Folge", "Aussehen", 2, 70002, "MinValue=0", lWahl);
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET DependsIndex = 1 WHERE Name = 'Folge'"));
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Wahl")));
    EXPECT_EQ(pclControl<QComboBox>("1056")->currentText(), QStringLiteral("Auswahl"));
    // Showing the parameter and leaving it is enough to convert it; nothing is edited in between.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Wahl", "Type"), QStringLiteral("4"));
    EXPECT_EQ(cStrParameterColumn("Folge", "DependsOn"), QString::number(lWahl));
    EXPECT_EQ(cStrParameterColumn("Folge", "DependsIndex"), QStringLiteral("1"));
}

TEST_F(SelectionWindowTest, AStoredDocumentOrResourceSourceIsShownWithItsCombosAndKept)
{
    const long lDruck = lAddRecord(m_clDatabase, DBD_Presentation, {{"Name", "Druck"}, {"Destination", "Druck"}});
    lAddRecord(m_clDatabase, DBD_DocumentGroup, {{"Name", "Kataloge"}});
    lAddRecord(m_clDatabase, DBD_ResourceGroup, {{"Name", "Fotos"}});
    const QString clStrBitMask = QStringLiteral(
        "In der Aktion wird eine bit-kodierte Maske der ausgewählten Ressourcen eingesetzt.\r\nDer Wert für die Anzahl der maximal "
        "selektierbaren Einträge kann größer sein als die aktuelle Anzahl der Datensätze, so daß die Datensatzanzahl variieren darf.\r\n"
        "(Siehe Onlinehilfe).");
    // The items decide what the combos show. 7_PresId holds the ID of "Druck", so the first combo
    // shows it; the resource case names no group and gets the entry for all of them. 5_ResTyId=4
    // chooses the audio and video entry, and a minimum of 0 is shown as "keiner".
    const struct {
        const char* pszName;
        QStringList clStrAryItems;
        const char* pszFirstLabel;
        QStringList clStrAryFirst;
        const char* pszFirst;
        QString clStrSecond;
        const char* pszLimits;
        QString clStrInfo;
    } aclCases[] = {
        {"Dokument", {"1_AQ=2", QStringLiteral("7_PresId=%1").arg(lDruck)}, "&3. Die Dokumente welcher Präsentation sollen angezeigt werden ?",
         {"Alle Präsentationen", "Druck"}, "Druck", QStringLiteral("Aus allen Dokumentengruppen"), "1",
         QStringLiteral("Das ausgewählte Dokumentobjekt wird in der Aktion eingesetzt.\r\nAuf die einzelnen Objektinformationen kann mit Hilfe "
                        "eines Parameterdetails zugegriffen werden\r\n(z.B. %%Dokumentenauswahl.Name%%, Siehe Onlinehilfe).")},
        {"Ressource", {"1_AQ=3", "2_MultiSel=1", "14_MinSel=0", "15_MaxSel=0", "5_ResTyId=4"}, "&3. Ressourcen welcher Ressourcegruppe ?",
         {"Aus allen Ressourcengruppen", "Fotos"}, "Aus allen Ressourcengruppen", QStringLiteral("Audio-/Video (Sound/Movie)"), "keiner",
         clStrBitMask},
    };
    long lPosition = 30;
    // Written straight to the database before the window shows the action, so that the window
    // meets them as stored parameters. Counting the position up gives each its own place.
    for (const auto& clCase : aclCases)
        lParameter(clCase.pszName, "Bilder", 4, lPosition++, qPrintable(cStrSelection(clCase.clStrAryItems)));
    vShowParameters(m_lGalerie);
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszName);
        pclTree()->setCurrentItem(pclItem(QString::fromLatin1(clCase.pszName)));
        // The source combo offers neither kind: it has no selection until the user picks a source.
        EXPECT_EQ(pclControl<QComboBox>("1259")->currentIndex(), -1);
        EXPECT_EQ(pclControl<QLabel>("1275")->text(), QString::fromUtf8(clCase.pszFirstLabel));
        EXPECT_EQ(pclControl<QLabel>("1258")->text(), QStringLiteral("5. Wieviele Einträge dürfen gleichzeitig selektiert werden ?"));
        EXPECT_EQ(pclControl<QLabel>("1277")->text(), QStringLiteral("&6. Aus welchem Feld soll der Auswahltext stammen ?"));
        EXPECT_EQ(clComboTexts("1276"), clCase.clStrAryFirst);
        EXPECT_EQ(pclControl<QComboBox>("1276")->currentText(), QString::fromUtf8(clCase.pszFirst));
        EXPECT_EQ(pclControl<QComboBox>("1282")->currentText(), clCase.clStrSecond);
        // The third combo lists the table's columns from the ID on, "Name" chosen.
        EXPECT_EQ(clComboTexts("1272").value(0), QStringLiteral("ID"));
        EXPECT_EQ(pclControl<QComboBox>("1272")->currentText(), QStringLiteral("Name"));
        // Measured against the parent so that the check concerns these controls alone: the index
        // combo and the value list have no use with a document or resource source.
        EXPECT_FALSE(pclControl<QWidget>("1273")->isVisibleTo(pclControl<QWidget>("1259")->parentWidget()));
        EXPECT_FALSE(pclControl<QWidget>("1017")->isVisibleTo(pclControl<QWidget>("1259")->parentWidget()));
        EXPECT_EQ(pclControl<QLineEdit>("1254")->text(), QString::fromLatin1(clCase.pszLimits));
        EXPECT_EQ(pclControl<QLabel>("1283")->text(), clCase.clStrInfo);
    }
    // Leaves the last case, so both parameters have now been shown and left. The source combo had
    // no selection, yet the kind of source must still be the stored one.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    for (const char* pszName : {"Dokument", "Ressource"})
        EXPECT_EQ(cStrParameterColumn(pszName, "Type"), QStringLiteral("4")) << pszName;
    // The separator belongs to the searched text: without it "1_AQ=2" would also match a value
    // that merely begins with 2.
    EXPECT_TRUE(cStrParameterColumn("Dokument", "Properties").contains(QStringLiteral("1_AQ=2\u00A0")));
    EXPECT_TRUE(cStrParameterColumn("Ressource", "Properties").contains(QStringLiteral("1_AQ=3\u00A0")));
    EXPECT_EQ(cStrParameterColumn("Ressource", "FixedSourceTableId"), QStringLiteral("0"));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(SelectionWindowTest, AReadOnlyActionShowsItsSelectionsDisabledAndWritesNothing)
{
    const long lArtikel = lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Artikel"}, {"DatabasePath", "artikel.db"}});
    const long lNr = lAddRecord(m_clDatabase, DBD_FieldBinding,
                                {{"Name", "ArtikelNr"}, {"FieldName", "ArtikelNr"}, {"SourceTableId", lArtikel}, {"Position", 1L}});
    // Stored items the window would not write back (a presentation id) show whether anything was written.
    const QString aclStored[] = {
        cStrSelection({"1_AQ=1", QStringLiteral("3_StId=%1").arg(lArtikel), QStringLiteral("10_AusWaFldId=%1").arg(lNr),
                       QStringLiteral("12_IdxFldId=%1").arg(lNr), QStringLiteral("11_WertFeld=%1").arg(lNr), "13_AusWaTy=2", "7_PresId=5"}),
        cStrSelection({"1_AQ=2", "2_MultiSel=1", "14_MinSel=1", "15_MaxSel=3", "7_PresId=5"}),
        cStrSelection({"1_AQ=4", "7_PresId=5", "16_1.Txt", "Ja", "true", "Nein", "false"}),
    };
    // In the order of aclStored; the two arrays are paired by index here and in the final
    // comparison.
    const char* const apszNames[] = {"Datensicht", "Dokumente", "Texte"};
    for (int i = 0; i < 3; ++i)
        lParameter(apszNames[i], "Allgemein", 4, i, qPrintable(aclStored[i]), 0, m_lKeine);
    // Set before the action is shown, so that the window reads it as read-only when it loads the
    // parameters.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET IsReadOnly = True WHERE ID = %1").arg(m_lKeine));
    vShowParameters(m_lKeine);
    for (const char* pszName : apszNames) {
        SCOPED_TRACE(pszName);
        pclTree()->setCurrentItem(pclItem(QString::fromLatin1(pszName)));
        for (const char* pszId : {"1259", "1270", "1271", "1267", "1268", "1254", "1255", "1276", "1282", "1272", "1273", "1017", "1019", "1018"})
            EXPECT_FALSE(pclControl<QWidget>(pszId)->isEnabled()) << pszId;
        for (const char* pszId : {"1016", "1015"})
            EXPECT_FALSE(pclControl<QPushButton>(pszId)->isEnabled()) << pszId;
    }
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Datensicht")));
    // Disabled does not mean empty: the combo still shows the stored data view.
    EXPECT_EQ(pclControl<QComboBox>("1276")->currentText(), QStringLiteral("Artikel"));
    // Leaves the parameter page, a last occasion to write the parameter shown.
    vSelectTab(0);
    // Compares the whole text, so a single dropped or reordered item would show.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cStrParameterColumn(apszNames[i], "Properties"), aclStored[i]) << apszNames[i];
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(SelectionWindowTest, AMissingResourceTableIsReportedAndLeavesTheFieldComboEmpty)
{
    lParameter("Ressource", "Bilder", 4, 30, qPrintable(cStrSelection({"1_AQ=3"})));
    vShowParameters(m_lGalerie);
    // Dropped after the action is on show but before the parameter is chosen, so the failure falls
    // into the filling of the combo that lists the table's columns.
    m_clDatabase.Execute(QStringLiteral("DROP TABLE RESOURCE"));
    // The report waits for an answer, so the answer is queued before the click that causes it.
    m_clUser.vQueueAnswer(IDIGNORE);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Ressource")));
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1) << qPrintable(clReportTexts().join(u'\n'));
    // Compares just the beginning, as the report goes on after it.
    EXPECT_TRUE(m_clUser.m_aclReports.first().clStrText.startsWith(
        QStringLiteral("Unerwartetes Ereignis:\r\nfalse == pclAktDb->fCreateNewTableDef ( &pclDaoTableDef ) ")));
    EXPECT_EQ(pclControl<QComboBox>("1272")->count(), 0);
    EXPECT_FALSE(pclControl<QWidget>("1272")->isEnabled());
    // The failure stays with the one combo; the resource types are still filled in and chosen.
    EXPECT_EQ(pclControl<QComboBox>("1282")->currentText(), QStringLiteral("Aus allen Ressourcentypen"));
}

TEST_F(SelectionWindowTest, TheMoveButtonsCarryTheUpAndDownPicturesInTheColoursOfASchemePutOnThemLater)
{
    vMakeSelection({"A", "a", "B", "b"});
    const struct {
        const char* pszButton;
        MoveButtonPictures::EMovePicture ePicture;
    } aclButtons[] = {{"1016", MoveButtonPictures::Up}, {"1015", MoveButtonPictures::Down}};
    // pixmap without a mode gives the normal picture even for a disabled button, so it can be
    // compared with a freshly drawn one. With two rows, Up and Down need not both be enabled.
    const auto clShown = [this](const char* pszButton) { return pclControl<QPushButton>(pszButton)->icon().pixmap(16, 16).toImage(); };
    // Draws the expected picture in the text colour the button has at the moment of the call, so
    // the same helper serves before and after the change of scheme.
    const auto clDrawn = [this](const char* pszButton, MoveButtonPictures::EMovePicture ePicture) {
        // The picture of an enabled button; a disabled one shows it greyed.
        const QColor clText = pclControl<QPushButton>(pszButton)->palette().color(QPalette::Active, QPalette::ButtonText);
        return MoveButtonPictures::clPicture(ePicture, clText).pixmap(16, 16).toImage();
    };
    for (const auto& clButton : aclButtons)
        EXPECT_EQ(clShown(clButton.pszButton), clDrawn(clButton.pszButton, clButton.ePicture)) << clButton.pszButton;
    // Guards against a drawing that gives the same picture for both directions, which the
    // comparisons above would let pass.
    EXPECT_NE(clShown("1016"), clShown("1015"));

    // Another text colour for every control, applied to the open windows.
    const QColor clBefore = pclControl<QPushButton>("1016")->palette().color(QPalette::Active, QPalette::ButtonText);
    for (int iType = 1; iType <= 12; ++iType)
        vSetTextColor_Crf(iType, 0x0000C0);
    // Setting the colours does not repaint open windows by itself; the refresh hands them on, and
    // processEvents delivers what it has queued.
    Tintkit::vRefreshSchemedWindows();
    QApplication::processEvents();
    // The expected picture follows the button's palette, so without a changed colour the
    // comparisons below would pass with the old pictures and prove nothing.
    ASSERT_NE(pclControl<QPushButton>("1016")->palette().color(QPalette::Active, QPalette::ButtonText), clBefore) << "the scheme reached the button";
    for (const auto& clButton : aclButtons)
        EXPECT_EQ(clShown(clButton.pszButton), clDrawn(clButton.pszButton, clButton.ePicture)) << clButton.pszButton;
    // The colours are set through free functions and do not go away with the fixture, so the
    // defaults are put back and passed on to the windows.
    vSetDefaultColors();
    Tintkit::vRefreshSchemedWindows();
}
