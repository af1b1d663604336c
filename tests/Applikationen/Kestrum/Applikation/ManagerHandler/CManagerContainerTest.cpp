// The manager host with real plug-in libraries staged in the temporary
// installation and the manager pane on the offscreen platform: lazy loading
// and the first activation, keeping a manager across selections, tab clicks
// that a manager with unsaved changes may refuse, libraries that are skipped
// with a report (also a file name that leads out of the manager folder),
// the entry without managers, the stored last manager, the preview status
// field, the tool-bar buttons and their states, and the question the busy
// host cannot deliver.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"

#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Registers three managers for each test. Their last arguments 1, 2 and 3 give the tab order,
// whatever order an entry lists them in. The library name and the tab text are separate: the
// library Pagepane appears as the tab "Entwurf", and pclView and clCommands are asked by library
// name.
class ManagerContainerTest : public ManagerHostFixture {
protected:
    void SetUp() override
    {
        ManagerHostFixture::SetUp();
        m_lVorschau = lAddManager(QStringLiteral("Vorschau"), QStringLiteral("Vorschau"), 1);
        m_lEigenschaften = lAddManager(QStringLiteral("Eigenschaften"), QStringLiteral("Eigenschaften"), 2);
        m_lPagepane = lAddManager(QStringLiteral("Pagepane"), QStringLiteral("Entwurf"), 3);
        // This text ends up between the quotes of the window title, as in "Präsentation 'Start'".
        m_pclHost->m_fnSelectedItemText = [] { return QStringLiteral("Start"); };
    }

    // A presentation's entry offering the preview, then the properties.
    CTreeViewEntry clPresentationEntry() const { return clEntry(2, 1, {{m_lVorschau, {3}}, {m_lEigenschaften, {3}}}); }

    // Sends a real mouse event to the middle of the tab, so the pane reacts as it does to the
    // user, including the question to the manager being left. The pane must exist and the entry
    // must already have filled the tabs.
    void vClickTab(int iTab)
    {
        QTabBar* pclTabBar = pclTabs();
        QTest::mouseClick(pclTabBar, Qt::LeftButton, {}, pclTabBar->tabRect(iTab).center());
    }

    // Joins nothing and checks nothing itself; it gives a failed expectation the report texts to
    // print.
    QStringList clReportTexts() const
    {
        QStringList clTexts;
        for (const auto& clReport : m_clInteraction.m_aclReports)
            clTexts.append(clReport.clStrText);
        return clTexts;
    }

    long m_lVorschau = 0;
    long m_lEigenschaften = 0;
    long m_lPagepane = 0;
};

} // namespace

