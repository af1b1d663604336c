// The application object with the navigation pane the container makes from
// it: records written through the data model reach the tree, the container's
// navigation-bar commands, its about box and the data model's requests for
// tree objects arrive at the pane and the manager host, and the start
// picture shows the pane's steps until the tree is filled.
#include "Applikationen/Kestrum/Applikation/Kestrum/KestrumAppNavigationFixture.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CEntryCaption.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/ObjectScriptDlg/CObjectScriptListDlg.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "BasicTools/CMenu.h"
#include "Platform/System/CQtGermanTranslations.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Controls/Tintkit/CSchemedWindowFilter.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "UiTools/CWindowInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class KestrumAppNavigationTest : public KestrumAppNavigationFixture {
protected:
    // A new document written through the application's record sets, as a
    // record class writes it; its id.
    long lAddDocument(const QString& clStrName)
    {
        CVarDatumArray clRequest;
        clRequest.iAddInt(7);
        clRequest.iAddPointer(nullptr);
        m_pclApp->iRequest(&clRequest);
        auto* pclAll = static_cast<CAllPresentationsHandling*>(clRequest.GetAt(1)->pvGetPointer());
        CDB& clDocuments = *pclAll->m_clDBDocument;
        clDocuments.AddNew();
        clDocuments.SetFieldValue(QStringLiteral("Name"), COleVariant(clStrName));
        clDocuments.SetFieldValue(QStringLiteral("Source"), COleVariant(QStringLiteral("neu.htm")));
        clDocuments.SetFieldValue(QStringLiteral("PresentationId"), COleVariant(1L));
        clDocuments.Update();
        return static_cast<long>(clDocuments.GetFieldValue(QStringLiteral("ID")).dGetDouble());
    }
};

} // namespace

TEST_F(KestrumAppNavigationTest, ARecordWrittenThroughTheDataModelReachesTheNodeHandlerOfThePane)
{
    ASSERT_NE(hFind(QStringLiteral("Präsentation A")), nullptr);
    const long lId = lAddDocument(QStringLiteral("Neu"));
    // Queued until the data model sends the changes.
    EXPECT_EQ(hFind(QStringLiteral("Dokument %1").arg(lId)), nullptr);
    ASSERT_TRUE(m_pclApp->m_clAryChangeId.contains(lId));
    m_pclApp->vSendChanges();
    EXPECT_NE(hFind(QStringLiteral("Dokument %1").arg(lId)), nullptr);
    EXPECT_TRUE(m_pclApp->m_clAryChangeId.isEmpty());

    // Dropped changes never reach the tree.
    const long lDropped = lAddDocument(QStringLiteral("Verworfen"));
    m_pclApp->vDiscardChanges();
    m_pclApp->vSendChanges();
    EXPECT_EQ(hFind(QStringLiteral("Dokument %1").arg(lDropped)), nullptr);

    // Without the pane the reports have nowhere to go.
    delete m_pclPane;
    m_pclPane = nullptr;
    EXPECT_EQ(m_pclApp->pclGetNavigation(), nullptr);
    lAddDocument(QStringLiteral("Ohne Navigation"));
    EXPECT_TRUE(m_pclApp->m_clAryChangeId.isEmpty());
    EXPECT_TRUE(fCommand(15));
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty());
}

TEST_F(KestrumAppNavigationTest, TheNavigationBarsCommandsExpandAndCollapseTheTree)
{
    HTREEITEM hA = hFind(QStringLiteral("Präsentation A"));
    HTREEITEM hB = hFind(QStringLiteral("Präsentation B"));
    ASSERT_TRUE(hA && hB);
    // Command: expected expansion of A and B afterwards.
    const struct {
        int iCode;
        bool fSelectB;
        bool fAExpanded;
        bool fBExpanded;
    } aclCases[] = {
        {15, false, true, true},   // expand all
        {14, false, false, false}, // collapse all
        {17, true, false, true},   // expand the selection
        {16, true, false, false},  // collapse the selection
    };
    for (const auto& clCase : aclCases) {
        if (clCase.fSelectB) {
            ASSERT_TRUE(clTree().fSelectItem(hB));
        }
        EXPECT_TRUE(fCommand(clCase.iCode));
        EXPECT_EQ(hA->isExpanded(), clCase.fAExpanded) << clCase.iCode;
        EXPECT_EQ(hB->isExpanded(), clCase.fBExpanded) << clCase.iCode;
    }
    // Expanding B filled its children on the way.
    EXPECT_NE(hFind(QStringLiteral("Dokument 21")), nullptr);
}

