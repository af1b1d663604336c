// The grid manager loaded from its built library over data views of an
// SQLite user database: titles and cell texts from the field bindings, the
// record counter, a row written when it is left, Tab and Shift+Tab in an
// open cell editor, a change not yet written in green, a required field left
// empty, a delete, the search, the question before the tab is hidden, and
// the hide that marks the data views on the same database for regeneration.
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridSearchDlg.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithCellDelegate.h"
#include "ViewsmithGridFixture.h"
#include "../support/UserDatabaseShell.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class ViewsmithViewTest : public ViewsmithGridFixture {
protected:
    void SetUp() override
    {
        ViewsmithGridFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Artikel.db"));
        vSql("CREATE TABLE Artikel (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL, Preis CURRENCY, Menge INTEGER);"
             "INSERT INTO Artikel (Name, Preis, Menge) VALUES ('Schraube', 1.5, 10), ('Mutter', -2.25, NULL), ('Dübel', NULL, 3);");
        m_lView = lAddView("Artikel", m_clStrUserDb);
        const struct {
            const char* pszField;
            const char* pszAlias;
            long lDaoType;
            long lValueType;
        } aclBindings[] = {{"ID", "Nummer", 4, 2}, {"Name", "Bezeichnung", 12, 1}, {"Preis", "Preis", 5, 3}, {"Menge", "Menge", 4, 2}};
        int iPosition = 0;
        for (const auto& clBinding : aclBindings)
            lAdd(DBD_FieldBinding, {{"Name", clBinding.pszAlias}, {"FieldName", clBinding.pszField}, {"SourceTableId", m_lView},
                                    {"Type", clBinding.lValueType}, {"FieldType", clBinding.lDaoType}, {"BlockSize", 64},
                                    {"Position", iPosition++}});
    }
    long lAddView(const char* pszName, const QString& clStrPath)
    {
        return lAdd(DBD_SourceTable, {{"Name", pszName}, {"DatabasePath", clStrPath}, {"TableName", "Artikel"},
                                      {"SqlCommand", "SELECT * FROM [Artikel] ORDER BY ID"}});
    }
    void vSql(const char* pszSql) { vRunUserSql(m_clStrUserDb, QString::fromUtf8(pszSql)); }
    QString cStrUser(const char* pszSql) { return cStrUserQuery(m_clStrUserDb, QString::fromUtf8(pszSql)); }
    QString m_clStrUserDb;
    long m_lView = 0;
};

TEST_F(ViewsmithViewTest, ShowsTheRecordsByTheirBindingsAndANewRecordRow)
{
    vOpen(m_lView);
    ASSERT_TRUE(pclGrid()->isVisibleTo(m_pclView)) << cStrReports().toStdString();
    EXPECT_FALSE(pclControl("1203")->isVisibleTo(m_pclView));
    EXPECT_FALSE(pclControl("1204")->isVisibleTo(m_pclView));
    EXPECT_EQ(pclModel()->rowCount(), 4);
    EXPECT_EQ(pclModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(clRow(0), (QStringList{"1", "Schraube", "1,50 EUR", "10"}));
    // An empty field stays empty rather than showing (and later writing) 0.
    EXPECT_EQ(clRow(1), (QStringList{"2", "Mutter", "-2,25 EUR", ""}));
    // The new record's fields show what a record written from it stores: no value.
    EXPECT_EQ(clRow(3), (QStringList{"(AutoWert)", "", "", ""}));
    EXPECT_EQ(m_clInfoLine.text(), QStringLiteral("Die Datensicht 'Artikel' hat 3 Datensätze"));
    vGoTo(1);
    EXPECT_EQ(m_clInfoLine.text(), QStringLiteral("Datensatz 2 von 3 der Datensicht 'Artikel'"));
    vGoTo(3);
    EXPECT_EQ(m_clInfoLine.text(), QStringLiteral("Die Datensicht 'Artikel' hat 3 Datensätze"));
}

TEST_F(ViewsmithViewTest, ADataViewThatCannotOpenShowsWhy)
{
    vChange(DBD_SourceTable, m_lView, {{"SqlCommand", "SELECT * FROM [Fehlt]"}});
    vOpen(m_lView);
    EXPECT_FALSE(pclGrid()->isVisibleTo(m_pclView));
    const QString clStrText = pclControl<QPlainTextEdit>("1203")->toPlainText();
    EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Beim Zugriff auf die Datensicht \"Artikel\" traten folgende Fehler auf :"))) << clStrText.toStdString();
    EXPECT_TRUE(clStrText.endsWith(QStringLiteral("oder wählen eine andere Datensicht."))) << clStrText.toStdString();
}

