// The menu handler on a real project database, with a record class in place
// of the template class whose menu and commands the test sets, one in place
// of the data-view class that logs what it generates, and a pane that stands
// in for the navigation pane: keys sent to a real tree widget, menus shown as
// real popups, commands queued, the steps after the main menu's dialogs logged.
#include "Applikationen/Kestrum/Applikation/MenuHandler/CApplicationMenu.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandler.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuDialogs.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/CMenuHandlerHost.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/DbauditMenuDialog.h"
#include "Applikationen/Kestrum/Applikation/MenuHandler/RowsmithMenuDialog.h"

#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDBRecordClassRegistry.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBSourceTable/CDBSourceTable.h"
#include "Applikationen/Kestrum/Datenbank/DBTemplate/CDBTemplate.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoTableDef.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "UiTools/CMenuAdapter.h"
#include "support/NextModalDialog.h"
#include "support/TempDirFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// What the stand-in template class offers and what it was asked to do.
struct SMenuTestRecordScript {
    std::vector<std::pair<unsigned, unsigned>> aclItems; // id, flags
    QStringList clStrAryLog;
    std::function<void(int)> fnOnCommand;
};
SMenuTestRecordScript* g_pclMenuTestScript = nullptr;

class CMenuTestTemplate : public CDBTemplate {
public:
    using CDBTemplate::CDBTemplate;
    ~CMenuTestTemplate() override
    {
        if (g_pclMenuTestScript && m_fRan)
            g_pclMenuTestScript->clStrAryLog << QStringLiteral("record gone");
    }
    std::unique_ptr<CMenu> GetContextMenu(bool fProbe) override
    {
        auto pclMenu = std::make_unique<CMenu>();
        if (!fProbe)
            for (const auto& [uiId, uiFlags] : g_pclMenuTestScript->aclItems)
                pclMenu->AppendMenu(uiFlags, uiId, QStringLiteral("Befehl %1").arg(uiId));
        return g_pclMenuTestScript->aclItems.empty() ? nullptr : std::move(pclMenu);
    }
    void DoContextMenuFunction(int iCommand, QObject*) override
    {
        m_fRan = true;
        g_pclMenuTestScript->clStrAryLog << QStringLiteral("begin %1").arg(iCommand);
        if (g_pclMenuTestScript->fnOnCommand)
            g_pclMenuTestScript->fnOnCommand(iCommand);
        g_pclMenuTestScript->clStrAryLog << QStringLiteral("end %1").arg(iCommand);
    }
    bool m_fRan = false;
};

// Logs the data views it is asked to generate, by name.
class CMenuTestDataView : public CDBSourceTable {
public:
    using CDBSourceTable::CDBSourceTable;
    void vUpdateAll() override
    {
        if (!g_pclMenuTestScript || IsEmpty())
            return;
        for (MoveFirst(); !IsEOF(); MoveNext())
            g_pclMenuTestScript->clStrAryLog << QStringLiteral("generate ") + GetFieldValue(QStringLiteral("Name")).cStrGetText();
    }
};

class CMenuTestSettings : public CDefaultSettingsAccess {
public:
    void vSetString(int, const QString&) override {}
    void vSetDWord(int iSettingId, std::uint32_t dwValue) override { m_clValues[iSettingId] = dwValue; }
    QString cStrGetString(int) override { return QString(); }
    std::uint32_t dwGetDWord(int iSettingId) override { return m_clValues.count(iSettingId) ? m_clValues[iSettingId] : 0; }
    std::map<int, std::uint32_t> m_clValues;
};

class CMenuTestInterface : public CApplikationInterface {
public:
    void vSetInfoText(const QString& clStrText) override { m_clStrInfo = clStrText; }
    void vGetInfoText(QString& clStrText) override { clStrText = m_clStrInfo; }
    void vRenotifyManager() override { ++m_iRenotified; }
    // Request 3, the internal user database's file name.
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetSize() >= 2 && pclRequest->GetAt(0)->iGetInt() == 3)
            pclRequest->GetAt(1)->AssignString(QStringLiteral("User.mdb"));
        return 0;
    }
    QString m_clStrInfo;
    int m_iRenotified = 0;
};

