// The text-edit sheet's design page on the real sheet, with the visual editor
// hosted through its popup manager: a text with umlauts, "€", a character
// outside Windows-1252 and action code comes back unchanged when it is left
// unedited and in UTF-8 with its code byte for byte when it is edited; no
// "$TE" row or file stays after the sheet; the scheme leaves the editor's
// placeholder alone. The manager host is a stand-in
// that routes the popup manager's commands to the plug-in the fixture loaded.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/PopupManager/CManagerHostInterface.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Platform/Web/CDesignHost.h"
#include "UiTools/Dialoge/CEditTextSheet.h"
#include "../support/ManagerPluginFixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

constexpr int s_iDesignPageWaitMs = 120000;

class CStandInHost : public CManagerHostInterface {
public:
    CStandInHost(QWidget* pclView, CManagerInterface* pclManager, CDaoDatabase* pclDatabase)
        : m_pclView(pclView), m_pclManager(pclManager), m_pclDatabase(pclDatabase)
    {
    }
    void vNotifyManager(CManagerInfo*, bool, CTreeViewEntry* pclEntry) override
    {
        CManagerCommand clCommand;
        clCommand.iCommand = CMD_NOTIFY;
        clCommand.clVDAryAllPara.iAddPointer(pclEntry);
        m_pclManager->HR_ManagerCommand(&clCommand);
    }
    void vShowManager(CManagerInfo*, int) override
    {
        vSend(CMD_SHOW, 0);
        m_pclView->show();
    }
    bool fIsHideable(bool fParameter, CTreeViewEntry* pclEntry, CManagerInfo*) override
    {
        CManagerCommand clCommand;
        clCommand.iCommand = CMD_ISHIDEABLE;
        clCommand.clVDAryAllPara.iAddBool(true);
        clCommand.clVDAryAllPara.iAddBool(fParameter);
        clCommand.clVDAryAllPara.iAddPointer(pclEntry);
        m_pclManager->HR_ManagerCommand(&clCommand);
        return clCommand.clVDAryAllPara.GetAt(0)->fGetBool();
    }
    int iGetHelpTopic(QString*) override { return 0; }
    int HR_SendCommand(CManagerCommand* pclCommand, CManagerInfo*) override { return m_pclManager->HR_ManagerCommand(pclCommand); }
    void vLoadManager(CManagerInfo* pclRecord, QWidget* pclParent, CApplikationInterface* pclInterface) override
    {
        m_pclView->setParent(pclParent);
        m_pclView->hide();
        pclRecord->m_pCWnd = m_pclView;
        CManagerCommand clInit;
        clInit.iCommand = CMD_INIT;
        clInit.fHasInitPara = 1;
        clInit.clVDAryAllPara.iAddPointer(pclInterface);
        clInit.clVDAryInitPara.iAddPointer(m_pclDatabase);
        m_pclManager->HR_ManagerCommand(&clInit);
    }

private:
    void vSend(int iCommand, int iValue)
    {
        CManagerCommand clCommand;
        clCommand.iCommand = iCommand;
        clCommand.clVDAryAllPara.iAddInt(iValue);
        m_pclManager->HR_ManagerCommand(&clCommand);
    }
    QWidget* m_pclView;
    CManagerInterface* m_pclManager;
    CDaoDatabase* m_pclDatabase;
};

} // namespace

class DesignPageTest : public ManagerPluginFixture {
protected:
    void SetUp() override
    {
        ManagerPluginFixture::SetUp();
        QDir().mkpath(m_clPaths.cStrGetTemplateDirectory());
        vLoadPlugin(PAGEPANE_PLUGIN);
        m_pclHost = std::make_unique<CStandInHost>(m_pclView, m_pclManager, &m_clDatabase);
        m_clInterface.m_pclManagerHost = m_pclHost.get();
    }
    void TearDown() override
    {
        m_clInterface.m_pclManagerHost = nullptr;
        ManagerPluginFixture::TearDown();
    }
    CDesignHost& clEditor() const { return *m_pclView->findChild<CDesignHost*>(QStringLiteral("1232")); }
    // The sheet with plain text and design page, switched to the design page
    // and, once the editor shows the text, through the work; its text after OK.
    QString clStrEditOnDesignPage(const QString& clStrText, const std::function<void()>& fnWork)
    {
        CEditTextSheet clSheet(clStrText, CEditTextSheet::PagePlain, CEditTextSheet::PagePlain | CEditTextSheet::PageDesign, &m_clPaths,
                               nullptr, &m_clDatabase, &m_clInterface);
        clSheet.show();
        QSignalSpy clState(&clEditor(), &CDesignHost::vStateChanged);
        clSheet.findChild<QTabWidget*>(QStringLiteral("12320"))->setCurrentIndex(1);
        EXPECT_TRUE(clState.wait(s_iDesignPageWaitMs)) << cStrReports().toStdString();
        EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE WHERE Name LIKE \"$TE*\" AND TemplateGroupId = 1")), 1);
        // The page takes the scheme; the editor's placeholder keeps its own look.
        QWidget* pclPage = clSheet.findChild<QWidget*>(QStringLiteral("234"));
        EXPECT_EQ(pclPage->style(), Tintkit::CTintkitStyle::pclInstance());
        EXPECT_NE(pclPage->findChild<QWidget*>(QStringLiteral("1297"))->style(), Tintkit::CTintkitStyle::pclInstance());
        fnWork();
        clSheet.accept();
        // The sheet's end takes the editor with it: the fixture must not delete it again.
        m_pclView->setParent(m_pclPane.get());
        return clSheet.cStrGetText();
    }
    std::unique_ptr<CStandInHost> m_pclHost;
};

TEST_F(DesignPageTest, AnUneditedTextComesBackUnchangedAndNoWorkFileOrRowStays)
{
    const QString clStrText = QStringLiteral("<p>Grüße für 5 € – \u0394 <**ACTION.Write \"<b>\"**></p>");
    EXPECT_EQ(clStrEditOnDesignPage(clStrText, [] {}), clStrText);
    EXPECT_EQ(lScalar(QStringLiteral("SELECT COUNT(*) FROM TEMPLATE")), 0);
    EXPECT_TRUE(QDir(m_clPaths.cStrGetTemplateDirectory()).entryList({QStringLiteral("$TE*")}, QDir::Files).isEmpty());
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}

TEST_F(DesignPageTest, AnEditedTextKeepsItsCharactersAndItsActionCode)
{
    const QString clStrText = QStringLiteral("<p>Grüße € \u0394 <**x = \"<b>\"**></p>");
    const QString clStrEdited = clStrEditOnDesignPage(clStrText, [this] {
        QSignalSpy clState(&clEditor(), &CDesignHost::vStateChanged);
        clEditor().vExec(54);
        clEditor().vExec(28);
        while (!clEditor().fIsStateCurrent())
            ASSERT_TRUE(clState.wait(s_iDesignPageWaitMs));
    });
    EXPECT_EQ(clStrEdited, QStringLiteral("<p><b>Grüße € \u0394 <**x = \"<b>\"**></b></p>"));
    EXPECT_TRUE(QDir(m_clPaths.cStrGetTemplateDirectory()).entryList({QStringLiteral("$TE*")}, QDir::Files).isEmpty());
}
