// The manager host's re-entrance guard: while a command other than a
// tool-bar command runs, every further send is refused with E_ACCESSDENIED
// (and a question refused so counts as the manager's refusal); a running
// tool-bar command blocks nothing; a manager's exception clears the guard on
// its way out.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"

#include "BasicTools/CScriptedInteraction.h"
#include "Exception/CKestrumException.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A manager that, inside one command, sends another command through the host.
class CReentrantManager : public CManagerInterface {
public:
    // The code is recorded before anything else, so a command that ends in the exception still
    // counts as received. The answer, the exception and the nested send follow in that order.
    int HR_ManagerCommand(CManagerCommand* pclCommand) override
    {
        m_aiReceived.append(pclCommand->iCommand);
        // The answer goes back in parameter 0, so a question has to arrive with at least one
        // parameter.
        if (pclCommand->iCommand == CMD_ISHIDEABLE)
            pclCommand->clVDAryAllPara.GetAt(0)->AssignBool(m_fHideable);
        if (m_fThrow)
            THROW_KESTRUM(QStringLiteral("Fehler im Manager"));
        if (m_fnInside && pclCommand->iCommand == m_iOuterCode) {
            // The callable moves into this frame before it runs, so it stays alive even if the
            // member is assigned again from inside the call.
            auto fnInside = std::move(m_fnInside);
            fnInside();
        }
        return 0;
    }

    QList<int> m_aiReceived;
    int m_iOuterCode = 0;
    std::function<void()> m_fnInside;
    bool m_fHideable = true;
    bool m_fThrow = false;
};

// The record points at the view and the interface beside it, so the struct has to stay where it
// was built; its QWidget already forbids copying.
struct SGuardedManager {
    QWidget clView;
    CReentrantManager clInterface;
    CManagerInfo clRecord;
    SGuardedManager()
    {
        clRecord.m_pCWnd = &clView;
        clRecord.m_pcI_Interface = &clInterface;
    }
};

// Each code gets the same single parameter: for a tool-bar command it is the button bit, for
// CMD_ISHIDEABLE the slot that the manager overwrites with its answer.
int iSendGuarded(CManagerContainer& clHost, CManagerInfo& clRecord, int iCode)
{
    CManagerCommand clCommand;
    clCommand.iCommand = iCode;
    clCommand.clVDAryAllPara.iAddInt(TOOLBAR_REFRESH);
    return clHost.HR_SendCommand(&clCommand, &clRecord);
}

} // namespace

TEST(ManagerContainerGuardTest, ACommandInsideAnotherIsRefusedUnlessOnlyAToolBarCommandRuns)
{
    const struct {
        int iOuter;
        int iInner;
        int iResult;
    } aclCases[] = {
        {CMD_NOTIFY, CMD_NOTIFY, E_ACCESSDENIED},
        {CMD_NOTIFY, CMD_TOOLBAR, E_ACCESSDENIED},
        {CMD_ISHIDEABLE, CMD_DbChanged, E_ACCESSDENIED},
        {CMD_TOOLBAR, CMD_NOTIFY, 0},
        {CMD_TOOLBAR, CMD_TOOLBAR, 0},
    };
    for (const auto& clCase : aclCases) {
        SCOPED_TRACE(clCase.iOuter * 100 + clCase.iInner);
        CManagerContainer clHost;
        SGuardedManager clOuter;
        SGuardedManager clOther;
        // -1 equals neither 0 nor E_ACCESSDENIED, so the check below also fails if the inner send
        // does not take place.
        int iInnerResult = -1;
        clOuter.clInterface.m_iOuterCode = clCase.iOuter;
        // The inner command goes to a second manager, so a refusal shows that the guard belongs to
        // the host and not to the one manager that is busy.
        clOuter.clInterface.m_fnInside = [&] { iInnerResult = iSendGuarded(clHost, clOther.clRecord, clCase.iInner); };
        EXPECT_EQ(iSendGuarded(clHost, clOuter.clRecord, clCase.iOuter), 0);
        EXPECT_EQ(iInnerResult, clCase.iResult);
        // This has to come before the last send, which puts CMD_NOTIFY into the same list.
        EXPECT_EQ(clOther.clInterface.m_aiReceived.isEmpty(), clCase.iResult == E_ACCESSDENIED);
        // The guard is gone afterwards.
        EXPECT_EQ(iSendGuarded(clHost, clOther.clRecord, CMD_NOTIFY), 0);
    }
}

TEST(ManagerContainerGuardTest, AQuestionWhileACommandRunsCountsAsARefusalWithoutAskingTheManager)
{
    CManagerContainer clHost;
    SGuardedManager clOuter;
    SGuardedManager clWilling;
    // Asked once while the host is idle: the manager itself agrees, so the later refusal can come
    // only from the guard.
    EXPECT_TRUE(clHost.fIsHideable(false, nullptr, &clWilling.clRecord));

    bool fAnswer = true;
    clOuter.clInterface.m_iOuterCode = CMD_NOTIFY;
    clOuter.clInterface.m_fnInside = [&] { fAnswer = clHost.fIsHideable(false, nullptr, &clWilling.clRecord); };
    clWilling.clInterface.m_aiReceived.clear();
    iSendGuarded(clHost, clOuter.clRecord, CMD_NOTIFY);
    EXPECT_FALSE(fAnswer);
    EXPECT_TRUE(clWilling.clInterface.m_aiReceived.isEmpty());
}

TEST(ManagerContainerGuardTest, AManagersExceptionPassesToTheCallerAndClearsTheGuard)
{
    CManagerContainer clHost;
    SGuardedManager clThrowing;
    SGuardedManager clOther;
    clThrowing.clInterface.m_fThrow = true;
    EXPECT_THROW(iSendGuarded(clHost, clThrowing.clRecord, CMD_NOTIFY), CKestrumException);
    EXPECT_EQ(iSendGuarded(clHost, clOther.clRecord, CMD_NOTIFY), 0);
    EXPECT_EQ(clOther.clInterface.m_aiReceived, QList<int>{CMD_NOTIFY});
}

TEST(ManagerContainerGuardTest, AManagerWhoseViewIsGoneGetsNoMoreCommands)
{
    CManagerContainer clHost;
    auto pclView = std::make_unique<QWidget>();
    CReentrantManager clInterface;
    CManagerInfo clRecord;
    clRecord.m_pCWnd = pclView.get();
    clRecord.m_pcI_Interface = &clInterface;
    pclView.reset();
    // A missing view is no error: the result is 0 and the record loses its interface pointer. The
    // interface here is a separate object that outlives the view, so a wrong delivery would show
    // in its list.
    EXPECT_EQ(iSendGuarded(clHost, clRecord, CMD_NOTIFY), 0);
    EXPECT_TRUE(clInterface.m_aiReceived.isEmpty());
    EXPECT_EQ(clRecord.m_pcI_Interface, nullptr);
}
