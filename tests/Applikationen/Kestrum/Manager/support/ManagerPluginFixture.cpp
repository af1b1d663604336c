/*
 * Plays the application for one manager plug-in and drives that plug-in by commands, so that a
 * test can read back what each side did. SetUp opens the database and ties it with the recording
 * interface to the BOD. vLoadPlugin then has to run before vSend, vNotify, fIsHideAble or
 * vToolbar, which use m_pclManager unchecked. Each command is a CManagerCommand on the stack whose
 * pointers refer to fixture members or locals, and the plug-in's calls back end up in the lists of
 * m_clInterface. TearDown undoes the ties in an order that lets the view go while its database is
 * still open.
 */
#include "ManagerPluginFixture.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Datenbank/BOD/CBOD.h"
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/DB/CMixedRecordList.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CVarDatum.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Keeps a readable copy beside the queued change: document 12 (table 3) reported as modified (kind
// 2) gives "3/12/2".
void CManagerTestInterface::vNotifyChange(En_DbDataType eTableId, long lRecordId, En_KindOfChange eKind)
{
    m_clStrAryChanges.append(QStringLiteral("%1/%2/%3").arg(long(eTableId)).arg(lRecordId).arg(long(eKind)));
    vQueueChange(eTableId, lRecordId, eKind);
}

void CManagerTestInterface::vSendChanges()
{
    // Only counts the delivery and empties the queue; m_clStrAryChanges stays, so a test can still
    // compare the whole history afterwards.
    ++m_iSends;
    vClearChanges();
}

void CManagerTestInterface::vShowToolbarButtons(int iButtonSet, int iState)
{
    // Walks the seven bits 1 to 64. Set 6 with state 5 stores 5 under 2 and under 4; buttons
    // outside the set keep their state, and higher bits are ignored.
    for (int iBit = 1; iBit <= 64; iBit <<= 1)
        if (iButtonSet & iBit)
            m_clButtons[iBit] = iState;
}

long CManagerTestInterface::lAddStatusField(int, int, int, void*)
{
    // Counting up first makes 1 the first id. Deleting a field does not lower the counter, so an
    // id is not given out twice.
    m_clStatusFields.insert(++m_lLastStatusField, QString());
    return m_lLastStatusField;
}

int CManagerTestInterface::iRequest(CVarDatumArray* pclRequest)
{
    QStringList clStrAryElements;
    for (int i = 0; i < pclRequest->GetSize(); ++i)
    {
        const CVarDatum* pclElement = pclRequest->GetAt(i);
        clStrAryElements.append(pclElement->eGetType() == Dt_String ? pclElement->cStrGetText()
                                                                    : QString::number(pclElement->lGetLong()));
    }
    // Noted before the answer is written below, so the text shows the request as the plug-in sent
    // it.
    m_clStrAryRequests.append(clStrAryElements.join(u'/'));
    // Element 0 is the request's code and element 1 the place for the answer, hence the size
    // check. The return value is 0 with or without an answer.
    if (m_pclManagerHost && pclRequest->GetSize() >= 2 && pclRequest->GetAt(0)->lGetLong() == 1)
        pclRequest->GetAt(1)->AssignPointer(m_pclManagerHost);
    return 0;
}

namespace {

// Table 3, record 4 and ids 7 and 9 give "3/4/7,9"; without ids the text ends in the slash,
// "3/4/".
QString cStrEntry(const CTreeViewEntry* pclNode)
{
    QStringList clStrAryIds;
    for (const std::uint32_t dwId : pclNode->m_clDwAryIds)
        clStrAryIds.append(QString::number(dwId));
    return QStringLiteral("%1/%2/%3").arg(pclNode->m_lTableId).arg(pclNode->m_lRecordId).arg(clStrAryIds.join(u','));
}

} // namespace

std::unique_ptr<CMenu> CManagerTestInterface::pclGetNodeMenu(CTreeViewEntry* pclNode)
{
    // Noted before the offer is decided, so a request that gets no menu is seen too.
    m_clStrAryMenuEntries.append(cStrEntry(pclNode));
    if (!m_fOfferNodeMenu)
        return nullptr;
    auto pclMenu = std::make_unique<CMenu>();
    pclMenu->AppendMenu(MF_STRING, 40100, QStringLiteral("Testbefehl"));
    return pclMenu;
}

void CManagerTestInterface::vPostMenuCommand(int iCommandId)
{
    // The id is in the list before the callback runs, and the plug-in's call returns only after
    // the callback has.
    m_aiMenuCommands.append(iCommandId);
    if (m_fnDuringMenuCommand)
        m_fnDuringMenuCommand();
}

bool CManagerTestInterface::fHandleNodeKey(QKeyCombination, CTreeViewEntry* pclNode)
{
    m_clStrAryKeyEntries.append(cStrEntry(pclNode));
    return true;
}

void ManagerPluginFixture::SetUp()
{
    RegistryDirFixture::SetUp();
    for (const char* pszFolder : {"Container", "Applikationen/Manager", "Hilfe"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(pszFolder))));
    m_clPaths.vSetModulePath(path(QStringLiteral("Container/Pellmoor")));
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    m_clInterface.m_pclPathHandler = &m_clPaths;
    m_clInterface.m_pclSettings = &m_clSettings;
    // The page generator's scripts run with the application's default time-out.
    m_clSettings.vSetDWord(DBSetting::ScriptEngineTimeout, 45);
    // The BOD receives plain pointers to members of this fixture; TearDown has to take them back
    // before the members die.
    CDB::pcGetBOD()->vInit(&m_clDatabase, &m_clInterface);
    m_pclPane = std::make_unique<QWidget>();
    m_pclPane->resize(800, 600);
}

