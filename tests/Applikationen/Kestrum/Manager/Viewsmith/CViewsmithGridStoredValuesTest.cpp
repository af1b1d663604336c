// What the grid manager leaves in a user database that another program
// wrote: a text, an empty (NULL) text, a memo longer than a line edit holds
// with a line break, a date with a time, an empty date, doubles that no
// short text gives back (0.1 + 0.2, 1.2345), an amount with four places, a
// truth value and an image name. Typing into one cell and leaving the row
// writes that field as typed and nothing else; entering and leaving cells
// without typing, searching and scrolling write nothing. Every value is
// compared as SQLite stores it, its storage kind included.
#include "ViewsmithGridFixture.h"
#include "../support/UserDatabaseShell.h"
#include "../support/WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// A namespace of its own: the grid's tests share one unity source, and the
// editing test names its columns alike.
namespace ViewsmithGridStoredValues {

enum Column { Id, Name, Leer, Notiz, Zeitpunkt, Ohne, Summe, Genau, Preis, Aktiv, Bild };
const char* const s_apszFields[] = {"ID", "Name", "Leer", "Notiz", "Zeitpunkt", "Ohne", "Summe", "Genau", "Preis", "Aktiv", "Bild"};

// A stored value as "kind:value"; a double with every digit it has.
QString cStrValueSql(const QString& clStrExpression)
{
    return QStringLiteral("typeof(%1) || ':' || CASE typeof(%1) WHEN 'real' THEN printf('%!.17g', %1) ELSE quote(%1) END")
        .arg(clStrExpression);
}

// The fields whose stored values differ, "record/field: expected -> stored",
// long values shortened; empty when all are alike.
QString cStrDifferences(const QList<QStringList>& clExpected, const QList<QStringList>& clStored)
{
    const auto cStrShort = [](const QString& clStr) {
        return clStr.size() <= 60 ? clStr : QStringLiteral("%1... (%2 characters)").arg(clStr.left(60), QString::number(clStr.size()));
    };
    if (clExpected.size() != clStored.size())
        return QStringLiteral("%1 records instead of %2").arg(QString::number(clStored.size()), QString::number(clExpected.size()));
    QStringList clStrAryDifferences;
    for (qsizetype i = 0; i < clExpected.size(); ++i)
        for (qsizetype j = 0; j < std::max(clExpected[i].size(), clStored[i].size()); ++j)
            if (clExpected[i].value(j) != clStored[i].value(j))
                clStrAryDifferences << QStringLiteral("%1/%2: %3 -> %4")
                                           .arg(QString::number(i + 1), QLatin1String(s_apszFields[j]), cStrShort(clExpected[i].value(j)),
                                                cStrShort(clStored[i].value(j)));
    return clStrAryDifferences.join(u'\n');
}

class ViewsmithGridStoredValuesTest : public ViewsmithGridFixture {
protected:
    void SetUp() override
    {
        ViewsmithGridFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Werte.db"));
        // The memo: 40000 characters, a line break, more text.
        vRunUserSql(m_clStrUserDb,
                    QStringLiteral("CREATE TABLE Werte (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(50), Leer VARCHAR(50), Notiz TEXT, "
                                   "Zeitpunkt DATETIME, Ohne DATETIME, Summe DOUBLE, Genau DOUBLE, Preis CURRENCY, Aktiv BOOLEAN, Bild VARCHAR(100));"
                                   "INSERT INTO Werte (Name, Leer, Notiz, Zeitpunkt, Ohne, Summe, Genau, Preis, Aktiv, Bild) VALUES "
                                   "('Erster', NULL, replace(hex(zeroblob(20000)), '00', 'ab') || char(13, 10) || 'Ende', "
                                   "'2024-03-06 14:30:15', NULL, 0.1 + 0.2, 1.2345, 12.3456, 1, 'logo'), "
                                   "('Zweiter', NULL, 'kurz', '2024-03-07 08:00:00', NULL, 0.30000000000000004, 2.0000001, 0.0001, 0, NULL);"));
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Werte"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "Werte"},
                                         {"SqlCommand", "SELECT * FROM [Werte] ORDER BY ID"}});
        // FIELDBINDING types: 1 Text, 2 Zahl, 3 Betrag, 4 Grafik; the image
        // cell offers the project's image "Logo", spelt unlike the stored "logo".
        const long alValueTypes[] = {2, 1, 1, 1, 1, 1, 2, 2, 3, 1, 4};
        for (int i = Id; i <= Bild; ++i)
            lAdd(DBD_FieldBinding, {{"Name", s_apszFields[i]}, {"FieldName", s_apszFields[i]}, {"SourceTableId", m_lView},
                                    {"Type", alValueTypes[i]}, {"BlockSize", 64}, {"Position", i}});
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1L}});
        m_clStrAryStored = clStored();
    }
    // Every stored value, by record and field.
    QList<QStringList> clStored()
    {
        QStringList clStrAryColumns;
        for (const char* pszField : s_apszFields)
            clStrAryColumns << cStrValueSql(QLatin1String(pszField));
        // Records end in char(30), fields in char(31): the memo holds a line break.
        const QString clStrRows =
            cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT group_concat(Record, char(30)) FROM (SELECT %1 AS Record FROM Werte ORDER BY ID);")
                                             .arg(clStrAryColumns.join(QStringLiteral(" || char(31) || "))));
        QList<QStringList> clRecords;
        for (const QString& clStrRow : clStrRows.split(QChar(30)))
            clRecords << clStrRow.split(QChar(31));
        return clRecords;
    }
    QString cStrEvaluated(const QString& clStrExpression)
    {
        return cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT %1;").arg(cStrValueSql(clStrExpression)));
    }
    // Right-clicks the cell, chooses "Suchen ..." and searches its text
    // until the search comes back to the row; the dialog is closed.
    void vSearchFrom(int iRow, int iColumn)
    {
        bool fDone = false;
        QTimer clWatch;
        clWatch.setInterval(10);
        QObject::connect(&clWatch, &QTimer::timeout, [&] {
            if (auto* pclMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QAction* pclSearch = pclMenu->actions().value(2);
                QTest::mouseClick(pclMenu, Qt::LeftButton, {}, pclMenu->actionGeometry(pclSearch).center());
                return;
            }
            auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!pclDialog)
                return;
            clWatch.stop();
            // The record set is searched once round; the note at the end is answered by the scripted interaction.
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(pclDialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
            QTest::mouseClick(pclDialog->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
            fDone = true;
        });
        clWatch.start();
        QTest::mouseClick(pclGrid()->window()->windowHandle(), Qt::RightButton, {},
                          pclGrid()->viewport()->mapTo(pclGrid()->window(), clCellCentre(iRow, iColumn)));
        EXPECT_TRUE(fWaitFor([&] { return fDone && !QApplication::activeModalWidget(); }));
    }

    QString m_clStrUserDb;
    long m_lView = 0;
    // As the other program left them.
    QList<QStringList> m_clStrAryStored;
};

