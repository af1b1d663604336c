// Pictures of the manager plug-ins' views as the manager host shows them:
// the four pages of the properties manager (a resource, a resource group,
// a presentation, a document), the source manager on a template and the
// record form on data views over the project's own tables, each loaded from
// its built library over a small project of its own.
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

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QUuid>
#include <QVBoxLayout>

#include <initializer_list>
#include <iterator>

namespace {

// One plug-in's view over a project made for the picture; the object shown
// is the first row of the table that the picture names.
class CManagerPluginScreen : public QWidget {
public:
    // pfnAddObject, when given, adds the object to show and returns its id;
    // iToolbarBit, when given, is pressed once the object is shown.
    CManagerPluginScreen(const Screens::SScreenFixture& clFixture, const char* pszLibrary, const QString& clStrName, long lTableId,
                         long (*pfnAddObject)(CDaoDatabase&), int iToolbarBit)
    {
        setObjectName(clStrName);
        resize(640, 440);
        CProjectDatabase::vOpen(m_clDatabase, QDir(clFixture.clStrScratchDir).filePath(QUuid::createUuid().toString(QUuid::Id128) + ".mdb"));
        vFillProject();
        const long lObjectId = pfnAddObject ? pfnAddObject(m_clDatabase) : 0;
        m_clAll.vInit(&m_clDatabase, &m_clInterface);
        CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
        m_clLibrary.setFileName(QString::fromUtf8(pszLibrary));
        if (!m_clLibrary.load())
            return;
        auto pfnRunTimeClass = reinterpret_cast<FnGetRunTimeClass>(m_clLibrary.resolve(g_szRunTimeClassExport));
        auto pfnInterface = reinterpret_cast<FnGetManagerInterface>(m_clLibrary.resolve(g_szManagerInterfaceExport));
        FnCreateManagerView pfnFactory = nullptr;
        if (!pfnRunTimeClass || !pfnInterface || (pfnRunTimeClass(&pfnFactory), !pfnFactory))
            return;
        auto* pclLayout = new QVBoxLayout(this);
        pclLayout->setContentsMargins(0, 0, 0, 0);
        QWidget* pclView = pfnFactory(this);
        pclLayout->addWidget(pclView);
        CManagerInterface* pclManager = nullptr;
        pfnInterface(&pclManager);
        CManagerTypeList clTypes;
        CManagerCommand clInit;
        clInit.iCommand = CMD_INIT;
        clInit.fHasInitPara = 1;
        clInit.clVDAryAllPara.iAddPointer(&m_clInterface);
        clInit.clVDAryAllPara.iAddPointer(&clTypes);
        for (void* pvInit : std::initializer_list<void*>{&m_clDatabase, nullptr, &m_clAll})
            clInit.clVDAryInitPara.iAddPointer(pvInit);
        pclManager->HR_ManagerCommand(&clInit);
        CManagerCommand clShow;
        clShow.iCommand = CMD_SHOW;
        pclManager->HR_ManagerCommand(&clShow);
        m_clEntry.m_lTableId = lTableId;
        m_clEntry.m_lRecordId = pfnAddObject ? lObjectId : lFirstId(lTableId);
        CManagerCommand clNotify;
        clNotify.iCommand = CMD_NOTIFY;
        clNotify.clVDAryAllPara.iAddPointer(&m_clEntry);
        clNotify.clVDAryAllPara.iAddPointer(&clTypes);
        pclManager->HR_ManagerCommand(&clNotify);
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
        CDB::pcGetBOD()->vInit(nullptr, nullptr);
    }

private:
    void vFillProject()
    {
        const CKestrumPathHandler& clPaths = *CDB::pcGetKPH();
        const auto vWrite = [](const QString& clStrFolder, const char* pszName, const QByteArray& baContent) {
            QDir().mkpath(clStrFolder);
            QFile clFile(QDir(clStrFolder).filePath(QString::fromLatin1(pszName)));
            if (clFile.open(QIODevice::WriteOnly))
                clFile.write(baContent);
        };
        vWrite(clPaths.cStrGetTemplateDirectory(), "seite.htm",
               "<HTML>\r\n<HEAD>\r\n<TITLE>Startseite</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<H1>Willkommen</H1>\r\n"
               "<INPUT TYPE=BUTTON ID=ATV_Datum VALUE=Datum>\r\n</BODY>\r\n</HTML>\r\n");
        vWrite(clPaths.cStrGetResourceDirectory(), "logo.gif", QByteArray(2345, 'g'));
        vWrite(clPaths.cStrGetResourceDirectory(), "foto.jpg", QByteArray(123456, 'j'));
        vWrite(clPaths.cStrGetResourceDirectory(), "stil.css", "body { color: navy; }\r\n");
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
        vFillActionLabel();
    }
    // An action label bound to an action with a parameter of every type.
    void vFillActionLabel()
    {
        for (const char* pszSql : {
                 "INSERT INTO CODINGGROUP (Name, Description) VALUES ('Bilder', 'Aktionen rund um Bilder')",
                 "INSERT INTO CODING (Name, Description, CodingGroupId, HelpDir) SELECT 'Bildlink', 'Ein Bild mit Verweis', ID, 'Bildlink' FROM CODINGGROUP",
                 "INSERT INTO SYSTEM (Name, Value, Type) VALUES ('Firmenname', 'Muster und Söhne GmbH', 1)",
                 "INSERT INTO SYSTEM (Name, Value, Type) VALUES ('Hausfarbe', '003399', 3)",
                 "INSERT INTO SYSTEM (Name, Value, Type) VALUES ('Rand', '4', 2)",
                 "INSERT INTO VARIABLE (Name, CodingId, DocumentId, CreatesNamedAnchor) SELECT 'Kopfbild', c.ID, d.ID, True FROM CODING c, DOCUMENT d WHERE c.Name = 'Bildlink'",
             })
            m_clDatabase.Execute(QString::fromUtf8(pszSql));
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
        for (const auto& apsz : apszParameters)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO CODINGPARAMETER (Name, Type, [Group], Properties, DefaultValue, ToolTip, CodingId) "
                                                "SELECT '%1', %2, '%3', %4, %5, 'Der Parameter %1', ID FROM CODING WHERE Name = 'Bildlink'")
                                     .arg(QString::fromUtf8(apsz[0]), QString::fromUtf8(apsz[1]), QString::fromUtf8(apsz[2]),
                                          cStrText(apsz[3]), cStrText(apsz[4])));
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
    long lFirstId(long lTableId)
    {
        std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(static_cast<En_DbDataType>(lTableId), &m_clDatabase, nullptr);
        CDaoRecordset clRows(&m_clDatabase);
        clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT MIN(ID) FROM %1").arg(pclTable->GetDefaultSQL()));
        return clRows.IsEOF() ? 0 : static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    }

    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CApplikationInterface m_clInterface;
    CAllPresentationsHandling m_clAll;
    CTreeViewEntry m_clEntry;
    QLibrary m_clLibrary;
};

