// The text-edit sheet's design page on the real sheet, with the visual editor
// hosted through its popup manager: a text with umlauts, "€", a character
// outside Windows-1252 and action code comes back unchanged when it is left
// unedited and in UTF-8 with its code byte for byte when it is edited; no
// "$TE" row or file stays after the sheet; the scheme leaves the editor's
// placeholder alone; a picture inserted through the image dialog comes back,
// and reaches the generated page, linked relative to the resource folder.
// The manager host is a stand-in
// that routes the popup manager's commands to the plug-in the fixture loaded.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"
#include "Applikationen/Kestrum/Datenbank/DBCoding/OP_CODINGPARAMETERTYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBDocument/CDBDocument.h"
#include "Applikationen/Kestrum/PopupManager/CManagerHostInterface.h"
#include "Applikationen/Kestrum/PopupManager/CManagerInfo.h"
#include "Controls/Tintkit/CTintkitStyle.h"
#include "Platform/Web/CDesignHost.h"
#include "UiTools/Dialoge/CEditTextSheet.h"
#include "../support/ManagerPluginFixture.h"
#include "support/NextModalDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWebEngineScript>

#include <gtest/gtest.h>

#include <optional>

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
        if (const QString clStrProject = clStrProjectFolder(); !clStrProject.isEmpty()) {
            m_clPaths.vSetTemplateDirectory(path(clStrProject + QStringLiteral("/Vorlagen")));
            m_clPaths.vSetResourceDirectory(path(clStrProject + QStringLiteral("/Ressourcen")));
        }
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
    // The folder below the installation that holds the project's templates
    // and resources; none: the installation's own folders.
    virtual QString clStrProjectFolder() const { return {}; }
    CDesignHost& clEditor() const { return *m_pclView->findChild<CDesignHost*>(QStringLiteral("1232")); }
    void vWaitForEditor()
    {
        QSignalSpy clState(&clEditor(), &CDesignHost::vStateChanged);
        while (!clEditor().fIsStateCurrent())
            ASSERT_TRUE(clState.wait(s_iDesignPageWaitMs)) << cStrReports().toStdString();
    }
    // The sheet with plain text and design page, on the start page, switched
    // to the design page and, once the editor shows the text, through the
    // work; its text after OK.
    QString clStrEditOnDesignPage(const QString& clStrText, const std::function<void()>& fnWork,
                                  int iStartPage = CEditTextSheet::PagePlain)
    {
        QSignalSpy clState(&clEditor(), &CDesignHost::vStateChanged);
        CEditTextSheet clSheet(clStrText, iStartPage, CEditTextSheet::PagePlain | CEditTextSheet::PageDesign, &m_clPaths, nullptr,
                               &m_clDatabase, &m_clInterface);
        clSheet.show();
        clSheet.findChild<QTabWidget*>(QStringLiteral("12320"))->setCurrentIndex(1);
        EXPECT_TRUE(!clState.isEmpty() || clState.wait(s_iDesignPageWaitMs)) << cStrReports().toStdString();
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
        clEditor().vExec(54);
        clEditor().vExec(28);
        vWaitForEditor();
    });
    EXPECT_EQ(clStrEdited, QStringLiteral("<p><b>Grüße € \u0394 <**x = \"<b>\"**></b></p>"));
    EXPECT_TRUE(QDir(m_clPaths.cStrGetTemplateDirectory()).entryList({QStringLiteral("$TE*")}, QDir::Files).isEmpty());
}

