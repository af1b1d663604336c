/*
 * Builds and tears down the surroundings a settings sheet needs: a registry folder, a database, a
 * settings store and an application interface. SetUp has to run before a sheet is made, and each
 * new sheet is wired to the database and the interface through plain pointers. The interface
 * answers the sheet's currency request from its own table.
 */
#include "SettingSheetFixture.h"

#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "BasicTools/CVarDatumArray.h"

int CSheetTestInterface::iRequest(CVarDatumArray* pclRequest)
{
    if (pclRequest->GetAt(0)->iGetInt() == 8) {
        // The arrays are handed over by address, so the requester works on m_clCurrencies itself
        // and this object must outlive that use.
        pclRequest->GetAt(1)->AssignPointer(&m_clCurrencies.m_clStrAryIsoCode);
        pclRequest->GetAt(2)->AssignPointer(&m_clCurrencies.m_clDFlAryKurs);
        pclRequest->GetAt(3)->AssignPointer(&m_clCurrencies.m_clStrAryIsoCodeName);
        pclRequest->GetAt(4)->AssignInt(m_clCurrencies.m_iLastBaseCurrency);
    }
    return 0;
}

void SettingSheetFixture::SetUp()
{
    RegistryDirFixture::SetUp();
    CProjectDatabase::vOpen(m_clDatabase, path(QStringLiteral("Kestrum.mdb")));
    m_pclSettings = std::make_unique<CApplicationSettingsAccess>();
    m_clInterface.m_pclSettings = m_pclSettings.get();
    m_clInterface.m_pclPathHandler = &m_clPaths;
}

void SettingSheetFixture::TearDown()
{
    // The sheet holds raw pointers to the database and the interface, so it goes before the
    // database is closed.
    m_pclSheet.reset();
    m_clDatabase.Close();
    RegistryDirFixture::TearDown();
}

CSettingSheet& SettingSheetFixture::clNewSheet()
{
    // The assignment destroys the previous sheet, so a reference from an earlier call is no longer
    // valid.
    m_pclSheet = std::make_unique<CSettingSheet>(QStringLiteral("Grundeinstellungen"), nullptr);
    m_pclSheet->m_pclDatabase = &m_clDatabase;
    m_pclSheet->m_pclApplikationInterface = &m_clInterface;
    return *m_pclSheet;
}

CSettingSheet& SettingSheetFixture::clNewSheetShowing(int iTab)
{
    // Made before it is shown, as the menu command does, so that the sheet
    // takes the room the page needs.
    CSettingSheet& clSheet = clNewSheet();
    clSheet.clShowPage(iTab);
    clSheet.show();
    return clSheet;
}

QStringList SettingSheetFixture::clStrAryMessages() const
{
    QStringList clStrAryTexts;
    for (const CScriptedInteraction::Report& clReport : m_clInteraction.m_aclReports)
        clStrAryTexts.append(clReport.clStrText);
    return clStrAryTexts;
}
