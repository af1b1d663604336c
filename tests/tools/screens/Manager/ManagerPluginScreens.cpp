// Pictures of the manager plug-ins' views as the manager host shows them:
// the four pages of the properties manager (a resource, a resource group,
// a presentation, a document), the source manager on a template and the
// record form, the grid and the definition form on data views over the
// project's own tables, each loaded from its built library over a small
// project of its own. The tag link manager is also drawn with a row's popup
// list open and with the option dialog (173) of a selection row over it,
// the visual editor with its hyperlink prompt over it.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "BasicTools/CKestrumPathHandler.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoInfo.h"
#ifdef SCREENS_PAGEPANE_PLUGIN
#include "Platform/Web/CDesignHost.h"
#endif
#include "UiTools/PropertyList/CIPCListBox.h"
#include "UiTools/PropertyList/CIPCListBoxDlg.h"
#include "UiTools/PropertyList/CPropertyList.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include "Platform/System/CSharedLibrary.h"
#include <QPainter>
#include <QToolBar>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>

namespace {

using AfterShow = void (*)(QWidget* pclScreen);

// One plug-in's view over a project made for the picture; the object shown
// is the first row of the table that the picture names.
class CManagerPluginScreen : public QWidget {
public:
    // pfnAddObject, when given, adds the object to show and returns its id;
    // iToolbarBit, when given, is pressed once the object is shown;
    // pfnAfterShow, when given, runs once the window is on screen.
    CManagerPluginScreen(const Screens::SScreenFixture& clFixture, const char* pszLibrary, const QString& clStrName, long lTableId,
                         long (*pfnAddObject)(CDaoDatabase&), int iToolbarBit, AfterShow pfnAfterShow)
        : m_pfnAfterShow(pfnAfterShow)
    {
        setObjectName(clStrName);
        resize(640, 440);
        // Every picture gets a file of its own through the UUID, so tables such as Kunden can be
        // created by several pictures sharing one scratch folder.
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".mdb"));
        vFillProject();
        // The project is filled first, so pfnAddObject can refer to its rows. The 0 is only a
        // placeholder: without a function the record is chosen further down.
        const long lObjectId = pfnAddObject ? pfnAddObject(m_clDatabase) : 0;
        m_clAll.vInit(&m_clDatabase, &m_clInterface);
        // The object behind pcGetBOD is reached through a static call and is not owned here. It
        // points at this window's database until the destructor clears it, so a second window of
        // this class alive at the same time would redirect it.
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
        m_clLibrary.vSetFileName(QString::fromUtf8(pszLibrary));
        // A library that does not load leaves an empty window instead of ending the run. The
        // destructor copes with that state, since it only deletes the children that exist.
        if (!m_clLibrary.fLoad())
            return;
        // The casts rely on the plug-in exporting exactly these signatures; the compiler cannot
        // check it.
        auto pfnRunTimeClass = reinterpret_cast<FnGetRunTimeClass>(m_clLibrary.pfnResolve(g_szRunTimeClassExport));
        auto pfnInterface = reinterpret_cast<FnGetManagerInterface>(m_clLibrary.pfnResolve(g_szManagerInterfaceExport));
        FnCreateManagerView pfnFactory = nullptr;
        // The order in this condition matters: the run-time class export is called only when both
        // exports were found, it fills pfnFactory, and the comma then lets the filled pointer be
        // tested. Any of the three being null leaves the window empty.
        if (!pfnRunTimeClass || !pfnInterface || (pfnRunTimeClass(&pfnFactory), !pfnFactory))
            return;
        auto* pclLayout = new QVBoxLayout(this);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        // The view becomes a child of this window, which is how the destructor finds it later.
        QWidget* pclView = pfnFactory(this);
        pclLayout->addWidget(pclView);
        CManagerInterface* pclManager = nullptr;
        pfnInterface(&pclManager);
        // One empty type list serves both the init and the notify command; it lives until the
        // constructor ends.
        CManagerTypeList clTypes;
        CManagerCommand clInit;
        clInit.iCommand = CMD_INIT;
        clInit.fHasInitPara = 1;
        // Parameters are told apart by position, not by name: the application interface is the
        // first, the type list the second.
        clInit.clVDAryAllPara.iAddPointer(&m_clInterface);
        clInit.clVDAryAllPara.iAddPointer(&clTypes);
        // The list is typed void* so that three unrelated pointers, one of them null, can go
        // through one loop. Their order is database, nothing, presentations.
        for (void* pvInit : std::initializer_list<void*>{&m_clDatabase, nullptr, &m_clAll})
            clInit.clVDAryInitPara.iAddPointer(pvInit);
        pclManager->HR_ManagerCommand(&clInit);
        // As the host selects: the entry first, then the view is shown.
        m_clEntry.m_lTableId = lTableId;
        // An added object is shown by its own id, for example the data view that lAddOnePageView
        // has just returned. Without a function, as for the DBD_Template pictures, the lowest id
        // in the table is taken.
        m_clEntry.m_lRecordId = pfnAddObject ? lObjectId : lFirstId(lTableId);
        CManagerCommand clNotify;
        clNotify.iCommand = CMD_NOTIFY;
        // The manager gets the address of a member, not of a local, so the entry stays valid for
        // the manager after this constructor has returned.
        clNotify.clVDAryAllPara.iAddPointer(&m_clEntry);
        clNotify.clVDAryAllPara.iAddPointer(&clTypes);
        pclManager->HR_ManagerCommand(&clNotify);
        CManagerCommand clShow;
        clShow.iCommand = CMD_SHOW;
        pclManager->HR_ManagerCommand(&clShow);
        // 0 means that no button is pressed. The press comes last because it acts on the object
        // already selected and shown: "ColumnlinkLeer" uses it to cancel the new record of an
        // empty view.
        if (iToolbarBit != 0) {
            CManagerCommand clToolbar;
            clToolbar.iCommand = CMD_TOOLBAR;
            clToolbar.clVDAryAllPara.iAddInt(iToolbarBit);
            pclManager->HR_ManagerCommand(&clToolbar);
        }
    }
    ~CManagerPluginScreen() override
    {
        // The view's open record sets go before the database they use.
        qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        // Comes after the views are gone and before the members are destroyed, so the shared
        // object never keeps the address of a dead database.
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
    }