// The navigation pane's part: one entry, always current, on the template table.
class CMenuTestPane : public CMenuHandlerHost {
public:
    CTreeViewEntry* pclGetCurrentEntry() override { return m_pclEntry; }
    bool fGetEntryRecord(CTreeViewEntry*, CMenuEntryRecord& clRecordOut) override
    {
        clRecordOut.eTableId = DBD_Template;
        clRecordOut.lId = 0;
        return true;
    }
    bool fTreeHasFocus() override { return true; }
    CTreeViewEntry* pclGetEntryForContextMenu(const QPoint& clPoint, QPoint& clMenuPointOut) override
    {
        clMenuPointOut = clPoint;
        return m_pclEntry;
    }
    void vSelectEntryForContextMenu(CTreeViewEntry*) override {}
    void* pvGetTreeWindow() override { return nullptr; }
    bool fIsHideable(bool fSilent) override
    {
        if (!fSilent)
            m_clStrAryFollowUps << QStringLiteral("ask");
        return m_fHideable;
    }
    QString clStrGetCaptionText(CTreeViewEntry*, const QString&) override { return QStringLiteral("Vorlage"); }
    void vSendColorsChanged() override { ++m_iColorsChanged; }
    CDefaultSettingsAccess& clGetSettings() override { return m_clSettings; }
    CApplikationInterface& clGetApplicationInterface() override { return m_clInterface; }
    void vSendContainerCommand(CCoCommand& clCommand) override
    {
        if (clCommand.m_iCode == 5)
            clCommand.m_clVDAryAllPara.iAddPointer(m_pclMainMenu.get());
        m_aiContainerCommands.append(clCommand.m_iCode);
    }
    void vRefreshNavigation() override { ++m_iRefreshes; }
    void vCycleFocus(int) override {}
    void vShowHintLater() override { m_clInterface.m_clStrInfo = QStringLiteral("hint"); }
    QString cStrGetModulePath() override { return m_clStrModulePath; }
    QString cStrGetHelpUrl(int) override { return QString(); }
    QString cStrGetCurrentColorFile() override { return m_clStrColorFile; }
    void vLoadColors(const QString& clStrFileName) override { m_clStrLoadedColors = clStrFileName; }
    CDBObjectRef clGetShownObject() override { return m_clShown; }
    void vRequestAllPorts() override { m_clStrAryFollowUps << QStringLiteral("ports"); }
    void vUpdateServerFields() override { m_clStrAryFollowUps << QStringLiteral("fields"); }
    void vNotifyCurrentManager() override { m_clStrAryFollowUps << QStringLiteral("notify"); }
    void vAnnounceSelection() override { m_clStrAryFollowUps << QStringLiteral("announce"); }
    void vHideCurrentManagerInPlace() override { m_clStrAryFollowUps << QStringLiteral("hide"); }
    void vShowCurrentManager() override { m_clStrAryFollowUps << QStringLiteral("show"); }

    int m_iEntry = 0;
    CTreeViewEntry* m_pclEntry = reinterpret_cast<CTreeViewEntry*>(&m_iEntry);
    bool m_fHideable = true;
    int m_iColorsChanged = 0;
    int m_iRefreshes = 0;
    QList<int> m_aiContainerCommands;
    QString m_clStrModulePath;
    QString m_clStrColorFile;
    QString m_clStrLoadedColors;
    CDBObjectRef m_clShown;
    QStringList m_clStrAryFollowUps;
    std::unique_ptr<CMenu> m_pclMainMenu = pclCreateApplicationMenu();
    CMenuTestSettings m_clSettings;
    CMenuTestInterface m_clInterface;
};

class CMenuHandlerTest : public TempDirFixture {
protected:
    void SetUp() override
    {
        g_pclMenuTestScript = &m_clScript;
        CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
        m_clAll.vInit(&m_clDatabase, &m_clPane.m_clInterface);
        QDir().mkpath(path(QStringLiteral("bin")));
        m_clPane.m_clStrModulePath = path(QStringLiteral("bin/Pellmoor"));
        m_clHandler.vInit(&m_clPane, &m_clAll, &m_clTree);
        // The tree hands its keys to the handler, as the navigation tree does.
        m_clTree.installEventFilter(&m_clKeyFilter);
        m_clTree.show();
        m_clTree.setFocus();
    }
    void TearDown() override
    {
        CMenuDialogs::instance() = CMenuDialogs();
        g_pclMenuTestScript = nullptr;
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
    }

    // The log without the records that went (a new selection replaces the record).
    QStringList clStrAryCommandsRun() const { return m_clScript.clStrAryLog.filter(QRegularExpression(QStringLiteral("^(begin|end) "))); }
    void vOffer(std::vector<std::pair<unsigned, unsigned>> aclItems) { m_clScript.aclItems = std::move(aclItems); }
    void vPressAndRelease(Qt::Key eKey, Qt::KeyboardModifiers eModifiers = Qt::NoModifier)
    {
        QTest::keyPress(&m_clTree, eKey, eModifiers);
        QTest::keyRelease(&m_clTree, eKey, eModifiers);
    }

    class CKeyFilter : public QObject {
    public:
        explicit CKeyFilter(CMenuHandler& clHandler) : m_clHandler(clHandler) {}
        bool eventFilter(QObject*, QEvent* pclEvent) override
        {
            if (pclEvent->type() == QEvent::KeyPress)
                return m_clHandler.fOnKeyDown(static_cast<QKeyEvent*>(pclEvent));
            if (pclEvent->type() == QEvent::KeyRelease)
                return m_clHandler.fOnKeyUp(static_cast<QKeyEvent*>(pclEvent));
            return false;
        }
        CMenuHandler& m_clHandler;
    };