TEST_F(ViewsmithGridStoredValuesTest, ACellTypedIntoIsStoredAsTypedAndEveryOtherValueStaysAsItWas)
{
    vOpenShown(m_lView);
    // One cell typed over, the row left by a click into the other record.
    // The expected value of the field is an SQL expression.
    const struct {
        Column eColumn;
        const char* pszTyped;
        const char* pszStored;
    } aclCases[] = {
        {Name, "Neu", "'Neu'"},
        {Leer, "x", "'x'"},
        {Notiz, "kurz", "'kurz'"},
        // Dates are kept as day numbers since 30.12.1899: 06:00 is a quarter
        // day; a whole day SQLite keeps as a whole number in a date column.
        {Zeitpunkt, "07.03.2024 06:00:00", "45358.25"},
        {Ohne, "01.01.2000", "36526"},
        {Summe, "0,1", "0.1"},
        {Genau, "1,23456789", "1.23456789"},
        {Preis, "7,8912", "7.8912"},
        {Preis, "1.234", "1.234"},
        {Summe, "0,30000000000000004", "0.30000000000000004"},
        {Zeitpunkt, "08.03.2024 12:00", "45359.5"},
        {Aktiv, "Nein", "0"},
        {Bild, "Logo", "'Logo'"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(s_apszFields[clCase.eColumn]);
        ASSERT_NE(pclType(0, clCase.eColumn, QString::fromUtf8(clCase.pszTyped)), nullptr);
        vClick(1, Name);
        ASSERT_TRUE(fWaitFor([this] { return !pclGrid()->fHasPendingRow(); })) << cStrReports().toStdString();
        m_clStrAryStored[0][clCase.eColumn] = cStrEvaluated(QString::fromUtf8(clCase.pszStored));
        EXPECT_EQ(cStrDifferences(m_clStrAryStored, clStored()), QString()) << cStrReports().toStdString();
        // The typed value stays and ends the change; the next case starts from what is stored now.
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1L}});
        m_clStrAryStored = clStored();
    }
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