protected:
    void showEvent(QShowEvent* pclEvent) override
    {
        QWidget::showEvent(pclEvent);
        // The zero timer puts the step off until control is back in the event loop, after this
        // show event is done. The member is emptied before the step is called: the steps run event
        // loops of their own, and a show event arriving in one of them must not start the step
        // again.
        if (m_pfnAfterShow)
            QTimer::singleShot(0, this, [this] { std::exchange(m_pfnAfterShow, nullptr)(this); });
    }

private:
    // The rows go into this picture's own database, but the files go into the folders of the
    // shared path handler, so all pictures write the same files there.
    void vFillProject()
    {
        const CKestrumPathHandler& clPaths = *CDB::pcGetKPH();
        // WriteOnly truncates, so a repeated run leaves the same content and not a longer file. A
        // file that cannot be opened is skipped without a message.
        const auto vWrite = [](const QString& clStrFolder, const char* pszName, const QByteArray& baContent) {
            QDir().mkpath(clStrFolder);
            QFile clFile(QDir(clStrFolder).filePath(QString::fromLatin1(pszName)));
            if (clFile.open(QIODevice::WriteOnly))
                clFile.write(baContent);
        };
        // The H1 in this page is needed by vOpenHyperlinkPrompt, which selects the first heading
        // of the template.
        vWrite(clPaths.cStrGetTemplateDirectory(), "seite.htm",
               "<HTML>\r\n<HEAD>\r\n<TITLE>Startseite</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1>Willkommen</H1>\r\n"
               "<INPUT TYPE=BUTTON ID=ATV_Datum VALUE=Datum>\r\n</BODY>\r\n</HTML>\r\n");
        // The two image files are filler bytes of a fixed length, 2345 and 123456, and cannot be
        // decoded as pictures.
        vWrite(clPaths.cStrGetResourceDirectory(), "logo.gif", QByteArray(2345, 'g'));
        vWrite(clPaths.cStrGetResourceDirectory(), "foto.jpg", QByteArray(123456, 'j'));
        vWrite(clPaths.cStrGetResourceDirectory(), "stil.css", "body { color: navy; }\r\n");
        // The order matters: INSERT with SELECT adds nothing, and reports nothing, while its
        // source has no matching row. The group therefore precedes its resources, and
        // presentation, template and document group precede the document. That document comes from
        // a join without a condition, so a second row in one of the three tables would double it.
        // The last statement links every resource except 'Foto' to the presentation.
        for (const char* pszSql : {
                 "INSERT INTO RESOURCEGROUP (Name, Description) VALUES ('Bilder', 'Die Bilder der Startseite')",
                 "INSERT INTO RESOURCE (Name, Source, Type, Description, ResourceGroupId) SELECT 'Logo', 'logo.gif', 1, 'Das Firmenlogo', ID FROM RESOURCEGROUP WHERE Name = 'Bilder'",
                 "INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId) SELECT 'Foto', 'foto.jpg', 1, ID FROM RESOURCEGROUP WHERE Name = 'Bilder'",
                 "INSERT INTO RESOURCE (Name, Source, Type, ResourceGroupId) SELECT 'Stil', 'stil.css', 5, ID FROM RESOURCEGROUP WHERE Name = 'Bilder'",
                 "INSERT INTO PRESENTATION (Name, Destination, PublicationId) SELECT 'Firmenauftritt', 'firma', MIN(ID) FROM PUBLICATION",
                 "INSERT INTO TEMPLATE (Name, Source, Description) VALUES ('Seite', 'seite.htm', 'Die Vorlage aller Seiten')",
                 "INSERT INTO DOCUMENTGROUP (Name) VALUES ('Produkte')",
                 "INSERT INTO DOCUMENT (Name, Source, PresentationId, TemplateId, Extension, Title, Author, Language, Keywords, "
                 "Description, DocumentGroupId) SELECT 'Startseite', 'start.htm', p.ID, t.ID, 'htm', 'Willkommen', 'Erika Muster', "
                 "'de', 'Firma,Produkte,Kontakt', 'Die erste Seite des Auftritts', g.ID FROM PRESENTATION p, TEMPLATE t, DOCUMENTGROUP g",
                 "INSERT INTO PRESOURCE (ResourceId, PresentationId) SELECT r.ID, p.ID FROM RESOURCE r, PRESENTATION p WHERE r.Name <> 'Foto'",
             })
            m_clDatabase.Execute(QString::fromUtf8(pszSql));
        // Needs the document added above, since the label is selected from DOCUMENT.
        vFillActionLabel();
    }
    // An action label bound to an action with a parameter of every type.
    void vFillActionLabel()
    {
        // Group, action and label build on each other in this order. The label's SELECT pairs the
        // action with every document, so a second document would get a label as well.
        for (const char* pszSql : {
                 "INSERT INTO CODINGGROUP (Name, Description) VALUES ('Bilder', 'Aktionen rund um Bilder')",
                 "INSERT INTO CODING (Name, Description, CodingGroupId, HelpDir) SELECT 'Bildlink', 'Ein Bild mit Verweis', ID, 'Bildlink' FROM CODINGGROUP",
                 "INSERT INTO SYSTEM (Name, Value, Type) VALUES ('Firmenname', 'Muster und Söhne GmbH', 1)",
                 "INSERT INTO SYSTEM (Name, Value, Type) VALUES ('Hausfarbe', '003399', 3)",
                 "INSERT INTO SYSTEM (Name, Value, Type) VALUES ('Rand', '4', 2)",
                 "INSERT INTO VARIABLE (Name, CodingId, DocumentId, CreatesNamedAnchor) SELECT 'Kopfbild', c.ID, d.ID, True FROM CODING c, DOCUMENT d WHERE c.Name = 'Bildlink'",
             })
            m_clDatabase.Execute(QString::fromUtf8(pszSql));
        // The columns are name, type number, group, properties and default value. The type is put
        // into the SQL without quotes and so has to be a plain number. Type 11 is missing here
        // because its row must refer to another parameter, which has to exist first.
        const char* apszParameters[][5] = {
            {"Titel", "1", "Allgemein", "maxlen=50;case=0;multiline=1", "Willkommen"},
            {"Breite", "2", "Allgemein", "minvalue=1;maxvalue=800", "640"},
            {"Hintergrund", "3", "Allgemein", "", "FFCC00"},
            {"Bild", "5", "Bild", "resourcetype=1", ""},
            {"Daten", "6", "Daten", "", "0"},
            {"Ziel", "8", "Allgemein", "", ""},
            {"Faktor", "9", "Allgemein", "decimaldivider=,;minvalue=0;maxvalue=10", "1,5"},
            {"Anzahl", "10", "Bild", "minamount=1;maxamount=5", "1"},
            {"Gruppe", "12", "Bild", "", "0"},
            {"Rahmen", "13", "Bild", "1;3;Oben;Unten;Links;Rechts", "1"},
        };
        // An empty text is stored as no value.
        const auto cStrText = [](const char* psz) { return *psz ? QStringLiteral("'%1'").arg(QString::fromUtf8(psz)) : QStringLiteral("NULL"); };
        // All five texts are filled in by one arg call, which does not look for place markers in
        // text it has just inserted. %1 is used twice, as name and in the tooltip. Texts are
        // quoted by cStrText alone, so %4 and %5 stand bare: "Bild" gets 'resourcetype=1' as its
        // properties and NULL as its default. Group is bracketed because it is an SQL keyword.
        for (const auto& apsz : apszParameters)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO CODINGPARAMETER (Name, Type, [Group], Properties, DefaultValue, ToolTip, CodingId) "
                                                "SELECT '%1', %2, '%3', %4, %5, 'Der Parameter %1', ID FROM CODING WHERE Name = 'Bildlink'")
                                     .arg(QString::fromUtf8(apsz[0]), QString::fromUtf8(apsz[1]), QString::fromUtf8(apsz[2]),
                                          cStrText(apsz[3]), cStrText(apsz[4])));
        // These rows refer to ids made by the loop above: 'Felder' is related to 'Daten', and
        // 'Bildtext (Unter)' is indexed by 'Anzahl'. The values match each other: 'Anzahl' is set
        // to 2, and two texts follow, 'Links' and 'Rechts'. 'Hintergrund' holds no value of its
        // own but the id of the system entry 'Hausfarbe'.
        for (const char* pszSql : {
                 "INSERT INTO CODINGPARAMETER (Name, Type, [Group], Properties, DefaultValue, ToolTip, CodingId, RelatedTo) SELECT "
                 "'Felder', 11, 'Daten', 'minfields=1', '1', 'Die Felder der Datensicht', CodingId, ID FROM CODINGPARAMETER WHERE Name = 'Daten'",
                 "INSERT INTO CODINGPARAMETER (Name, Type, [Group], Properties, DefaultValue, ToolTip, CodingId, IndexedBy) SELECT "
                 "'Bildtext (Unter)', 1, 'Bild', 'maxlen=20', 'Text', 'Der Text unter dem Bild', CodingId, ID FROM CODINGPARAMETER WHERE Name = 'Anzahl'",
                 "INSERT INTO VARIABLEPARAMETER (VariableId, CodingParameterId, Type, Value) SELECT v.ID, p.ID, 10, '2' FROM VARIABLE v, CODINGPARAMETER p WHERE p.Name = 'Anzahl'",
                 "INSERT INTO VARIABLEPARAMETER (VariableId, CodingParameterId, Type, Value) SELECT v.ID, p.ID, 1, 'Links' FROM VARIABLE v, CODINGPARAMETER p WHERE p.Name = 'Bildtext (Unter)'",
                 "INSERT INTO VARIABLEPARAMETER (VariableId, CodingParameterId, Type, Value) SELECT v.ID, p.ID, 1, 'Rechts' FROM VARIABLE v, CODINGPARAMETER p WHERE p.Name = 'Bildtext (Unter)'",
                 "INSERT INTO VARIABLEPARAMETER (VariableId, CodingParameterId, Type, SystemId) SELECT v.ID, p.ID, 3, s.ID FROM VARIABLE v, CODINGPARAMETER p, SYSTEM s WHERE p.Name = 'Hintergrund' AND s.Name = 'Hausfarbe'",
             })
            m_clDatabase.Execute(QString::fromUtf8(pszSql));
    }
    // Turns the table id into the table's own SQL source through CDB and asks it for the lowest
    // id, so one function serves every table a picture can name.
    long lFirstId(long lTableId)
    {
        std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(static_cast<En_DbDataType>(lTableId), &m_clDatabase, nullptr);
        CDaoRecordset clRows(&m_clDatabase);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT MIN(ID) FROM %1").arg(pclTable->GetDefaultSQL()));
        return clRows.IsEOF() ? 0 : static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    }

    CDaoWorkspace m_clWorkspace;
    // Takes the workspace's address, so the workspace must stay declared before it.
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CApplikationInterface m_clInterface;
    CAllPresentationsHandling m_clAll;
    CTreeViewEntry m_clEntry;
    // The view's code lives in this library. The destructor deletes the view in its body, which
    // runs before any member is destroyed, so the library object still exists then.
    CSharedLibrary m_clLibrary;
    AfterShow m_pfnAfterShow;
};