TEST_F(ManagerContainerTest, AManagerIsLoadedWhenOfferedAndItsViewMadeWhenItsTabFirstBecomesActive)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lEigenschaften, {3}}, {m_lVorschau, {3}}});
    // The entry names the properties first, yet the tabs come out with the preview first, because
    // the registered order 1 before 2 decides.
    m_pclHost->vSelectEntry(&clPresentation, 0);

    EXPECT_EQ(clTabTexts(), (QStringList{"Vorschau", "Eigenschaften"}));
    EXPECT_EQ(pclTabs()->currentIndex(), 0);
    ASSERT_EQ(m_pclHost->clGetRecords().size(), 2);
    // The order matters to a plug-in: it is initialised, then told the entry, and shown last, when
    // it already has its content.
    EXPECT_EQ(clCommands(QStringLiteral("Vorschau")), (QList<int>{CMD_INIT, CMD_NOTIFY, CMD_SHOW}));
    // Registered and loaded, but no view until its tab is chosen.
    EXPECT_EQ(pclView(QStringLiteral("Eigenschaften")), nullptr);
    QWidget* pclShown = pclView(QStringLiteral("Vorschau"));
    ASSERT_NE(pclShown, nullptr);
    EXPECT_TRUE(pclShown->isVisible());
    // The view fills its container completely.
    EXPECT_EQ(pclShown->geometry(), pclShown->parentWidget()->rect());
    EXPECT_EQ(pclShown->parentWidget()->objectName(), QStringLiteral("ManagerCwnd"));
    // The pane was laid out while it had no tabs: the first ones still get their room.
    EXPECT_GT(pclTabs()->height(), 0);
    EXPECT_GT(pclShown->parentWidget()->geometry().top(), pclTabs()->geometry().top());
    EXPECT_TRUE(pclShown->property("initHasDatabase").toBool());
    EXPECT_EQ(pclShown->property("initTypes").toList(), (QVariantList{3u}));
    // The host writes the active manager back into the entry it was handed, which is why the tests
    // pass a pointer to an entry of their own that they can read afterwards.
    EXPECT_EQ(clPresentation.m_lLastManagerId, m_lVorschau);
    EXPECT_EQ(m_clApplication.m_clStrTitles.last(), QStringLiteral("Präsentation 'Start'  - Vorschau"));
    // The plug-in's tab picture went into the tab.
    EXPECT_FALSE(pclTabs()->tabIcon(0).isNull());

    // An entry of another kind that also offers the current manager: it is only told.
    CTreeViewEntry clDocument = clEntry(3, 7, {{m_lPagepane, {3}}, {m_lVorschau, {3}}});
    // The preview is offered again, so it stays current and its view is kept: one more CMD_NOTIFY
    // follows, without a hide, a new show or a new initialisation.
    m_pclHost->vSelectEntry(&clDocument, 0);
    EXPECT_EQ(clCommands(QStringLiteral("Vorschau")), (QList<int>{CMD_INIT, CMD_NOTIFY, CMD_SHOW, CMD_NOTIFY}));
    EXPECT_EQ(pclShown->property("tableId").toLongLong(), 3);
    EXPECT_EQ(pclShown->property("recordId").toLongLong(), 7);
    EXPECT_EQ(clTabTexts(), (QStringList{"Vorschau", "Entwurf"}));
    EXPECT_EQ(pclTabs()->currentIndex(), 0);
    // Records pile up across selections: the properties manager has no tab for this entry but
    // stays registered beside the preview and the newly loaded Pagepane.
    EXPECT_EQ(m_pclHost->clGetRecords().size(), 3);
    EXPECT_EQ(pclView(QStringLiteral("Pagepane")), nullptr);
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << qPrintable(clReportTexts().join(u'\n'));
}

TEST_F(ManagerContainerTest, LeavingAManagerWithUnsavedChangesByItsTabAsksFirst)
{
    // Yes and No both let the user go on, with or without saving; Cancel alone keeps the old tab.
    const struct {
        int iAnswer;
        bool fLeft;
    } aclCases[] = {{IDCANCEL, false}, {IDYES, true}, {IDNO, true}};
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.iAnswer);
        m_clInteraction.m_aclReports.clear();
        // Destroying the pane at the end of a pass stores the last manager. After the IDYES pass
        // that is the properties manager, so without this removal the IDNO pass would open with it
        // and find no view for the preview.
        m_clApplication.m_clSettings.m_clNumbers.remove(RNI_LastManagerId);
        vMakePane();
        CTreeViewEntry clPresentation = clPresentationEntry();
        m_pclHost->vSelectEntry(&clPresentation, 0);
        QWidget* pclFirst = pclView(QStringLiteral("Vorschau"));
        ASSERT_NE(pclFirst, nullptr);
        pclFirst->setProperty("dirty", true);
        // The question is asked during the click, so its answer has to be queued beforehand.
        m_clInteraction.vQueueAnswer(clCase.iAnswer);

        vClickTab(1);

        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
        EXPECT_EQ(m_clInteraction.m_aclReports.at(0).clStrText, QStringLiteral("Sollen die Änderungen gespeichert werden?"));
        EXPECT_EQ(pclTabs()->currentIndex(), clCase.fLeft ? 1 : 0);
        EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_lId, clCase.fLeft ? m_lEigenschaften : m_lVorschau);
        EXPECT_EQ(pclFirst->isVisible(), !clCase.fLeft);
        // With Cancel the question is the last thing the manager hears; otherwise CMD_HIDE follows
        // it.
        EXPECT_EQ(clCommands(QStringLiteral("Vorschau")).last(), clCase.fLeft ? CMD_HIDE : CMD_ISHIDEABLE);
        EXPECT_EQ(pclView(QStringLiteral("Eigenschaften")) != nullptr, clCase.fLeft);
        // The pane goes first and the managers after it, so the next pass starts with a new pane
        // and newly made views.
        m_pclPane.reset();
        m_pclHost->vRemoveAll(true);
    }
}

