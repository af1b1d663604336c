// The Parameter page of the real plug-in in the real host: the tree built
// from the rows, the four moves against the stored Position and Group, the
// type and condition combos, and what an apply writes, on an action whose
// parameters sit in two categories, with an index parameter, selections
// whose conditions form a chain and a read-only action.
#include "Applikationen/Kestrum/Manager/Actiondesk/ParameterTabFixture.h"

#include "support/NextModalDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Adds nothing to its base and only gives the suite its name. The tests share one course: change
// rows in the database, call vShowParameters, select an item and edit it, then select another item
// or leave with vSelectTab(0). That last step applies the parameter being left, so the stored
// columns are checked only after it.
class TabDlgParameterTest : public ParameterTabFixture {};

} // namespace

TEST_F(TabDlgParameterTest, TheTreeShowsCategoriesInTheOrderOfTheRowsAndRenumbersThem)
{
    vShowParameters(m_lGalerie);
    // "bilder" joins "Bilder": categories compare without case.
    EXPECT_EQ(cStrTree(), QStringLiteral("Bilder: Nr, Bild(Nr), Breite | Aussehen: Farbe | Neue Kategorie: "));
    EXPECT_EQ(pclTree()->currentItem(), pclItem(QStringLiteral("Nr")));
    // Position holds two numbers: the index of the category above the lower 16 bits, and the place
    // within the category in them. Bild(Nr) is the second parameter of the first category, so 1;
    // Farbe is the first of the second category, so 1 << 16, which is 65536.
    EXPECT_EQ(clStored("Bild(Nr)"), (SStored{1, QStringLiteral("Bilder")}));
    // Showing writes the Position only: the stored Group stays as it was typed.
    EXPECT_EQ(clStored("Breite"), (SStored{2, QStringLiteral("bilder")}));
    EXPECT_EQ(clStored("Farbe"), (SStored{1 << 16, QStringLiteral("Aussehen")}));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(TabDlgParameterTest, MovesWriteThePositionsAndGroupsOfTheTree)
{
    // The steps build on each other: the tree expected after one is the start of the next. Button
    // 1217 moves to the very top, 1218 one place up, 1219 one place down and 1220 to the very
    // bottom. For a parameter the bottom is the placeholder category, so "Farbe" passes over
    // "Bilder"; a category moved to the bottom stops before the placeholder.
    const struct {
        const char* pszSelect;
        int iButton;
        const char* pszTree;
        // The row checked against clExpected need not be the one moved. In the first step "Breite"
        // moves up, and the check is that "Bild(Nr)" was pushed to place 2.
        const char* pszParameter;
        SStored clExpected;
    } aclSteps[] = {
        {"Breite", 1218, "Bilder: Nr, Breite, Bild(Nr) | Aussehen: Farbe | Neue Kategorie: ", "Bild(Nr)", {2, "Bilder"}},
        {"Nr", 1219, "Bilder: Breite, Nr, Bild(Nr) | Aussehen: Farbe | Neue Kategorie: ", "Nr", {1, "Bilder"}},
        // The last parameter of a category goes down into the next one.
        {"Bild(Nr)", 1219, "Bilder: Breite, Nr | Aussehen: Bild(Nr), Farbe | Neue Kategorie: ", "Bild(Nr)", {1 << 16, "Aussehen"}},
        {"Aussehen", 1217, "Aussehen: Bild(Nr), Farbe | Bilder: Breite, Nr | Neue Kategorie: ", "Nr", {(1 << 16) + 1, "Bilder"}},
        // Into the placeholder: it becomes a real category, a new placeholder follows.
        {"Farbe", 1220, "Aussehen: Bild(Nr) | Bilder: Breite, Nr | Neue Kategorie: Farbe | Neue Kategorie (2): ", "Farbe",
         {2 << 16, "Neue Kategorie"}},
        // The only parameter leaves: its category goes and the others close the gap.
        {"Bild(Nr)", 1220, "Bilder: Breite, Nr | Neue Kategorie: Farbe | Neue Kategorie (2): Bild(Nr) | Neue Kategorie (3): ",
         "Farbe", {1 << 16, "Neue Kategorie"}},
        {"Bilder", 1220, "Neue Kategorie: Farbe | Neue Kategorie (2): Bild(Nr) | Bilder: Breite, Nr | Neue Kategorie (3): ", "Nr",
         {(2 << 16) + 1, "Bilder"}},
        {"Breite", 1217, "Neue Kategorie: Breite, Farbe | Neue Kategorie (2): Bild(Nr) | Bilder: Nr | Neue Kategorie (3): ", "Breite",
         {0, "Neue Kategorie"}},
    };
    vShowParameters(m_lGalerie);
    for (const auto& clStep : aclSteps) {
        SCOPED_TRACE(std::string(clStep.pszSelect) + " " + std::to_string(clStep.iButton));
        QTreeWidgetItem* pclSelected = pclItem(QString::fromUtf8(clStep.pszSelect));
        ASSERT_NE(pclSelected, nullptr);
        pclTree()->setCurrentItem(pclSelected);
        vClick(clStep.iButton);
        EXPECT_EQ(cStrTree(), QString::fromUtf8(clStep.pszTree));
        // The moved item has to stay current, so that the user can press the same button again.
        EXPECT_EQ(pclTree()->currentItem()->text(0), QString::fromUtf8(clStep.pszSelect));
        EXPECT_EQ(clStored(clStep.pszParameter), clStep.clExpected);
    }
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(TabDlgParameterTest, TheMoveButtonsFollowTheSelection)
{
    const struct {
        const char* pszSelect;
        // Entry i belongs to button 1217 + i, so the first two are the upward moves and the last
        // two the downward ones.
        bool afEnabled[4];
    } aclCases[] = {
        {"Bilder", {false, false, true, true}}, {"Aussehen", {true, true, false, false}},
        {"Nr", {false, false, true, true}},     {"Bild(Nr)", {true, true, true, true}},
        {"Farbe", {true, true, true, true}},    {"Neue Kategorie", {false, false, false, false}},
    };
    // The placeholder counts differently for categories and parameters. "Aussehen" is the last
    // real category and cannot go down, but its only parameter "Farbe" can, because it may move
    // into the placeholder. "Nr" is first in the first category and has nowhere to go up, and the
    // placeholder itself never moves.
    vShowParameters(m_lGalerie);
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszSelect);
        pclTree()->setCurrentItem(pclItem(QString::fromUtf8(clCase.pszSelect)));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pclControl<QPushButton>(QByteArray::number(1217 + i).constData())->isEnabled(), clCase.afEnabled[i]) << i;
    }
}