void ManagerPluginFixture::TearDown()
{
    // The view was made with the pane as its parent and is deleted with it. That must happen while
    // the plug-in's library is still loaded; the two raw pointers are then stale and are cleared.
    m_pclPane.reset();
    m_pclView = nullptr;
    m_pclManager = nullptr;
    CDB::clGetInvalidRecords().vRemoveDBObjects();
    CDB::pcGetBOD()->vInit(nullptr, nullptr);
    m_clInterface.m_pclPathHandler = nullptr;
    m_clInterface.m_pclSettings = nullptr;
    // TearDown also runs after a SetUp that stopped at a failed folder, when the database was not
    // opened yet.
    if (m_clDatabase.IsOpen())
        m_clDatabase.Close();
    RegistryDirFixture::TearDown();
}

// A failed ASSERT leaves only this function, not the calling test, which would go on with
// m_pclManager still null.
void ManagerPluginFixture::vLoadPlugin(const char* pszLibrary)
{
    m_clAll.vInit(&m_clDatabase, &m_clInterface);
    m_clLibrary.vSetFileName(QString::fromUtf8(pszLibrary));
    ASSERT_TRUE(m_clLibrary.fLoad()) << m_clLibrary.cStrErrorString().toStdString();
    auto pfnVersion = reinterpret_cast<FnGetManagerInterfaceVersion>(m_clLibrary.pfnResolve(g_szManagerVersionExport));
    ASSERT_TRUE(pfnVersion);
    // Checked before the other exports are called, because their casts rely on both sides having
    // the same interface.
    ASSERT_EQ(pfnVersion(), g_iManagerInterfaceVersion);
    auto pfnRunTimeClass = reinterpret_cast<FnGetRunTimeClass>(m_clLibrary.pfnResolve(g_szRunTimeClassExport));
    auto pfnInterface = reinterpret_cast<FnGetManagerInterface>(m_clLibrary.pfnResolve(g_szManagerInterfaceExport));
    ASSERT_TRUE(pfnRunTimeClass && pfnInterface);
    FnCreateManagerView pfnFactory = nullptr;
    pfnRunTimeClass(&pfnFactory);
    m_pclView = pfnFactory(m_pclPane.get());
    ASSERT_TRUE(m_pclView);
    // Asked for only after the factory has run: the export gives the interface of the view made
    // last, and null before there is one.
    pfnInterface(&m_pclManager);
    ASSERT_TRUE(m_pclManager);
    m_pclView->resize(m_pclPane->size());
    m_pclPane->show();
    m_pclView->show();
    // Focus and geometry as on a screen: the pane is the active, exposed window.
    QApplication::setActiveWindow(m_pclPane.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pclPane.get()));
    CManagerCommand clInit;
    clInit.iCommand = CMD_INIT;
    clInit.fHasInitPara = 1;
    clInit.clVDAryAllPara.iAddPointer(&m_clInterface);
    // The parameters are read by position, so their order is fixed. This list lives only until the
    // function returns.
    CManagerTypeList clTypes;
    clInit.clVDAryAllPara.iAddPointer(&clTypes);
    clInit.clVDAryInitPara.iAddPointer(&m_clDatabase);
    clInit.clVDAryInitPara.iAddPointer(nullptr);
    clInit.clVDAryInitPara.iAddPointer(&m_clAll);
    m_pclManager->HR_ManagerCommand(&clInit);
}

long ManagerPluginFixture::lAdd(En_DbDataType eTableId, CManagerValues aclValues)
{
    std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, &m_clDatabase, nullptr);
    pclTable->Open(dbOpenDynaset);
    pclTable->AddNew();
    for (const auto& [pszColumn, clCell] : aclValues)
        pclTable->SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
    pclTable->Update();
    // After Update a DAO recordset does not stand on the added record; without this move GetID
    // would not read the new id.
    pclTable->SetBookmark(pclTable->GetLastModifiedBookmark());
    return pclTable->GetID();
}