#if defined(SCREENS_TAGLINKER_PLUGIN) || defined(SCREENS_PAGEPANE_PLUGIN)
// A popup or dialog is a window of its own: its picture is laid over the
// screen's, and the screen keeps the two as one picture.
void vLayOver(QWidget* pclScreen, QWidget* pclWindow)
{
    // Both pictures are taken before anything is drawn, while the popup or dialog is still open;
    // callers close it only after this function returns.
    QPixmap clPicture = pclScreen->grab();
    const QPixmap clWindow = pclWindow->grab();
    // A top-level window's geometry is in screen coordinates; subtracting the global position of
    // the screen widget's corner gives the place inside its picture.
    QPoint clAt = pclWindow->geometry().topLeft() - pclScreen->mapToGlobal(QPoint(0, 0));
    // Pushes the window back inside the picture. At a pixel ratio of 1, a window 200 wide at x 500
    // over a screen 640 wide moves to 440. The inner max keeps the upper limit at 0 for a window
    // wider than the screen, because std::clamp requires that the lower limit does not exceed the
    // upper one.
    clAt.setX(std::clamp(clAt.x(), 0, std::max(0, clPicture.width() - clWindow.width())));
    clAt.setY(std::clamp(clAt.y(), 0, std::max(0, clPicture.height() - clWindow.height())));
    QPainter clDC(&clPicture);
    clDC.drawPixmap(clAt, clWindow);
    // A dialog's frame belongs to the window manager: a line stands for it.
    clDC.setPen(pclScreen->palette().color(QPalette::Shadow));
    // The grabbed size is in device pixels and is divided by the ratio to match the painter's
    // coordinates. drawRect reaches one pixel past its size, so the rectangle is made one smaller
    // to keep the line on the window's own edge.
    clDC.drawRect(QRect(clAt, clWindow.size() / clWindow.devicePixelRatio()).adjusted(0, 0, -1, -1));
    // The painter has to let go of the picture before the label takes it over.
    clDC.end();
    // The label is a child outside the layout, so it covers the whole view instead of sharing the
    // space with it. It keeps the combined picture after the real window has closed and is deleted
    // with the other children of the screen.
    auto* pclOverlay = new QLabel(pclScreen);
    pclOverlay->setPixmap(clPicture);
    pclOverlay->setGeometry(pclScreen->rect());
    pclOverlay->show();
}
#endif

