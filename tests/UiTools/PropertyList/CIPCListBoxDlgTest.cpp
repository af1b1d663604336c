// The popup list of an in-place control: where it opens and how high, which
// entry it preselects, the order of a sorted list, and how the user chooses
// or cancels.
#include "PropertyListFixture.h"

#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/InPlaceListPlacement.h"

#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(InPlaceListPlacementTest, OpensWhereThereIsRoomOnTheControlsOwnScreen)
{
    struct SCase {
        const char* pszWhat;
        QRect rcArea;
        QRect rcControl;
        int iEntries;
        QRect rcExpected;
    };
    const SCase aCases[] = {
        {"upper half opens downwards", QRect(0, 0, 1000, 800), QRect(100, 100, 200, 20), 3, QRect(96, 120, 204, 56)},
        {"50 rows of 18 in 300 pixels: 16 whole rows", QRect(0, 0, 1000, 600), QRect(100, 280, 200, 20), 50,
         QRect(96, 300, 204, 290)},
        {"near the bottom opens upwards", QRect(0, 0, 1000, 600), QRect(100, 560, 200, 20), 3, QRect(96, 504, 204, 56)},
        {"as many rows as fit above", QRect(0, 0, 1000, 600), QRect(100, 560, 200, 20), 50, QRect(96, 0, 204, 560)},
        {"an empty list is one row high", QRect(0, 0, 1000, 600), QRect(100, 100, 200, 20), 0, QRect(96, 120, 204, 20)},
        {"a panel above the area is no room", QRect(0, 100, 1000, 500), QRect(100, 560, 200, 20), 50,
         QRect(96, 108, 204, 452)},
        {"a second screen counts from its own edges", QRect(1920, 0, 1280, 1024), QRect(2000, 900, 200, 20), 50,
         QRect(1996, 16, 204, 884)},
        {"no room at all still shows one row", QRect(0, 0, 1000, 600), QRect(100, 0, 200, 600), 5,
         QRect(96, -20, 204, 20)},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(rcPlaceInPlaceList(c.rcControl, c.rcArea, 18, c.iEntries), c.rcExpected) << c.pszWhat;
}

class CIPCListBoxDlgTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_clWindow.fShow());
        m_pclRow = m_clWindow.pclAdd(QStringLiteral("Auswahl"), QString(), 0,
                                     CInPlaceControl::IPC_BUTTON | CInPlaceControl::IPC_LIST, CIPCValue("b"));
        m_clWindow.pclAdd(QStringLiteral("Danach"));
        m_pclRow->vSetEntries({CIPCValue("a"), CIPCValue("b"), CIPCValue("c")});
        ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
    }
    // Opens the popup and runs the steps inside its loop.
    void vOpenWith(std::function<void(CIPCListBoxDlg&, CIPCListBox&)> fnSteps)
    {
        QTimer::singleShot(0, [this, fnSteps] {
            CIPCListBoxDlg* pclPopup = m_pclRow->pclGetListBoxDlg();
            ASSERT_TRUE(pclPopup->fIsRunning());
            fnSteps(*pclPopup, *pclPopup->pclGetListBox());
        });
        m_pclRow->OnEllipsis();
    }
    QPoint clEntryCentre(CIPCListBox& clList, int iRow)
    {
        return clList.visualRect(clList.model()->index(iRow, 0)).center();
    }

    CPropertyListWindow m_clWindow;
    CTestRow* m_pclRow = nullptr;
};

TEST_F(CIPCListBoxDlgTest, ChoicesAndCancels)
{
    struct SCase {
        const char* pszWhat;
        std::function<void(CIPCListBoxDlgTest&, CIPCListBox&)> fnSteps;
        QString clStrValue;
    };
    const SCase aCases[] = {
        {"Enter on the preselected entry", [](CIPCListBoxDlgTest&, CIPCListBox& cl) { QTest::keyClick(&cl, Qt::Key_Return); },
         QStringLiteral("b")},
        {"Down, then Enter",
         [](CIPCListBoxDlgTest&, CIPCListBox& cl) {
             QTest::keyClick(&cl, Qt::Key_Down);
             QTest::keyClick(&cl, Qt::Key_Return);
         },
         QStringLiteral("c")},
        {"a click on an entry",
         [](CIPCListBoxDlgTest& clTest, CIPCListBox& cl) {
             QTest::mouseClick(cl.viewport(), Qt::LeftButton, {}, clTest.clEntryCentre(cl, 0));
         },
         QStringLiteral("a")},
        {"Escape", [](CIPCListBoxDlgTest&, CIPCListBox& cl) { QTest::keyClick(&cl, Qt::Key_Escape); }, QStringLiteral("b")},
        {"a click outside the list",
         [](CIPCListBoxDlgTest& clTest, CIPCListBox&) {
             QTest::mouseClick(clTest.m_clWindow.m_pclOutside, Qt::LeftButton);
         },
         QStringLiteral("b")},
    };
    for (const SCase& c : aCases) {
        m_pclRow->vSetValue(CIPCValue("b"), false);
        vOpenWith([this, &c](CIPCListBoxDlg&, CIPCListBox& clList) { c.fnSteps(*this, clList); });
        EXPECT_FALSE(m_pclRow->pclGetListBoxDlg()->isVisible()) << c.pszWhat;
        EXPECT_EQ(m_pclRow->clGetValue().pcGetValue(), c.clStrValue) << c.pszWhat;
        ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
    }
}