    // The names of the data views generated, in order.
    QStringList clStrAryGenerated() const
    {
        return m_clScript.clStrAryLog.filter(QRegularExpression(QStringLiteral("^generate "))).replaceInStrings(QStringLiteral("generate "), QString());
    }
    void vAddDataView(const char* pszName, const char* pszDatabasePath)
    {
        m_clDatabase.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath) VALUES (%1, %2)")
                                 .arg(cStrSqlTextLiteral(QString::fromUtf8(pszName)), cStrSqlTextLiteral(QString::fromUtf8(pszDatabasePath))));
    }
    long lDataViewId(const char* pszName)
    {
        CDaoRecordset clRow(&m_clDatabase);
        clRow.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM SOURCETABLE WHERE Name = %1").arg(cStrSqlTextLiteral(QString::fromUtf8(pszName))));
        return clRow.IsEOF() ? 0 : long(clRow.GetFieldValue(QStringLiteral("ID")).dGetDouble());
    }

    const CDBRecordClassRegistration<CMenuTestTemplate> m_clRegistration{DBD_Template};
    const CDBRecordClassRegistration<CMenuTestDataView> m_clDataViewRegistration{DBD_SourceTable};
    CScriptedInteraction m_clInteraction;
    SMenuTestRecordScript m_clScript;
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllPresentationsHandling m_clAll;
    CMenuTestPane m_clPane;
    QTreeWidget m_clTree;
    CMenuHandler m_clHandler;
    CKeyFilter m_clKeyFilter{m_clHandler};
};

} // namespace

TEST_F(CMenuHandlerTest, KeysRunTheirCommandsAfterTheKeyHandlerReturns)
{
    const struct {
        const char* pszCase;
        std::vector<std::pair<unsigned, unsigned>> aclItems;
        Qt::Key eKey;
        Qt::KeyboardModifiers eModifiers;
        QStringList clStrAryRun;
    } aclCases[] = {
        {"Del falls back to 40341", {{40341, MF_STRING}, {40400, MF_STRING}}, Qt::Key_Delete, Qt::NoModifier, {"begin 40341", "end 40341"}},
        {"Enter runs every open command, 40446 first",
         {{40444, MF_STRING}, {40446, MF_STRING}},
         Qt::Key_Return,
         Qt::NoModifier,
         {"begin 40446", "end 40446", "begin 40444", "end 40444"}},
        {"Ins falls back to 40392", {{40392, MF_STRING}}, Qt::Key_Insert, Qt::NoModifier, {"begin 40392", "end 40392"}},
        {"Ctrl+C copies", {{40492, MF_STRING}}, Qt::Key_C, Qt::ControlModifier, {"begin 40492", "end 40492"}},
        {"Shift+Ins pastes", {{40491, MF_STRING}}, Qt::Key_Insert, Qt::ShiftModifier, {"begin 40491", "end 40491"}},
        {"a grayed command does not run", {{40437, MF_STRING | MF_GRAYED}}, Qt::Key_Delete, Qt::NoModifier, {}},
        {"a key without its command runs nothing", {{40400, MF_STRING}}, Qt::Key_Delete, Qt::NoModifier, {}},
    };
    for (const auto& clCase : aclCases) {
        vOffer(clCase.aclItems);
        m_clScript.clStrAryLog.clear();
        m_clHandler.vUpdateContextMenuInMainMenu(m_clPane.m_pclEntry);
        vPressAndRelease(clCase.eKey, clCase.eModifiers);
        EXPECT_TRUE(clStrAryCommandsRun().isEmpty()) << clCase.pszCase;
        QCoreApplication::processEvents();
        EXPECT_EQ(clStrAryCommandsRun(), clCase.clStrAryRun) << clCase.pszCase;
    }
    // An unsaved manager refuses silently.
    vOffer({{40437, MF_STRING}});
    m_clScript.clStrAryLog.clear();
    m_clHandler.vUpdateContextMenuInMainMenu(m_clPane.m_pclEntry);
    m_clPane.m_fHideable = false;
    vPressAndRelease(Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(clStrAryCommandsRun().isEmpty());
}

TEST_F(CMenuHandlerTest, ACommandPostedWhileAnotherRunsWaitsForItsEnd)
{
    vOffer({{40400, MF_STRING}, {40401, MF_STRING}});
    ASSERT_NE(m_clHandler.pclGetContextMenu(nullptr), nullptr);
    // The first command pumps the queue, as a dialog does, after posting the second.
    m_clScript.fnOnCommand = [this](int iCommand) {
        if (iCommand != 40400)
            return;
        m_clHandler.vPostCommand(40401);
        QEventLoop clLoop;
        QTimer::singleShot(20, &clLoop, &QEventLoop::quit);
        clLoop.exec();
        // A selection announced and a menu built while the command runs leave its record alone.
        m_clHandler.vUpdateContextMenuInMainMenu(m_clPane.m_pclEntry);
        m_clHandler.pclGetContextMenu(nullptr);
    };
    m_clHandler.vPostCommand(40400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_clScript.clStrAryLog.size() >= 5; }, 30000));
    EXPECT_EQ(m_clScript.clStrAryLog, QStringList({"begin 40400", "end 40400", "record gone", "begin 40401", "end 40401"}));
}