TEST_F(TabDlgParameterTest, EachMoveButtonHasAPictureOfItsOwn)
{
    vShowParameters(m_lGalerie);
    QList<QImage> aclPictures;
    for (int i = 0; i < 4; ++i) {
        const QIcon clIcon = pclControl<QPushButton>(QByteArray::number(1217 + i).constData())->icon();
        ASSERT_FALSE(clIcon.isNull()) << i;
        // QIcon has no comparison of its own, so each icon is drawn at the same size and the
        // pixels are compared.
        const QImage clPicture = clIcon.pixmap(16, 16).toImage();
        // Each picture is held against the ones before it, which covers each pair once: 0 + 1 + 2
        // + 3 = 6 comparisons for the four buttons.
        for (qsizetype k = 0; k < aclPictures.size(); ++k)
            EXPECT_NE(clPicture, aclPictures[k]) << 1217 + i << " looks like " << 1217 + k;
        aclPictures.append(clPicture);
    }
}

TEST_F(TabDlgParameterTest, TheTypeComboListsIndexAndFieldMaskOnlyWhereTheyFit)
{
    const long lMaske = lParameter("Maske", "Aussehen", 11, 70001);
    vShowParameters(m_lGalerie);
    const QStringList clStrAryPlain = {"Text", "Zahl", "Fließkommazahl", "Farbe", "Auswahl", "Ressource", "Dokument", "Datensicht",
                                       "Ressourcengruppe"};
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(clComboTexts("1056"), clStrAryPlain);
    EXPECT_TRUE(pclControl<QComboBox>("1056")->isEnabled());
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Nr")));
    // An index parameter gets the extra entry "Index" behind the plain ones so that its own type
    // can be shown, while the disabled combo keeps it from being changed.
    EXPECT_EQ(clComboTexts("1056"), clStrAryPlain + QStringList{QStringLiteral("Index")});
    EXPECT_FALSE(pclControl<QComboBox>("1056")->isEnabled());
    // Without a data-view parameter the field mask still lists its own type,
    // so that its description is written.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Maske")));
    EXPECT_EQ(pclControl<QComboBox>("1056")->currentText(), QStringLiteral("Datensichtfeldmaske"));
    pclControl<QPlainTextEdit>("1016")->setPlainText(QStringLiteral("Spalten"));
    // Going to another item applies "Maske", so its description is in the database by the next
    // line.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(cStrParameterColumn("Maske", "ToolTip"), QStringLiteral("Spalten"));
    EXPECT_NE(lMaske, 0);
}