#ifdef SCREENS_TAGLINKER_PLUGIN
// The row of the view's property list with that name, its editor open.
CPropertyRow* pclEditedRow(QWidget* pclScreen, const QString& clStrName)
{
    // Without a loaded plug-in there is no list; the loop condition tests the pointer, so the
    // search then simply ends.
    auto* pclList = pclScreen->findChild<CPropertyList*>();
    for (int i = 0; pclList && i < pclList->iGetRowCount(); ++i)
        if (CPropertyRow* pclRow = pclList->pGetRow(i); pclRow && pclRow->cStrGetName() == clStrName) {
            // Column 1 of the row is opened for editing before the row is returned, since both
            // callers go on to press the button of that editor.
            pclList->fEditCell(1, i);
            return pclRow;
        }
    // Null tells the caller to leave the screen as it is; the picture then shows the plain view.
    return nullptr;
}

// The resource row's list open under its editor.
void vOpenResourceList(QWidget* pclScreen)
{
    CPropertyRow* pclRow = pclEditedRow(pclScreen, QStringLiteral("Bild"));
    if (!pclRow)
        return;
    // Queued before OnEllipsis opens the popup, so that it fires from the next event loop to run,
    // be it one inside OnEllipsis or the outer one. Queued afterwards, it would come too late if
    // the call waits for the popup to close.
    QTimer::singleShot(0, pclScreen, [pclScreen, pclRow] {
        if (CIPCListBoxDlg* pclPopup = pclRow->pclGetListBoxDlg()) {
            vLayOver(pclScreen, pclPopup);
            // The picture is already laid over the screen, so the popup can be dismissed. The key
            // goes straight to the list box and does not depend on which window has the focus.
            QKeyEvent clEscape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(pclPopup->pclGetListBox(), &clEscape);
        }
    });
    pclRow->OnEllipsis();
}