TEST_F(KestrumAppNavigationTest, RequestsSelectAnObjectOfTheTreeAndListItsManagers)
{
    CVarDatumArray clSelect;
    clSelect.iAddInt(9);
    clSelect.iAddLong(3);
    clSelect.iAddLong(12);
    EXPECT_EQ(m_pclApp->iRequest(&clSelect), 0);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    // The host's captions (the window title, the context menu's title line)
    // name the selected item by its text.
    const QString clStrCaption = m_pclApp->clGetManagerContainer().clStrGetCapitionText(CEntryCaption::ADD_ITEM_TEXT, nullptr, nullptr);
    EXPECT_TRUE(clStrCaption.contains(QStringLiteral("Dokument 12"))) << clStrCaption.toStdString();

    // With the parent's ids: a wrong parent finds nothing and keeps the selection.
    CVarDatumArray clWrongParent;
    for (long lValue : {9L, 3L, 11L})
        clWrongParent.iAddLong(lValue);
    clWrongParent.iAddText(QString());
    clWrongParent.iAddLong(2);
    clWrongParent.iAddLong(2);
    m_pclApp->iRequest(&clWrongParent);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 12"));
    clWrongParent.GetAt(5)->AssignLong(1);
    m_pclApp->iRequest(&clWrongParent);
    EXPECT_EQ(cStrSelected(), QStringLiteral("Dokument 11"));

    // The managers offered for an object are appended to the caller's list.
    const struct {
        long lTableId;
        long lRecordId;
        QStringList clExpected;
    } aclCases[] = {
        {3, 13, {QStringLiteral("vorher"), QStringLiteral("Eigenschaften")}},
        {2, 1, {QStringLiteral("vorher")}},
        {3, 99, {QStringLiteral("vorher")}},
    };
    for (const auto& clCase : aclCases) {
        QStringList clNames{QStringLiteral("vorher")};
        CVarDatumArray clList;
        clList.iAddInt(10);
        clList.iAddLong(clCase.lTableId);
        clList.iAddLong(clCase.lRecordId);
        clList.iAddPointer(&clNames);
        EXPECT_EQ(m_pclApp->iRequest(&clList), 0);
        EXPECT_EQ(clNames, clCase.clExpected) << clCase.lTableId << "/" << clCase.lRecordId;
    }
}