TEST_F(CMenuHandlerTest, TheMainMenusKontextPopupMirrorsTheContextMenuWithItsGreyStates)
{
    vOffer({{40400, MF_STRING}, {40401, MF_STRING | MF_GRAYED}, {40250, MF_STRING}, {40251, MF_STRING}});
    m_clHandler.vUpdateContextMenuInMainMenu(m_clPane.m_pclEntry);
    EXPECT_TRUE(m_clPane.m_aiContainerCommands.contains(6));
    CMenu& clMainMenu = *m_clPane.m_pclMainMenu;
    CMenu* pclKontext = clMainMenu.GetSubMenu(1);
    ASSERT_EQ(pclKontext, m_clHandler.pclGetContextMenuInMainMenu());
    EXPECT_EQ(clMainMenu.pclGetItem(1)->clStrText, QStringLiteral("&Kontext"));

    std::unique_ptr<QMenu> pclPopup(pclCreateModelMenu(*pclKontext, QStringLiteral("&Kontext"), nullptr, [](unsigned) {},
                                                       [this](CCmdUI& clUpdate) { m_clHandler.vOnUpdateCommandUI(&clUpdate); }));
    pclPopup->popup(QPoint(10, 10));
    QStringList clStrAryShown;
    for (const QAction* pclAction : pclPopup->actions())
        clStrAryShown << (pclAction->isSeparator() ? QStringLiteral("-")
                                                   : (pclAction->isEnabled() ? QString() : QStringLiteral("!")) + pclAction->text());
    EXPECT_EQ(clStrAryShown, QStringList({"Befehl 40401", "Befehl 40400", "-", "&Datei"}).replaceInStrings("Befehl 40401", "!Befehl 40401"));
    pclPopup->hide();

    // With unsaved changes in the manager the popup says so, disabled.
    m_clHandler.vUpdateContextMenuInMainMenu(m_clPane.m_pclEntry);
    m_clPane.m_fHideable = false;
    pclKontext = clMainMenu.GetSubMenu(1);
    std::unique_ptr<QMenu> pclRefused(pclCreateModelMenu(*pclKontext, QStringLiteral("&Kontext"), nullptr, [](unsigned) {},
                                                         [this](CCmdUI& clUpdate) { m_clHandler.vOnUpdateCommandUI(&clUpdate); }));
    pclRefused->popup(QPoint(10, 10));
    ASSERT_EQ(pclRefused->actions().size(), 1);
    EXPECT_EQ(pclRefused->actions().at(0)->text(), QStringLiteral("Änderungen im Manager noch nicht gespeichert."));
    EXPECT_FALSE(pclRefused->actions().at(0)->isEnabled());
    pclRefused->hide();

    // A table without a context menu grays the placeholder.
    vOffer({});
    m_clPane.m_fHideable = true;
    m_clHandler.vUpdateContextMenuInMainMenu(m_clPane.m_pclEntry);
    EXPECT_FALSE(clMainMenu.GetSubMenu(1)->pclGetItem(0)->fEnabled);
}

TEST_F(CMenuHandlerTest, ViewItemsShowTheirSettingsAndTogglingTwiceRestoresThem)
{
    m_clPane.m_clSettings.m_clValues[31] = 1;
    m_clPane.m_clSettings.m_clValues[46] = 7;
    CMenu& clView = *m_clPane.m_pclMainMenu->GetSubMenu(2);
    vUpdateModel(clView, [this](CCmdUI& clUpdate) { m_clHandler.vOnUpdateCommandUI(&clUpdate); });
    EXPECT_TRUE(clView.pclFindCommand(40518)->fChecked);
    EXPECT_FALSE(clView.pclFindCommand(40521)->fChecked);
    EXPECT_TRUE(clView.pclFindCommand(40536)->fChecked);

    m_clHandler.vExecuteCommand(40536);
    EXPECT_EQ(m_clPane.m_clSettings.dwGetDWord(46), 1u);
    m_clHandler.vExecuteCommand(40536);
    EXPECT_EQ(m_clPane.m_clSettings.dwGetDWord(46), 0u);
    m_clHandler.vExecuteCommand(40518);
    EXPECT_EQ(m_clPane.m_clSettings.dwGetDWord(31), 0u);
    EXPECT_EQ(m_clPane.m_iRefreshes, 1);
    // A refusing manager keeps the setting.
    m_clPane.m_fHideable = false;
    m_clHandler.vExecuteCommand(40521);
    EXPECT_EQ(m_clPane.m_clSettings.dwGetDWord(32), 0u);
}

