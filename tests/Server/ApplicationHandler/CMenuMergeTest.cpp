// The main menu: the container's "Datei" and "Hilfe" merged into the
// application's menu as the menu bar shows it.
#include "Server/ApplicationHandler/CMenuMerge.h"

#include "BasicTools/CMenu.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

QStringList clStrAryTitles(const QMenuBar& clBar)
{
    QStringList clStrAry;
    for (const QAction* pclAction : clBar.actions())
        clStrAry.append(pclAction->text());
    return clStrAry;
}

// The items of a popup: texts, "-" for separators.
QStringList clStrAryItems(const QMenuBar& clBar, const QString& clStrTitle)
{
    for (const QAction* pclAction : clBar.actions()) {
        // The comparison includes the ampersand, so "&Datei" and "Da&tei" are different titles
        // here.
        if (pclAction->text() != clStrTitle || !pclAction->menu())
            continue;
        QStringList clStrAry;
        for (const QAction* pclItem : pclAction->menu()->actions())
            clStrAry.append(pclItem->isSeparator() ? QStringLiteral("-") : pclItem->text());
        return clStrAry;
    }
    return {};
}

// Builds a popup from pairs of id and text. The id 0 stands for a separator, and the texts are
// read as UTF-8 so that umlauts in the literals survive.
std::unique_ptr<CMenu> pclPopup(std::initializer_list<std::pair<unsigned, const char*>> aclItems)
{
    auto pclMenu = std::make_unique<CMenu>();
    for (const auto& clItem : aclItems)
        pclMenu->AppendMenu(clItem.first ? MF_STRING : MF_SEPARATOR, clItem.first, QString::fromUtf8(clItem.second));
    return pclMenu;
}

} // namespace

// The application's menu has neither of the two popups, so the container's own are put around its
// "&Bearbeiten": one before it, one after it.
TEST(CMenuMergeTest, AMenuWithoutDateiAndHilfeGetsTheContainersAtTheFrontAndAtTheEnd)
{
    const std::unique_ptr<CMenu> pclOwn = pclCreateContainerMenu();
    CMenu clApplication;
    clApplication.AppendMenu(pclPopup({{40001, "&Neu"}}), QStringLiteral("&Bearbeiten"));
    QMenuBar clBar;
    vBuildMainMenu(clBar, &clApplication, *pclOwn, [](unsigned) {});
    EXPECT_EQ(clStrAryTitles(clBar), QStringList({"&Datei", "&Bearbeiten", "&Hilfe"}));
    EXPECT_EQ(clStrAryItems(clBar, "&Datei"), QStringList({"&Beenden"}));
    EXPECT_EQ(clStrAryItems(clBar, "&Hilfe"), QStringList({"&Allgemeine Hilfe...", "-", "&Über Pellmoor..."}));

    // An empty application menu still gives the container's two popups.
    CMenu clEmpty;
    // The same bar is built a second time. Exactly two titles afterwards also show that the
    // entries of the first build were replaced, not added to.
    vBuildMainMenu(clBar, &clEmpty, *pclOwn, [](unsigned) {});
    EXPECT_EQ(clStrAryTitles(clBar), QStringList({"&Datei", "&Hilfe"}));
}

TEST(CMenuMergeTest, TheApplicationsOwnDateiAndHilfeGetTheContainersCommands)
{
    const std::unique_ptr<CMenu> pclOwn = pclCreateContainerMenu();
    CMenu clApplication;
    // The mnemonic sits at another letter than in the container's "&Datei". The popup still has to
    // be recognised as the same one, and the application's spelling is the one kept.
    clApplication.AppendMenu(pclPopup({{40001, "&Neu"}}), QStringLiteral("Da&tei"));
    // ID_HELP stands in the middle on purpose: the general help entry is expected directly before
    // it, not at the end of the popup.
    clApplication.AppendMenu(pclPopup({{40010, "&Index"}, {ID_HELP, "&Kontexthilfe"}, {40011, "&Info"}}), QStringLiteral("&Hilfe"));
    QMenuBar clBar;
    vBuildMainMenu(clBar, &clApplication, *pclOwn, [](unsigned) {});
    EXPECT_EQ(clStrAryTitles(clBar), QStringList({"Da&tei", "&Hilfe"}));
    EXPECT_EQ(clStrAryItems(clBar, "Da&tei"), QStringList({"&Neu", "-", "&Beenden"}));
    // Unlike the popup the container supplies itself, this one gets neither the separator nor
    // "&Über Pellmoor...".
    EXPECT_EQ(clStrAryItems(clBar, "&Hilfe"), QStringList({"&Index", "&Allgemeine Hilfe...", "&Kontexthilfe", "&Info"}));
    // The application's model stays as it came.
    EXPECT_EQ(clApplication.GetSubMenu(0)->GetMenuItemCount(), 1);
}