struct CManagerPicture {
    const char* pszLibrary;
    const char* pszName;
    long lTableId;
    long (*pfnAddObject)(CDaoDatabase&) = nullptr;
    int iToolbarBit = 0;
};

// A data view over a table of the project database with one binding per
// column (text, or yes/no for "Aktiv"); its id.
long lAddDataView(CDaoDatabase& clDatabase, const char* pszName, const char* pszCreate, const char* pszRows, int iColumns)
{
    const QString clStrTable = QString::fromLatin1(pszName);
    clDatabase.Execute(QString::fromUtf8(pszCreate));
    if (pszRows)
        clDatabase.Execute(QString::fromUtf8(pszRows));
    clDatabase.Execute(QStringLiteral("INSERT INTO SOURCETABLE (Name, DatabasePath, TableName, SqlCommand) VALUES ('%1', %2, '%1', 'SELECT * FROM [%1]')")
                           .arg(clStrTable, cStrSqlTextLiteral(clDatabase.GetName())));
    CDaoRecordset clRows(&clDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT MAX(ID) FROM SOURCETABLE"));
    const long lId = static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
    CDaoRecordset clColumns(&clDatabase);
    clColumns.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [%1]").arg(clStrTable));
    for (int i = 0; i < iColumns; ++i) {
        CDaoFieldInfo clInfo;
        clColumns.GetFieldInfo(i, clInfo);
        const bool fYesNo = clInfo.m_strName == QStringLiteral("Aktiv");
        clDatabase.Execute(QStringLiteral("INSERT INTO FIELDBINDING (Name, FieldName, SourceTableId, Type, FieldType, BlockSize, Position) "
                                          "VALUES ('%1', '%1', %2, 1, %3, 64, %4)")
                               .arg(clInfo.m_strName)
                               .arg(lId)
                               .arg(fYesNo ? 1 : 10)
                               .arg(i));
    }
    return lId;
}

long lAddOnePageView(CDaoDatabase& clDatabase)
{
    return lAddDataView(clDatabase, "Kunden", "CREATE TABLE Kunden (ID INTEGER PRIMARY KEY, Name TEXT, Ort TEXT, Aktiv BOOLEAN, Bemerkung TEXT)",
                        "INSERT INTO Kunden VALUES (1, 'Erika Muster', 'Köln', 1, 'Stammkundin seit 2019; bestellt vor allem im Herbst "
                        "und zahlt stets pünktlich.'), (2, 'Max Beispiel', 'Jena', 0, NULL)",
                        5);
}

long lAddTwoPageView(CDaoDatabase& clDatabase)
{
    QString clStrColumns;
    QString clStrValues;
    for (int i = 1; i <= 14; ++i) {
        clStrColumns += QStringLiteral(", Feld%1 TEXT").arg(i);
        clStrValues += QStringLiteral(", 'Wert %1'").arg(i);
    }
    const QByteArray baCreate = QStringLiteral("CREATE TABLE Artikel (ID INTEGER PRIMARY KEY%1)").arg(clStrColumns).toUtf8();
    const QByteArray baRows = QStringLiteral("INSERT INTO Artikel VALUES (1%1)").arg(clStrValues).toUtf8();
    return lAddDataView(clDatabase, "Artikel", baCreate.constData(), baRows.constData(), 15);
}

long lAddEmptyView(CDaoDatabase& clDatabase)
{
    return lAddDataView(clDatabase, "Termine", "CREATE TABLE Termine (ID INTEGER PRIMARY KEY, Titel TEXT)", nullptr, 2);
}

#if defined(SCREENS_EIGENSCHAFTEN_PLUGIN) && defined(SCREENS_MARKUPDESK_PLUGIN)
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
#ifdef SCREENS_TAGLINKER_PLUGIN
    {SCREENS_TAGLINKER_PLUGIN, "Taglinker", DBD_Variable},
#endif
};