TEST_F(CMenuHandlerTest, ColourSchemesComeFromTheProgramFolder)
{
    const struct {
        int iFiles;
        const char* pszCurrent;
        int iExpectedItems;       // after the internal scheme's item
        bool fInternalChecked;
        bool fLastCheckedAndGrayed;
    } aclCases[] = {
        {20, "Schema07.col", 20, false, false},
        {2, "Fremd.col", 3, false, true},
        {2, "", 2, true, false},
        {0, "", 0, true, false},
    };
    for (const auto& clCase : aclCases) {
        QDir(path(QStringLiteral("bin"))).removeRecursively();
        QDir().mkpath(path(QStringLiteral("bin")));
        for (int i = 0; i < clCase.iFiles; ++i)
            writeFile(QStringLiteral("bin/Schema%1.col").arg(i, 2, 10, QLatin1Char('0')), "x");
        m_clPane.m_clStrColorFile = QString::fromUtf8(clCase.pszCurrent);
        CMenu& clSchemes = *m_clPane.m_pclMainMenu->GetSubMenu(2)->GetSubMenu(5);
        vUpdateModel(clSchemes, [this](CCmdUI& clUpdate) { m_clHandler.vOnUpdateCommandUI(&clUpdate); });
        ASSERT_EQ(clSchemes.GetMenuItemCount(), 1 + clCase.iExpectedItems) << clCase.iFiles << clCase.pszCurrent;
        EXPECT_EQ(clSchemes.pclGetItem(0)->fChecked, clCase.fInternalChecked);
        if (clCase.iExpectedItems > 0) {
            const CMenu::CItem& clLast = *clSchemes.pclGetItem(clCase.iExpectedItems);
            EXPECT_EQ(clLast.uiId, 40700u + unsigned(clCase.iExpectedItems) - 1);
            EXPECT_EQ(clLast.fChecked && !clLast.fEnabled, clCase.fLastCheckedAndGrayed);
        }
        if (clCase.iFiles == 20) {
            EXPECT_TRUE(clSchemes.pclFindCommand(40707)->fChecked);
            m_clHandler.vExecuteCommand(40703);
            EXPECT_EQ(m_clPane.m_clStrLoadedColors, QStringLiteral("Schema03.col"));
        }
        // The next showing replaces the items instead of adding to them.
        vUpdateModel(clSchemes, [this](CCmdUI& clUpdate) { m_clHandler.vOnUpdateCommandUI(&clUpdate); });
        EXPECT_EQ(clSchemes.GetMenuItemCount(), 1 + clCase.iExpectedItems);
    }
}

TEST_F(CMenuHandlerTest, TheUpdateProgramStartsBesideTheProgramWithoutAShell)
{
    // Missing: the failure with the system's reason as its cause.
    try {
        m_clHandler.vExecuteCommand(40517);
        ADD_FAILURE() << "no exception";
    } catch (const CKestrumException& clError) {
        QString clStrText;
        clError.GetErrorMessage(clStrText, 4096);
        EXPECT_TRUE(clStrText.startsWith(QStringLiteral("Fehler beim Starten von \"Update.exe\""))) << clStrText.toStdString();
        EXPECT_NE(clError.pclGetCause(), nullptr);
    }
    // Present: started directly, with no arguments a shell could read.
    const QString clStrMarker = path(QStringLiteral("ran"));
    const QString clStrProgram = writeFile(QStringLiteral("bin/Update"), QByteArray("#!/bin/sh\necho \"$#\" > '") + clStrMarker.toUtf8() + "'\n");
    QFile::setPermissions(clStrProgram, QFile::permissions(clStrProgram) | QFileDevice::ExeOwner);
    m_clHandler.vExecuteCommand(40517);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(clStrMarker).size() > 0; }, 30000)) << "the update program did not run";
    EXPECT_EQ(readFile(clStrMarker).trimmed(), QByteArray("0"));
}

TEST_F(CMenuHandlerTest, ARightClickShowsTheGroupedMenuAndTheChoiceRunsAfterItClosed)
{
    vOffer({{40400, MF_STRING}, {40250, MF_STRING}, {40251, MF_STRING}});
    m_clPane.m_clSettings.m_clValues[46] = 1;
    QStringList clStrAryShown;
    bool fRanInsideMenu = true;
    QTimer::singleShot(0, [&] {
        auto* pclPopup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(pclPopup, nullptr);
        for (const QAction* pclAction : pclPopup->actions())
            clStrAryShown << (pclAction->isSeparator() ? QStringLiteral("-") : pclAction->text());
        pclPopup->findChild<QAction*>(QStringLiteral("40400"))->trigger();
        fRanInsideMenu = !clStrAryCommandsRun().isEmpty();
        pclPopup->close();
    });
    m_clHandler.vOnContextMenu(QPoint(20, 20));
    EXPECT_EQ(clStrAryShown, QStringList({"Vorlage", "-", "Befehl 40400", "-", "&Datei"}));
    EXPECT_FALSE(fRanInsideMenu);
    EXPECT_TRUE(clStrAryCommandsRun().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clStrAryCommandsRun().size() >= 2; }, 30000));
    EXPECT_EQ(clStrAryCommandsRun(), QStringList({"begin 40400", "end 40400"}));

    // An unsaved manager: no menu, the hint instead.
    m_clPane.m_fHideable = false;
    m_clHandler.vOnContextMenu(QPoint(20, 20));
    EXPECT_EQ(m_clPane.m_clInterface.m_clStrInfo, QStringLiteral("hint"));
}