TEST_F(ViewsmithViewTest, ARowIsWrittenWhenLeftAndARefusedOneKeepsWhatWasTyped)
{
    vOpen(m_lView);
    vEdit(0, 1, QStringLiteral("Schraube M4"));
    vEdit(0, 2, QStringLiteral("1.234,50 EUR"));
    vGoTo(2);
    EXPECT_EQ(cStrUser("SELECT Name, Preis, Menge FROM Artikel WHERE ID = 1;"), QStringLiteral("Schraube M4|1234.5|10"));
    EXPECT_EQ(clRow(0)[2], QStringLiteral("1234,50 EUR"));

    // A word is no amount: Retry keeps the user on the row with the text.
    m_clInteraction.vQueueAnswer(IDRETRY);
    vEdit(1, 2, QStringLiteral("abc"));
    vGoTo(2);
    EXPECT_EQ(pclGrid()->currentIndex().row(), 1);
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Der eingegebene Wert \"abc\" ist keine gültige Zahl."))) << cStrReports().toStdString();
    EXPECT_EQ(clRow(1)[2], QStringLiteral("abc"));
    EXPECT_EQ(cStrUser("SELECT Preis FROM Artikel WHERE ID = 2;"), QStringLiteral("-2.25"));
}

TEST_F(ViewsmithViewTest, TabInAnOpenCellEditorMovesByTheGridsRuleAndAChangeShowsGreen)
{
    vOpen(m_lView);
    m_pclView->window()->show();
    m_pclView->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pclView->window()));
    const struct {
        int iRow, iColumn;
        bool fBackwards;
        int iToRow, iToColumn;
        bool fEditing;
    } aclCases[] = {
        {0, 1, false, 0, 2, true},
        // The ID column takes no editor: the next row's name follows the last column.
        {0, 3, false, 1, 1, true},
        {1, 1, true, 0, 3, true},
        // The new-record row is the last; row 0 the first.
        {3, 3, false, 3, 3, false},
        {0, 1, true, 0, 1, false},
    };
    // The cell editor that has the focus; none while the grid itself has it.
    const auto pclOpenEditor = [this]() -> QWidget* {
        QWidget* pclFocus = QApplication::focusWidget();
        return pclFocus && pclFocus != pclGrid() && pclGrid()->isAncestorOf(pclFocus) ? pclFocus : nullptr;
    };
    for (const auto& clCase : aclCases) {
        const QModelIndex clFrom = pclModel()->index(clCase.iRow, clCase.iColumn);
        pclGrid()->setCurrentIndex(clFrom);
        pclGrid()->edit(clFrom);
        QWidget* pclEditor = pclOpenEditor();
        ASSERT_NE(pclEditor, nullptr) << clCase.iRow << '/' << clCase.iColumn;
        if (clCase.fBackwards)
            QTest::keyClick(pclEditor, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(pclEditor, Qt::Key_Tab);
        EXPECT_EQ(pclGrid()->currentIndex(), pclModel()->index(clCase.iToRow, clCase.iToColumn)) << clCase.iRow << '/' << clCase.iColumn;
        EXPECT_EQ(pclOpenEditor() != nullptr, clCase.fEditing) << clCase.iRow << '/' << clCase.iColumn;
        if (QWidget* pclNext = pclOpenEditor())
            QTest::keyClick(pclNext, Qt::Key_Escape);
    }

    // The typed name goes into the row with Tab and shows green until the row is written.
    const QModelIndex clName = pclModel()->index(0, 1);
    pclGrid()->setCurrentIndex(clName);
    pclGrid()->edit(clName);
    auto* pclEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(pclEdit, nullptr);
    pclEdit->selectAll();
    QTest::keyClicks(pclEdit, QStringLiteral("MMMMMMMM"));
    QTest::keyClick(pclEdit, Qt::Key_Tab);
    EXPECT_EQ(clRow(0)[1], QStringLiteral("MMMMMMMM"));
    EXPECT_TRUE(clName.data(CDataGridModel::s_iChangedRole).toBool());
    EXPECT_FALSE(pclModel()->index(0, 3).data(CDataGridModel::s_iChangedRole).toBool());
    ASSERT_NE(pclOpenEditor(), nullptr);
    QTest::keyClick(pclOpenEditor(), Qt::Key_Escape);
    const auto fGreenIn = [this](const QModelIndex& clCell) {
        const QImage clShown = pclGrid()->viewport()->grab(pclGrid()->visualRect(clCell)).toImage();
        for (int y = 0; y < clShown.height(); ++y)
            for (int x = 0; x < clShown.width(); ++x) {
                const QColor clPixel = clShown.pixelColor(x, y);
                if (clPixel.green() > clPixel.red() + 60 && clPixel.green() > clPixel.blue() + 60)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(fGreenIn(clName));
    vGoTo(2);
    EXPECT_EQ(cStrUser("SELECT Name FROM Artikel WHERE ID = 1;"), QStringLiteral("MMMMMMMM"));
    EXPECT_FALSE(clName.data(CDataGridModel::s_iChangedRole).toBool());
    EXPECT_FALSE(fGreenIn(clName));
}

TEST_F(ViewsmithViewTest, ANewRecordNeedsItsRequiredFieldAndCancelDropsIt)
{
    vOpen(m_lView);
    m_clInteraction.vQueueAnswer(IDCANCEL);
    vEdit(3, 3, QStringLiteral("7"));
    vGoTo(0);
    // The table was made without the layer's catalogue: the database itself refuses the empty name.
    EXPECT_TRUE(cStrReports().startsWith(QStringLiteral("Fehler beim Schreiben"))) << cStrReports().toStdString();
    EXPECT_TRUE(cStrReports().contains(QStringLiteral("Name"))) << cStrReports().toStdString();
    EXPECT_EQ(cStrUser("SELECT COUNT(*) FROM Artikel;"), QStringLiteral("3"));
    EXPECT_EQ(pclModel()->rowCount(), 4);

    vEdit(3, 1, QStringLiteral("Nagel"));
    vGoTo(0);
    EXPECT_EQ(cStrUser("SELECT Name, Menge FROM Artikel WHERE ID = 4;"), QStringLiteral("Nagel|"));
    EXPECT_EQ(pclModel()->rowCount(), 5);
}

// A data view marked for regeneration brings its field bindings in step
// with its fields again: the bindings taken away before the hide come back
// for the data views on the grid's database, and only for those.
TEST_F(ViewsmithViewTest, HidingAfterAWriteOrADeleteMarksTheViewsOnTheSameDatabase)
{
    const long lSamePath = lAddView("Gleich", m_clStrUserDb);
    const QString clStrOther = path(QStringLiteral("Anders.db"));
    ASSERT_TRUE(QFile::copy(m_clStrUserDb, clStrOther));
    const long lOtherPath = lAddView("Anders", clStrOther);
    const auto vTakeBindings = [&] {
        m_clDatabase.Execute(QStringLiteral("DELETE FROM FIELDBINDING WHERE SourceTableId IN (%1, %2, %3)")
                                 .arg(QString::number(m_lView), QString::number(lSamePath), QString::number(lOtherPath)));
    };
    const auto clBindingCounts = [&] {
        QList<long> clCounts;
        for (long lId : {m_lView, lSamePath, lOtherPath})
            clCounts << lScalar(QStringLiteral("SELECT COUNT(*) FROM FIELDBINDING WHERE SourceTableId = %1").arg(lId));
        return clCounts;
    };
    vOpen(m_lView);
    vTakeBindings();
    vSend(CMD_HIDE);
    EXPECT_EQ(clBindingCounts(), (QList<long>{0, 0, 0})) << "nothing was written";
    EXPECT_TRUE(pclControl("1204")->isVisibleTo(m_pclView));

    vShow();
    ASSERT_TRUE(pclGrid()->isVisibleTo(m_pclView)) << cStrReports().toStdString();
    vEdit(0, 1, QStringLiteral("Schraube M5"));
    m_clInteraction.vQueueAnswer(IDYES);
    ASSERT_TRUE(fIsHideAble(false)) << "the question was answered with Yes";
    EXPECT_EQ(cStrUser("SELECT Name FROM Artikel WHERE ID = 1;"), QStringLiteral("Schraube M5"));
    const int iSends = m_clInterface.m_iSends;
    vTakeBindings();
    vSend(CMD_HIDE);
    EXPECT_EQ(clBindingCounts(), (QList<long>{4, 4, 0})) << cStrReports().toStdString();
    EXPECT_GT(m_clInterface.m_iSends, iSends);

    // A delete changes the published data files as much as a write does.
    vShow();
    m_clInteraction.vQueueAnswer(IDYES);
    pclGrid()->OnDeleteRecord(1);
    EXPECT_EQ(cStrUser("SELECT group_concat(Name) FROM Artikel;"), QStringLiteral("Schraube M5,Dübel"));
    EXPECT_EQ(pclModel()->rowCount(), 3);
    EXPECT_EQ(clRow(1)[1], QStringLiteral("Dübel"));
    vTakeBindings();
    vSend(CMD_HIDE);
    EXPECT_EQ(clBindingCounts(), (QList<long>{4, 4, 0}));
}

TEST_F(ViewsmithViewTest, APendingRowAsksBeforeTheTabIsHidden)
{
    vOpen(m_lView);
    vEdit(0, 1, QStringLiteral("Offen"));
    EXPECT_FALSE(fIsHideAble(true)) << "no question may be asked";
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
    m_clInteraction.vQueueAnswer(IDNO);
    EXPECT_FALSE(fIsHideAble(false));
    EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrCaption, QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(cStrUser("SELECT Name FROM Artikel WHERE ID = 1;"), QStringLiteral("Schraube"));
}

TEST_F(ViewsmithViewTest, DeletingTheOnlyRecordLeavesTheNewRecordRow)
{
    vSql("DELETE FROM Artikel WHERE ID > 1;");
    vOpen(m_lView);
    m_clInteraction.vQueueAnswer(IDYES);
    pclGrid()->OnDeleteRecord(0);
    EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrCaption, QStringLiteral("Datensatz löschen?"));
    EXPECT_EQ(pclModel()->rowCount(), 1);
    EXPECT_EQ(clRow(0)[0], QStringLiteral("(AutoWert)"));
    EXPECT_EQ(cStrUser("SELECT COUNT(*) FROM Artikel;"), QStringLiteral("0"));
}

TEST_F(ViewsmithViewTest, TheSearchSelectsMatchingRowsAndNeverTestsItsStartRow)
{
    vOpen(m_lView);
    QStringList clSelected;
    const auto vSearch = [&](long lStart, const char* pszText, int iClicks) {
        clSelected.clear();
        CGridSearchDlg clDialog(
            lStart, 3,
            [this](long lRow) { return clRow(static_cast<int>(lRow)); },
            [&](long lRow) { clSelected << QString::number(lRow); }, QString::fromUtf8(pszText), nullptr);
        for (int i = 0; i < iClicks; ++i)
            QTest::mouseClick(clDialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    };
    vSearch(0, "UT", 2);
    EXPECT_EQ(clSelected, (QStringList{"1", "0"}));
    EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrText, QStringLiteral("Keine weiteren Vorkommnisse des Suchwertes."));
    vSearch(1, "mutter", 1);
    EXPECT_EQ(clSelected, (QStringList{"1"}));
    EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrText, QStringLiteral("Der Suchwert wurde nicht gefunden."));
    EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrCaption, QStringLiteral("Hinweis"));

    CGridSearchDlg clEmpty(0, 3, [](long) { return QStringList(); }, [](long) {}, QString(), nullptr);
    EXPECT_FALSE(clEmpty.findChild<QPushButton*>(QStringLiteral("1"))->isEnabled());
}

