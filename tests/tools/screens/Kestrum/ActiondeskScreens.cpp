// Pictures of Actiondesk: each of its pages over an action of a small
// project, the plug-in bound by the real manager host as the application
// binds it; the Parameter page once per type window and with its context
// menu; and its version-date, rename and description dialogs.
#include "tools/screens/ScreenRegistry.h"

#ifdef SCREENS_ACTIONDESK_PLUGIN

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DBSelection/CDBSelectionTypeHandler.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskApplication.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CDescriptionDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CRenameParameterDlg.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/CVersionDateDlg.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// The manager pane with Actiondesk showing the action "Kontaktformular" on
// one page; on the Parameter page with the named parameter selected, and
// its context menu open when asked.
class CActiondeskScreen : public QWidget {
public:
    // Works in a fixed order: put the plug-in in place, open and fill the database, wire the
    // application and the host to it, create the pane, and only then select the action, the page
    // and the parameter. The later steps need ids and widgets that the earlier ones produce.
    CActiondeskScreen(const Screens::SScreenFixture& clFixture, int iPage, const QString& clStrName, const char* pszSelect = nullptr,
                      bool fMenu = false)
        : m_fMenu(fMenu)
    {
        setObjectName(clStrName);
        resize(720, 620);
        const QDir clRoot(clFixture.clStrInstallRoot);
        clRoot.mkpath(QStringLiteral("Applikationen/Manager"));
        const QString clStrPlugin = clRoot.filePath(QStringLiteral("Applikationen/Manager/Actiondesk.so"));
        // The screens share the installation root, so the first one copies the plug-in and the
        // others find it. A copy already there is kept even if the plug-in has been built anew.
        if (!QFile::exists(clStrPlugin))
            QFile::copy(QStringLiteral(SCREENS_ACTIONDESK_PLUGIN), clStrPlugin);
        // The database file is named after the screen, which keeps the screens' projects apart;
        // two screens with the same name would open the same file.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(clStrName + QStringLiteral(".mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clApplication);
        const long lGroup = lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Formulare"}});
        lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Navigation"}});
        // The names between the %% markers in the body are those of the parameters Ziel, Breite
        // and Beschriftung added below, and ParameterMarker holds the same marker. Change them
        // together.
        const long lAction = lAddRecord(
            m_clDatabase, DBD_Coding,
            {{"Name", "Kontaktformular"}, {"Description", QStringLiteral("Ein Formular, dessen Eingaben per E-Mail verschickt werden.")},
             {"BodyFormat", QStringLiteral("<FORM ACTION=\"%%Ziel%%\" METHOD=\"post\">\r\n  <INPUT NAME=\"name\" SIZE=\"%%Breite%%\">\r\n"
                                           "  <INPUT TYPE=\"submit\" VALUE=\"%%Beschriftung%%\">\r\n</FORM>\r\n")},
             {"ParameterMarker", "%%"}, {"CodingGroupId", lGroup}, {"Producer", QStringLiteral("Redaktion Süd")},
             {"LegalContext", " HTM HTML ASP "}, {"Version", COleDateTime(2024, 3, 18, 14, 5, 0)}});
        // lPosition packs two numbers: the group's index in the upper bits and the place within
        // the group in the lower 16. Rahmenfarbe has (2 << 16) + 1 = 131073, the second entry of
        // the third group, Aussehen. Rows of one group therefore share the upper part.
        const struct {
            const char* pszName;
            const char* pszGroup;
            long lType;
            long lPosition;
            const char* pszProperties;
            const char* pszDefault;
        } aclParameters[] = {
            {"Ziel", "Formular", 1, 0, "MaxLen=200;Exclusion=\"<>;Case=0;MultiLine=0", "danke.html"},
            {"Breite", "Eingabe", 2, 1 << 16, "MinValue=10;MaxValue=80;Percent=0", "40"},
            {"Beschriftung", "Eingabe", 1, (1 << 16) + 1, "MaxLen=30;Exclusion=;Case=1;MultiLine=0", "SENDEN"},
            {"Deckkraft", "Aussehen", 9, 2 << 16, "MinValue=0,0;MaxValue=1,0;DecimalDivider=,", "0,8"},
            {"Rahmenfarbe", "Aussehen", 3, (2 << 16) + 1, nullptr, "3366FF"},
            {"Knopfbild", "Aussehen", 5, (2 << 16) + 2, "ResourceType=1", "senden.gif"},
            {"Dankeseite", "Ziele", 8, 3 << 16, nullptr, "danke.html"},
            {"Empfänger", "Daten", 6, 4 << 16, "ClientDB=0", nullptr},
            {"Felder", "Daten", 11, (4 << 16) + 1, "MinFields=1;MaxFields=5", "1"},
            {"Anhänge", "Daten", 12, (4 << 16) + 2, nullptr, nullptr},
            {"Zeilen", "Daten", 10, (4 << 16) + 3, "MinAmount=1;MaxAmount=4", nullptr},
        };
        // A null pointer becomes an empty variant and not an empty string, so a missing group,
        // property or default stays distinct from "". The texts are read as UTF-8 because some
        // names hold umlauts.
        const auto clText = [](const char* pszText) { return pszText ? COleVariant(QString::fromUtf8(pszText)) : COleVariant(); };
        long lDataView = 0;
        for (const auto& clParameter : aclParameters) {
            // Only the type 11 row, Felder, gets a RelatedTo other than 0: the id of the type 6
            // row, Empfänger. That id is known only once its row has been added, so Empfänger must
            // stand before Felder in the table.
            const long lId = lAddRecord(
                m_clDatabase, DBD_CodingParameter,
                {{"Name", clText(clParameter.pszName)}, {"Group", clText(clParameter.pszGroup)}, {"Type", clParameter.lType},
                 {"Position", clParameter.lPosition}, {"CodingId", lAction}, {"Properties", clText(clParameter.pszProperties)},
                 {"DefaultValue", clText(clParameter.pszDefault)}, {"RelatedTo", clParameter.lType == 11 ? lDataView : 0L},
                 {"ToolTip", QStringLiteral("<Erklärung für Aktionsparameter \"%1\">").arg(QString::fromUtf8(clParameter.pszName))}});
            if (clParameter.lType == 6)
                lDataView = lId;
        }
        // The row's id ties the three field bindings to it and later serves the record selection
        // as its source table. The bindings get the positions 1, 2 and 3, since the counter is
        // raised before use.
        const long lAdressen = lAddRecord(m_clDatabase, DBD_SourceTable, {{"Name", "Adressen"}, {"DatabasePath", "adressen.mdb"}});
        long lPosition = 0;
        for (const char* pszField : {"ID", "Name", "Ort"})
            lAddRecord(m_clDatabase, DBD_FieldBinding,
                       {{"Name", pszField}, {"FieldName", pszField}, {"SourceTableId", lAdressen}, {"Position", ++lPosition}});
        // A selection of typed texts, one of a data view's field contents and one of documents.
        CDBSelectionTypeHandler clTexts;
        clTexts.m_clStrAryItems = {QStringLiteral("Herr"), QStringLiteral("Sehr geehrter Herr"), QStringLiteral("Frau"),
                                   QStringLiteral("Sehr geehrte Frau")};
        CDBSelectionTypeHandler clRecords;
        clRecords.m_lSourceKind = AQ_Datensicht;
        clRecords.m_fMultiSel = true;
        // Refers to the Adressen row by id, so that row has to be added before this selection is
        // set up.
        clRecords.m_lSourceTableId = lAdressen;
        clRecords.m_iMaxSel = 5;
        CDBSelectionTypeHandler clDocuments;
        clDocuments.m_lSourceKind = 2;
        // Continues the position scheme with group index 5: the three selections get 327680,
        // 327681 and 327682, behind the last entry of Daten at 262147.
        long lChoice = 5L << 16;
        // The first element spells out std::pair so that the type of the list can be deduced; the
        // other braces are converted to it. Properties come from each handler's own
        // clStrGetCodingPara, not from hand-written text as in the table above.
        for (const auto& [pszName, pclHandler] : {std::pair{"Anrede", &clTexts}, {"Verteiler", &clRecords}, {"Seitenwahl", &clDocuments}})
            lAddRecord(m_clDatabase, DBD_CodingParameter,
                       {{"Name", pszName}, {"Group", "Empfang"}, {"Type", 4L}, {"Position", lChoice++},
                        {"CodingId", lAction}, {"Properties", pclHandler->clStrGetCodingPara()},
                        {"ToolTip", QStringLiteral("<Erklärung für Aktionsparameter \"%1\">").arg(QString::fromUtf8(pszName))}});
        const long lResource = lAddRecord(m_clDatabase, DBD_Resource, {{"Name", "Senden-Knopf"}, {"Source", "senden.gif"}, {"Type", 1L}});
        // The resource belongs to the action only through this linking row, which carries both
        // ids.
        lAddRecord(m_clDatabase, DBD_CResource, {{"ResourceId", lResource}, {"CodingId", lAction}});
        m_clAll.vInit(&m_clDatabase, &m_clApplication);
        // The application gets plain pointers to members of this screen, so it must not be used
        // once they are gone.
        m_clApplication.m_pclDatabase = &m_clDatabase;
        m_clApplication.m_pclTables = &m_clTables;
        m_clApplication.m_pclAll = &m_clAll;
        const long lManager = m_clTables.lAddManager(QStringLiteral("Actiondesk"), QStringLiteral("Action-Desk"), 3, 1);

        // One object serves as both application interface and services. Both are set before the
        // pane is created and an entry is selected.
        m_clHost.vSetApplikationInterface(&m_clApplication);
        m_clHost.vSetServices(&m_clApplication);
        // There is no navigation tree in this picture, so the text of the selected item is
        // supplied here; it equals the name of the action added above.
        m_clHost.m_fnSelectedItemText = [] { return QStringLiteral("Kontaktformular"); };
        auto* pclLayout = new QVBoxLayout(this);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        m_pclPane = new CManagerFormView(m_clHost, this);
        pclLayout->addWidget(m_pclPane);
        vSelectActionEntry(m_clHost, lManager, lAction);
        // The tabs are looked up by object name only after the action has been selected. If there
        // are none, iPage has no effect and nothing is reported.
        if (auto* pclTabs = findChild<QTabWidget*>(QStringLiteral("1011")))
            pclTabs->setCurrentIndex(iPage);
        auto* pclTree = findChild<QTreeWidget*>(QStringLiteral("1215"));
        if (pszSelect && pclTree) {
            // The search goes through all levels of the tree and takes the first exact match,
            // groups included. If the name is not found, the selection stays as it was, so a
            // misspelt parameter shows up only in the picture.
            const QList<QTreeWidgetItem*> aclFound = pclTree->findItems(QString::fromUtf8(pszSelect), Qt::MatchExactly | Qt::MatchRecursive);
            if (!aclFound.isEmpty())
                pclTree->setCurrentItem(aclFound.first());
        }
    }

