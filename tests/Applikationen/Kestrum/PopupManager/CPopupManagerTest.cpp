// The popup manager: a manager plug-in loaded for real into a dialog over a
// placeholder through the application's manager host, which the popup
// manager knows only by its abstract interface (request 1), shown and hidden
// there, and every operation of the application interface forwarded to the
// outer interface unchanged.
#include "Applikationen/Kestrum/PopupManager/CPopupManager.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/ManagerHostFixture.h"
#include "BasicTools/CMenu.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Records each operation with its arguments as text.
class CRecordingOuter : public CApplikationInterface {
public:
    void vCompleteDaoException(CException&) override { vNote("vCompleteDaoException"); }
    // Enums are noted as their numbers, so a modified document 12 reads "vNotifyChange(3,12,2)".
    void vNotifyChange(En_DbDataType e, long l, En_KindOfChange k) override { vNote("vNotifyChange", {int(e), qlonglong(l), int(k)}); }
    void vSendChanges() override { vNote("vSendChanges"); }
    void vDiscardChanges() override { vNote("vDiscardChanges"); }
    void vRenotifyManager() override { vNote("vRenotifyManager"); }
    CDaoDatabase* pclOpenOdbcDatabase(int a, int b) override { vNote("pclOpenOdbcDatabase", {a, b}); return nullptr; }
    // The answers here and below, such as ":81", 81, 3, 9 and 4, differ from the empty or zero
    // defaults, so a forwarder that drops the outer result is noticed.
    QString cStrGetPortSuffix(char c) override { vNote("cStrGetPortSuffix", {QString(QLatin1Char(c))}); return QStringLiteral(":81"); }
    long lGetPort(char c) override { vNote("lGetPort", {QString(QLatin1Char(c))}); return 81; }
    void vRebuildNavigation() override { vNote("vRebuildNavigation"); }
    void vShowToolbarButtons(int a, int b) override { vNote("vShowToolbarButtons", {a, b}); }
    int iGetToolbarButtonState(int a) override { vNote("iGetToolbarButtonState", {a}); return 3; }
    void vSetSplashText(const QString& s) override { vNote("vSetSplashText", {s}); }
    // The last pointer is left out of the note, as an address could not be compared with a fixed
    // text.
    long lAddStatusField(int a, int b, int c, void*) override { vNote("lAddStatusField", {a, b, c}); return 9; }
    void vSetInfoText(const QString& s) override { vNote("vSetInfoText", {s}); }
    void vSetStatusFieldText(long l, const QString& s) override { vNote("vSetStatusFieldText", {qlonglong(l), s}); }
    void vDeleteStatusField(long l) override { vNote("vDeleteStatusField", {qlonglong(l)}); }
    void vSetBusy(int i) override { vNote("vSetBusy", {i}); }
    QString cStrGetInfoText() override { vNote("cStrGetInfoText"); return QStringLiteral("Info"); }
    // The answer travels through the reference, so the matching case reads it back from its own
    // string.
    void vGetInfoText(QString& s) override { vNote("vGetInfoText"); s = QStringLiteral("Info"); }
    // Only whether an entry came along is noted, as "true" or "false", not which one.
    std::unique_ptr<CMenu> pclGetNodeMenu(CTreeViewEntry* p) override { vNote("pclGetNodeMenu", {p != nullptr}); return nullptr; }
    void vPostMenuCommand(int i) override { vNote("vPostMenuCommand", {i}); }
    // Notes the key without its modifiers: Qt::Key_A gives 65.
    bool fHandleNodeKey(QKeyCombination k, CTreeViewEntry*) override { vNote("fHandleNodeKey", {int(k.key())}); return false; }
    // The note holds the number of elements, not their contents, so a request with one element
    // reads "iRequest(1)".
    int iRequest(CVarDatumArray* p) override
    {
        // The binding's first request finds the manager host.
        if (p->GetAt(0)->iGetInt() == 1)
            p->GetAt(1)->AssignPointer(m_pclHost);
        vNote("iRequest", {p->GetSize()});
        return 4;
    }

    // Keeps the latest operation only: each call overwrites the one before, so a test has to
    // compare before it makes the next call. Without arguments the note ends in "()".
    void vNote(const char* pszName, const QVariantList& clArguments = {})
    {
        QStringList clTexts;
        for (const QVariant& clArgument : clArguments)
            clTexts.append(clArgument.toString());
        // Both places are filled in one pass, so a "%1" inside an argument, as in "Hinweis %1",
        // stays as it is.
        m_clStrLast = QStringLiteral("%1(%2)").arg(QLatin1String(pszName), clTexts.join(u','));
    }
    QString m_clStrLast;
    CManagerHostInterface* m_pclHost = nullptr;
};