TEST_F(CIPCListBoxDlgTest, ACancelGivesTheFocusBackToTheEditField)
{
    m_pclRow->vHide();
    m_pclRow->vSetFlags(CInPlaceControl::IPC_BUTTON | CInPlaceControl::IPC_LIST | CInPlaceControl::IPC_EDIT);
    ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
    vOpenWith([](CIPCListBoxDlg&, CIPCListBox& cl) { QTest::keyClick(&cl, Qt::Key_Escape); });
    EXPECT_TRUE(m_pclRow->fIsActive());
    EXPECT_EQ(QApplication::focusWidget(), m_pclRow->pclGetEdit());
}

TEST_F(CIPCListBoxDlgTest, AChoiceEndsEditingAndIsReported)
{
    vOpenWith([](CIPCListBoxDlg&, CIPCListBox& cl) {
        QTest::keyClick(&cl, Qt::Key_Up);
        QTest::keyClick(&cl, Qt::Key_Return);
    });
    EXPECT_FALSE(m_pclRow->fIsActive());
    EXPECT_EQ(m_clWindow.m_pclList->m_clStrAryChanges, QStringList{QStringLiteral("/Auswahl=a")});
}

TEST_F(CIPCListBoxDlgTest, TheSelectionFollowsTheMouse)
{
    int iAfterMove = -1;
    vOpenWith([this, &iAfterMove](CIPCListBoxDlg&, CIPCListBox& cl) {
        // Sent as such: a test pointer already standing there would move nowhere.
        const QPoint clAt = clEntryCentre(cl, 2);
        QMouseEvent clMove(QEvent::MouseMove, clAt, cl.viewport()->mapToGlobal(clAt), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(cl.viewport(), &clMove);
        iAfterMove = cl.currentIndex().row();
        QTest::keyClick(&cl, Qt::Key_Escape);
    });
    EXPECT_EQ(iAfterMove, 2);
}

TEST_F(CIPCListBoxDlgTest, PreselectionTellsReferencesFromLiteralsAndSortingUsesTheShownText)
{
    struct SCase {
        const char* pszWhat;
        int iFlags;
        CIPCValue clCurrent;
        QStringList clStrAryShown;
        int iSelected;
    };
    const SCase aCases[] = {
        {"the reference", 6, clReference("5", "Fünf"), {"5", "Fünf", "zehn"}, 1},
        {"the literal", 6, CIPCValue("5"), {"5", "Fünf", "zehn"}, 0},
        {"no match: the first", 6, CIPCValue("7"), {"5", "Fünf", "zehn"}, 0},
        {"sorted", 6 | 64, clReference("5", "Fünf"), {"5", "Fünf", "zehn"}, 1},
        {"sorted, letter case aside", 6 | 64, CIPCValue("zehn"), {"5", "Fünf", "zehn"}, 2},
    };
    for (const SCase& c : aCases) {
        m_pclRow->vSetFlags(c.iFlags);
        const QList<CIPCValue> aclEntries = c.iFlags & 64
                                                ? QList<CIPCValue>{CIPCValue("zehn"), clReference("5", "Fünf"), CIPCValue("5")}
                                                : QList<CIPCValue>{CIPCValue("5"), clReference("5", "Fünf"), CIPCValue("zehn")};
        m_pclRow->vSetEntries(aclEntries);
        // Equal value texts are no change: the value is set anew from undefined.
        m_pclRow->vSetValue(CIPCValue(), false);
        m_pclRow->vSetValue(c.clCurrent, false);
        QStringList clStrAryShown;
        int iSelected = -1;
        vOpenWith([&](CIPCListBoxDlg&, CIPCListBox& cl) {
            for (int i = 0; i < cl.model()->rowCount(); ++i)
                clStrAryShown << cl.model()->index(i, 0).data().toString();
            iSelected = cl.currentIndex().row();
            QTest::keyClick(&cl, Qt::Key_Escape);
        });
        EXPECT_EQ(clStrAryShown, c.clStrAryShown) << c.pszWhat;
        EXPECT_EQ(iSelected, c.iSelected) << c.pszWhat;
    }
}

TEST_F(CIPCListBoxDlgTest, AnEmptyListOpensOneRowHighOnAClickOnAControlWithoutEdit)
{
    m_pclRow->vHide();
    m_pclRow->vSetEntries({});
    ASSERT_TRUE(m_clWindow.m_pclList->fEditCell(1, 0));
    int iHeight = 0;
    int iRows = -1;
    QTimer::singleShot(0, [this, &iHeight, &iRows] {
        CIPCListBoxDlg* pclPopup = m_pclRow->pclGetListBoxDlg();
        iHeight = pclPopup->height();
        iRows = pclPopup->pclGetListBox()->model()->rowCount();
        QTest::keyClick(pclPopup->pclGetListBox(), Qt::Key_Escape);
    });
    QTest::mouseClick(m_pclRow, Qt::LeftButton);
    EXPECT_EQ(iRows, 0);
    EXPECT_EQ(iHeight, m_pclRow->iGetRowHeight() + 2);
    EXPECT_EQ(m_pclRow->clGetValue().pcGetValue(), QStringLiteral("b"));
}

} // namespace