// Saving on the way out sends the change, and its delivery selects the entry
// again while the question is still open: the tab the user chose still wins.
TEST_F(ManagerContainerTest, ASaveThatRebuildsTheTabsOnTheWayOutStillLeadsToTheChosenTab)
{
    vMakePane();
    CTreeViewEntry clPresentation = clPresentationEntry();
    m_pclHost->vSelectEntry(&clPresentation, 0);
    QWidget* pclFirst = pclView(QStringLiteral("Vorschau"));
    ASSERT_NE(pclFirst, nullptr);
    pclFirst->setProperty("dirty", true);
    m_clInteraction.vQueueAnswer(IDYES);
    // The watch plays the part of the delivered change: it selects the same entry again while
    // CMD_ISHIDEABLE is still being handled. At that moment the preview is still the current
    // manager, so tabs rebuilt then have no reason of their own to stand on index 1.
    CManagerCommandWatch clWatch(pclFirst, [&](int iCode) {
        if (iCode == CMD_ISHIDEABLE)
            m_pclHost->vSelectEntry(&clPresentation, 0);
    });

    vClickTab(1);

    EXPECT_EQ(pclTabs()->currentIndex(), 1);
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_lId, m_lEigenschaften);
    EXPECT_FALSE(pclFirst->isVisible());
}

TEST_F(ManagerContainerTest, ALibraryWithoutTheRightInterfaceVersionIsReportedAndSkippedAtEachSelection)
{
    // One library answers with a version one higher than expected, the other does not export the
    // version function at all. Each cause has its own text in the report.
    const struct {
        const char* pszFileName;
        QString clStrCause;
    } aclCases[] = {
        {"Falsch", QStringLiteral("Schnittstellenversion %1, erwartet wird die Version %2")
                       .arg(g_iManagerInterfaceVersion + 1)
                       .arg(g_iManagerInterfaceVersion)},
        {"Ohneversion", QStringLiteral("'iGetManagerInterfaceVersion' fehlt")},
    };
    vMakePane();
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.pszFileName);
        m_clInteraction.m_aclReports.clear();
        // Order 0 would put this manager in front of the preview, so the preview can become
        // current only because the failed one gets no tab.
        const long lBad = lAddManager(QString::fromLatin1(clCase.pszFileName), QStringLiteral("Kaputt"), 0);
        CTreeViewEntry clPresentation = clEntry(2, 1, {{lBad, {3}}, {m_lVorschau, {3}}});
        // Drops the records of the previous case, so that both managers are loaded from scratch.
        m_pclHost->vRemoveAll(true);
        // A failed load is not remembered. The same entry is tried again on the second selection,
        // so the number of reports equals the number of selections: 1, then 2.
        for (int iSelection = 1; iSelection <= 2; ++iSelection) {
            m_pclHost->vSelectEntry(&clPresentation, 0);
            ASSERT_EQ(m_clInteraction.m_aclReports.size(), iSelection);
            const QString clStrReport = m_clInteraction.m_aclReports.last().clStrText;
            EXPECT_TRUE(clStrReport.startsWith(QStringLiteral("Fehler beim Laden des Managers ") + clCase.pszFileName))
                << qPrintable(clStrReport);
            EXPECT_TRUE(clStrReport.contains(clCase.clStrCause)) << qPrintable(clStrReport);
            EXPECT_EQ(clTabTexts(), QStringList{"Vorschau"});
            EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_lId, m_lVorschau);
        }
    }
}

TEST_F(ManagerContainerTest, AMissingLibraryIsReportedUnlessItsTypesMarkItOptional)
{
    const long lMissing = lAddManager(QStringLiteral("Fehlt"), QStringLiteral("Fehlt"), 0);
    // Type 1 in the list marks the manager as optional. With {3} the missing file gives one
    // report, with {3, 1} it passes silently.
    const struct {
        QList<std::uint32_t> clTypes;
        int iReports;
    } aclCases[] = {{{3}, 1}, {{3, 1}, 0}};
    for (const auto& clCase : aclCases) {
        m_clInteraction.m_aclReports.clear();
        CTreeViewEntry clPresentation = clEntry(2, 1, {{lMissing, clCase.clTypes}, {m_lVorschau, {3}}});
        // No pane is made here: the host loads managers and keeps its records without one.
        m_pclHost->vSelectEntry(&clPresentation, 0);
        ASSERT_EQ(m_clInteraction.m_aclReports.size(), clCase.iReports);
        if (clCase.iReports) {
            EXPECT_TRUE(m_clInteraction.m_aclReports.at(0).clStrText.startsWith(QStringLiteral("Fehler beim Laden des Managers Fehlt")));
        }
        // The missing library leaves no record behind, reported or not.
        ASSERT_EQ(m_pclHost->clGetRecords().size(), 1);
        EXPECT_EQ(m_pclHost->clGetRecords().at(0)->m_lId, m_lVorschau);
    }
}