void ManagerPluginFixture::vChange(En_DbDataType eTableId, long lId, CManagerValues aclValues)
{
    std::unique_ptr<CDB> pclTable = CDB::GetInstanceFromId(eTableId, &m_clDatabase, nullptr);
    pclTable->Open(dbOpenDynaset, QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclTable->GetDefaultSQL(), QString::number(lId)));
    pclTable->Edit();
    for (const auto& [pszColumn, clCell] : aclValues)
        pclTable->SetFieldValue(QString::fromUtf8(pszColumn), clCell.m_clValue);
    pclTable->Update();
}

std::unique_ptr<CDB> ManagerPluginFixture::pclRecord(En_DbDataType eTableId, long lId)
{
    // Unlike in lAdd and vChange the record class gets the interface here, so that changes made
    // through it can be recorded.
    std::unique_ptr<CDB> pclRecord = CDB::GetInstanceFromId(eTableId, &m_clDatabase, &m_clInterface);
    pclRecord->vOpen(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(pclRecord->GetDefaultSQL(), QString::number(lId)));
    return pclRecord;
}

long ManagerPluginFixture::lScalar(const QString& clStrSql)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    // -1 stands for "no row" and so differs from a count of 0. Fractions are cut off: 2.9 gives 2.
    return clSet.IsEOF() ? -1 : static_cast<long>(clSet.GetFieldValue(0).dGetDouble());
}

QString ManagerPluginFixture::cStrScalar(const QString& clStrSql)
{
    CDaoRecordset clSet(&m_clDatabase);
    clSet.Open(dbOpenSnapshot, clStrSql);
    return clSet.IsEOF() ? QString() : clSet.GetFieldValue(0).cStrGetText();
}

QString ManagerPluginFixture::cStrWrite(const QString& clStrFolder, const QString& clStrName, const QByteArray& baContent)
{
    QDir().mkpath(clStrFolder);
    const QString clStrPath = QDir(clStrFolder).filePath(clStrName);
    QFile clFile(clStrPath);
    // EXPECT, since ASSERT cannot be used in a function that returns a value. The file is closed
    // on return, before the caller uses its path.
    EXPECT_TRUE(clFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    clFile.write(baContent);
    return clStrPath;
}

void ManagerPluginFixture::vSend(int iCommand)
{
    CManagerCommand clCommand;
    clCommand.iCommand = iCommand;
    if (iCommand == CMD_DbChanged)
        clCommand.clVDAryAllPara.iAddPointer(&m_clInterface);
    m_pclManager->HR_ManagerCommand(&clCommand);
}

void ManagerPluginFixture::vNotify(long lTableId, long lRecordId, const QList<long>& alIds)
{
    // A member, so the entry outlives the command; it is made anew so that ids of an earlier
    // notification do not remain.
    m_clEntry = CTreeViewEntry();
    m_clEntry.m_lTableId = lTableId;
    m_clEntry.m_lRecordId = lRecordId;
    for (const long lId : alIds)
        m_clEntry.m_clDwAryIds.append(static_cast<std::uint32_t>(lId));
    CManagerTypeList clTypes;
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_NOTIFY;
    clCommand.clVDAryAllPara.iAddPointer(&m_clEntry);
    clCommand.clVDAryAllPara.iAddPointer(&clTypes);
    m_pclManager->HR_ManagerCommand(&clCommand);
}

bool ManagerPluginFixture::fIsHideAble(bool fStay)
{
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_ISHIDEABLE;
    // Both question and answer: it starts as true, and a plug-in that leaves it untouched counts
    // as hideable.
    clCommand.clVDAryAllPara.iAddBool(true);
    clCommand.clVDAryAllPara.iAddBool(fStay);
    clCommand.clVDAryAllPara.iAddPointer(nullptr);
    m_pclManager->HR_ManagerCommand(&clCommand);
    return clCommand.clVDAryAllPara.GetAt(0)->fGetBool();
}

void ManagerPluginFixture::vToolbar(int iBit)
{
    CManagerCommand clCommand;
    clCommand.iCommand = CMD_TOOLBAR;
    clCommand.clVDAryAllPara.iAddLong(iBit);
    m_pclManager->HR_ManagerCommand(&clCommand);
}

QString ManagerPluginFixture::cStrReports() const
{
    QString clStr;
    for (const auto& clReport : m_clInteraction.m_aclReports)
        clStr += clReport.clStrText + u'\n';
    return clStr;
}