TEST_F(CMenuHandlerTest, EachDialogCommandStandsDisabledAndDoesNothingUntilItsDialogIsRegistered)
{
    CMenuDialogs& clDialogs = CMenuDialogs::instance();
    QStringList clStrAryRan;
    const struct {
        unsigned uiId;
        std::function<void()> fnRegister;
    } aclCases[] = {
        {40506, [&] { clDialogs.fnSettingSheet = [&](QWidget*, CDaoDatabase*, CApplikationInterface*) { clStrAryRan << "40506"; return 0u; }; }},
        {40509, [&] {
             clDialogs.fnShowDbauditDlg = [&](CDaoDatabase*, CApplikationInterface*, const QString&, bool, bool, bool) {
                 clStrAryRan << "40509";
                 return false;
             };
         }},
        {40510, [&] { clDialogs.fnObjectScriptListDlg = [&](CDaoDatabase*, CApplikationInterface*, QWidget*) { clStrAryRan << "40510"; return false; }; }},
        {40511, [&] { clDialogs.fnShowUserDbStructureDlg = [&](CDaoDatabase*) { clStrAryRan << "40511"; return false; }; }},
        // The container keeps the about box's item: only the menu's own state counts.
        {2221, [&] { clDialogs.fnAboutDlg = [&](CApplikationInterface*, CDaoDatabase*, QWidget*) { clStrAryRan << "2221"; }; }},
    };
    // The popup of the main menu that holds the command, brought up to date as it shows.
    const auto fEnabledWhenShown = [this](unsigned uiId) {
        CMenu& clMainMenu = *m_clPane.m_pclMainMenu;
        for (int i = 0; i < clMainMenu.GetMenuItemCount(); ++i) {
            CMenu* pclPopup = clMainMenu.GetSubMenu(i);
            if (pclPopup && pclPopup->pclFindCommand(uiId)) {
                vUpdateModel(*pclPopup, [this](CCmdUI& clUpdate) { m_clHandler.vOnUpdateCommandUI(&clUpdate); });
                return pclPopup->pclFindCommand(uiId)->fEnabled;
            }
        }
        ADD_FAILURE() << "no item " << uiId;
        return false;
    };
    // A current context menu enables the main menu's items it does not hold: the missing dialog still wins.
    vOffer({{40400, MF_STRING}});
    ASSERT_NE(m_clHandler.pclGetContextMenu(nullptr), nullptr);
    for (const auto& clCase : aclCases) {
        const bool fMenuItem = clCase.uiId != 2221;
        clStrAryRan.clear();
        m_clPane.m_clStrAryFollowUps.clear();
        EXPECT_FALSE(pclCreateApplicationMenu()->pclFindCommand(clCase.uiId)->fEnabled) << clCase.uiId;
        if (fMenuItem) {
            EXPECT_FALSE(fEnabledWhenShown(clCase.uiId)) << clCase.uiId;
            m_clHandler.vExecuteCommand(clCase.uiId);
            EXPECT_TRUE(clStrAryRan.isEmpty()) << clCase.uiId;
            EXPECT_TRUE(m_clPane.m_clStrAryFollowUps.isEmpty()) << clCase.uiId;
        }

        clCase.fnRegister();
        EXPECT_TRUE(pclCreateApplicationMenu()->pclFindCommand(clCase.uiId)->fEnabled) << clCase.uiId;
        if (fMenuItem) {
            EXPECT_TRUE(fEnabledWhenShown(clCase.uiId)) << clCase.uiId;
            m_clHandler.vExecuteCommand(clCase.uiId);
            EXPECT_EQ(clStrAryRan, QStringList{QString::number(clCase.uiId)});
        }
    }
}

TEST_F(CMenuHandlerTest, TheSettingSheetsChangesDecideWhatFollowsIt)
{
    vAddDataView("Preise", "Extern.mdb");
    const QStringList clStrAryAllViews{QString::fromLatin1(CDBSourceTable::s_pszDocumentsView), QStringLiteral("Preise")};
    unsigned uiResult = 0;
    bool fRightArguments = false;
    CMenuDialogs::instance().fnSettingSheet = [&](QWidget* pclParent, CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface) {
        fRightArguments = pclParent == &m_clTree && pclDatabase == &m_clDatabase && pclInterface == &m_clPane.m_clInterface;
        return uiResult;
    };
    const QStringList clStrAryServers{"ports", "fields", "notify"};
    const struct {
        unsigned uiChanges;
        std::uint32_t dwRecordLimit;
        QStringList clStrAryFollowUps; // after the question to the manager
        bool fDataViewsGenerated;
    } aclCases[] = {
        {0, 1, {}, false},
        {0x0100, 0, clStrAryServers, false},
        {0x0F00, 0, clStrAryServers, false},
        {0x1000, 0, {"announce"}, true},
        {0x2000, 0, {}, false},
        {0x2000, 1, {"announce"}, true},
        {0x0800 | 0x1000, 0, clStrAryServers + QStringList{"announce"}, true},
    };
    for (const auto& clCase : aclCases) {
        uiResult = clCase.uiChanges;
        m_clPane.m_clSettings.m_clValues[4] = clCase.dwRecordLimit;
        m_clPane.m_clStrAryFollowUps.clear();
        m_clScript.clStrAryLog.clear();
        fRightArguments = false;
        m_clHandler.vExecuteCommand(40506);
        EXPECT_TRUE(fRightArguments) << clCase.uiChanges;
        EXPECT_EQ(m_clPane.m_clStrAryFollowUps, QStringList{"ask"} + clCase.clStrAryFollowUps) << clCase.uiChanges;
        EXPECT_EQ(clStrAryGenerated(), clCase.fDataViewsGenerated ? clStrAryAllViews : QStringList()) << clCase.uiChanges;
    }
    // A manager that may not be left keeps the sheet closed.
    m_clPane.m_fHideable = false;
    m_clPane.m_clStrAryFollowUps.clear();
    fRightArguments = false;
    m_clHandler.vExecuteCommand(40506);
    EXPECT_FALSE(fRightArguments);
    EXPECT_EQ(m_clPane.m_clStrAryFollowUps, QStringList{"ask"});
}