// The application answering the popup manager's two requests.
class CPopupTestApplication : public CManagerTestApplication {
public:
    // Notes the code, fills in the answer and still hands the request to the base class, whose
    // return value the caller gets. The answer's place depends on the code: element 1 for the
    // host, element 2 for the text, so request 2 needs three elements.
    int iRequest(CVarDatumArray* pclRequest) override
    {
        m_aiRequests.append(pclRequest->GetAt(0)->iGetInt());
        if (pclRequest->GetAt(0)->iGetInt() == 1)
            pclRequest->GetAt(1)->AssignPointer(m_pclHost);
        else if (pclRequest->GetAt(0)->iGetInt() == 2)
            pclRequest->GetAt(2)->AssignString(QStringLiteral("Entwurf"));
        return CManagerTestApplication::iRequest(pclRequest);
    }
    CManagerHostInterface* m_pclHost = nullptr;
    QList<int> m_aiRequests;
};

// Sets up host, application and a visible dialog with a placeholder, but leaves vInit to the
// tests, because one of them checks the state before any binding and another binds to a different
// outer interface.
class PopupManagerTest : public ManagerHostFixture {
protected:
    void SetUp() override
    {
        ManagerHostFixture::SetUp();
        // Has to be added before a test calls vInit, which names the manager by the same
        // "Pagepane".
        lAddManager(QStringLiteral("Pagepane"), QStringLiteral("Entwurf"), 1);
        m_clOuter.m_pclDatabase = &m_clDatabase;
        m_clOuter.m_pclTables = &m_clTables;
        // The two refer to each other: the application hands out the host on request 1, and the
        // host calls back into the application.
        m_clOuter.m_pclHost = m_pclHost.get();
        m_pclHost->vSetApplikationInterface(&m_clOuter);
        m_pclDialog = std::make_unique<QDialog>();
        m_pclDialog->resize(400, 300);
        // Owned by the dialog; the raw pointer is good only until TearDown deletes the dialog.
        m_pclPlaceholder = new QLabel(m_pclDialog.get());
        m_pclPlaceholder->setGeometry(20, 30, 200, 120);
        // A Qt child counts as visible only while its parents are shown, so the isVisible checks
        // on the hosted view depend on this.
        m_pclDialog->show();
    }
    void TearDown() override
    {
        // Deletes the hosted view, a child of the dialog, while the host and the database of the
        // base fixture still exist.
        m_pclDialog.reset();
        ManagerHostFixture::TearDown();
    }

    // Null until vInit has loaded a manager; clPopupCommands uses it unchecked and so belongs
    // after a successful vInit.
    QWidget* pclPopupView() const { return m_clPopup.clGetManagerInfo().m_pCWnd; }
    // The test manager's view keeps the codes it was sent in its "commands" property, oldest
    // first. The list covers the view's whole life and is not emptied between steps, so a test
    // compares either all of it or its last entry.
    QList<int> clPopupCommands() const
    {
        QList<int> clCodes;
        for (const QVariant& clCode : pclPopupView()->property("commands").toList())
            clCodes.append(clCode.toInt());
        return clCodes;
    }

    CPopupTestApplication m_clOuter;
    std::unique_ptr<QDialog> m_pclDialog;
    QLabel* m_pclPlaceholder = nullptr;
    CPopupManager m_clPopup;
};

} // namespace

// First in this file: nothing in the run has bound a popup manager yet.
TEST_F(PopupManagerTest, ShowingBeforeAnyBindingReportsTheMissingHost)
{
    // Even the forced form returns false here, since forcing overrides a manager's refusal but not
    // a missing host. The host pointer is kept outside m_clPopup, so a binding by an earlier test
    // would change the outcome.
    EXPECT_FALSE(m_clPopup.fShow(DBD_Document, 4, true));
    ASSERT_EQ(m_clInteraction.m_aclReports.size(), 1);
    EXPECT_TRUE(m_clInteraction.m_aclReports.at(0).clStrText.contains(QStringLiteral("g_pclManagerContainer != NULL")));
}