// The option dialog of the selection row with several options; it runs
// modally, so its picture is taken from inside its own loop.
void vOpenOptionDialog(QWidget* pclScreen)
{
    CPropertyRow* pclRow = pclEditedRow(pclScreen, QStringLiteral("Rahmen"));
    if (!pclRow)
        return;
    // Has to be queued before OnEllipsis, which does not return while the dialog is open.
    QTimer::singleShot(0, pclScreen, [pclScreen] {
        if (auto* pclDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            vLayOver(pclScreen, pclDialog);
            // Ends the dialog's modal loop without accepting a choice. Without it OnEllipsis would
            // wait for input that never comes.
            pclDialog->reject();
        }
    });
    pclRow->OnEllipsis();
}
#endif

// A web page loads and paints some time after it is shown; nothing signals the first paint.
[[maybe_unused]] void vWaitForWebPaint(QWidget*)
{
    // Waits six seconds in a nested event loop, so the page keeps loading and painting meanwhile;
    // a plain sleep would stop that too. The unnamed parameter is there only to fit the AfterShow
    // type.
    QEventLoop clPaint;
    QTimer::singleShot(6000, &clPaint, &QEventLoop::quit);
    clPaint.exec();
}

#ifdef SCREENS_PAGEPANE_PLUGIN
// The hyperlink prompt over the editor, with the heading selected and an
// address typed; the prompt runs modally, so its picture is taken from
// inside its own loop.
void vOpenHyperlinkPrompt(QWidget* pclScreen)
{
    auto* pclEditor = pclScreen->findChild<CDesignHost*>(QStringLiteral("1232"));
    auto* pclToolBar = pclScreen->findChild<QToolBar*>(QStringLiteral("159"));
    // The action is looked up as a child of the toolbar. If the editor, the toolbar or the action
    // is missing, the function ends here and the picture shows the view without the prompt.
    QAction* pclLink = pclToolBar ? pclToolBar->findChild<QAction*>(QStringLiteral("32791")) : nullptr;
    if (!pclEditor || !pclLink)
        return;
    // The selection is made once the page takes commands; the link button
    // follows it with the next pushed state.
    QEventLoop clSelected;
    // State changes may arrive many times; this flag makes sure that the script is sent once.
    bool fAsked = false;
    const auto vSelectHeading = [&] {
        // A status of 0 is taken to mean that the page does not accept commands yet; the next
        // state change tries again.
        if (fAsked || pclEditor->iQueryStatus(54) == 0)
            return;
        fAsked = true;
        // The call only sends the script and returns at once, so the selection is not there yet on
        // the next line. The application world shares the document with the page but not its
        // script variables.
        pclEditor->page()->runJavaScript(QStringLiteral("getSelection().selectAllChildren(document.querySelector('h1'))"),
                                         QWebEngineScript::ApplicationWorld);
    };
    // clSelected is also the context object of the connection. When it goes out of scope the
    // connection is cut, which is necessary because the lambda refers to locals of this function
    // and the editor lives on.
    QObject::connect(pclEditor, &CDesignHost::vStateChanged, &clSelected, [&] {
        vSelectHeading();
        if (pclLink->isEnabled())
            clSelected.quit();
    });
    // A page that never reports ends the wait too: the picture then shows it so.
    QTimer::singleShot(60000, &clSelected, &QEventLoop::quit);
    // Tried once directly as well: a page that was ready before the connection was made might not
    // report another state.
    vSelectHeading();
    clSelected.exec();
    vWaitForWebPaint(pclScreen);
    // The prompt is looked for until it is up.
    auto* pclPoll = new QTimer(pclScreen);
    // Each tick looks for a modal input dialog with the object name "Hyperlink" and ignores any
    // other modal window. The timer keeps ticking inside the prompt's own event loop, which is
    // what makes it reachable while trigger has not returned.
    QObject::connect(pclPoll, &QTimer::timeout, pclScreen, [pclScreen, pclPoll] {
        auto* pclPrompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!pclPrompt || pclPrompt->objectName() != QStringLiteral("Hyperlink"))
            return;
        // Stopped first, so that no later tick handles the same prompt again.
        pclPoll->stop();
        // The text is set before the picture is taken, or the prompt would appear without it.
        pclPrompt->setTextValue(QStringLiteral("kontakt.htm"));
        vLayOver(pclScreen, pclPrompt);
        // Closes the prompt without accepting the address, which lets trigger return and leaves
        // the page unchanged.
        pclPrompt->reject();
    });
    // Must start before trigger, because that call stays inside the prompt until the prompt is
    // closed.
    pclPoll->start(50);
    pclLink->trigger();
    // For the case that no prompt appeared: the timer belongs to the screen and would otherwise go
    // on ticking.
    pclPoll->stop();
}
#endif