TEST_F(ManagerContainerTest, AnEntryWithoutOfferedManagersShowsTheTextAndLeavesTheFocusCycle)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    ASSERT_NE(m_pclHost->pclGetCurrentManager(), nullptr);
    // Emptied so that the exact list below holds just what the next selection causes.
    m_clApplication.m_clFocusStates.clear();

    // Only a help-type manager, while the internal help is off.
    CTreeViewEntry clHelpOnly = clEntry(2, 2, {{m_lEigenschaften, {3, 4}}});
    m_pclHost->vSelectEntry(&clHelpOnly, 0);

    // With nothing to offer the host has no current manager, so callers of pclGetCurrentManager
    // have to expect null. The text label takes the place of the manager container.
    EXPECT_EQ(m_pclHost->pclGetCurrentManager(), nullptr);
    EXPECT_EQ(pclTabs()->count(), 0);
    EXPECT_TRUE(m_pclPane->findChild<QLabel*>(QStringLiteral("1082"))->isVisible());
    EXPECT_FALSE(m_pclPane->findChild<QWidget*>(QStringLiteral("ManagerCwnd"))->isVisible());
    EXPECT_EQ(m_clApplication.m_clFocusStates, (QList<QPair<int, int>>{{2, 0}, {1, 0}}));
    EXPECT_EQ(m_clApplication.m_clStrTitles.last(), QString());
    // The manager that was on screen is still told to hide, although no other one replaces it.
    EXPECT_EQ(clCommands(QStringLiteral("Vorschau")).last(), CMD_HIDE);

    // With the internal help on it is offered.
    m_clApplication.m_clSettings.m_clNumbers[RNI_InterneHilfeAktiv] = 1;
    m_pclHost->vSelectEntry(&clHelpOnly, 0);
    EXPECT_EQ(clTabTexts(), QStringList{"Eigenschaften"});
    EXPECT_FALSE(m_pclPane->findChild<QLabel*>(QStringLiteral("1082"))->isVisible());
    // The first two pairs come from the selection without managers; mid(2) skips them and leaves
    // those that bring both positions back.
    EXPECT_EQ(m_clApplication.m_clFocusStates.mid(2), (QList<QPair<int, int>>{{2, 5}, {1, 5}}));
}

TEST_F(ManagerContainerTest, AManagerUnknownToTableManagerIsReportedAndTheTabsStay)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    // No manager was registered under 999. Unlike a library that fails to load, this breaks off
    // the building of the whole list, so the tabs of the previous entry remain.
    CTreeViewEntry clStrange = clEntry(2, 2, {{999, {3}}});
    m_pclHost->vSelectEntry(&clStrange, 0);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    const QString clStrReport = m_clInteraction.m_aclReports.at(0).clStrText;
    EXPECT_TRUE(clStrReport.startsWith(QStringLiteral("Fehler beim Erstellen der Managerliste für den ausgewählten Navigationseintrag\r\n")))
        << qPrintable(clStrReport);
    EXPECT_TRUE(clStrReport.contains(QStringLiteral("Der angeforderte Manager ist unbekannt. Starten Sie das Programm erneut.")));
    EXPECT_EQ(clTabTexts(), QStringList{"Vorschau"});
}

TEST_F(ManagerContainerTest, AfterReleasingEveryManagerTheNextSelectionLoadsThemAgain)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    // A QPointer turns null when its widget is destroyed, so the check after vRemoveAll proves
    // that the view is really gone and not merely hidden.
    QPointer<QWidget> pclFirstView = pclView(QStringLiteral("Vorschau"));
    m_pclHost->vRemoveAll(true);
    EXPECT_TRUE(pclFirstView.isNull());
    EXPECT_TRUE(m_pclHost->clGetRecords().isEmpty());
    EXPECT_EQ(m_pclHost->pclGetCurrentManager(), nullptr);

    m_pclHost->vSelectEntry(&clPresentation, 0);
    // The list begins again with CMD_INIT and does not continue the old one: this is a new view.
    EXPECT_EQ(clCommands(QStringLiteral("Vorschau")), (QList<int>{CMD_INIT, CMD_NOTIFY, CMD_SHOW}));
}

