// The grid's context menu as a user reaches it: a right click on a row of
// the grid, on the window the way the platform delivers it, then
// "Datensatz löschen" chosen with the mouse and the question answered. The
// record deleted is the one clicked, on every row, also after scrolling.
#include "ViewsmithGridFixture.h"
#include "../support/UserDatabaseShell.h"
#include "../support/WaitFor.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

namespace {

class ViewsmithGridMenuTest : public ViewsmithGridFixture {
protected:
    void SetUp() override
    {
        ViewsmithGridFixture::SetUp();
        m_clStrUserDb = path(QStringLiteral("Kunden.db"));
        // More customers than the grid shows at once, so that it scrolls.
        QString clStrInsert = QStringLiteral("CREATE TABLE Kunden (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT);");
        for (int i = 1; i <= s_iCustomers; ++i)
            clStrInsert += QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Kunde %1');").arg(i);
        vRunUserSql(m_clStrUserDb, clStrInsert);
        m_lView = lAdd(DBD_SourceTable, {{"Name", "Kunden"}, {"DatabasePath", m_clStrUserDb}, {"TableName", "Kunden"},
                                         {"SqlCommand", "SELECT * FROM [Kunden] ORDER BY ID"}});
        int iPosition = 0;
        for (const char* pszField : {"ID", "Name"})
            lAdd(DBD_FieldBinding, {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", m_lView},
                                    {"Type", 1}, {"FieldType", 10}, {"BlockSize", 64}, {"Position", iPosition++}});
    }

    // Right-clicks the row's name cell where it is on the screen and, when
    // "Datensatz löschen" can be chosen, chooses it. Whether it could.
    std::optional<bool> ofRightClickAndDelete(int iRow)
    {
        CViewsmithGrid* pclGrid = this->pclGrid();
        const QPoint clInViewport = pclGrid->visualRect(pclModel()->index(iRow, 1)).center();
        EXPECT_TRUE(pclGrid->viewport()->rect().contains(clInViewport)) << "row " << iRow << " is not on the screen";
        std::optional<bool> ofEnabled;
        // The menu runs its own loop; it is served from there.
        QTimer clMenuWatch;
        clMenuWatch.setInterval(10);
        QObject::connect(&clMenuWatch, &QTimer::timeout, [&] {
            auto* pclMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!pclMenu)
                return;
            clMenuWatch.stop();
            QAction* pclDelete = pclMenu->actions().value(0);
            ofEnabled = pclDelete && pclDelete->isEnabled();
            if (*ofEnabled)
                QTest::mouseClick(pclMenu, Qt::LeftButton, {}, pclMenu->actionGeometry(pclDelete).center());
            else
                pclMenu->close();
        });
        clMenuWatch.start();
        m_clInteraction.vQueueAnswer(IDYES);
        QWindow* pclWindow = pclGrid->window()->windowHandle();
        QTest::mouseClick(pclWindow, Qt::RightButton, {}, pclGrid->viewport()->mapTo(pclGrid->window(), clInViewport));
        EXPECT_TRUE(fWaitFor([&] { return ofEnabled.has_value() && !QApplication::activePopupWidget(); }));
        return ofEnabled;
    }
    QString cStrNames() { return cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Kunden ORDER BY ID);")); }

    static constexpr int s_iCustomers = 80;
    QString m_clStrUserDb;
    long m_lView = 0;
};

} // namespace

TEST_F(ViewsmithGridMenuTest, DatensatzLoeschenDeletesTheRecordThatWasRightClicked)
{
    vOpen(m_lView);
    ASSERT_TRUE(pclGrid()->isVisibleTo(m_pclView)) << cStrReports().toStdString();
    const struct {
        int iTopRow; // the first row shown, 0 unscrolled
        int iRow;    // the row clicked
    } aclCases[] = {{0, 0}, {0, 1}, {0, 4}, {12, 12}, {12, 20}, {25, 30}};
    QStringList clStrAryLeft = cStrNames().split(u'|');
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(testing::Message() << "top " << clCase.iTopRow << ", row " << clCase.iRow);
        pclGrid()->verticalScrollBar()->setValue(clCase.iTopRow);
        ASSERT_EQ(pclGrid()->rowAt(0), clCase.iTopRow);
        const QString clStrChosen = pclModel()->index(clCase.iRow, 1).data().toString();
        ASSERT_EQ(ofRightClickAndDelete(clCase.iRow), std::optional<bool>(true)) << cStrReports().toStdString();
        EXPECT_EQ(m_clInteraction.m_aclReports.back().clStrCaption, QStringLiteral("Datensatz löschen?"));
        clStrAryLeft.removeOne(clStrChosen);
        EXPECT_EQ(cStrNames(), clStrAryLeft.join(u'|'));
        EXPECT_EQ(pclModel()->rowCount(), clStrAryLeft.size() + 1);
    }
}

TEST_F(ViewsmithGridMenuTest, TheNewRecordRowOffersNoDeletion)
{
    vOpen(m_lView);
    const int iNewRecordRow = pclModel()->rowCount() - 1;
    pclGrid()->scrollToBottom();
    ASSERT_EQ(ofRightClickAndDelete(iNewRecordRow), std::optional<bool>(false));
    EXPECT_EQ(cStrUserQuery(m_clStrUserDb, QStringLiteral("SELECT COUNT(*) FROM Kunden;")), QString::number(s_iCustomers));
}