// One row of data per picture, passed on to the CManagerPluginScreen constructor. The defaults
// suit a plain picture: first record of the table, no button pressed, nothing done after showing.
struct CManagerPicture {
    const char* pszLibrary;
    const char* pszName;
    long lTableId;
    // Returns the id of the object to show. It runs on a project already filled, and its result
    // must be a record of the table in lTableId.
    long (*pfnAddObject)(CDaoDatabase&) = nullptr;
    int iToolbarBit = 0;
    AfterShow pfnAfterShow = nullptr;
};

// A data view over a table of the project database with one binding per
// column (text, or yes/no for "Aktiv"); its id.
long lAddDataView(CDaoDatabase& clDatabase, const char* pszName, const char* pszCreate, const char* pszRows, int iColumns)
{
    // This one name serves as view name, table name and part of the SQL command, so it must be the
    // name that pszCreate uses. It is put between quotes unchanged and must not contain any
    // itself.
    const QString clStrTable = QString::fromLatin1(pszName);
    clDatabase.Execute(QString::fromUtf8(pszCreate));
    // Null leaves the table empty, as lAddEmptyView needs it.
    if (pszRows)
        clDatabase.Execute(QString::fromUtf8(pszRows));
    // The data view points back at the project's own file. The path stands without quotes in the
    // pattern because cStrSqlTextLiteral builds the whole literal. Both values go in through one
    // arg call, so a percent sign in the path is not taken for a place marker.
    clDatabase.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath, TableName, SqlCommand) VALUES ('%1', %2, '%1', 'SELECT * FROM [%1]')")
                           .arg(clStrTable, cStrSqlTextLiteral(clDatabase.GetName())));
    CDaoRecordset clRows(&clDatabase);
    // The highest id is the row just inserted. That holds because ids grow and nothing else writes
    // to this database in between.
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT MAX(ID) FROM SOURCETABLE"));
    const long lId = static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    CDaoRecordset clColumns(&clDatabase);
    // Opened only for its column descriptions, so a table without rows works as well.
    clColumns.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [%1]").arg(clStrTable));
    // iColumns must not be larger than the number of columns in the table; a smaller number would
    // leave the last ones unbound.
    for (int i = 0; i < iColumns; ++i) {
        CDaoFieldInfo clInfo;
        clColumns.GetFieldInfo(i, clInfo);
        // The type is decided by the column name, not by the declared type. For Kunden, "Aktiv" at
        // position 3 gets field type 1, and the other four get 10, the numeric ID among them.
        const bool fYesNo = clInfo.m_strName == QStringLiteral("Aktiv");
        clDatabase.Execute(QStringLiteral("INSERT INTO FIELDBINDING (Name, FieldName, SourceTableId, Type, FieldType, BlockSize, Position) "
                                          "VALUES ('%1', '%1', %2, 1, %3, 64, %4)")
                               .arg(clInfo.m_strName, QString::number(lId), QString::number(fYesNo ? 1 : 10), QString::number(i)));
    }
    return lId;
}

long lAddOnePageView(CDaoDatabase& clDatabase)
{
    // The 5 matches the columns of the CREATE statement. The second row has no remark and is not
    // active, so both states occur in the grid.
    return lAddDataView(clDatabase, "Kunden", "CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Name TEXT, Ort TEXT, Aktiv BOOLEAN, Bemerkung TEXT)",
                        "INSERT INTO Kunden VALUES (1, 'Erika Muster', 'Köln', 1, 'Stammkundin seit 2019; bestellt vor allem im Herbst "
                        "und zahlt stets pünktlich.'), (2, 'Max Beispiel', 'Jena', 0, NULL)",
                        5);
}

long lAddTwoPageView(CDaoDatabase& clDatabase)
{
    QString clStrColumns;
    QString clStrValues;
    // Builds column list and values in step, so both always have the same length: the first pass
    // adds Feld1 with 'Wert 1', the last Feld14 with 'Wert 14'. Each piece starts with a comma
    // because the ID column comes before it.
    for (int i = 1; i <= 14; ++i) {
        clStrColumns += QStringLiteral(", Feld%1 TEXT").arg(i);
        clStrValues += QStringLiteral(", 'Wert %1'").arg(i);
    }
    // The two byte arrays are named variables because lAddDataView receives bare pointers into
    // them; they must live until the call returns.
    const QByteArray baCreate = QStringLiteral("CREATE TABLE Artikel (ID INTEGER PRIMARY KEY%1)").arg(clStrColumns).toUtf8();
    const QByteArray baRows = QStringLiteral("INSERT INTO Artikel VALUES (1%1)").arg(clStrValues).toUtf8();
    // 15 is the ID column plus the 14 built above.
    return lAddDataView(clDatabase, "Artikel", baCreate.constData(), baRows.constData(), 15);
}

long lAddEmptyView(CDaoDatabase& clDatabase)
{
    // No insert statement is passed, so the view has its two bindings but no record.
    return lAddDataView(clDatabase, "Termine", "CREATE TABLE Termine (ID INTEGER PRIMARY KEY, Titel TEXT)", nullptr, 2);
}

