// Pictures of the visual editor's windows that host a manager through a
// popup manager: the link dialog (176) with the tag link manager on the
// label of the first of three documents, and the text-edit sheet on its
// design page with the visual editor. Both plug-ins are staged into the
// installation and bound by the real manager host, as in the program.
#include "tools/screens/ScreenRegistry.h"

#if defined(SCREENS_PAGEPANE_PLUGIN) && defined(SCREENS_TAGLINKER_PLUGIN)

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskApplication.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CVerknuepfungDlg.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Web/CDesignHost.h"
#include "UiTools/Dialoge/CEditTextSheet.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <tuple>
#include <utility>

namespace {

// The application also hands out the manager host (request 1), as the
// program does for the popup managers.
class CPopupHostApplication : public CActiondeskTestApplication {
public:
    int iRequest(CVarDatumArray* pclRequest) override
    {
        if (pclRequest->GetAt(0)->iGetInt() != 1)
            return CActiondeskTestApplication::iRequest(pclRequest);
        pclRequest->GetAt(1)->AssignPointer(static_cast<CManagerHostInterface*>(m_pclHost));
        return 1;
    }
    CManagerContainer* m_pclHost = nullptr;
};

// A window over a small project of its own, with the manager host and the
// two plug-ins; it shows one dialog inside itself, so the picture is the dialog's.
class CPopupHostScreen : public QWidget {
public:
    CPopupHostScreen(const Screens::SScreenFixture& clFixture, const QString& clStrName)
    {
        setObjectName(clStrName);
        const QDir clManagers(clFixture.clStrInstallRoot + QStringLiteral("/Applikationen/Manager"));
        clManagers.mkpath(QStringLiteral("."));
        for (const char* pszPlugin : {SCREENS_PAGEPANE_PLUGIN, SCREENS_TAGLINKER_PLUGIN}) {
            const QString clStrStaged = clManagers.filePath(QFileInfo(QString::fromUtf8(pszPlugin)).fileName());
            if (!QFile::exists(clStrStaged))
                QFile::copy(QString::fromUtf8(pszPlugin), clStrStaged);
        }
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(clStrName + QStringLiteral(".mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clApplication);
        m_clAll.vInit(&m_clDatabase, &m_clApplication);
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clApplication);
        m_clApplication.m_pclDatabase = &m_clDatabase;
        m_clApplication.m_pclTables = &m_clTables;
        m_clApplication.m_pclAll = &m_clAll;
        m_clApplication.m_pclHost = &m_clHost;
        m_clApplication.m_pclPathHandler = &m_clPaths;
        m_clHost.vSetApplikationInterface(&m_clApplication);
        m_clHost.vSetServices(&m_clApplication);
        new QVBoxLayout(this);
        layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The dialog and the views it hosts go before the host and the database.
    ~CPopupHostScreen() override
    {
        delete m_pclDialog;
        m_clHost.vRemoveAll(true);
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
    }

    CDaoDatabase& clDatabase() { return m_clDatabase; }
    CApplikationInterface& clApplication() { return m_clApplication; }
    const CKestrumPathHandler& clPaths() const { return m_clPaths; }

    // The dialog drawn inside the window; fnAfterShow, when given, runs once it is on screen.
    void vShowInside(QDialog* pclDialog, std::function<void(QDialog&)> fnAfterShow = {})
    {
        m_pclDialog = pclDialog;
        m_fnAfterShow = std::move(fnAfterShow);
        pclDialog->setParent(this, Qt::Widget);
        layout()->addWidget(pclDialog);
        resize(pclDialog->sizeHint().expandedTo(pclDialog->minimumSize()));
    }

protected:
    void showEvent(QShowEvent* pclEvent) override
    {
        QWidget::showEvent(pclEvent);
        if (m_fnAfterShow && m_pclDialog)
            QTimer::singleShot(0, this, [this] { std::exchange(m_fnAfterShow, {})(*m_pclDialog); });
    }

private:
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CKestrumPathHandler m_clPaths;
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CPopupHostApplication m_clApplication;
    CManagerContainer m_clHost;
    QPointer<QDialog> m_pclDialog;
    std::function<void(QDialog&)> m_fnAfterShow;
};

// The label "Kopf" of template "Seite" in three documents of two
// presentations, bound to an action with a few parameters; the template's label id.
long lAddLinkedLabel(CDaoDatabase& clDatabase)
{
    const long lPublication = [&] {
        CDaoRecordset clRows(&clDatabase);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT MIN(ID) FROM PUBLICATION"));
        return static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    }();
    const long lTemplate = lAddRecord(clDatabase, DBD_Template, {{"Name", "Seite"}, {"Source", "seite.htm"}});
    const long lTemplateLabel = lAddRecord(clDatabase, DBD_TVariable, {{"Name", "Kopf"}, {"TemplateId", lTemplate}});
    const long lGroup = lAddRecord(clDatabase, DBD_CodingGroup, {{"Name", "Bilder"}});
    const long lAction = lAddRecord(clDatabase, DBD_Coding,
                                    {{"Name", "Bildlink"}, {"Description", QStringLiteral("Ein Bild mit Verweis")}, {"CodingGroupId", lGroup},
                                     {"LegalContext", " HTM HTML "}});
    long lPosition = 0;
    for (const auto& [pszName, lType, pszDefault] : {std::tuple{"Titel", 1L, "Willkommen"}, {"Breite", 2L, "640"}, {"Hintergrund", 3L, "FFCC00"}})
        lAddRecord(clDatabase, DBD_CodingParameter,
                   {{"Name", pszName}, {"Type", lType}, {"Group", "Allgemein"}, {"DefaultValue", pszDefault}, {"Position", lPosition++},
                    {"CodingId", lAction}, {"ToolTip", QStringLiteral("Der Parameter %1").arg(QString::fromUtf8(pszName))}});
    const long lCompany = lAddRecord(clDatabase, DBD_Presentation, {{"Name", "Firmenauftritt"}, {"Destination", "firma"}, {"PublicationId", lPublication}});
    const long lShop = lAddRecord(clDatabase, DBD_Presentation, {{"Name", "Shop"}, {"Destination", "shop"}, {"PublicationId", lPublication}});
    for (const auto& [pszDocument, lPresentation] : {std::pair{"Startseite", lCompany}, {"Kontakt", lCompany}, {"Angebote", lShop}}) {
        const long lDocument = lAddRecord(clDatabase, DBD_Document,
                                          {{"Name", pszDocument}, {"Source", QStringLiteral("%1.htm").arg(QString::fromUtf8(pszDocument).toLower())},
                                           {"PresentationId", lPresentation}, {"TemplateId", lTemplate}});
        lAddRecord(clDatabase, DBD_Variable, {{"Name", "Kopf"}, {"CodingId", lAction}, {"DocumentId", lDocument}, {"TVariableId", lTemplateLabel}});
    }
    return lTemplateLabel;
}

const Screens::CScreenRegistration s_clPagepaneLinkDialogScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    auto pclScreen = std::make_unique<CPopupHostScreen>(clFixture, QStringLiteral("Pagepane-176"));
    const long lTemplateLabel = lAddLinkedLabel(pclScreen->clDatabase());
    auto* pclDialog = new CVerknuepfungDlg(nullptr, &pclScreen->clApplication(), &pclScreen->clDatabase(), lTemplateLabel);
    pclDialog->vSetTitle(QStringLiteral("Aktionsverknüpfung(en) der Marke 'Kopf' in Vorlage 'Seite'"));
    pclScreen->vShowInside(pclDialog);
    return pclScreen;
});

// The sheet switched to its design page once shown, as the user switches:
// the picture waits for the editor's first state and its paint.
void vShowDesignPage(QDialog& clSheet)
{
    auto* pclTabs = clSheet.findChild<QTabWidget*>(QStringLiteral("12320"));
    if (!pclTabs)
        return;
    pclTabs->setCurrentIndex(1);
    auto* pclEditor = clSheet.findChild<CDesignHost*>(QStringLiteral("1232"));
    if (!pclEditor)
        return;
    QEventLoop clShown;
    QObject::connect(pclEditor, &CDesignHost::vStateChanged, &clShown, &QEventLoop::quit);
    // A page that never reports ends the wait too: the picture then shows it so.
    QTimer::singleShot(60000, &clShown, &QEventLoop::quit);
    clShown.exec();
    // Nothing signals the first paint.
    QEventLoop clPaint;
    QTimer::singleShot(3000, &clPaint, &QEventLoop::quit);
    clPaint.exec();
}

const Screens::CScreenRegistration s_clDesignPageScreen([](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
    auto pclScreen = std::make_unique<CPopupHostScreen>(clFixture, QStringLiteral("EditTextSheet-Entwurf"));
    QDir().mkpath(pclScreen->clPaths().cStrGetTemplateDirectory());
    auto* pclSheet = new CEditTextSheet(QStringLiteral("<h2>Unser Angebot</h2>\r\n<p>Frische Brötchen ab 6 Uhr, <b>Kaffee</b> für 1,50 €.</p>\r\n"
                                                       "<ul><li>Montag bis Freitag</li><li>Samstag bis 12 Uhr</li></ul>\r\n"),
                                        CEditTextSheet::PagePlain, CEditTextSheet::PagePlain | CEditTextSheet::PageDesign, &pclScreen->clPaths(),
                                        nullptr, &pclScreen->clDatabase(), &pclScreen->clApplication());
    pclSheet->resize(720, 520);
    pclScreen->vShowInside(pclSheet, &vShowDesignPage);
    pclScreen->resize(720, 520);
    return pclScreen;
});

} // namespace

#endif