TEST_F(KestrumAppNavigationTest, ThePanesMenusAndKeysComeFromTheMenuHandler)
{
    // A selection puts the context popup of its entry into the main menu,
    // where the placeholder stood; a presentation has a context menu.
    CMenu& clMainMenu = *m_clContainer.m_pclMenu;
    const auto pclKontext = [&]() -> CMenu* {
        for (int i = 0; i < clMainMenu.GetMenuItemCount(); ++i)
            if (clMainMenu.pclGetItem(i)->clStrText == QStringLiteral("&Kontext"))
                return clMainMenu.pclGetItem(i)->pclSubMenu.get();
        return nullptr;
    };
    ASSERT_TRUE(clTree().fSelectItem(hFind(QStringLiteral("Präsentation A"))));
    ASSERT_NE(pclKontext(), nullptr);
    const CMenu::CItem* pclPlaceholder = pclKontext()->pclFindCommand(ID_PLACEHOLDER);
    ASSERT_NE(pclPlaceholder, nullptr);
    EXPECT_TRUE(pclPlaceholder->fEnabled);

    // The node's menu is the handler's, built from the presentation
    // record's own menu: every command of that one is in it.
    CVarDatumArray clRequest;
    clRequest.iAddInt(7);
    clRequest.iAddPointer(nullptr);
    m_pclApp->iRequest(&clRequest);
    auto* pclAll = static_cast<CAllPresentationsHandling*>(clRequest.GetAt(1)->pvGetPointer());
    std::unique_ptr<CDB> pclPresentation = pclAll->pclGetRecordById(DBD_Presentation, 1, nullptr);
    ASSERT_TRUE(pclPresentation);
    std::unique_ptr<CMenu> pclRecordMenu = pclPresentation->GetContextMenu(false);
    ASSERT_TRUE(pclRecordMenu);
    std::unique_ptr<CMenu> pclNodeMenu = m_pclApp->pclGetNodeMenu(nullptr);
    ASSERT_TRUE(pclNodeMenu);
    const CMenu& clRecordItems = pclRecordMenu->GetMenuItemCount() == 1 && pclRecordMenu->GetSubMenu(0)
                                     ? *pclRecordMenu->GetSubMenu(0)
                                     : *pclRecordMenu;
    int iCommands = 0;
    for (int i = 0; i < clRecordItems.GetMenuItemCount(); ++i) {
        const CMenu::CItem* pclItem = clRecordItems.pclGetItem(i);
        if (pclItem->fSeparator || pclItem->pclSubMenu || pclItem->uiId == ID_PLACEHOLDER)
            continue;
        ++iCommands;
        EXPECT_NE(pclNodeMenu->pclFindCommand(pclItem->uiId), nullptr) << pclItem->uiId;
    }
    EXPECT_GT(iCommands, 0);

    // The tree's keys reach the handler: Ctrl tells the container where the focus is.
    CTrCtrlNavigation& clNavigationTree = clTree();
    m_clFrame.show();
    clNavigationTree.setFocus();
    QTest::keyPress(&clNavigationTree, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(&clNavigationTree, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(m_clContainer.m_pvFocusWindow, static_cast<void*>(&clNavigationTree));
    // A key that stands for no command is not taken.
    EXPECT_FALSE(m_pclApp->fHandleNodeKey(QKeyCombination(Qt::Key_F7), clNavigationTree.pclGetCurrentEntry()));
    EXPECT_FALSE(m_pclApp->fHandleNodeKey(QKeyCombination(Qt::Key_Delete), nullptr));
}

TEST_F(KestrumAppNavigationTest, ARightClickOnAnItemSelectsItAndShowsItsMenuOnlyThere)
{
    m_clFrame.resize(300, 400);
    // The pane fills its place, as the container's host window gives it.
    m_pclPane->resize(m_clFrame.size());
    m_clFrame.show();
    CTrCtrlNavigation& clNavigationTree = clTree();
    hFind(QStringLiteral("Präsentation A"))->setExpanded(true);
    const QRect clItem = clNavigationTree.visualItemRect(hFind(QStringLiteral("Dokument 11")));
    ASSERT_TRUE(clItem.isValid());
    ASSERT_NE(cStrSelected(), QStringLiteral("Dokument 11"));
    // Point in the viewport: whether a menu appears, and the selection after it.
    const struct {
        QPoint clPoint;
        bool fMenu;
        const char* pszSelected;
    } aclCases[] = {
        {QPoint(clItem.center()), true, "Dokument 11"},
        {QPoint(clItem.center().x(), clNavigationTree.viewport()->height() - 2), false, "Dokument 11"},
    };
    for (const auto& clCase : aclCases) {
        int iShownActions = -1;
        QTimer::singleShot(0, [&] {
            if (auto* pclPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                iShownActions = int(pclPopup->actions().size());
                pclPopup->close();
            }
        });
        const QPoint clGlobal = clNavigationTree.viewport()->mapToGlobal(clCase.clPoint);
        QContextMenuEvent clEvent(QContextMenuEvent::Mouse, m_pclPane->mapFromGlobal(clGlobal), clGlobal);
        QApplication::sendEvent(m_pclPane, &clEvent);
        QApplication::processEvents();
        EXPECT_EQ(iShownActions > 0, clCase.fMenu) << clCase.clPoint.y();
        EXPECT_EQ(cStrSelected(), QString::fromUtf8(clCase.pszSelected));
    }
}

// The object scripts of a document in its context menu's "S&kripte" stand
// numbered in the order of the list "Definierte Skripte", whatever order
// they were made in; the list sorts as the program does, in German.
TEST_F(KestrumAppNavigationTest, TheScriptsSubMenuListsTheScriptsInTheOrderOfTheScriptList)
{
    const CQtGermanTranslations clGerman;
    CVarDatumArray clRequest;
    clRequest.iAddInt(7);
    clRequest.iAddPointer(nullptr);
    m_pclApp->iRequest(&clRequest);
    CDaoDatabase& clDatabase = *static_cast<CAllPresentationsHandling*>(clRequest.GetAt(1)->pvGetPointer())->m_clDBDocument->m_pDatabase;
    clDatabase.Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, Name, Source, Extension, PresentationId) VALUES (11, 'Start', 'start.htm', 'htm', 1)"));
    for (const char* pszName : {"Prüfen", "zeigen", "Ändern", "anzeigen", "Bearbeiten"})
        clDatabase.Execute(QStringLiteral("INSERT INTO OBJECTSCRIPT (Name, Extensions) VALUES ('%1', ' htm ')").arg(QString::fromUtf8(pszName)));

    QStringList clStrAryListed;
    {
        CObjectScriptListDlg clList(&clDatabase, m_pclApp.get(), nullptr);
        auto* pclRows = clList.findChild<QTreeWidget*>(QStringLiteral("1008"));
        ASSERT_NE(pclRows, nullptr);
        for (int i = 0; i < pclRows->topLevelItemCount(); ++i)
            clStrAryListed << pclRows->topLevelItem(i)->text(0);
    }
    ASSERT_EQ(clStrAryListed.size(), 5);

    m_clFrame.resize(300, 400);
    m_pclPane->resize(m_clFrame.size());
    m_clFrame.show();
    CTrCtrlNavigation& clNavigationTree = clTree();
    hFind(QStringLiteral("Präsentation A"))->setExpanded(true);
    const QRect clItem = clNavigationTree.visualItemRect(hFind(QStringLiteral("Dokument 11")));
    ASSERT_TRUE(clItem.isValid());
    QStringList clStrAryShown;
    bool fShown = false;
    QTimer::singleShot(0, [&] {
        auto* pclPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pclPopup)
            return;
        fShown = true;
        for (QAction* pclAction : pclPopup->actions())
            if (pclAction->menu() && pclAction->text() == QStringLiteral("S&kripte"))
                for (QAction* pclScript : pclAction->menu()->actions())
                    clStrAryShown << pclScript->text();
        pclPopup->close();
    });
    const QPoint clGlobal = clNavigationTree.viewport()->mapToGlobal(clItem.center());
    QContextMenuEvent clEvent(QContextMenuEvent::Mouse, m_pclPane->mapFromGlobal(clGlobal), clGlobal);
    QApplication::sendEvent(m_pclPane, &clEvent);
    QApplication::processEvents();
    ASSERT_TRUE(fShown);
    QStringList clStrAryExpected;
    for (int i = 0; i < clStrAryListed.size(); ++i)
        clStrAryExpected << QStringLiteral("&%1. %2").arg(QString::number(i + 1), clStrAryListed[i]);
    EXPECT_EQ(clStrAryShown, clStrAryExpected);
}