#if defined(SCREENS_EIGENSCHAFTEN_PLUGIN) && defined(SCREENS_MARKUPDESK_PLUGIN)
// The rows are picked in three ways further down, so their order counts. The first eight go by
// fixed index, the last three by their distance from the end, and those in between by name,
// because their index depends on the build: "Pagepane" is row 8 with the Columnlink rows and row 5
// without. A new row must not shift the fixed ones and must not follow the last three.
constexpr CManagerPicture s_aclManagerPictures[] = {
    {SCREENS_EIGENSCHAFTEN_PLUGIN, "EigenschaftenElement", DBD_Resource},
    {SCREENS_EIGENSCHAFTEN_PLUGIN, "EigenschaftenGruppenTypeListe", DBD_ResourceGroup},
    {SCREENS_EIGENSCHAFTEN_PLUGIN, "EigenschaftenPresentation", DBD_Presentation},
    {SCREENS_EIGENSCHAFTEN_PLUGIN, "EigenschaftenDokument", DBD_Document},
    {SCREENS_MARKUPDESK_PLUGIN, "MarkupdeskVorlage", DBD_Template},
#ifdef SCREENS_COLUMNLINK_PLUGIN
    {SCREENS_COLUMNLINK_PLUGIN, "ColumnlinkEineSeite", DBD_SourceTable, &lAddOnePageView},
    {SCREENS_COLUMNLINK_PLUGIN, "ColumnlinkZweiSeiten", DBD_SourceTable, &lAddTwoPageView},
    // The automatic new record of an empty data view, cancelled: the message.
    {SCREENS_COLUMNLINK_PLUGIN, "ColumnlinkLeer", DBD_SourceTable, &lAddEmptyView, TOOLBAR_RESTORE},
#endif
#ifdef SCREENS_PAGEPANE_PLUGIN
    {SCREENS_PAGEPANE_PLUGIN, "Pagepane", DBD_Template, nullptr, 0, &vWaitForWebPaint},
    {SCREENS_PAGEPANE_PLUGIN, "Pagepane-Hyperlink", DBD_Template, nullptr, 0, &vOpenHyperlinkPrompt},
#endif
#ifdef SCREENS_TAGLINKER_PLUGIN
    {SCREENS_TAGLINKER_PLUGIN, "Taglinker", DBD_Variable},
    {SCREENS_TAGLINKER_PLUGIN, "TaglinkerListe", DBD_Variable, nullptr, 0, &vOpenResourceList},
    {SCREENS_TAGLINKER_PLUGIN, "TaglinkerOptionen", DBD_Variable, nullptr, 0, &vOpenOptionDialog},
#endif
};

// The lambda keeps a reference to the picture and runs long after this call. Only objects with
// static lifetime may be passed, as the constexpr tables are; a temporary would be gone by then.
Screens::MakeScreen fnManagerPicture(const CManagerPicture& clPicture)
{
    return [&clPicture](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
        return Screens::pclInMainWindow(std::make_unique<CManagerPluginScreen>(clFixture, clPicture.pszLibrary,
                                                                               QString::fromLatin1(clPicture.pszName), clPicture.lTableId,
                                                                               clPicture.pfnAddObject, clPicture.iToolbarBit,
                                                                               clPicture.pfnAfterShow));
    };
}