TEST_F(ManagerContainerTest, ThePaneStoresTheLastManagerAndTheFirstSelectionPrefersItUnlessSwitchT)
{
    vMakePane();
    CTreeViewEntry clPresentation = clPresentationEntry();
    m_pclHost->vSelectEntry(&clPresentation, 0);
    vClickTab(1);
    ASSERT_EQ(m_pclHost->pclGetCurrentManager()->m_lId, m_lEigenschaften);
    // The number is written when the pane is destroyed, so it can be read only after this.
    m_pclPane.reset();
    EXPECT_EQ(long(m_clApplication.m_clSettings.m_clNumbers.value(RNI_LastManagerId)), m_lEigenschaften);

    const struct {
        bool fSwitchT;
        long lExpected;
    } aclCases[] = {{false, m_lEigenschaften}, {true, m_lVorschau}};
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.fSwitchT);
        // The pane has to go before the host it works with is replaced. In the second pass this
        // also stores the properties manager again, so switch T meets a stored number and has
        // something to ignore.
        m_pclPane.reset();
        // The stored manager counts only for a host's first selection, so each case needs a new
        // host, which must be given both interfaces again.
        m_pclHost = std::make_unique<CManagerContainer>();
        m_pclHost->vSetApplikationInterface(&m_clApplication);
        m_pclHost->vSetServices(&m_clApplication);
        m_clApplication.m_fSwitchT = clCase.fSwitchT;
        vMakePane();
        // A used entry would still carry the m_lLastManagerId written by an earlier selection.
        CTreeViewEntry clFresh = clPresentationEntry();
        m_pclHost->vSelectEntry(&clFresh, 0);
        EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_lId, clCase.lExpected);
    }
}

TEST_F(ManagerContainerTest, APreviewManagerOfAListedServerShowsTheBaudRateField)
{
    vMakePane();
    // The letter is a placeholder for a server: P directly after the host name in the link becomes
    // ":8080" in what the manager receives.
    m_clApplication.m_clPorts = {{'P', 8080}};
    m_clApplication.m_clSettings.m_clNumbers[RNI_SimBaudRateValid] = 1;
    // A list of server letters; P is in it, so the field is shown for this link.
    m_clApplication.m_clSettings.m_clStrings[RNI_SimBaudRateForServer] = QStringLiteral("PR");
    // The preview is offered with type 3 and the properties with type 7, so changing the tab under
    // the same entry and link takes the field from state 5 to 0.
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}, {m_lEigenschaften, {7}}});
    clPresentation.m_clStrLink = QStringLiteral("http://localhostP/index.htm");
    m_pclHost->vSelectEntry(&clPresentation, 0);

    EXPECT_EQ(m_clApplication.m_aiBaudRateStates.last(), 5);
    EXPECT_EQ(m_pclHost->cGetServerKind(), 'P');
    EXPECT_EQ(pclView(QStringLiteral("Vorschau"))->property("link").toString(), QStringLiteral("http://localhost:8080/index.htm"));
    // The pane's own record keeps its link as the node handler gave it.
    EXPECT_EQ(clPresentation.m_clStrLink, QStringLiteral("http://localhostP/index.htm"));

    vClickTab(1);
    EXPECT_EQ(m_clApplication.m_aiBaudRateStates.last(), 0);
}

TEST_F(ManagerContainerTest, SwitchedOnButtonsNarrowTheTabsAndSendTheirBitToTheManager)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    // Measured before a button is switched on, as the base for the narrowed width.
    const int iFullWidth = pclTabs()->width();
    m_pclHost->vShowToolbarButtons(1 | 4 | 64, 5);

    auto* pclRefresh = m_pclPane->findChild<QToolButton*>(QStringLiteral("1087"));
    ASSERT_NE(pclRefresh, nullptr);
    EXPECT_TRUE(pclRefresh->isVisible());
    EXPECT_FALSE(m_pclPane->findChild<QToolButton*>(QStringLiteral("1086"))->isVisible());
    // Each of the three buttons takes its own width plus 5, and 5 more are kept free once. With
    // buttons 24 wide, for example, the tabs lose 3 * 29 + 5 = 92.
    EXPECT_EQ(pclTabs()->width(), iFullWidth - 3 * (pclRefresh->width() + 5) - 5);
    QTest::mouseClick(pclRefresh, Qt::LeftButton);
    // The manager gets the bit of the clicked button, 64, and not the mask 69 that switched on all
    // three.
    EXPECT_EQ(pclView(QStringLiteral("Vorschau"))->property("toolbarBits").toList(), (QVariantList{64}));

    // Hiding the manager hides every button through the application.
    EXPECT_EQ(m_pclHost->iGetToolbarButtonState(64), 2);
    m_pclHost->vShowToolbarButtons(0xFFFF, 0);
    EXPECT_EQ(m_pclHost->iGetToolbarButtonState(64), 0);
    EXPECT_FALSE(pclRefresh->isVisible());
}