TEST_F(PopupManagerTest, TheManagerLoadsHiddenIntoTheDialogAndShowsExactlyOverThePlaceholder)
{
    m_clPopup.vInit(&m_clOuter, QStringLiteral("Pagepane"), m_pclPlaceholder, m_pclDialog.get());
    // vInit asks for the host first and for the text second. Only the first two codes are
    // compared, so later requests do not matter.
    EXPECT_EQ(m_clOuter.m_aiRequests.mid(0, 2), (QList<int>{1, 2}));
    EXPECT_EQ(m_clPopup.cStrGetManagerText(), QStringLiteral("Entwurf"));
    ASSERT_NE(pclPopupView(), nullptr);
    EXPECT_EQ(pclPopupView()->parentWidget(), m_pclDialog.get());
    EXPECT_FALSE(pclPopupView()->isVisible());
    // Loading sends CMD_INIT alone; record and visibility are left to fShow.
    EXPECT_EQ(clPopupCommands(), QList<int>{CMD_INIT});
    // The hosted manager's application interface is the popup manager.
    auto* pclInterface = dynamic_cast<CManagerInterface*>(pclPopupView());
    ASSERT_NE(pclInterface, nullptr);
    EXPECT_EQ(pclInterface->m_pclApplikationInterface, &m_clPopup);

    ASSERT_TRUE(m_clPopup.fShow(DBD_Document, 4, false));
    EXPECT_TRUE(pclPopupView()->isVisible());
    // View and placeholder have the same parent, so their geometries share one coordinate system
    // and can be compared directly.
    EXPECT_EQ(pclPopupView()->geometry(), m_pclPlaceholder->geometry());
    EXPECT_EQ(pclPopupView()->property("tableId").toLongLong(), DBD_Document);
    EXPECT_EQ(pclPopupView()->property("recordId").toLongLong(), 4);
    // The order matters: the manager is asked whether it can be left, then gets the record, and
    // only then is shown, so it does not appear with an old record.
    EXPECT_EQ(clPopupCommands(), (QList<int>{CMD_INIT, CMD_ISHIDEABLE, CMD_NOTIFY, CMD_SHOW}));

    // The dialog grew and the placeholder moved with it.
    m_pclDialog->resize(600, 450);
    m_pclPlaceholder->setGeometry(40, 50, 380, 260);
    // The test moves the placeholder and then asks for the alignment itself; the view is compared
    // only after this call.
    m_clPopup.vAlignToPlaceholder();
    EXPECT_EQ(pclPopupView()->geometry(), m_pclPlaceholder->geometry());

    // Reaches the manager as tool-bar bit 2, whereas vRestore sends bit 1.
    m_clPopup.vFlush();
    EXPECT_EQ(pclPopupView()->property("toolbarBits").toList(), QVariantList{2});
}

TEST_F(PopupManagerTest, AManagerThatMayNotBeLeftStaysUnlessShowingIsForced)
{
    m_clPopup.vInit(&m_clOuter, QStringLiteral("Pagepane"), m_pclPlaceholder, m_pclDialog.get());
    ASSERT_TRUE(m_clPopup.fShow(DBD_Document, 4, false));
    // With "dirty" set the test manager asks its save question when it is to be left; the queued
    // answer decides whether it may be.
    pclPopupView()->setProperty("dirty", true);

    m_clInteraction.vQueueAnswer(IDCANCEL);
    // Refused before the manager is told of record 5, so it still holds record 4.
    EXPECT_FALSE(m_clPopup.fShow(DBD_Document, 5, false));
    EXPECT_EQ(pclPopupView()->property("recordId").toLongLong(), 4);

    // Queued again, because hiding asks the question a second time.
    m_clInteraction.vQueueAnswer(IDCANCEL);
    EXPECT_FALSE(m_clPopup.fHideIfHideable());
    EXPECT_NE(clPopupCommands().last(), CMD_HIDE);
    EXPECT_TRUE(pclPopupView()->isVisible());

    // Forced showing needs no queued answer and puts record 6 in place although the manager was
    // just refusing to be left.
    EXPECT_TRUE(m_clPopup.fShow(DBD_Document, 6, true));
    EXPECT_EQ(pclPopupView()->property("recordId").toLongLong(), 6);

    // IDNO, unlike IDCANCEL, lets the manager be left: CMD_HIDE is sent and the view disappears.
    m_clInteraction.vQueueAnswer(IDNO);
    EXPECT_TRUE(m_clPopup.fHideIfHideable());
    EXPECT_EQ(clPopupCommands().last(), CMD_HIDE);
    EXPECT_FALSE(pclPopupView()->isVisible());
}