TEST_F(TabDlgParameterTest, AnApplyWritesTypeDescriptionAndConditionAndStampsTheVersion)
{
    // The first two entries of the Properties are not choices: of "x;y;rot;grün" the condition
    // combo offers only "rot" and "grün".
    const long lWahl = lParameter("Wahl", "Aussehen", 13, 70001, "x;y;rot;grün");
    // "Folge" depends on "Wahl" from the start, so the type change further down has to clear a
    // condition already stored as well as the one this test sets on "Farbe".
    lParameter("Folge", "Aussehen", 2, 70002, "MinValue=0;MaxValue=9;Percent=0", lWahl);
    // An old date makes the stamp visible: any apply that writes the version replaces it, and the
    // check below need not know the current time.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET Version = #2001-01-01# WHERE ID = %1").arg(m_lGalerie));
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    EXPECT_EQ(clComboTexts("1221"), (QStringList{"(Keine)", "\"Wahl : rot\" ausgewählt", "\"Wahl : grün\" ausgewählt"}));
    // Combo index 2 is "grün", since "(Keine)" takes index 0. DependsIndex counts the choices
    // alone, from 0, so the stored value is 1.
    pclControl<QComboBox>("1221")->setCurrentIndex(2);
    pclControl<QPlainTextEdit>("1016")->setPlainText(QStringLiteral("Die Farbe\ndes Rahmens"));
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    EXPECT_EQ(cStrParameterColumn("Farbe", "DependsOn"), QString::number(lWahl));
    EXPECT_EQ(cStrParameterColumn("Farbe", "DependsIndex"), QStringLiteral("1"));
    EXPECT_EQ(cStrParameterColumn("Farbe", "ToolTip"), QStringLiteral("Die Farbe\ndes Rahmens"));
    EXPECT_FALSE(cStrColumn(m_lGalerie, "Version").startsWith(QStringLiteral("01.01.2001")));

    // A selection given another type leaves no condition on it.
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Wahl")));
    auto* pclType = pclControl<QComboBox>("1056");
    pclType->setCurrentIndex(pclType->findText(QStringLiteral("Text")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself to act as one.
    emit pclType->activated(pclType->currentIndex());
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    EXPECT_EQ(cStrParameterColumn("Wahl", "Type"), QStringLiteral("1"));
    // Both conditions pointed to "Wahl". As a text it has no choices left to depend on, so
    // DependsOn goes back to 0 in both rows, although neither is the parameter being applied.
    for (const char* pszName : {"Farbe", "Folge"})
        EXPECT_EQ(cStrParameterColumn(pszName, "DependsOn"), QStringLiteral("0")) << pszName;
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(TabDlgParameterTest, TheConditionComboOffersNoParameterWhoseConditionsLeadBack)
{
    // Eins depends on Zwei, Zwei on Drei: a condition of Drei on either would close a ring.
    const long lDrei = lParameter("Drei", "Ring", 13, 0, "x;y;a;b");
    const long lZwei = lParameter("Zwei", "Ring", 13, 1, "x;y;c", lDrei);
    lParameter("Eins", "Ring", 13, 2, "x;y;d", lZwei);
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Drei")));
    // "Zwei" is left out because it depends on "Drei" directly, "Eins" because it does so by way
    // of "Zwei". With "(Keine)" as the only entry there is nothing to choose, and the combo is
    // disabled.
    EXPECT_EQ(clComboTexts("1221"), QStringList{QStringLiteral("(Keine)")});
    EXPECT_FALSE(pclControl<QComboBox>("1221")->isEnabled());
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Eins")));
    // No parameter depends on "Eins", so it may choose any entry of both others, including those
    // of "Drei", which it already reaches through "Zwei".
    EXPECT_EQ(clComboTexts("1221"), (QStringList{"(Keine)", "\"Drei : a\" ausgewählt", "\"Drei : b\" ausgewählt",
                                                  "\"Zwei : c\" ausgewählt"}));
}

TEST_F(TabDlgParameterTest, AReadOnlyActionShowsItsParametersAndWritesNothing)
{
    // The last argument puts the parameter on the action m_lKeine instead of the one the other
    // tests use.
    const long lFest = lParameter("Fest", "Allgemein", 1, 3, "maxlen=50;case=0;multiline=0", 0, m_lKeine);
    m_clDatabase.Execute(QStringLiteral("UPDATE CODING SET IsReadOnly = True WHERE ID = %1").arg(m_lKeine));
    vShowParameters(m_lKeine);
    ASSERT_EQ(pclTree()->currentItem(), pclItem(QStringLiteral("Fest")));
    for (const char* pszId : {"1056", "1016", "1216", "1221", "1217", "1218", "1219", "1220", "1222"})
        EXPECT_FALSE(pclControl<QWidget>(pszId)->isEnabled()) << pszId;
    // A program can still set the text of a disabled edit. This gives the page a changed
    // description to apply when the tab is left, and the stored "Fest" shows that it was not
    // written.
    pclControl<QPlainTextEdit>("1016")->setPlainText(QStringLiteral("geändert"));
    vSelectTab(0);
    EXPECT_EQ(cStrParameterColumn("Fest", "ToolTip"), QStringLiteral("Fest"));
    EXPECT_NE(lFest, 0);
}

TEST_F(TabDlgParameterTest, RenamesCheckTheFullNamesAndRewriteTheBody)
{
    lParameter("Foto(Nr)", "Bilder", 1, 13);
    lParameter("Foto(Anzahl)", "Bilder", 1, 14);
    // The pattern meets "Bild(Nr)" and "Foto(Nr)" but not "Foto(Anzahl)". That one only looks
    // indexed, so it has to keep its name when "Nr" is renamed later.
    m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET IndexedBy = (SELECT ID FROM CODINGPARAMETER WHERE Name = 'Nr') "
                                        "WHERE Name LIKE '*(Nr)'"));
    const char* pszBefore = "Bilder: Nr, Bild(Nr), Breite, Foto(Nr), Foto(Anzahl) | Aussehen: Farbe | Neue Kategorie: ";
    const char* pszCase = "Bilder: Nr, bild(Nr), Breite, Foto(Nr), Foto(Anzahl) | Aussehen: Farbe | Neue Kategorie: ";
    const char* pszAfter = "Bilder: Num, bild(Num), Breite, Foto(Num), Foto(Anzahl) | Aussehen: Farbe | Neue Kategorie: ";
    // The steps build on each other. What is typed is the name without its suffix: "bild" for
    // "Foto_(Nr)" gives "bild(Nr)". The detour over "Foto_" has no tree of its own to check, as
    // the next step's tree covers it. Renaming "Nr" to "Num" has to carry "bild(Nr)" and
    // "Foto(Nr)" along.
    const struct {
        const char* pszSelect;
        const char* pszTyped;
        bool fOk;
        const char* pszTree;
    } aclSteps[] = {
        // "Foto" would make a second "Foto(Nr)".
        {"Bild(Nr)", "Foto", false, pszBefore},
        {"Bild(Nr)", "Foto_", true, nullptr},
        {"Foto_(Nr)", "bild", true, pszCase},
        // "Anzahl" would make the indexed "Foto(Nr)" a second "Foto(Anzahl)".
        {"Nr", "Anzahl", false, pszCase},
        {"Nr", "Breite", false, pszCase},
        {"Nr", "Num", true, pszAfter},
        {"Aussehen", "Bilder", false, pszAfter},
        {"Aussehen", "Optik", true, "Bilder: Num, bild(Num), Breite, Foto(Num), Foto(Anzahl) | Optik: Farbe | Neue Kategorie: "},
    };
    vShowParameters(m_lGalerie);
    for (const auto& clStep : aclSteps) {
        SCOPED_TRACE(std::string(clStep.pszSelect) + " -> " + clStep.pszTyped);
        pclTree()->setCurrentItem(pclItem(QString::fromUtf8(clStep.pszSelect)));
        bool fOkEnabled = false;
        // The handler must be set before the click on 1222, because a modal dialog does not return
        // control until it is closed. Its captures by reference are still alive then, as it runs
        // during that click.
        vInNextDialog([&](QDialog& clDialog) {
            auto* pclEdit = clDialog.findChild<QLineEdit*>(QStringLiteral("1238"));
            // The dialog offers the old name, so selecting it lets the typed text replace it
            // instead of being added to it.
            pclEdit->selectAll();
            QTest::keyClicks(pclEdit, QString::fromUtf8(clStep.pszTyped));
            auto* pclOk = clDialog.findChild<QPushButton*>(QStringLiteral("1"));
            fOkEnabled = pclOk->isEnabled();
            if (fOkEnabled)
                pclOk->click();
        });
        vClick(1222);
        EXPECT_EQ(fOkEnabled, clStep.fOk);
        // The renamed item stays the current one.
        const QString clStrSelected = QString::fromUtf8(clStep.pszSelect);
        // The expected text is the typed name plus the old bracket: "Foto_" typed for "Bild(Nr)"
        // gives "Foto_(Nr)". Names without a bracket give -1 and get no suffix; after a refusal
        // the old name is expected.
        const qsizetype iSuffix = clStrSelected.indexOf(u'(');
        EXPECT_EQ(pclTree()->currentItem()->text(0),
                  clStep.fOk ? QString::fromUtf8(clStep.pszTyped) + (iSuffix < 0 ? QString() : clStrSelected.mid(iSuffix)) : clStrSelected);
        if (clStep.pszTree) {
            EXPECT_EQ(cStrTree(), QString::fromUtf8(clStep.pszTree));
        }
    }
    // Both the renamed index and the parameter indexed by it are followed in the body, including
    // the change from "Bild" to "bild". "Farbe" stays, since only its category got a new name.
    EXPECT_EQ(cStrColumn(m_lGalerie, "BodyFormat"), QStringLiteral("%%bild(Num)%% %%Num%% %%Farbe%%"));
    EXPECT_EQ(clStored("Farbe"), (SStored{1 << 16, QStringLiteral("Optik")}));
    // The row is found under its new name with its type unchanged, so the indexed parameter was
    // renamed in the database and not just in the tree.
    EXPECT_EQ(cStrParameterColumn("Foto(Num)", "Type"), QStringLiteral("1"));
    EXPECT_TRUE(m_clUser.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(TabDlgParameterTest, TheDescriptionDialogFillsTheEditAndTheNextApplyWritesIt)
{
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    vInNextDialog([](QDialog& clDialog) {
        // This 1222 is the edit inside the dialog. The page has a button with the same number, so
        // the search has to start from the dialog.
        clDialog.findChild<QPlainTextEdit*>(QStringLiteral("1222"))->setPlainText(QStringLiteral("Rahmenfarbe"));
        clDialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    vClick(1216);
    EXPECT_EQ(pclControl<QPlainTextEdit>("1016")->toPlainText(), QStringLiteral("Rahmenfarbe"));
    // The dialog fills only the edit on the page. The old description stays stored until leaving
    // the tab applies the parameter.
    EXPECT_EQ(cStrParameterColumn("Farbe", "ToolTip"), QStringLiteral("Farbe"));
    vSelectTab(0);
    EXPECT_EQ(cStrParameterColumn("Farbe", "ToolTip"), QStringLiteral("Rahmenfarbe"));
}

TEST_F(TabDlgParameterTest, AVanishedRowIsReportedAndTheTabGoesOn)
{
    vShowParameters(m_lGalerie);
    // The row is deleted behind the page, so the tree still shows "Farbe" and the lookup fails
    // only when the item is selected.
    m_clDatabase.Execute(QStringLiteral("DELETE FROM CODINGPARAMETER WHERE Name = 'Farbe'"));
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    // Has to be fatal, because first() on an empty list is undefined.
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    const QString clStrReport = m_clUser.m_aclReports.first().clStrText;
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("Fehler beim Positionieren des Aktionsparameter-Recordsets"))) << qPrintable(clStrReport);
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("Aktionsparameter #"))) << qPrintable(clStrReport);
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("nicht gefunden"))) << qPrintable(clStrReport);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    EXPECT_EQ(pclControl<QPlainTextEdit>("1016")->toPlainText(), QStringLiteral("Breite"));
}