    // The pane and the plug-in's view go before the host and the database.
    ~CActiondeskScreen() override
    {
        // The menu works on the page's menu model: it goes first.
        delete m_pclMenu;
        // The pane is also a child of this widget, but Qt would delete it only in the QWidget
        // destructor, after the members such as m_clHost had been destroyed. Deleting it here
        // takes it off the child list, so it is not deleted twice.
        delete m_pclPane;
        m_clHost.vRemoveAll(true);
        if (m_clDatabase.IsOpen())
            m_clDatabase.Close();
    }

protected:
    // The menu opens as the user opens it (Shift+F10) and is drawn into the pane over the tree.
    void showEvent(QShowEvent* pclEvent) override
    {
        QWidget::showEvent(pclEvent);
        auto* pclTree = findChild<QTreeWidget*>(QStringLiteral("1215"));
        // The menu is placed at the current row, so without one nothing happens; the flag then
        // stays set and a later show tries again.
        if (!m_fMenu || !pclTree || !pclTree->currentItem())
            return;
        // Cleared before the key is sent, so that another show event does not open a second menu.
        m_fMenu = false;
        QKeyEvent clKey(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
        // sendEvent returns only after the tree has handled the key, so a menu opened by it can be
        // looked for right away.
        QApplication::sendEvent(pclTree, &clKey);
        // topLevelWidgets returns a list of its own, so giving a menu a new parent inside the loop
        // does not disturb the iteration.
        for (QWidget* pclWidget : QApplication::topLevelWidgets())
            if (auto* pclMenu = qobject_cast<QMenu*>(pclWidget); pclMenu && pclMenu->objectName() == QStringLiteral("ContextMenu")) {
                // The row's rectangle is in viewport coordinates and has to be mapped to this
                // widget, the menu's future parent.
                const QPoint clAt = pclTree->viewport()->mapTo(this, pclTree->visualItemRect(pclTree->currentItem()).center());
                // Qt::Widget turns the popup window into an ordinary child, which is then drawn
                // with the pane. setParent hides the widget, hence the show() after the move.
                pclMenu->setParent(this, Qt::Widget);
                pclMenu->move(clAt);
                pclMenu->show();
                // A QPointer, because the menu may be deleted elsewhere first; the destructor then
                // deletes null, which does nothing.
                m_pclMenu = pclMenu;
            }
    }

private:
    bool m_fMenu;
    QPointer<QMenu> m_pclMenu;
    // Members are destroyed in reverse order, so the host goes before the application, the tables
    // and the database, and the workspace goes last. Keep this order when adding members.
    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CActiondeskTestApplication m_clApplication;
    CManagerContainer m_clHost;
    CManagerFormView* m_pclPane = nullptr;
};

std::unique_ptr<QWidget> pclActiondeskPage(const Screens::SScreenFixture& clFixture, int iPage, const char* pszName,
                                           const char* pszSelect = nullptr, bool fMenu = false)
{
    // The screen's name is read as Latin-1, the parameter to select as UTF-8. Names with umlauts
    // work only for the latter, so screen names keep to plain letters.
    return Screens::pclInMainWindow(std::make_unique<CActiondeskScreen>(clFixture, iPage, QString::fromLatin1(pszName), pszSelect, fMenu));
}

// The Parameter page with a parameter of the type selected, its type window shown.
Screens::MakeScreen fnTypeWindow(const char* pszName, const char* pszParameter)
{
    // The lambda keeps the bare pointers and runs after this function has returned, so both
    // arguments must be string literals or live as long.
    return [pszName, pszParameter](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 2, pszName, pszParameter); };
}