TEST_F(PopupManagerTest, WhileTheHostIsBusyTheManagerCannotBeLeftUnlessShowingIsForced)
{
    m_clPopup.vInit(&m_clOuter, QStringLiteral("Pagepane"), m_pclPlaceholder, m_pclDialog.get());
    // A dialog step that asks for another record while the manager still takes the first.
    bool fShownInside = true;
    bool fHiddenInside = true;
    bool fAsked = false;
    // Runs inside the manager's CMD_NOTIFY for record 4, while the host is still carrying out that
    // command. fAsked is set before the inner fShow, so a nested notification would not start the
    // step again.
    CManagerCommandWatch clWatch(pclPopupView(), [&](int iCode) {
        if (iCode == CMD_NOTIFY && !fAsked) {
            fAsked = true;
            fShownInside = m_clPopup.fShow(DBD_Document, 5, false);
            fHiddenInside = m_clPopup.fHideIfHideable();
        }
    });
    // The outer call succeeds although the two inner ones are refused.
    ASSERT_TRUE(m_clPopup.fShow(DBD_Document, 4, false));
    ASSERT_TRUE(fAsked);
    EXPECT_FALSE(fShownInside);
    EXPECT_FALSE(fHiddenInside);
    EXPECT_EQ(pclPopupView()->property("recordId").toLongLong(), 4);
    EXPECT_TRUE(pclPopupView()->isVisible());
    // CMD_ISHIDEABLE appears once, for the outer call: the inner calls were turned away before the
    // manager was asked anything.
    EXPECT_EQ(clPopupCommands(), (QList<int>{CMD_INIT, CMD_ISHIDEABLE, CMD_NOTIFY, CMD_SHOW}));
}

TEST_F(PopupManagerTest, EveryOperationReachesTheOuterInterfaceUnchanged)
{
    CRecordingOuter clOuter;
    // vInit finds the host through request 1 on this interface too, so the pointer must be set
    // before it.
    clOuter.m_pclHost = m_pclHost.get();
    CPopupManager& clPopup = m_clPopup;
    clPopup.vInit(&clOuter, QStringLiteral("Pagepane"), m_pclPlaceholder, m_pclDialog.get());
    CTreeViewEntry clNode;
    CVarDatumArray clRequest;
    // A code other than 1, because for 1 the recorder writes into a second element, which this
    // request does not have.
    clRequest.iAddInt(9);
    // Each row holds a call, the note it must leave and its result. Operations without a result
    // return an empty QVariant, which equals the {} in their row; a long goes through qlonglong,
    // as QVariant has no constructor for it.
    const struct {
        std::function<QVariant()> fnCall;
        const char* pszExpected;
        QVariant clResult;
    } aclCases[] = {
        {[&] { clPopup.vNotifyChange(DBD_Document, 12, KoC_Modified); return QVariant(); }, "vNotifyChange(3,12,2)", {}},
        {[&] { clPopup.vSendChanges(); return QVariant(); }, "vSendChanges()", {}},
        {[&] { clPopup.vDiscardChanges(); return QVariant(); }, "vDiscardChanges()", {}},
        {[&] { clPopup.vRenotifyManager(); return QVariant(); }, "vRenotifyManager()", {}},
        {[&] { return QVariant(clPopup.pclOpenOdbcDatabase(1, 0) == nullptr); }, "pclOpenOdbcDatabase(1,0)", true},
        {[&] { return QVariant(clPopup.cStrGetPortSuffix('P')); }, "cStrGetPortSuffix(P)", QStringLiteral(":81")},
        {[&] { return QVariant(qlonglong(clPopup.lGetPort('T'))); }, "lGetPort(T)", qlonglong(81)},
        {[&] { clPopup.vRebuildNavigation(); return QVariant(); }, "vRebuildNavigation()", {}},
        {[&] { clPopup.vShowToolbarButtons(6, 5); return QVariant(); }, "vShowToolbarButtons(6,5)", {}},
        {[&] { return QVariant(clPopup.iGetToolbarButtonState(64)); }, "iGetToolbarButtonState(64)", 3},
        {[&] { clPopup.vSetSplashText(QStringLiteral("Lade")); return QVariant(); }, "vSetSplashText(Lade)", {}},
        {[&] { return QVariant(qlonglong(clPopup.lAddStatusField(100, 1, 2, nullptr))); }, "lAddStatusField(100,1,2)", qlonglong(9)},
        {[&] { clPopup.vSetInfoText(QStringLiteral("Hinweis %1")); return QVariant(); }, "vSetInfoText(Hinweis %1)", {}},
        {[&] { clPopup.vSetStatusFieldText(7, QStringLiteral("x")); return QVariant(); }, "vSetStatusFieldText(7,x)", {}},
        {[&] { clPopup.vDeleteStatusField(7); return QVariant(); }, "vDeleteStatusField(7)", {}},
        {[&] { clPopup.vSetBusy(5); return QVariant(); }, "vSetBusy(5)", {}},
        {[&] { return QVariant(clPopup.cStrGetInfoText()); }, "cStrGetInfoText()", QStringLiteral("Info")},
        {[&] { QString s; clPopup.vGetInfoText(s); return QVariant(s); }, "vGetInfoText()", QStringLiteral("Info")},
        {[&] { return QVariant(clPopup.pclGetNodeMenu(&clNode) == nullptr); }, "pclGetNodeMenu(true)", true},
        {[&] { clPopup.vPostMenuCommand(40012); return QVariant(); }, "vPostMenuCommand(40012)", {}},
        {[&] { return QVariant(clPopup.fHandleNodeKey(QKeyCombination(Qt::Key_A), &clNode)); }, "fHandleNodeKey(65)", false},
        {[&] { return QVariant(clPopup.iRequest(&clRequest)); }, "iRequest(1)", 4},
    };
    for (const auto& clCase : aclCases) {
        const QVariant clResult = clCase.fnCall();
        // Compared right after the call, which also replaces whatever notes vInit left behind.
        EXPECT_EQ(clOuter.m_clStrLast, QString::fromLatin1(clCase.pszExpected));
        EXPECT_EQ(clResult, clCase.clResult) << clCase.pszExpected;
    }
    // Stands outside the table because it takes a reference to an exception object. The note has
    // no arguments, so this shows that the call arrives, not which exception it carried.
    CKestrumException clError(QStringLiteral("x"));
    clPopup.vCompleteDaoException(clError);
    EXPECT_EQ(clOuter.m_clStrLast, QStringLiteral("vCompleteDaoException()"));
}