TEST_F(TabDlgParameterTest, AFailedWriteOfTheTypeWindowGoesToTheApplicationBeforeTheUser)
{
    // The database itself refuses the row's new Properties (a trigger, set beside the record-set layer).
    sqlite3* pDatabase = nullptr;
    ASSERT_EQ(sqlite3_open(path(QStringLiteral("Kestrum.mdb")).toUtf8().constData(), &pDatabase), SQLITE_OK);
    // The trigger is part of the database file, so it outlives this connection and also holds for
    // the application's. It fires only for updates that name Properties, so the Position written
    // while showing still goes through. A plain EXPECT is used so that the connection is closed
    // even if this fails.
    EXPECT_EQ(sqlite3_exec(pDatabase,
                           "CREATE TRIGGER Gesperrt BEFORE UPDATE OF Properties ON CODINGPARAMETER BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(pDatabase);
    vShowParameters(m_lGalerie);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
    auto* pclMaximum = pclControl<QLineEdit>("1055");
    // With limits of 0 to 100, a 150 in this edit changes MaxValue as well as the default value,
    // as the number window test shows, so the apply has to write Properties and meets the trigger.
    vTypeInto(pclMaximum, QStringLiteral("150"));
    vLeave(pclMaximum);
    pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
    ASSERT_EQ(m_clUser.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clUser.m_aclReports.first().clStrText.startsWith(QStringLiteral("Fehler beim Schreiben der typabhängigen Daten nach\n")))
        << qPrintable(m_clUser.m_aclReports.first().clStrText);
    // The same failure is counted once by the application and shown once to the user.
    EXPECT_EQ(m_clApplication.m_iErrorReports, 1);
    // The tab goes on with the next parameter.
    EXPECT_EQ(pclControl<QPlainTextEdit>("1016")->toPlainText(), QStringLiteral("Farbe"));
}

TEST_F(TabDlgParameterTest, TheIndexWindowKeepsItsCountsInOrderAndWritesThem)
{
    const struct {
        const char* pszStored;
        const char* pszShownMinimum;
        const char* pszShownMaximum;
        // Null means that no write is expected. The DefaultValue 'v' tells the two apart: a write
        // empties it, while an untouched row keeps it even if its Properties would look the same.
        const char* pszWritten;
    } aclCases[] = {
        {"MinAmount=5;MaxAmount=3", "3", "5", "MinAmount=3;MaxAmount=5"},
        {"MinAmount=2;MaxAmount=7", "2", "7", nullptr},
        // Damaged: a missing key and a non-number are shown as they are; unchanged, nothing is written.
        {"MaxAmount=x", "", "x", nullptr},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszStored);
        m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET Properties = '%1', DefaultValue = 'v' WHERE Name = 'Nr'")
                                 .arg(QString::fromLatin1(clCase.pszStored)));
        vShowParameters(m_lGalerie);
        // "Nr" is already current after showing, and selecting the current item again changes
        // nothing, so the test goes by way of "Farbe".
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Nr")));
        auto* pclMinimum = pclControl<QLineEdit>("1080");
        auto* pclMaximum = pclControl<QLineEdit>("1079");
        ASSERT_TRUE(pclMinimum->isVisible());
        // Leaving the edit puts the two counts in order: a stored minimum of 5 and maximum of 3
        // are shown as 3 and 5. In the damaged case there is no pair of numbers to order, so the
        // empty text and the "x" stay.
        vLeave(pclMinimum);
        EXPECT_EQ(pclMinimum->text(), QString::fromLatin1(clCase.pszShownMinimum));
        EXPECT_EQ(pclMaximum->text(), QString::fromLatin1(clCase.pszShownMaximum));
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
        EXPECT_EQ(cStrParameterColumn("Nr", "Properties"), QString::fromLatin1(clCase.pszWritten ? clCase.pszWritten : clCase.pszStored));
        EXPECT_EQ(cStrParameterColumn("Nr", "DefaultValue"), clCase.pszWritten ? QString() : QStringLiteral("v"));
        vSelectTab(0);
    }
}