TEST_F(CMenuHandlerTest, TheDatabaseCheckRequeriesTheChangedTablesAndRenotifiesTheManagerWhenItChangedTheDatabase)
{
    for (const bool fChanged : {false, true}) {
        const QString clStrName = fChanged ? QStringLiteral("Repariert") : QStringLiteral("Geprüft");
        QString clStrPath = QStringLiteral("nicht gefragt");
        QList<bool> afOptions;
        // The check writes a data view behind the record sets' back and reports it.
        CMenuDialogs::instance().fnShowDbauditDlg = [&](CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                                                        const QString& clStrCheckPath, bool f1, bool f2, bool f3) {
            clStrPath = clStrCheckPath;
            afOptions = {f1, f2, f3};
            vAddDataView(clStrName.toUtf8().constData(), "Extern.mdb");
            EXPECT_EQ(pclDatabase, &m_clDatabase);
            pclInterface->vQueueChange(DBD_SourceTable, lDataViewId(clStrName.toUtf8().constData()), KoC_New);
            return fChanged;
        };
        const int iRenotifiedBefore = m_clPane.m_clInterface.m_iRenotified;
        m_clHandler.vExecuteCommand(40509);
        EXPECT_TRUE(clStrPath.isEmpty());
        EXPECT_EQ(afOptions, QList<bool>({true, true, true}));
        EXPECT_EQ(m_clAll.m_clDBSourceTable->FindFirst(QStringLiteral("Name = %1").arg(cStrSqlTextLiteral(clStrName))), fChanged);
        EXPECT_EQ(m_clPane.m_clInterface.m_iRenotified - iRenotifiedBefore, fChanged ? 1 : 0);
    }
}

TEST_F(CMenuHandlerTest, DatenbankpruefungOpensTheCheckWhichCorrectsAndThenRefreshes)
{
    vRegisterDbauditMenuDialog();
    EXPECT_TRUE(pclCreateApplicationMenu()->pclFindCommand(40509)->fEnabled);
    // A resource link of no presentation to no resource.
    m_clDatabase.Execute(QStringLiteral("INSERT INTO PRESOURCE (PresentationId, ResourceId) VALUES (7, 4711)"));
    bool fOpened = false;
    vInNextDialog([&](QDialog& clDialog) {
        fOpened = true;
        // The menu's check starts as a simulation of both passes.
        auto* pclCorrect = clDialog.findChild<QCheckBox*>(QStringLiteral("6000"));
        EXPECT_FALSE(pclCorrect->isChecked());
        EXPECT_TRUE(clDialog.findChild<QCheckBox*>(QStringLiteral("6003"))->isChecked());
        EXPECT_TRUE(clDialog.findChild<QCheckBox*>(QStringLiteral("6004"))->isChecked());
        pclCorrect->click();
        clDialog.findChild<QPushButton*>(QStringLiteral("6002"))->click();
        auto* pclClose = clDialog.findChild<QPushButton*>(QStringLiteral("2"));
        EXPECT_EQ(pclClose->text(), QStringLiteral("Beenden"));
        pclClose->click();
    });
    const int iRenotifiedBefore = m_clPane.m_clInterface.m_iRenotified;
    m_clHandler.vExecuteCommand(40509);
    EXPECT_TRUE(fOpened);
    CDaoRecordset clLinks(&m_clDatabase);
    clLinks.Open(dbOpenSnapshot, QStringLiteral("SELECT Count(*) FROM PRESOURCE"));
    EXPECT_EQ(clLinks.GetFieldValue(0).dGetDouble(), 0.0);
    EXPECT_EQ(m_clPane.m_clInterface.m_iRenotified - iRenotifiedBefore, 1);
}

TEST_F(CMenuHandlerTest, InterneDatenbankRunsRowsmithsDialogAndRegeneratesTheUserDatabasesViewsAfterAChange)
{
    vRegisterRowsmithMenuDialog(&m_clPane.m_clInterface);
    EXPECT_TRUE(pclCreateApplicationMenu()->pclFindCommand(40511)->fEnabled);
    vAddDataView("Kunden", "User.mdb");
    vAddDataView("Preise", "Extern.mdb");
    m_clAll.m_clDBSourceTable->Requery();
    const QString clStrUser = CDBSourceTable::cStrAbsoluteDatabasePath(QStringLiteral("User.mdb"));
    QDir().mkpath(QFileInfo(clStrUser).absolutePath());
    QFile::remove(clStrUser);
    {
        CDaoDatabase clUser(&m_clWorkspace);
        clUser.Create(clStrUser);
        CDaoTableDef clTable(&clUser);
        clTable.Create(QStringLiteral("Adressen"));
        clTable.CreateField(QStringLiteral("ID"), dbLong, 4, dbAutoIncrField);
        clTable.Append();
    }
    for (const bool fChange : {false, true}) {
        m_clScript.clStrAryLog.clear();
        QString clStrCaption;
        vInNextDialog([&](QDialog& clDialog) {
            clStrCaption = clDialog.windowTitle();
            if (fChange)
                clDialog.findChild<QWidget*>(QStringLiteral("TableSettingsDlg"))->findChild<QPushButton*>(QStringLiteral("9005"))->click();
            clDialog.findChild<QPushButton*>(QStringLiteral("9003"))->click();
        });
        m_clHandler.vExecuteCommand(40511);
        EXPECT_EQ(clStrCaption, QStringLiteral("Struktur der internen Datenbank bearbeiten"));
        EXPECT_EQ(clStrAryGenerated(), fChange ? QStringList{"Kunden"} : QStringList{}) << fChange;
    }
    QFile::remove(clStrUser);
}