TEST_F(ManagerContainerTest, AKeptManagerHearsOnlyTheTypesTheNewEntryGivesIt)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    // The same manager under a new entry gets that entry's types in their given order, {7, 3}, and
    // nothing left over from the earlier {3}.
    CTreeViewEntry clDocument = clEntry(3, 2, {{m_lVorschau, {7, 3}}});
    m_pclHost->vSelectEntry(&clDocument, 0);
    ASSERT_EQ(clCommands(QStringLiteral("Vorschau")).last(), CMD_NOTIFY);
    EXPECT_EQ(pclView(QStringLiteral("Vorschau"))->property("notifyTypes").toList(), (QVariantList{7u, 3u}));
    EXPECT_EQ(m_pclHost->clGetAktEntry().m_clMapManagerTypes.value(std::uint32_t(m_lVorschau)), (QList<std::uint32_t>{7, 3}));
}

TEST_F(ManagerContainerTest, ALibraryStaysLoadedWhileAViewOfItStillExists)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    QPointer<QWidget> pclLiving = pclView(QStringLiteral("Vorschau"));
    ASSERT_FALSE(pclLiving.isNull());
    // Released without destroying windows while the pane still holds the view.
    m_pclHost->vRemoveAll(false);
    ASSERT_FALSE(pclLiving.isNull());
    // The view object itself implements the manager interface. Both this cast and the virtual call
    // below need type data and code from the plug-in library, so they would fail if it had been
    // unloaded with its record.
    auto* pclInterface = dynamic_cast<CManagerInterface*>(pclLiving.data());
    ASSERT_NE(pclInterface, nullptr);
    QString clStrTopic;
    pclInterface->HR_GetHelpTopic(&clStrTopic);
    EXPECT_EQ(clStrTopic, QStringLiteral("TestManager.htm"));
}

TEST_F(ManagerContainerTest, CtrlTabOnTheTabsStepsTheFocusCycleFromTheirPosition)
{
    vMakePane();
    CTreeViewEntry clPresentation = clPresentationEntry();
    m_pclHost->vSelectEntry(&clPresentation, 0);
    QTest::keyClick(pclTabs(), Qt::Key_Tab, Qt::ControlModifier);
    // One step forward is passed to the application; the tab bar does not use the key to change
    // its own tab.
    EXPECT_EQ(m_clApplication.m_aiFocusCycles, QList<int>{1});
    // The arrow keys move between the tabs, and leaving the manager asks it first.
    pclView(QStringLiteral("Vorschau"))->setProperty("dirty", true);
    m_clInteraction.vQueueAnswer(IDCANCEL);
    // The arrow key asks the manager just as a click does: Cancel brings the index back to 0 after
    // a single question.
    QTest::keyClick(pclTabs(), Qt::Key_Right);
    EXPECT_EQ(pclTabs()->currentIndex(), 0);
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1);
}