// Registration happens while static objects are initialised; the lambda builds the widget only
// when it is called. The page numbers are tab indexes: 0 Allgemein, 1 Code, 2 Parameter, 3
// Ressourcen.
const Screens::CScreenRegistration s_clActiondeskGeneralScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 0, "Actiondesk-Allgemein"); });
const Screens::CScreenRegistration s_clActiondeskCodeScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 1, "Actiondesk-Code"); });
const Screens::CScreenRegistration s_clActiondeskParameterScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 2, "Actiondesk-Parameter"); });
// The second argument must match a parameter name in the constructor's data exactly.
const Screens::CScreenRegistration s_clActiondeskTextScreen(fnTypeWindow("Actiondesk-Parameter-Text", "Ziel"));
const Screens::CScreenRegistration s_clActiondeskNumberScreen(fnTypeWindow("Actiondesk-Parameter-Zahl", "Breite"));
const Screens::CScreenRegistration s_clActiondeskFloatScreen(fnTypeWindow("Actiondesk-Parameter-Fliesskomma", "Deckkraft"));
const Screens::CScreenRegistration s_clActiondeskColorScreen(fnTypeWindow("Actiondesk-Parameter-Farbe", "Rahmenfarbe"));
const Screens::CScreenRegistration s_clActiondeskResourceScreen(fnTypeWindow("Actiondesk-Parameter-Ressource", "Knopfbild"));
const Screens::CScreenRegistration s_clActiondeskDocumentScreen(fnTypeWindow("Actiondesk-Parameter-Dokument", "Dankeseite"));
const Screens::CScreenRegistration s_clActiondeskDataViewScreen(fnTypeWindow("Actiondesk-Parameter-Datensicht", "Empfänger"));
const Screens::CScreenRegistration s_clActiondeskFieldMaskScreen(fnTypeWindow("Actiondesk-Parameter-Feldmaske", "Felder"));
const Screens::CScreenRegistration s_clActiondeskResourceGroupScreen(fnTypeWindow("Actiondesk-Parameter-Ressourcengruppe", "Anhänge"));
// Anrede, Verteiler and Seitenwahl all have type 4 and differ only in the properties their
// selection handlers wrote.
const Screens::CScreenRegistration s_clActiondeskTextChoiceScreen(fnTypeWindow("Actiondesk-Parameter-Auswahl-Text", "Anrede"));
const Screens::CScreenRegistration s_clActiondeskRecordChoiceScreen(fnTypeWindow("Actiondesk-Parameter-Auswahl-Datensicht", "Verteiler"));
const Screens::CScreenRegistration s_clActiondeskDocumentChoiceScreen(fnTypeWindow("Actiondesk-Parameter-Auswahl-Dokumente", "Seitenwahl"));
const Screens::CScreenRegistration s_clActiondeskIndexScreen(fnTypeWindow("Actiondesk-Parameter-Index", "Zeilen"));
const Screens::CScreenRegistration s_clActiondeskMenuScreen([](const Screens::SScreenFixture& clFixture) {
    // Breite has to be found in the tree, since the menu opens only over a current row.
    return pclActiondeskPage(clFixture, 2, "Actiondesk-Parameter-Kontextmenue", "Breite", true);
});
const Screens::CScreenRegistration s_clActiondeskResourcesScreen(
    [](const Screens::SScreenFixture& clFixture) { return pclActiondeskPage(clFixture, 3, "Actiondesk-Ressourcen"); });

// This dialog and the two below need no project: their values are passed in directly, so the
// fixture goes unused.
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