const Screens::CScreenRegistration s_clEigenschaftenElementScreen(fnManagerPicture(s_aclManagerPictures[0]));
const Screens::CScreenRegistration s_clEigenschaftenListeScreen(fnManagerPicture(s_aclManagerPictures[1]));
const Screens::CScreenRegistration s_clEigenschaftenPresentationScreen(fnManagerPicture(s_aclManagerPictures[2]));
const Screens::CScreenRegistration s_clEigenschaftenDokumentScreen(fnManagerPicture(s_aclManagerPictures[3]));
const Screens::CScreenRegistration s_clMarkupdeskScreen(fnManagerPicture(s_aclManagerPictures[4]));
#ifdef SCREENS_COLUMNLINK_PLUGIN
// Indexes 5 to 7 are right because the Columnlink rows directly follow the five that are always
// there.
const Screens::CScreenRegistration s_clColumnlinkOnePageScreen(fnManagerPicture(s_aclManagerPictures[5]));
const Screens::CScreenRegistration s_clColumnlinkTwoPagesScreen(fnManagerPicture(s_aclManagerPictures[6]));
const Screens::CScreenRegistration s_clColumnlinkEmptyScreen(fnManagerPicture(s_aclManagerPictures[7]));
#endif
#ifdef SCREENS_PAGEPANE_PLUGIN
// The name must be in the table: the result of the search is dereferenced without a test for the
// end. string_view compares the complete text, so "Pagepane" does not match "Pagepane-Hyperlink".
const CManagerPicture& clManagerPictureNamed(std::string_view clName)
{
    return *std::find_if(std::begin(s_aclManagerPictures), std::end(s_aclManagerPictures),
                         [clName](const CManagerPicture& clPicture) { return clName == clPicture.pszName; });
}
// Runs during static initialisation; the table is constexpr and so is already in place.
const Screens::CScreenRegistration s_clPagepaneScreen(fnManagerPicture(clManagerPictureNamed("Pagepane")));
const Screens::CScreenRegistration s_clPagepaneHyperlinkScreen(fnManagerPicture(clManagerPictureNamed("Pagepane-Hyperlink")));
#endif
#ifdef SCREENS_TAGLINKER_PLUGIN
// Counted from the end because the rows before depend on the build. With all plug-ins the table
// has 13 rows, and the three pictures are 10, 11 and 12.
const Screens::CScreenRegistration s_clTaglinkerScreen(fnManagerPicture(s_aclManagerPictures[std::size(s_aclManagerPictures) - 3]));
const Screens::CScreenRegistration s_clTaglinkerListScreen(fnManagerPicture(s_aclManagerPictures[std::size(s_aclManagerPictures) - 2]));
const Screens::CScreenRegistration s_clTaglinkerOptionsScreen(fnManagerPicture(s_aclManagerPictures[std::size(s_aclManagerPictures) - 1]));
#endif
#ifdef SCREENS_UPLOAD_PLUGIN
// The publication manager on the presentation with a folder location, to
// which its start page was published before (UploadScreens.cpp).
} // namespace
// Declared outside the unnamed namespace on purpose: inside it, the name would mean a separate
// function private to this file, and the definition elsewhere would not be linked.
long lAddUploadLocation(CDaoDatabase& clDatabase);
namespace {
// A named constant and not an argument written in place, since fnManagerPicture keeps a reference
// to it.
constexpr CManagerPicture s_clUploadPicture{SCREENS_UPLOAD_PLUGIN, "Upload", DBD_Presentation, &lAddUploadLocation};
const Screens::CScreenRegistration s_clUploadScreen(fnManagerPicture(s_clUploadPicture));
#endif
#endif

// The grid and the definition form on a data view, and on one whose command fails.
#if defined(SCREENS_EIGENSCHAFTEN_PLUGIN) && defined(SCREENS_MARKUPDESK_PLUGIN) && defined(SCREENS_VIEWSMITH_PLUGIN) && defined(SCREENS_LEER_PLUGIN)
// A data view whose command names a table that does not exist.
long lAddBrokenView(CDaoDatabase& clDatabase)
{
    // The intact view is made first because lAddDataView reads the columns from the real table.
    // Only then is the command redirected, so the five bindings remain while the command fails.
    const long lId = lAddOnePageView(clDatabase);
    clDatabase.Execute(QStringLiteral("UPDATE SOURCETABLE SET SqlCommand = 'SELECT * FROM [Kundenliste]' WHERE ID = %1").arg(lId));
    return lId;
}

// A data view with an image and a link column: their cells show their pictures.
long lAddPictureView(CDaoDatabase& clDatabase)
{
    const long lId = lAddDataView(clDatabase, "Produkte", "CREATE TABLE Produkte (ID INTEGER PRIMARY KEY, Name VARCHAR(80), Bild VARCHAR(255), Verweis VARCHAR(255))",
                                  "INSERT INTO Produkte VALUES (1, 'Tisch', 'tisch.gif', 'Shop.Tische'), "
                                  "(2, 'Stuhl', 'http://example.org/stuhl.png', 'https://example.org/stuehle')",
                                  4);
    // lAddDataView gives every column binding type 1; these two updates change 'Bild' to 4 and
    // 'Verweis' to 5, while ID and Name keep 1. The condition on SourceTableId limits the change
    // to this view.
    clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 4 WHERE SourceTableId = %1 AND FieldName = 'Bild'").arg(lId));
    clDatabase.Execute(QStringLiteral("UPDATE FIELDBINDING SET Type = 5 WHERE SourceTableId = %1 AND FieldName = 'Verweis'").arg(lId));
    return lId;
}

// The registrations below pick these rows by index, so a new row belongs at the end. Two rows can
// share lAddOnePageView because every screen works on its own database.
constexpr CManagerPicture s_aclDataViewPictures[] = {
    {SCREENS_VIEWSMITH_PLUGIN, "ViewsmithDatenblatt", DBD_SourceTable, &lAddOnePageView},
    {SCREENS_VIEWSMITH_PLUGIN, "ViewsmithBilder", DBD_SourceTable, &lAddPictureView},
    {SCREENS_VIEWSMITH_PLUGIN, "ViewsmithFehler", DBD_SourceTable, &lAddBrokenView},
    {SCREENS_LEER_PLUGIN, "LeerDefinition", DBD_SourceTable, &lAddOnePageView},
    {SCREENS_LEER_PLUGIN, "LeerSqlFehler", DBD_SourceTable, &lAddBrokenView},
};
const Screens::CScreenRegistration s_clViewsmithScreen(fnManagerPicture(s_aclDataViewPictures[0]));
const Screens::CScreenRegistration s_clViewsmithPictureScreen(fnManagerPicture(s_aclDataViewPictures[1]));
const Screens::CScreenRegistration s_clViewsmithErrorScreen(fnManagerPicture(s_aclDataViewPictures[2]));
const Screens::CScreenRegistration s_clLeerScreen(fnManagerPicture(s_aclDataViewPictures[3]));
const Screens::CScreenRegistration s_clLeerErrorScreen(fnManagerPicture(s_aclDataViewPictures[4]));
#endif

} // namespace