TEST(CMenuMergeTest, ACommandRunsAfterTheMenuHasClosed)
{
    const std::unique_ptr<CMenu> pclOwn = pclCreateContainerMenu();
    CMenu clApplication;
    clApplication.AppendMenu(pclPopup({{40001, "&Neu"}}), QStringLiteral("&Bearbeiten"));
    QMenuBar clBar;
    QList<unsigned> auiRun;
    vBuildMainMenu(clBar, &clApplication, *pclOwn, [&auiRun](unsigned uiId) { auiRun.append(uiId); });
    // The actions carry their command id in decimal as object name, which is how a single one is
    // found below the bar.
    QAction* pclNew = clBar.findChild<QAction*>(QStringLiteral("40001"));
    ASSERT_NE(pclNew, nullptr);
    pclNew->trigger();
    // Triggering only queues the command, so the list is still empty here; the handler runs when
    // the events are processed.
    EXPECT_TRUE(auiRun.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(auiRun, QList<unsigned>({40001}));
}

TEST(CMenuMergeTest, APopupShowsTheStatesItsUpdateRecordsSetAndKeepsTheContainersItems)
{
    const std::unique_ptr<CMenu> pclOwn = pclCreateContainerMenu();
    CMenu clApplication;
    clApplication.AppendMenu(pclPopup({{40501, "&Präsentation..."}, {40518, "erweiterte &Ansicht"}}), QStringLiteral("&Datei"));
    QMenuBar clBar;
    QList<unsigned> auiUpdated;
    // The last argument is called with an update record for an item when its popup opens. What it
    // sets through m_pMenu has to show in the popup's actions.
    vBuildMainMenu(clBar, &clApplication, *pclOwn, [](unsigned) {}, [&auiUpdated](CCmdUI& clUpdate) {
        auiUpdated.append(clUpdate.m_nID);
        if (clUpdate.m_nID == 40501)
            clUpdate.m_pMenu->EnableMenuItem(40501, MF_BYCOMMAND | MF_GRAYED);
        if (clUpdate.m_nID == 40518)
            clUpdate.m_pMenu->CheckMenuItem(40518, MF_BYCOMMAND | MF_CHECKED);
    });
    QMenu* pclFile = clBar.actions().at(0)->menu();
    ASSERT_NE(pclFile, nullptr);
    pclFile->popup(QPoint(0, 0));
    // One record for each of the application's two items, in menu order; the container's
    // "&Beenden" is not asked about.
    EXPECT_EQ(auiUpdated, QList<unsigned>({40501, 40518}));
    QStringList clStrAryShown;
    // Each item becomes one text: "!" in front when it is disabled, "*" when it is checked, so a
    // greyed unchecked item reads "!&Präsentation...".
    for (const QAction* pclAction : pclFile->actions())
        clStrAryShown << (pclAction->isSeparator() ? QStringLiteral("-")
                                                   : QString(pclAction->isEnabled() ? "" : "!") + (pclAction->isChecked() ? "*" : "") + pclAction->text());
    EXPECT_EQ(clStrAryShown, QStringList({"!&Präsentation...", "*erweiterte &Ansicht", "-", "&Beenden"}));
    pclFile->hide();
    // Shown again, the container's items are not doubled.
    pclFile->popup(QPoint(0, 0));
    // Four are the two application items, the separator and "&Beenden"; a second merge into the
    // same popup would give more.
    EXPECT_EQ(pclFile->actions().size(), 4);
    pclFile->hide();
}