TEST_F(KestrumAppNavigationTest, TheAboutBoxShowsOverThePaneAfterCommand37)
{
    // The application brings its about box along: the item is enabled.
    EXPECT_TRUE(pclCreateApplicationMenu()->pclFindCommand(ID_ABOUT)->fEnabled);

    int iShown = 0;
    CMenuDialogs::instance().fnAboutDlg = [&](CApplikationInterface* pclInterface, CDaoDatabase* pclDatabase, QWidget* pclParent) {
        EXPECT_EQ(pclInterface, static_cast<CApplikationInterface*>(m_pclApp.get()));
        EXPECT_EQ(pclDatabase, m_pclApp->pclGetDatabase());
        EXPECT_EQ(pclParent, m_pclPane);
        ++iShown;
    };
    EXPECT_TRUE(pclCreateApplicationMenu()->pclFindCommand(ID_ABOUT)->fEnabled);
    // Posted to the pane: it shows once the container's command has returned.
    EXPECT_TRUE(fCommand(37));
    EXPECT_EQ(iShown, 0);
    QApplication::processEvents();
    EXPECT_EQ(iShown, 1);

    delete m_pclPane;
    m_pclPane = nullptr;
    EXPECT_TRUE(fCommand(37));
    QApplication::processEvents();
    EXPECT_EQ(iShown, 1);
    CMenuDialogs::instance() = CMenuDialogs();
}

