/*
 * Builds a working project around the staged plug-ins, gives tests short ways to read and change
 * its rows, and takes it all down again. A test calls vSetUpInstallation first and clStartPane
 * next; the helpers that go through clTree need the pane. Rows are written through CDB objects
 * bound to the fixture's database, and those given m_clInterface report to its queue, which the
 * pane delivers. The interface and the build-on-demand service hold plain pointers to fixture
 * members, so TearDown has to clear them.
 */
#include "KnotenHandlerFixture.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CKnotenHandlerInterface.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

void KnotenHandlerFixture::vSetUpInstallation(std::initializer_list<CStagedKnotenHandler> aclPlugins)
{
    RegistryDirFixture::SetUp();
    for (const char* pszFolder : {"Container", "Applikationen/KnotenHandler", "Applikationen/Manager", "Hilfe"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(pszFolder))));
    // The library is copied under the same name that its row gets as FileName below.
    for (const CStagedKnotenHandler& clPlugin : aclPlugins)
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(clPlugin.pszBuiltFile),
                                path(QStringLiteral("Applikationen/KnotenHandler/%1.so").arg(QLatin1String(clPlugin.pszFileName)))));
    m_clPathHandler.vSetModulePath(path(QStringLiteral("Container/Pellmoor")));
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    m_clTables.vInit(&m_clDatabase, &m_clInterface);
    // The order is counted up before use, so the plug-ins get 1, 2 and so on, and none gets 0.
    long lOrder = 0;
    for (const CStagedKnotenHandler& clPlugin : aclPlugins)
        m_clTables.lAddKnotenHandler(QString::fromUtf8(clPlugin.pszFileName), QString::fromUtf8(clPlugin.pszBezeichnung),
                                     ++lOrder);
    // At this point the database is open and the plug-in rows exist, but the interface has no path
    // handler or settings yet.
    vFillProject();
    m_clAll.vInit(&m_clDatabase, &m_clInterface);
    // The build-on-demand service works on the project as the
    // application's does, keeping its status in the test's folders.
    m_clInterface.m_pclPathHandler = &m_clPathHandler;
    m_clInterface.m_pclSettings = &m_clSettingsCache;
    CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
}

void KnotenHandlerFixture::TearDown()
{
    // Cleared before the pane is destroyed, so a vSendChanges during its destruction finds no pane
    // and does nothing.
    m_clInterface.m_pclPane = nullptr;
    m_pclPane.reset();
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    CDB::pcGetBOD()->vInit(nullptr, nullptr);
    m_clInterface.m_pclPathHandler = nullptr;
    m_clInterface.m_pclSettings = nullptr;
    // A failed assertion can end the setup before the database was opened.
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
    RegistryDirFixture::TearDown();
}

// Without an interface the row is stored unreported, which suits data that should exist before the
// pane starts.
long KnotenHandlerFixture::lAddTo(CDaoDatabase& clDatabase, En_DbDataType eTableId, CKnotenHandlerValues aclValues,
                                  CApplikationInterface* pclReportTo)
{
    std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, &clDatabase, pclReportTo);
    pclTable->Open(dbOpenDynaset);
    pclTable->AddNew();
    for (const auto& [pszColumn, clCell] : aclValues)
        pclTable->SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
    pclTable->Update();
    // After Update a DAO recordset does not stand on the new row; without this move GetID would
    // not read the id of the row just added.
    pclTable->SetBookmark(pclTable->GetLastModifiedBookmark());
    return pclTable->GetID();
}

// Reads the first field of the first row, so the select must yield a row, as a COUNT(*) does. The
// value goes through double and loses any fraction.
long KnotenHandlerFixture::lScalar(const QString& clStrSql)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    return static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
}

std::unique_ptr<CDB> KnotenHandlerFixture::pclRecord(En_DbDataType eTableId, long lId)
{
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &m_clDatabase, &m_clInterface);
    pclRecord->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclRecord->GetDefaultSQL(), QString::number(lId)));
    return pclRecord;
}

// The id must exist, because Edit works on the current record that pclRecord opened.
void KnotenHandlerFixture::vChange(En_DbDataType eTableId, long lId, CKnotenHandlerValues aclValues)
{
    std::unique_ptr<CDB> pclChanged = pclRecord(eTableId, lId);
    pclChanged->Edit();
    for (const auto& [pszColumn, clCell] : aclValues)
        pclChanged->SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
    pclChanged->Update();
}

CKestromNav& KnotenHandlerFixture::clStartPane()
{
    // The pane gets only a plain pointer to the settings, so the fixture owns them for as long as
    // the pane lives.
    m_pclSettings = std::make_unique<CDefaultSettings>();
    CNavigationPaneServices clServices;
    clServices.pclApplikationInterface = &m_clInterface;
    clServices.pclDatabase = &m_clDatabase;
    clServices.pclTableAccess = &m_clTables;
    clServices.pclPresentations = &m_clAll;
    clServices.pclSettings = m_pclSettings.get();
    clServices.pclPathHandler = &m_clPathHandler;
    clServices.fSwitchT = true;
    m_pclPane = std::make_unique<CKestromNav>(clServices);
    // Set before vInitDialog, so that changes sent while the pane fills its tree already reach it.
    m_clInterface.m_pclPane = m_pclPane.get();
    m_pclPane->resize(300, 500);
    m_pclPane->show();
    m_pclPane->vInitDialog();
    // Handles the events that showing and filling the pane have queued before the test looks at
    // the tree.
    QApplication::processEvents();
    return *m_pclPane;
}

QStringList KnotenHandlerFixture::clTopTexts()
{
    // A null parent stands for the top level of the tree.
    return clChildTexts(nullptr);
}

QStringList KnotenHandlerFixture::clChildTexts(HTREEITEM hParent)
{
    QStringList clTexts;
    for (HTREEITEM hItem : clTree().clGetChildren(hParent))
        clTexts.append(hItem->text(0));
    return clTexts;
}

QStringList KnotenHandlerFixture::clReports()
{
    QStringList clTexts;
    for (const auto& clReport : m_clInteraction.m_aclReports)
        clTexts.append(clReport.clStrText);
    return clTexts;
}

// Gives null when the tree knows no entry for the item, so callers check the result before using
// it.
std::unique_ptr<CDB> KnotenHandlerFixture::pclRecordOfEntry(HTREEITEM hItem)
{
    const CTreeViewEntry* pclEntry = clTree().pclFindEntry(hItem);
    return pclEntry ? m_clAll.pclGetRecordById(static_cast<En_DbDataType>(pclEntry->m_lTableId), pclEntry->m_lRecordId, nullptr) : nullptr;
}

unsigned KnotenHandlerFixture::uiMenuCommand(CDB& clRecord, const QString& clStrText)
{
    const std::unique_ptr<CMenu> pclMenu = clRecord.GetContextMenu(false);
    // The null check in the loop condition lets a record without a menu fall through to 0. The
    // text must match exactly, and the first match wins.
    for (int i = 0; pclMenu && i < pclMenu->GetMenuItemCount(); ++i)
        if (pclMenu->pclGetItem(i)->clStrText == clStrText)
            return pclMenu->pclGetItem(i)->uiId;
    return 0;
}