// Numbers show as the record form shows them, with every stored digit, and
// a cell's editor starts from that text, so an edit starts from the value.
TEST_F(ViewsmithGridStoredValuesTest, NumbersShowEveryStoredDigitInTheFormsGermanForm)
{
    vOpenShown(m_lView);
    const struct {
        int iRow;
        Column eColumn;
        const char* pszShown;
    } aclCases[] = {
        {0, Summe, "0,30000000000000004"}, {0, Genau, "1,2345"}, {0, Preis, "12,3456 EUR"},
        {1, Genau, "2,0000001"},           {1, Preis, "0,0001 EUR"},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(s_apszFields[clCase.eColumn]);
        EXPECT_EQ(clRow(clCase.iRow)[clCase.eColumn], QString::fromUtf8(clCase.pszShown));
        QLineEdit* pclEditor = pclOpenEditor(clCase.iRow, clCase.eColumn);
        ASSERT_NE(pclEditor, nullptr);
        EXPECT_EQ(pclEditor->text(), QString::fromUtf8(clCase.pszShown));
        QTest::keyClick(pclEditor, Qt::Key_Escape);
    }
}

TEST_F(ViewsmithGridStoredValuesTest, LookingAtTheRecordsWithoutTypingWritesNothing)
{
    vOpenShown(m_lView);
    const struct {
        const char* pszWay;
        std::function<void()> fnLook;
    } aclWays[] = {
        {"every cell's editor opened and left by a click into the other record",
         [this] {
             for (int i = Name; i <= Bild; ++i) {
                 for (int iRow : {0, 1}) {
                     ASSERT_NE(pclOpenEditor(iRow, i), nullptr) << s_apszFields[i];
                     vClick(1 - iRow, Name);
                 }
             }
         }},
        {"Tab through every cell of both records, then Enter",
         [this] {
             QLineEdit* pclEdit = pclOpenEditor(0, Name);
             ASSERT_NE(pclEdit, nullptr);
             for (int i = 0; i < 2 * Bild - 1; ++i)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             ASSERT_EQ(pclGrid()->currentIndex(), pclModel()->index(1, Bild));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"a cell typed over, left with Tab and typed back",
         [this] {
             QLineEdit* pclEdit = pclOpenEditor(0, Name);
             ASSERT_NE(pclEdit, nullptr);
             const QString clStrShown = pclEdit->text();
             QTest::keyClicks(pclEdit, QStringLiteral("xy"));
             QTest::keyClick(pclEdit, Qt::Key_Tab);
             ASSERT_TRUE(pclGrid()->fHasPendingRow());
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
             ASSERT_TRUE(fWaitFor([this] { return pclGrid()->currentIndex() == pclModel()->index(0, Name); }));
             pclEdit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
             ASSERT_NE(pclEdit, nullptr);
             pclEdit->selectAll();
             QTest::keyClicks(pclEdit, clStrShown);
             vClick(1, Name);
         }},
        {"a double click into every cell, then Escape",
         [this] {
             for (int i = Name; i <= Bild; ++i) {
                 QTest::mouseDClick(pclGrid()->viewport(), Qt::LeftButton, {}, clCellCentre(0, i));
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             }
             vClick(1, Name);
         }},
        {"the records searched for a cell's text", [this] { vSearchFrom(0, Notiz); }},
        {"the grid scrolled and a header clicked",
         [this] {
             pclGrid()->verticalScrollBar()->setValue(pclGrid()->verticalScrollBar()->maximum());
             pclGrid()->horizontalScrollBar()->setValue(pclGrid()->horizontalScrollBar()->maximum());
             QTest::mouseClick(pclGrid()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                               QPoint(pclGrid()->horizontalHeader()->sectionViewportPosition(Summe) + 5, 5));
             vClick(0, Name);
             vClick(1, Name);
         }},
    };
    for (const auto& clWay : aclWays) {
        SCOPED_TRACE(clWay.pszWay);
        pclGrid()->vClearChanged();
        clWay.fnLook();
        EXPECT_TRUE(fWaitFor([this] { return !pclGrid()->fHasPendingRow(); }));
        EXPECT_EQ(cStrDifferences(m_clStrAryStored, clStored()), QString()) << cStrReports().toStdString();
        EXPECT_FALSE(pclGrid()->fChanged());
    }
}

} // namespace ViewsmithGridStoredValues