TEST_F(KestrumAppNavigationTest, DatenbankpruefungInExtrasOpensTheCheckAsTheMenuSendsIt)
{
    // The application brings the check along: its item in "&Extras" is enabled.
    const std::unique_ptr<CMenu> pclMenu = pclCreateApplicationMenu();
    ASSERT_NE(pclMenu->pclFindCommand(ID_DATABASE_CHECK), nullptr);
    EXPECT_TRUE(pclMenu->pclFindCommand(ID_DATABASE_CHECK)->fEnabled);
    EXPECT_EQ(pclMenu->pclFindCommand(ID_DATABASE_CHECK)->clStrText, QStringLiteral("&Datenbankprüfung..."));

    // The dialog is noticed as it takes the focus, and closed again.
    QString clStrShown;
    const QMetaObject::Connection clWatch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [&] {
        auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pclDialog || !clStrShown.isEmpty())
            return;
        clStrShown = pclDialog->windowTitle();
        QMetaObject::invokeMethod(pclDialog, [pclDialog] { pclDialog->reject(); }, Qt::QueuedConnection);
    });
    const auto clDisconnect = qScopeGuard([&] { QObject::disconnect(clWatch); });
    // The container hands the chosen item over with application command 10; it runs once the menu is closed.
    CApCommand clCommand;
    clCommand.m_iCode = 10;
    clCommand.m_clVDAryAllPara.iAddLong(ID_DATABASE_CHECK);
    EXPECT_TRUE(m_pclApp->vCommand(&clCommand));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clStrShown.isEmpty(); }));
    EXPECT_EQ(clStrShown, QStringLiteral("BORVANE Telluvo! Datenbankprüfung"));
}

TEST_F(KestrumAppNavigationTest, AfterTheChecksCorrectionTheTreeShowsWhatIsLeft)
{
    // "Dokument 12" of the tree is a document on a template that does not exist.
    CVarDatumArray clRequest;
    clRequest.iAddInt(7);
    clRequest.iAddPointer(nullptr);
    m_pclApp->iRequest(&clRequest);
    CDaoDatabase* pclDatabase = static_cast<CAllPresentationsHandling*>(clRequest.GetAt(1)->pvGetPointer())->m_clDBDocument->m_pDatabase;
    pclDatabase->Execute(QStringLiteral("INSERT INTO DOCUMENT (ID, Name, Source, PresentationId, TemplateId) VALUES (12, 'Alt', 'alt.htm', 1, 999)"));
    ASSERT_NE(hFind(QStringLiteral("Dokument 12")), nullptr);

    // "&Fehler korrigieren", "&Starten", then "Beenden", as the user clicks them.
    bool fCorrected = false;
    const QMetaObject::Connection clWatch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [&] {
        auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!pclDialog || fCorrected)
            return;
        fCorrected = true;
        QMetaObject::invokeMethod(
            pclDialog,
            [pclDialog] {
                for (const char* pszId : {"6000", "6002", "2"})
                    pclDialog->findChild<QAbstractButton*>(QString::fromLatin1(pszId))->click();
            },
            Qt::QueuedConnection);
    });
    const auto clDisconnect = qScopeGuard([&] { QObject::disconnect(clWatch); });
    CApCommand clCommand;
    clCommand.m_iCode = 10;
    clCommand.m_clVDAryAllPara.iAddLong(ID_DATABASE_CHECK);
    EXPECT_TRUE(m_pclApp->vCommand(&clCommand));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fCorrected && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hFind(QStringLiteral("Dokument 12")) == nullptr; }));
    EXPECT_NE(hFind(QStringLiteral("Dokument 11")), nullptr);
    EXPECT_TRUE(m_pclApp->m_clAryChangeId.isEmpty());
}

