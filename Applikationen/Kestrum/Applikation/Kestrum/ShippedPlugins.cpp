#include "Applikationen/Kestrum/Applikation/Kestrum/ShippedPlugins.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDataModelTransaction.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "BasicTools/CModuleExtensionList.h"
#include "BasicTools/CPathHandler.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QFileInfo>

namespace {

constexpr CShippedKnotenHandler s_aclShippedKnotenHandlers[] = {
    {"Presentation", "Präsentationen", 1},
    {"Archiv", "Archiv", 2},
};

// Which entries show a manager is decided by the type codes the node
// handlers give their entries; every shipped node handler links every
// shipped manager.
constexpr const char* s_apszAllKnotenHandlers[] = {"Presentation", "Archiv"};
// The record form serves the data-view entries, which only the archive tree has.
constexpr const char* s_apszArchivKnotenHandler[] = {"Archiv"};
// Publication serves the presentation entries of the presentation tree.
constexpr const char* s_apszPresentationKnotenHandler[] = {"Presentation"};

constexpr std::uint32_t s_adwActiondesk[] = {21};
constexpr std::uint32_t s_adwEigenschaften[] = {25};
constexpr std::uint32_t s_adwUpload[] = {2, 7};
constexpr std::uint32_t s_adwPagepane[] = {27};
constexpr std::uint32_t s_adwTaglinker[] = {9};
constexpr std::uint32_t s_adwColumnlink[] = {18};
constexpr std::uint32_t s_adwViewsmith[] = {18};
constexpr std::uint32_t s_adwPreView[] = {3, 4};
constexpr std::uint32_t s_adwLeer[] = {6};
constexpr std::uint32_t s_adwMarkupdesk[] = {26};
constexpr std::uint32_t s_adwTestManager[] = {3};

// File name (the module's name), tab text, type codes, tab order. The data
// model's context menus jump to "Eigenschaften", "Pagepane" and
// "Markupdesk" by these names.
constexpr CShippedManager s_aclShippedManagers[] = {
    {"Actiondesk", "Action-Desk", s_adwActiondesk, 1, s_apszAllKnotenHandlers},
    {"Eigenschaften", "Eigenschaften-Manager", s_adwEigenschaften, 90, s_apszAllKnotenHandlers},
    {"Upload", "Publikation", s_adwUpload, 40, s_apszPresentationKnotenHandler},
    {"Pagepane", "Entwurf", s_adwPagepane, 20, s_apszAllKnotenHandlers},
    {"Taglinker", "Tag-Linker", s_adwTaglinker, 5, s_apszAllKnotenHandlers},
    {"Columnlink", "Datensatz", s_adwColumnlink, 21, s_apszArchivKnotenHandler},
    {"Viewsmith", "Datenblatt", s_adwViewsmith, 20, s_apszArchivKnotenHandler},
    {"PreView", "Vorschau", s_adwPreView, 10, s_apszAllKnotenHandlers},
    {"Leer", "DatensichtManager", s_adwLeer, 22, s_apszArchivKnotenHandler},
    {"Markupdesk", "Markupdesk", s_adwMarkupdesk, 30, s_apszAllKnotenHandlers},
    // The host's test plug-in: no installation ships its library, so only a
    // test installation that holds it gets its rows.
    {"TestManager", "Testmanager", s_adwTestManager, 11, s_apszAllKnotenHandlers},
};

// The ID of the first row the condition selects; 0 when none does.
long lFindRow(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrCondition)
{
    CDaoRecordset clRows(&clDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM %1 WHERE %2 ORDER BY ID").arg(clStrTable, clStrCondition));
    return clRows.IsEOF() ? 0 : static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
}

long lFindByFileName(CDaoDatabase& clDatabase, const QString& clStrTable, const QString& clStrFileName, const QString& clStrMore = {})
{
    return lFindRow(clDatabase, clStrTable, QStringLiteral("FileName = %1%2").arg(cStrSqlTextLiteral(clStrFileName), clStrMore));
}

// The ID of the row just added (IDs only grow).
long lLastId(CDaoDatabase& clDatabase, const QString& clStrTable)
{
    CDaoRecordset clRows(&clDatabase);
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT MAX(ID) FROM %1").arg(clStrTable));
    return static_cast<long>(clRows.GetFieldValue(0).dGetDouble());
}

void vListShippedManager(CDaoDatabase& clDatabase, const CShippedManager& clShipped)
{
    const QString clStrFileName = QString::fromLatin1(clShipped.pszFileName);
    for (const std::uint32_t dwType : clShipped.clTypes) {
        const QString clStrType = QStringLiteral(" AND Type = %1").arg(dwType);
        long lManagerId = lFindByFileName(clDatabase, QStringLiteral("Manager"), clStrFileName, clStrType);
        if (lManagerId == 0) {
            CProjectDatabase::vAddShippedRow(clDatabase, QStringLiteral("Manager"),
                                             {{"Bezeichnung", COleVariant(QString::fromUtf8(clShipped.pszBezeichnung))},
                                              {"FileName", COleVariant(clStrFileName)},
                                              {"Type", COleVariant(long(dwType))},
                                              {"Reihenfolge", COleVariant(clShipped.lReihenfolge)}});
            lManagerId = lLastId(clDatabase, QStringLiteral("Manager"));
        }
        for (const char* pszKnotenHandler : clShipped.clKnotenHandlers) {
            const long lKnotenHandlerId =
                lFindByFileName(clDatabase, QStringLiteral("MainKnotenHandler"), QString::fromLatin1(pszKnotenHandler));
            if (lKnotenHandlerId == 0)
                continue;
            const QString clStrLink = QStringLiteral("KnotenHandlerId = %1 AND ManagerId = %2").arg(QString::number(lKnotenHandlerId), QString::number(lManagerId));
            if (lFindRow(clDatabase, QStringLiteral("ManagerInKnotenHandler"), clStrLink) != 0)
                continue;
            CProjectDatabase::vAddShippedRow(clDatabase, QStringLiteral("ManagerInKnotenHandler"),
                                             {{"KnotenHandlerId", COleVariant(lKnotenHandlerId)},
                                              {"ManagerId", COleVariant(lManagerId)}});
        }
    }
}

// Rows an earlier installation shipped that no longer belong. The definition form
// had a row for type 18 as well: a data view's entry holds both of its types, so
// the form showed as two tabs, and the second one also in the normal view.
struct CWithdrawnManagerRow {
    const char* pszFileName;
    std::uint32_t dwType;
};
constexpr CWithdrawnManagerRow s_aclWithdrawnManagerRows[] = {{"Leer", 18}};

void vRemoveWithdrawnManagerRows(CDaoDatabase& clDatabase)
{
    for (const CWithdrawnManagerRow& clRow : s_aclWithdrawnManagerRows) {
        const QString clStrRows = QStringLiteral("SELECT ID FROM Manager WHERE FileName = %1 AND Type = %2")
                                      .arg(cStrSqlTextLiteral(QString::fromLatin1(clRow.pszFileName)), QString::number(clRow.dwType));
        clDatabase.Execute(QStringLiteral("DELETE FROM ManagerInKnotenHandler WHERE ManagerId IN (%1)").arg(clStrRows));
        clDatabase.Execute(QStringLiteral("DELETE FROM Manager WHERE ID IN (%1)").arg(clStrRows));
    }
}

} // namespace

std::span<const CShippedKnotenHandler> clShippedKnotenHandlers()
{
    return s_aclShippedKnotenHandlers;
}

std::span<const CShippedManager> clShippedManagers()
{
    return s_aclShippedManagers;
}

void vListShippedKnotenHandlers(CDaoDatabase& clDatabase, const CPathHandler& clPaths,
                                std::span<const CShippedKnotenHandler> clShipped)
{
    CDataModelTransaction clTransaction(&clDatabase, nullptr);
    for (const CShippedKnotenHandler& clOne : clShipped) {
        const QString clStrFileName = QString::fromLatin1(clOne.pszFileName);
        QString clStrLibrary = clStrFileName;
        clPaths.vGetNodeHandlerFilePath(clStrLibrary, CModuleExtensionList::EXT_DLL);
        if (!QFileInfo::exists(clStrLibrary) || lFindByFileName(clDatabase, QStringLiteral("MainKnotenHandler"), clStrFileName) != 0)
            continue;
        CProjectDatabase::vAddShippedRow(clDatabase, QStringLiteral("MainKnotenHandler"),
                                         {{"Bezeichnung", COleVariant(QString::fromUtf8(clOne.pszBezeichnung))},
                                          {"FileName", COleVariant(clStrFileName)},
                                          {"Reihenfolge", COleVariant(clOne.lReihenfolge)}});
    }
    clTransaction.vCommit();
}

void vListShippedManagers(CDaoDatabase& clDatabase, const CPathHandler& clPaths, std::span<const CShippedManager> clShipped)
{
    CDataModelTransaction clTransaction(&clDatabase, nullptr);
    vRemoveWithdrawnManagerRows(clDatabase);
    for (const CShippedManager& clOne : clShipped) {
        QString clStrLibrary = QString::fromLatin1(clOne.pszFileName);
        clPaths.vGetManagerFilePath(clStrLibrary, CModuleExtensionList::EXT_DLL);
        if (QFileInfo::exists(clStrLibrary))
            vListShippedManager(clDatabase, clOne);
    }
    clTransaction.vCommit();
}