namespace {

// Asked during the hosted manager's save question, restores the popup first.
class CRestoringInteraction : public CScriptedInteraction {
public:
    explicit CRestoringInteraction(CPopupManager& clPopup) : m_clPopup(clPopup) {}
    int iMessageBox(const QString& clStrText, unsigned uiType, const QString& clStrCaption) override
    {
        // Comes before the answer is taken from the queue, so the host is still in the middle of
        // the command that led to the question.
        m_clPopup.vRestore();
        return CScriptedInteraction::iMessageBox(clStrText, uiType, clStrCaption);
    }
    CPopupManager& m_clPopup;
};

} // namespace

TEST_F(PopupManagerTest, RestoreSendsTheRestoreBitAndIsRefusedDuringAnotherCommand)
{
    m_clPopup.vInit(&m_clOuter, QStringLiteral("Pagepane"), m_pclPlaceholder, m_pclDialog.get());
    ASSERT_TRUE(m_clPopup.fShow(DBD_Document, 4, false));
    m_clPopup.vRestore();
    m_clPopup.vFlush();
    // Bit 1 comes from vRestore and bit 2 from vFlush, in the order of the calls.
    EXPECT_EQ(pclPopupView()->property("toolbarBits").toList(), (QVariantList{1, 2}));

    // Inside the manager's own save question the host is busy: the restore
    // does not reach the manager, whose edits stay.
    pclPopupView()->setProperty("dirty", true);
    CRestoringInteraction clInteraction(m_clPopup);
    // Queued on this object and not on m_clInteraction, because its iMessageBox takes the answer
    // through the base class after trying the restore.
    clInteraction.vQueueAnswer(IDCANCEL);
    EXPECT_FALSE(m_clPopup.fHideIfHideable());
    // A restore that got through would have added another 1 to the list.
    EXPECT_EQ(pclPopupView()->property("toolbarBits").toList(), (QVariantList{1, 2}));
    EXPECT_TRUE(pclPopupView()->property("dirty").toBool());
}