TEST_F(KestrumAppNavigationTest, TheStartPictureShowsThePanesStepsAndGoesOnceTheTreeIsFilled)
{
    // Command 1 and the filling of the pane keep the picture; the pane tells
    // it its steps and closes it once it has taken the focus.
    QList<QPair<int, QString>> aclSplash;
    const auto fnSplashCommands = [&] {
        aclSplash.clear();
        for (const auto& clCommand : m_clContainer.m_aclCommands)
            if (clCommand.first == 33 || clCommand.first == 34)
                aclSplash.append(clCommand);
        return aclSplash;
    };
    const QList<QPair<int, QString>> aclSteps = {{34, QStringLiteral("Erstelle Navigationsfenster")},
                                                 {34, QStringLiteral("Initialisiere Navigationseinträge für Test")},
                                                 {34, QString()}};
    EXPECT_EQ(fnSplashCommands(), aclSteps);
    ASSERT_NE(hFind(QStringLiteral("Dokument 12")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fnSplashCommands().size() > aclSteps.size(); }));
    QList<QPair<int, QString>> aclStepsThenClose = aclSteps;
    aclStepsThenClose.append({33, QString()});
    EXPECT_EQ(aclSplash, aclStepsThenClose);
}

TEST_F(KestrumAppNavigationTest, ThePanesAndTheTreeTakeTheSchemeOfTheMainWindowAlsoAfterASchemeChange)
{
    vSetDefaultColors();
    // As the program starts: every window that shows from now on gets the scheme.
    fInstallWindowInteraction();
    // The container's main window, which the panes sit in; the frame stays the fixture's.
    QMainWindow clMainWindow;
    clMainWindow.setCentralWidget(&m_clFrame);
    const auto clGiveBack = qScopeGuard([&] {
        clMainWindow.takeCentralWidget();
        delete QCoreApplication::instance()->findChild<Tintkit::CSchemedWindowFilter*>();
        vSetDefaultColors();
    });
    QWidget* pclManagerPane = m_pclApp->m_pclManagerViewClass(&m_clFrame);
    ASSERT_NE(pclManagerPane, nullptr);
    clMainWindow.resize(600, 400);
    m_pclPane->setGeometry(0, 0, 200, 400);
    pclManagerPane->setGeometry(200, 0, 400, 400);
    clMainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clMainWindow));

    CTrCtrlNavigation& clNavigationTree = clTree();
    const auto clPixel = [&clMainWindow](QWidget* pclWidget, const QPoint& clPoint) {
        return clMainWindow.grab().toImage().pixelColor(pclWidget->mapTo(&clMainWindow, clPoint));
    };
    const QPoint clBelowTheItems(clNavigationTree.viewport()->width() - 4, clNavigationTree.viewport()->height() - 4);
    // The navigation tree is the marked tree.
    EXPECT_EQ(clPixel(clNavigationTree.viewport(), clBelowTheItems), Tintkit::clColorFromRef(Crf_GetBkColor(9)));
    // Without a manager, the pane and its text stand in the marked area.
    for (const QPoint& clPoint : {QPoint(2, pclManagerPane->height() / 2), QPoint(pclManagerPane->width() / 2, pclManagerPane->height() - 5)})
        EXPECT_EQ(clPixel(pclManagerPane, clPoint), Tintkit::clColorFromRef(Crf_GetBrushColor(15)));
    for (QWidget* pclControl : pclManagerPane->findChildren<QWidget*>())
        EXPECT_EQ(pclControl->style(), Tintkit::CTintkitStyle::pclInstance()) << qPrintable(pclControl->objectName());

    vSetBkColor_Crf(9, 0x224466);
    vSetBrushColor_Crf(9, 0x224466);
    QApplication::processEvents();
    EXPECT_EQ(clPixel(clNavigationTree.viewport(), clBelowTheItems), Tintkit::clColorFromRef(0x224466));
    delete pclManagerPane;
}