TEST_F(TabDlgParameterTest, TheNumberWindowOrdersItsValuesAndWritesItsProperties)
{
    // The value typed last wins and the others give way, starting from 0 to 100 with the default
    // 10. A default of 150 in 1055 raises the maximum to 150, a maximum of 5 in 1015 pulls the
    // default down to 5, and a minimum of 20 in 1053 lifts it to 20. In percent mode "50%" lies
    // within the limits and moves nothing.
    const struct {
        const char* pszEdit;
        const char* pszTyped;
        bool fPercent;
        const char* pszProperties;
        const char* pszDefault;
    } aclCases[] = {
        {"1055", "150", false, "MinValue=0;MaxValue=150;Percent=0", "150"},
        {"1015", "5", false, "MinValue=0;MaxValue=5;Percent=0", "5"},
        {"1053", "20", false, "MinValue=20;MaxValue=100;Percent=0", "20"},
        {"1055", "50%", true, "MinValue=0;MaxValue=100;Percent=1", "50%"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(std::string(clCase.pszEdit) + " " + clCase.pszTyped);
        m_clDatabase.Execute(QStringLiteral("UPDATE CODINGPARAMETER SET Properties = 'MinValue=0;MaxValue=100;Percent=0', "
                                            "DefaultValue = '10' WHERE Name = 'Breite'"));
        vShowParameters(m_lGalerie);
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Breite")));
        // Percent mode must be on before typing, because the integer edit refuses a "%" without
        // it.
        if (clCase.fPercent)
            QTest::mouseClick(pclControl<QWidget>("1226"), Qt::LeftButton);
        auto* pclEdit = pclControl<QLineEdit>(clCase.pszEdit);
        vTypeInto(pclEdit, QString::fromLatin1(clCase.pszTyped));
        vLeave(pclEdit);
        pclTree()->setCurrentItem(pclItem(QStringLiteral("Farbe")));
        EXPECT_EQ(cStrParameterColumn("Breite", "Properties"), QString::fromLatin1(clCase.pszProperties));
        EXPECT_EQ(cStrParameterColumn("Breite", "DefaultValue"), QString::fromLatin1(clCase.pszDefault));
        vSelectTab(0);
    }
}

TEST_F(TabDlgParameterTest, TheSelectedParameterIsMarkedInTheSystemsSelectionColours)
{
    vShowParameters(m_lGalerie);
    QTreeWidget* pclParameters = pclTree();
    pclParameters->setFocus();
    pclParameters->setCurrentItem(pclItem(QStringLiteral("Bild(Nr)")));
    // Lets pending focus and paint events run, so that the picture shows the new selection.
    QApplication::processEvents();
    const QRect clRow = pclParameters->visualItemRect(pclItem(QStringLiteral("Bild(Nr)")));
    // The viewport is grabbed and not the whole tree, because visualItemRect gives its coordinates
    // relative to the viewport.
    const QImage clPicture = pclParameters->viewport()->grab().toImage();
    // Right of the text, inside the selection's fill.
    const QPoint clInFill(clRow.left() + clRow.width() / 2, clRow.center().y());
    const QPalette clSystem = QApplication::palette();
    // The palette has separate highlight colours for active and inactive windows, and the test
    // window need not be active on every platform.
    const QPalette::ColorGroup eGroup = pclParameters->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    EXPECT_EQ(clPicture.pixelColor(clInFill), clSystem.color(eGroup, QPalette::Highlight)) << clRow.width();
    // If highlight and background were the same colour, the check before would also pass for a row
    // that is not marked at all.
    EXPECT_NE(clPicture.pixelColor(clInFill), pclParameters->palette().color(QPalette::Base));
}