TEST_F(ViewsmithViewTest, ALinkCellOffersTheDocuments)
{
    m_clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 5 WHERE FieldName = 'Name'"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESENTATION (Name) VALUES ('Shop')"));
    m_clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (Name, Source, PresentationId) SELECT 'Start', 'start.htm', ID FROM PRESENTATION"));
    vOpen(m_lView);
    pclGrid()->setCurrentIndex(pclModel()->index(0, 1));
    pclGrid()->edit(pclModel()->index(0, 1));
    auto* pclList = pclGrid()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(pclList, nullptr);
    EXPECT_EQ(pclList->itemText(0), QStringLiteral("Shop.Start"));
    EXPECT_EQ(pclList->currentText(), QStringLiteral("Schraube"));
}

TEST_F(ViewsmithViewTest, ImageAndLinkCellsShowWhetherTheyNameAnAddress)
{
    const struct {
        long lValueType;
        const char* pszValue;
        int iIcon;
    } aclCases[] = {{FVT_Image, "logo.gif", 135},    {FVT_Image, "http://example.org/logo.gif", 139}, {FVT_Image, "", 139},
                    {FVT_Link, "Shop.Start#oben", 137}, {FVT_Link, "mailto:info@example.org", 136},   {FVT_Link, "https://example.org", 136},
                    {FVT_Text, "http://example.org", 0}, {FVT_Amount, "1,50 EUR", 0}};
    for (const auto& clCase : aclCases)
        EXPECT_EQ(CViewsmithCellDelegate::iCellIconId(clCase.lValueType, QString::fromUtf8(clCase.pszValue)), clCase.iIcon) << clCase.pszValue;

    // The grid draws the plug-in's own pictures.
    vSql("UPDATE Artikel SET Name = 'http://example.org/mutter.png' WHERE ID = 2");
    m_clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 4 WHERE FieldName = 'Name'"));
    vOpen(m_lView);
    const auto* pclDelegate = dynamic_cast<const CViewsmithCellDelegate*>(pclGrid()->itemDelegate());
    ASSERT_NE(pclDelegate, nullptr);
    const auto fnPicture = [&](int iRow, int iColumn) { return pclDelegate->clCellIcon(pclModel()->index(iRow, iColumn)).pixmap(20, 20).toImage(); };
    EXPECT_EQ(fnPicture(0, 1), QImage(QStringLiteral(":/Viewsmith/135.png")).convertToFormat(fnPicture(0, 1).format()));
    EXPECT_EQ(fnPicture(1, 1), QImage(QStringLiteral(":/Viewsmith/139.png")).convertToFormat(fnPicture(1, 1).format()));
    EXPECT_FALSE(QImage(QStringLiteral(":/Viewsmith/139.png")).isNull());
    EXPECT_TRUE(pclDelegate->clCellIcon(pclModel()->index(0, 0)).isNull());
}

TEST_F(ViewsmithViewTest, TheHostIsToldTheGridsHelpTopic)
{
    vOpen(m_lView);
    QString clStrTopic;
    EXPECT_EQ(m_pclManager->HR_GetHelpTopic(&clStrTopic), 0);
    EXPECT_EQ(clStrTopic, QStringLiteral("mdatenblatt.chm::/HLP_EXTERN/area_manager/datenblatt/index.htm"));
}
