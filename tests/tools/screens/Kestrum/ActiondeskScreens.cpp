// Pictures of Actiondesk: each of its pages over an action of a small
// project, the plug-in bound by the real manager host as the application
// binds it; and its version-date, rename and description dialogs.
#include "tools/screens/ScreenRegistry.h"

#ifdef SCREENS_ACTIONDESK_PLUGIN

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskApplication.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CDescriptionDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CRenameParameterDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CVersionDateDlg.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The manager pane with Actiondesk showing the action "Kontaktformular" on one page.
class CActiondeskScreen : public QWidget {
public:
    CActiondeskScreen(const Screens::SScreenFixture& clFixture, int iPage, const QString& clStrName)
    {
        setObjectName(clStrName);
        resize(720, 540);
        const QDir clRoot(clFixture.clStrInstallRoot);
        clRoot.mkpath(QStringLiteral("Applikationen/Manager"));
        const QString clStrPlugin = clRoot.filePath(QStringLiteral("Applikationen/Manager/Actiondesk.so"));
        if (!QFile::exists(clStrPlugin))
            QFile::copy(QStringLiteral(SCREENS_ACTIONDESK_PLUGIN), clStrPlugin);
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(clStrName + QStringLiteral(".mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clApplication);
        const long lGroup = lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Formulare"}});
        lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Navigation"}});
        const long lAction = lAddRecord(
            m_clDatabase, DBD_Coding,
            {{"Name", "Kontaktformular"}, {"Description", QStringLiteral("Ein Formular, dessen Eingaben per E-Mail verschickt werden.")},
             {"BodyFormat", QStringLiteral("<FORM ACTION=\"%%Ziel%%\" METHOD=\"post\">\r\n  <INPUT NAME=\"name\" SIZE=\"%%Breite%%\">\r\n"
                                           "  <INPUT TYPE=\"submit\" VALUE=\"%%Beschriftung%%\">\r\n</FORM>\r\n")},
             {"ParameterMarker", "%%"}, {"CodingGroupId", lGroup}, {"Producer", QStringLiteral("Redaktion Süd")},
             {"LegalContext", " HTM HTML ASP "}, {"Version", COleDateTime(2024, 3, 18, 14, 5, 0)}});
        const struct {
            const char* pszName;
            const char* pszGroup;
            long lType;
            long lPosition;
        } aclParameters[] = {
            {"Ziel", "Formular", 1, 0}, {"Breite", "Eingabe", 2, 1 << 16}, {"Beschriftung", "Eingabe", 1, (1 << 16) + 1}};
        for (const auto& clParameter : aclParameters)
            lAddRecord(m_clDatabase, DBD_CodingParameter,
                       {{"Name", clParameter.pszName}, {"Group", clParameter.pszGroup}, {"Type", clParameter.lType},
                        {"Position", clParameter.lPosition}, {"CodingId", lAction},
                        {"ToolTip", QStringLiteral("<Erklärung für Aktionsparameter \"%1\">").arg(QString::fromLatin1(clParameter.pszName))}});
        const long lResource = lAddRecord(m_clDatabase, DBD_Resource, {{"Name", "Senden-Knopf"}, {"Source", "senden.gif"}, {"Type", 1L}});
        lAddRecord(m_clDatabase, DBD_CResource, {{"ResourceId", lResource}, {"CodingId", lAction}});
        m_clAll.vInit(&m_clDatabase, &m_clApplication);
        m_clApplication.m_pclDatabase = &m_clDatabase;
        m_clApplication.m_pclTables = &m_clTables;
        m_clApplication.m_pclAll = &m_clAll;
        const long lManager = m_clTables.lAddManager(QStringLiteral("Actiondesk"), QStringLiteral("Action-Desk"), 3, 1);

        m_clHost.vSetApplikationInterface(&m_clApplication);
        m_clHost.vSetServices(&m_clApplication);
        m_clHost.m_fnSelectedItemText = [] { return QStringLiteral("Kontaktformular"); };
        auto* pclLayout = new QVBoxLayout(this);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        m_pclPane = new CManagerFormView(m_clHost, this);
        pclLayout->addWidget(m_pclPane);
        CTreeViewEntry clEntry;
        clEntry.m_lTableId = DBD_Coding;
        clEntry.m_lRecordId = lAction;
        clEntry.m_clDwAryManagerIds.append(std::uint32_t(lManager));
        clEntry.m_clMapManagerTypes.insert(std::uint32_t(lManager), {21});
        m_clHost.vSelectEntry(&clEntry, 0);
        if (auto* pclTabs = findChild<QTabWidget*>(QStringLiteral("1011")))
            pclTabs->setCurrentIndex(iPage);
    }

    // The pane and the plug-in's view go before the host and the database.
    ~CActiondeskScreen() override
    {
        delete m_pclPane;
        m_clHost.vRemoveAll(true);
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
    }

private:
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CActiondeskTestApplication m_clApplication;
    CManagerContainer m_clHost;
    CManagerFormView* m_pclPane = nullptr;
};

std::unique_ptr<QWidget> pclActiondeskPage(const Screens::SScreenFixture& clFixture, int iPage, const char* pszName)
{
    return Screens::pclInMainWindow(std::make_unique<CActiondeskScreen>(clFixture, iPage, QString::fromLatin1(pszName)));
}

const Screens::CScreenRegistration s_clActiondeskGeneralScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 0, "Actiondesk-Allgemein"); });
const Screens::CScreenRegistration s_clActiondeskCodeScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 1, "Actiondesk-Code"); });
const Screens::CScreenRegistration s_clActiondeskParameterScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 2, "Actiondesk-Parameter"); });
const Screens::CScreenRegistration s_clActiondeskResourcesScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 3, "Actiondesk-Ressourcen"); });

const Screens::CScreenRegistration s_clVersionDateScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CVersionDateDlg>(COleDateTime(2024, 3, 18, 14, 5, 0), nullptr);
});

// The rename dialog is drawn untouched: it reads the rows only as the user types.
const Screens::CScreenRegistration s_clRenameParameterScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CRenameParameterDlg>(nullptr, QStringLiteral("Breite"), false, CRenameParameterDlg::FullNames(), nullptr);
});

const Screens::CScreenRegistration s_clDescriptionScreen([](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> {
    return std::make_unique<CDescriptionDlg>(QStringLiteral("Die Breite des Eingabefelds in Zeichen."), nullptr);
});

} // namespace

#endif