// Templates and resources in a project folder whose path holds a blank and an
// umlaut; a document whose label's action writes its text parameter as it is.
class DesignPageResourceTest : public DesignPageTest {
protected:
    QString clStrProjectFolder() const override { return QStringLiteral("Mein Projekt/Grüße"); }
    void SetUp() override
    {
        DesignPageTest::SetUp();
        cStrWrite(m_clPaths.cStrGetResourceDirectory(), QStringLiteral("logo.gif"),
                  QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"));
        cStrWrite(m_clPaths.cStrGetResourceDirectory(), QStringLiteral("preise.htm"), "<p>Preise</p>");
        lAdd(DBD_Resource, {{"Name", "Logo"}, {"Source", "logo.gif"}, {"Type", 1}});
        cStrWrite(m_clPaths.cStrGetTemplateDirectory(), QStringLiteral("seite.htm"),
                  "<html><body><INPUT TYPE=BUTTON ID=ATV_Text VALUE=Text></body></html>");
        const long lTemplate = lAdd(DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
        const long lPublication = lAdd(DBD_Publication, {{"Name", "Provider"}, {"DefaultDocument", "index.htm"}, {"Protocol", 0}});
        const long lPresentation = lAdd(DBD_Presentation, {{"Name", "Shop"}, {"Destination", "Shop"}, {"PublicationId", lPublication}});
        m_lDocument = lAdd(DBD_Document, {{"Name", "Startseite"}, {"Source", "start.htm"}, {"PresentationId", lPresentation},
                                          {"TemplateId", lTemplate}, {"Extension", "htm"}});
        const long lAction = lAdd(DBD_Coding, {{"Name", "Text"}, {"BodyFormat", "%%Text%%"}, {"ParameterMarker", "%%"},
                                               {"LegalContext", " HTM HTML "}});
        m_lParameter = lAdd(DBD_CodingParameter, {{"Name", "Text"}, {"CodingId", lAction}, {"Type", long(CPT_Text)}, {"Group", "Allgemein"}});
        m_lLabel = lAdd(DBD_Variable, {{"Name", "Text"}, {"CodingId", lAction}, {"DocumentId", m_lDocument}});
    }
    // The caret at the start of the first paragraph, then "Bild einfügen" with the picture named.
    void vInsertPicture(const char* pszName)
    {
        bool fPlaced = false;
        clEditor().page()->runJavaScript(
            QStringLiteral("{ const t = document.querySelector('p').firstChild; getSelection().setBaseAndExtent(t, 0, t, 0); }"),
            QWebEngineScript::ApplicationWorld, [&](const QVariant&) { fPlaced = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return fPlaced; }, s_iDesignPageWaitMs));
        vInNextDialog([pszName](QDialog& clDialog) {
            ASSERT_EQ(clDialog.objectName(), QStringLiteral("168"));
            ASSERT_EQ(clDialog.windowTitle(), QStringLiteral("Bild einfügen"));
            QTest::keyClicks(clDialog.findChild<QLineEdit*>(QStringLiteral("1204")), QString::fromLatin1(pszName));
            clDialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        m_pclView->findChild<QToolBar*>(QStringLiteral("159"))->findChild<QAction*>(QStringLiteral("32792"))->trigger();
        vWaitForEditor();
    }
    // The text stored as the label's parameter value and the page generated with it.
    QByteArray baGeneratedPage(const QString& clStrText)
    {
        lAdd(DBD_VariableParameter, {{"VariableId", m_lLabel}, {"CodingParameterId", m_lParameter}, {"Type", long(CPT_Text)}, {"Value", clStrText}});
        EXPECT_TRUE(static_cast<CDBDocument&>(*pclRecord(DBD_Document, m_lDocument)).fGenerateDocument(QString(), CDBDocument::NAVMODE_Page))
            << cStrReports().toStdString();
        QFile clPage(m_clPaths.cStrGetDocumentDirectory() + QStringLiteral("/Shop/start.htm"));
        return clPage.open(QIODevice::ReadOnly) ? clPage.readAll() : QByteArray("<fehlt>");
    }
    long m_lDocument = 0;
    long m_lParameter = 0;
    long m_lLabel = 0;
};

TEST_F(DesignPageResourceTest, APictureInsertedThroughTheImageDialogComesBackAndIsPublishedRelativeToTheResourceFolder)
{
    // Besides the picture: entities, line ends, action code, and links to
    // files of the project that are no resources, which stay as they are.
    const QString clStrText = QStringLiteral("<p>Grüße &amp; ä&nbsp;€ <a href=\"../Ressourcen/preise.htm\">Preise</a>\r\n"
                                             "<a href=\"<**=\"kontakt.htm\"**>\">Kontakt</a> <**=\"ä\"**></p>");
    const QString clStrEdited = clStrEditOnDesignPage(clStrText, [this] { vInsertPicture("Logo"); }, CEditTextSheet::PageDesign);
    EXPECT_FALSE(clStrEdited.contains(QStringLiteral("file:"), Qt::CaseInsensitive)) << clStrEdited.toStdString();
    EXPECT_EQ(clStrEdited.toStdString(),
              QString(clStrText).replace(QStringLiteral("<p>"), QStringLiteral("<p><img src='../Ressourcen/logo.gif'>")).toStdString());
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();

    const QByteArray baPage = baGeneratedPage(clStrEdited);
    // The page, in the template's Windows-1252, links the picture beside it as every page does.
    EXPECT_EQ(baPage.toStdString(), "<html><body><p><img src='logo.gif'>Gr\xFC\xDF" "e &amp; \xE4&nbsp;\x80 <a href='preise.htm'>Preise</a>\r\n"
                                    "<a href=\"kontakt.htm\">Kontakt</a> \xE4</p></body></html>");
}

// A text that names a picture by its file alone, as the page beside it links
// it: the design page shows the picture, and the text it was not asked to
// change comes back as it was written, without a link into the resource folder.
TEST_F(DesignPageResourceTest, APictureATextNamesByItsFileAloneIsShownAndTheUneditedTextComesBackAsWritten)
{
    const QString clStrText = QStringLiteral("<p><img src=\"logo.gif\"> Ofen</p>");
    const auto fnPictureShown = [this] {
        std::optional<bool> ofShown;
        clEditor().page()->runJavaScript(
            QStringLiteral("(() => { const i = document.querySelector('img'); return !!i && i.complete && i.naturalWidth > 0; })()"),
            QWebEngineScript::ApplicationWorld, [&](const QVariant& clShown) { ofShown = clShown.toBool(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ofShown.has_value(); }, s_iDesignPageWaitMs));
        return ofShown.value_or(false);
    };
    const QString clStrBack = clStrEditOnDesignPage(
        clStrText, [&] { EXPECT_TRUE(QTest::qWaitFor(fnPictureShown, s_iDesignPageWaitMs)); }, CEditTextSheet::PageDesign);
    EXPECT_EQ(clStrBack.toStdString(), clStrText.toStdString());
    EXPECT_TRUE(m_clInteraction.m_aclReports.isEmpty()) << cStrReports().toStdString();
}