TEST_F(ManagerContainerTest, EachToolBarStateShowsHidesEnablesOrDisablesAndSlotElevenAnswersWhatIsOnScreen)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    const int iFullWidth = pclTabs()->width();
    auto* pclRefresh = m_pclPane->findChild<QToolButton*>(QStringLiteral("1087"));
    ASSERT_NE(pclRefresh, nullptr);
    // The width with just the refresh button on: its own width plus 5, and the 5 kept free once.
    const int iNarrowed = iFullWidth - (pclRefresh->width() + 5) - 5;
    // State 5 shows a button but leaves a disabled one disabled, while 2 shows and enables it.
    // State 3 shows and disables. State 0 hides without touching the enabled state, so {3, 0} ends
    // disabled and {2, 0} enabled. State 4 changes nothing in either case here. The answer is 0
    // for a hidden button, otherwise 2 or 3.
    const struct {
        int iBefore;  // a state given first, -1 for none
        int iState;
        int iAnswer;  // slot 11
        bool fShown;
        bool fEnabled;
    } aclCases[] = {
        {-1, 5, 2, true, true},  {-1, 2, 2, true, true},  {-1, 3, 3, true, false}, {3, 5, 3, true, false},
        {3, 2, 2, true, true},   {2, 3, 3, true, false},  {3, 0, 0, false, false}, {2, 0, 0, false, true},
        {2, 4, 2, true, true},   {-1, 4, 0, false, true},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.iBefore * 10 + clCase.iState);
        // Every button hidden and enabled.
        m_pclHost->vShowToolbarButtons(0xFFFF, 2);
        // Hiding alone would not be enough: after {3, 0} the button is hidden but still disabled.
        // State 2 enables it first, then 0 hides it.
        m_pclHost->vShowToolbarButtons(0xFFFF, 0);
        if (clCase.iBefore >= 0)
            m_pclHost->vShowToolbarButtons(TOOLBAR_REFRESH, clCase.iBefore);
        m_pclHost->vShowToolbarButtons(TOOLBAR_REFRESH, clCase.iState);

        EXPECT_EQ(m_pclHost->iGetToolbarButtonState(TOOLBAR_REFRESH), clCase.iAnswer);
        EXPECT_EQ(!pclRefresh->isHidden(), clCase.fShown);
        EXPECT_EQ(pclRefresh->isEnabled(), clCase.fEnabled);
        // A shown button is switched on: the tabs make room for it at once.
        EXPECT_EQ(m_pclHost->iGetButtonsOn(), clCase.fShown ? TOOLBAR_REFRESH : 0);
        EXPECT_EQ(pclTabs()->width(), clCase.fShown ? iNarrowed : iFullWidth);
        // Bits that are not in the mask stay as they were: the home button is still hidden.
        EXPECT_EQ(m_pclHost->iGetToolbarButtonState(TOOLBAR_HOME), 0);
    }
    // All seven at once; a bit without a button answers 0.
    m_pclHost->vShowToolbarButtons(0xFFFF, 3);
    for (const int iBit : CManagerContainer::s_aiButtonBits)
        EXPECT_EQ(m_pclHost->iGetToolbarButtonState(iBit), 3) << iBit;
    // 127 is the sum of the seven button bits from 1 to 64. Disabled buttons count as on because
    // they are visible; the higher bits of 0xFFFF have no button and leave no trace.
    EXPECT_EQ(m_pclHost->iGetButtonsOn(), 127);
    EXPECT_EQ(m_pclHost->iGetToolbarButtonState(128), 0);
}

TEST_F(ManagerContainerTest, AFileNameThatLeadsOutOfTheManagerFolderIsRefusedWithAReport)
{
    // Real plug-ins beside and far from the manager folder, which the names would reach.
    const QString clStrRoot = qEnvironmentVariable("BORVANE_INSTALL_ROOT");
    const QString clStrFar = clStrRoot + QStringLiteral("/Fremd");
    ASSERT_TRUE(QDir().mkpath(clStrFar));
    for (const QString& clStrFolder : {clStrRoot + QStringLiteral("/Applikationen"), clStrFar}) {
        const QString clStrTarget = clStrFolder + QStringLiteral("/Ausserhalb.so");
        // QFile::copy does not overwrite and returns false for an existing target, so a copy
        // already in place counts as success.
        ASSERT_TRUE(QFile::exists(clStrTarget) || QFile::copy(QStringLiteral(TEST_MANAGER_LIBRARY), clStrTarget));
    }
    // One step up, the same with a backslash, a way down that climbs back out by two steps, and an
    // absolute path. The backslash is an ordinary character in a Linux file name, yet the host has
    // to treat it as a separator.
    const QString aclStrNames[] = {
        QStringLiteral("../Ausserhalb"),
        QStringLiteral("..\\Ausserhalb"),
        QStringLiteral("Unterordner/../../Ausserhalb"),
        clStrFar + QStringLiteral("/Ausserhalb"),
    };
    vMakePane();
    for (const QString& clStrName : aclStrNames) {
        SCOPED_TRACE(qPrintable(clStrName));
        m_clInteraction.m_aclReports.clear();
        m_pclHost->vRemoveAll(true);
        // Even as an optional manager, whose missing file would pass silently.
        const long lOutside = lAddManager(clStrName, QStringLiteral("Fremd"), 0);
        CTreeViewEntry clPresentation = clEntry(2, 1, {{lOutside, {3, 1}}, {m_lVorschau, {3}}});
        m_pclHost->vSelectEntry(&clPresentation, 0);

        ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
        const QString clStrReport = m_clInteraction.m_aclReports.at(0).clStrText;
        EXPECT_TRUE(clStrReport.startsWith(QStringLiteral("Fehler beim Laden des Managers ") + clStrName)) << qPrintable(clStrReport);
        // The cause names the folder and not a missing file, and type 1 does not silence it: being
        // optional excuses an absent library, not a name that leads elsewhere.
        EXPECT_TRUE(clStrReport.contains(QStringLiteral("führt aus dem Manager-Verzeichnis"))) << qPrintable(clStrReport);
        EXPECT_EQ(clTabTexts(), QStringList{"Vorschau"});
        ASSERT_EQ(m_pclHost->clGetRecords().size(), 1);
        EXPECT_EQ(m_pclHost->clGetRecords().at(0)->m_lId, m_lVorschau);
    }
}