Screens::MakeScreen fnManagerPicture(const CManagerPicture& clPicture)
{
    return [&clPicture](const Screens::SScreenFixture& clFixture) -> std::unique_ptr<QWidget> {
        return Screens::pclInMainWindow(std::make_unique<CManagerPluginScreen>(clFixture, clPicture.pszLibrary,
                                                                               QString::fromLatin1(clPicture.pszName), clPicture.lTableId,
                                                                               clPicture.pfnAddObject, clPicture.iToolbarBit));
    };
}

const Screens::CScreenRegistration s_clEigenschaftenElementScreen(fnManagerPicture(s_aclManagerPictures[0]));
const Screens::CScreenRegistration s_clEigenschaftenListeScreen(fnManagerPicture(s_aclManagerPictures[1]));
const Screens::CScreenRegistration s_clEigenschaftenPresentationScreen(fnManagerPicture(s_aclManagerPictures[2]));
const Screens::CScreenRegistration s_clEigenschaftenDokumentScreen(fnManagerPicture(s_aclManagerPictures[3]));
const Screens::CScreenRegistration s_clMarkupdeskScreen(fnManagerPicture(s_aclManagerPictures[4]));
#ifdef SCREENS_COLUMNLINK_PLUGIN
const Screens::CScreenRegistration s_clColumnlinkOnePageScreen(fnManagerPicture(s_aclManagerPictures[5]));
const Screens::CScreenRegistration s_clColumnlinkTwoPagesScreen(fnManagerPicture(s_aclManagerPictures[6]));
const Screens::CScreenRegistration s_clColumnlinkEmptyScreen(fnManagerPicture(s_aclManagerPictures[7]));
#endif
#ifdef SCREENS_TAGLINKER_PLUGIN
const Screens::CScreenRegistration s_clTaglinkerScreen(fnManagerPicture(s_aclManagerPictures[std::size(s_aclManagerPictures) - 1]));
#endif
#ifdef SCREENS_UPLOAD_PLUGIN
// The publication manager on the presentation with a folder location, to
// which its start page was published before (UploadScreens.cpp).
} // namespace
long lAddUploadLocation(CDaoDatabase& clDatabase);
namespace {
constexpr CManagerPicture s_clUploadPicture{SCREENS_UPLOAD_PLUGIN, "Upload", DBD_Presentation, &lAddUploadLocation};
const Screens::CScreenRegistration s_clUploadScreen(fnManagerPicture(s_clUploadPicture));
#endif
#endif

} // namespace