TEST_F(CMenuHandlerTest, TheScriptListRebuildsTheKontextPopupOnOkWithoutAskingTheManager)
{
    vOffer({{40400, MF_STRING}});
    m_clPane.m_fHideable = false;
    for (const bool fOk : {false, true}) {
        QObject* pclParent = nullptr;
        CMenuDialogs::instance().fnObjectScriptListDlg = [&](CDaoDatabase* pclDatabase, CApplikationInterface* pclInterface,
                                                             QWidget* pclDialogParent) {
            EXPECT_EQ(pclDatabase, &m_clDatabase);
            // The list reports to the application, and its changes reach it.
            EXPECT_EQ(pclInterface, &m_clPane.clGetApplicationInterface());
            pclParent = pclDialogParent;
            return fOk;
        };
        m_clPane.m_aiContainerCommands.clear();
        m_clHandler.vExecuteCommand(40510);
        EXPECT_EQ(pclParent, &m_clTree);
        // Container command 6 redraws the menu bar around the new popup.
        EXPECT_EQ(m_clPane.m_aiContainerCommands.contains(6), fOk);
        EXPECT_TRUE(m_clPane.m_clStrAryFollowUps.isEmpty());
    }
}

TEST_F(CMenuHandlerTest, TheUserDatabasesManagerLetsGoOfItsDataViewWhileTheStructureChanges)
{
    vAddDataView("Kunden", "USER.MDB");
    vAddDataView("Preise", "Extern.mdb");
    m_clAll.m_clDBSourceTable->Requery();
    const CDBObjectRef clCustomers(DBD_SourceTable, lDataViewId("Kunden"));
    const CDBObjectRef clPrices(DBD_SourceTable, lDataViewId("Preise"));
    const QStringList clStrAryReleased{"ask", "hide", "notify", "show"};
    const struct {
        const char* pszCase;
        CDBObjectRef clShown;
        bool fHideable;
        bool fChanged;
        QStringList clStrAryFollowUps;
        QStringList clStrAryGenerated;
    } aclCases[] = {
        {"no data view shown: no question", CDBObjectRef(DBD_Template, 1), true, true, {}, {"Kunden"}},
        {"a data view of the user database", clCustomers, true, true, clStrAryReleased, {"Kunden"}},
        {"unchanged: nothing generated", clCustomers, true, false, clStrAryReleased, {}},
        {"a data view elsewhere stays", clPrices, true, true, {"ask"}, {"Kunden"}},
        {"an action label is asked too", CDBObjectRef(DBD_Variable, 99999), true, false, {"ask"}, {}},
        {"a refusing manager keeps the dialog closed", clCustomers, false, true, {"ask"}, {}},
    };
    for (const auto& clCase : aclCases) {
        bool fRan = false;
        QStringList clStrAryBeforeDialog;
        CMenuDialogs::instance().fnShowUserDbStructureDlg = [&](CDaoDatabase* pclDatabase) {
            EXPECT_EQ(pclDatabase, &m_clDatabase);
            fRan = true;
            clStrAryBeforeDialog = m_clPane.m_clStrAryFollowUps;
            return clCase.fChanged;
        };
        m_clPane.m_clShown = clCase.clShown;
        m_clPane.m_fHideable = clCase.fHideable;
        m_clPane.m_clStrAryFollowUps.clear();
        m_clScript.clStrAryLog.clear();
        m_clHandler.vExecuteCommand(40511);
        EXPECT_EQ(fRan, clCase.fHideable) << clCase.pszCase;
        EXPECT_EQ(m_clPane.m_clStrAryFollowUps, clCase.clStrAryFollowUps) << clCase.pszCase;
        // The manager let go before the dialog opened.
        if (clCase.clStrAryFollowUps == clStrAryReleased) {
            EXPECT_EQ(clStrAryBeforeDialog, QStringList({"ask", "hide"})) << clCase.pszCase;
        }
        EXPECT_EQ(clStrAryGenerated(), clCase.clStrAryGenerated) << clCase.pszCase;
    }

    // A failing dialog still gives the manager its data view back.
    CMenuDialogs::instance().fnShowUserDbStructureDlg = [](CDaoDatabase*) -> bool { THROW_KESTRUM(QStringLiteral("kaputt")); };
    m_clPane.m_clShown = clCustomers;
    m_clPane.m_fHideable = true;
    m_clPane.m_clStrAryFollowUps.clear();
    EXPECT_THROW(m_clHandler.vExecuteCommand(40511), CKestrumException);
    EXPECT_EQ(m_clPane.m_clStrAryFollowUps, clStrAryReleased);
}