TEST_F(ManagerContainerTest, AQuestionTheBusyHostCannotDeliverKeepsTheManagerOnScreen)
{
    vMakePane();
    CTreeViewEntry clPresentation = clPresentationEntry();
    m_pclHost->vSelectEntry(&clPresentation, 0);
    QWidget* pclShown = pclView(QStringLiteral("Vorschau"));
    ASSERT_NE(pclShown, nullptr);
    // The user picks the other tab while the manager still refreshes.
    bool fPicked = false;
    // Changes the tab from inside the manager's own refresh. The flag is set before the index
    // changes, so a further CMD_DbChanged would not pick again.
    CManagerCommandWatch clWatch(pclShown, [&](int iCode) {
        if (iCode == CMD_DbChanged && !fPicked) {
            fPicked = true;
            pclTabs()->setCurrentIndex(1);
        }
    });
    // While CMD_DbChanged runs, the guard refuses the CMD_ISHIDEABLE that the tab change needs.
    // That counts as a no, so the index goes back to 0.
    m_pclHost->vSendToActiveManagers();

    ASSERT_TRUE(fPicked);
    EXPECT_EQ(pclTabs()->currentIndex(), 0);
    EXPECT_EQ(m_pclHost->pclGetCurrentManager()->m_lId, m_lVorschau);
    // The question did not reach the manager, so the refresh is still its last command.
    EXPECT_EQ(clCommands(QStringLiteral("Vorschau")).last(), CMD_DbChanged);
    EXPECT_TRUE(pclShown->isVisible());
    EXPECT_EQ(pclView(QStringLiteral("Eigenschaften")), nullptr);
}

TEST_F(ManagerContainerTest, AForeignExceptionOfAPlugInIsReportedOnceAtTheButtonAndTheHostGoesOn)
{
    vMakePane();
    CTreeViewEntry clPresentation = clEntry(2, 1, {{m_lVorschau, {3}}});
    m_pclHost->vSelectEntry(&clPresentation, 0);
    QWidget* pclVorschau = pclView(QStringLiteral("Vorschau"));
    ASSERT_NE(pclVorschau, nullptr);
    // Set after the selection, so the manager has been initialised and shown normally and fails
    // from here on.
    pclVorschau->setProperty("failCommands", true);
    m_clInteraction.m_aclReports.clear();
    // The exception does not come out of this call: the host turns it into one report that names
    // the module and carries the plug-in's own message.
    m_pclHost->vSendToolbarCommand(TOOLBAR_REFRESH);
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.startsWith(
        QStringLiteral("Fehler bei Aufruf der Interfacefunktion im Modul Vorschau")))
        << qPrintable(m_clInteraction.m_aclReports[0].clStrText);
    EXPECT_TRUE(m_clInteraction.m_aclReports[0].clStrText.contains(QStringLiteral("Kommando fehlgeschlagen")));
    // The guard is free again: the next command reaches the manager.
    pclVorschau->setProperty("failCommands", false);
    m_pclHost->vSendToolbarCommand(TOOLBAR_HOME);
    // Just the home bit is listed, so the failed refresh left no entry with the manager.
    EXPECT_EQ(pclVorschau->property("toolbarBits").toList(), (QVariantList{TOOLBAR_HOME}));
    EXPECT_EQ(m_clInteraction.m_aclReports.size(), 1);
}
