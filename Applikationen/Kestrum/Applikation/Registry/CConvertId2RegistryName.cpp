// The table of the application's settings: value name, form and defaults.
#include "Applikationen/Kestrum/Applikation/Registry/CConvertId2RegistryName.h"

#include "Exception/CheckReport.h"

#include <iterator>

namespace {

using EType = CConvertId2RegistryName::EType;

// In id order, so an id is its own index plus one.
constexpr CConvertId2RegistryName::CEntry s_aclEntries[] = {
    {RNI_SimBaudRate, "SimBaudRate", EType::eDWord, 0, ""},
    {RNI_SimBaudRateValid, "SimBaudRateValid", EType::eDWord, 0, ""},
    {RNI_LimitRecords, "LimitRecords", EType::eDWord, 10, ""},
    {RNI_LimitRecordsValid, "LimitRecordsValid", EType::eDWord, 0, ""},
    {RNI_BoundVariableWarning, "BoundVariableWarning", EType::eDWord, 1, ""},
    {RNI_AutoSaving, "AutoSaving", EType::eDWord, 0, ""},
    {RNI_BaseCurrency, "BaseCurrency", EType::eString, 0, "DEM"},
    {RNI_ColorDialogSettings, "ColorDialogSettings", EType::eString, 0, "300,250,290,330"},
    {RNI_TreeWaitTimeForKeySelect, "TreeWaitTimeForKeySelect", EType::eDWord, 300, ""},
    {RNI_NavigationStatus, "NavigationStatus", EType::eBinary, 0, ""},
    {RNI_LastManagerId, "LastManagerId", EType::eDWord, 0, ""},
    {RNI_Layoutsettings, "Layoutsettings", EType::eDWord, 31, ""},
    {RNI_SimBaudRateForServer, "SimBaudRateForServer", EType::eString, 0, "P"},
    {RNI_RoutingForServer, "RoutingForServer", EType::eString, 0, "P"},
    {RNI_PreviewAutoPortId, "PreviewAutoPortId", EType::eDWord, 0, ""},
    {RNI_TemplateAutoPortId, "TemplateAutoPortId", EType::eDWord, 1, ""},
    {RNI_ResourceAutoPortId, "ResourceAutoPortId", EType::eDWord, 1, ""},
    {RNI_HelpAutoPortId, "HelpAutoPortId", EType::eDWord, 1, ""},
    {RNI_PreviewDefaultPortId, "PreviewDefaultPortId", EType::eDWord, 80, ""},
    {RNI_TemplateDefaultPortId, "TemplateDefaultPortId", EType::eDWord, 81, ""},
    {RNI_ResourceDefaultPortId, "ResourceDefaultPortId", EType::eDWord, 82, ""},
    {RNI_HelpDefaultPortId, "HelpDefaultPortId", EType::eDWord, 83, ""},
    {RNI_RoutingServerValid, "RoutingServerValid", EType::eDWord, 0, ""},
    {RNI_RoutingServerName, "RoutingServerName", EType::eString, 0, ""},
    {RNI_RoutingServerPort, "RoutingServerPort", EType::eDWord, 80, ""},
    {RNI_RoutingServerUrl, "RoutingServerUrl", EType::eString, 0, ""},
    {RNI_RoutingServerFilter, "RoutingServerFilter", EType::eString, 0, ""},
    {RNI_RoutingServerTimeout, "RoutingServerTimeout", EType::eDWord, 30, ""},
    {RNI_ScriptEngineTimeout, "ScriptEngineTimeout", EType::eDWord, 45, ""},
    {RNI_ReplaceTemplateSettings, "ReplaceTemplateSettings", EType::eString, 0, "000"},
    {RNI_Ansicht, "Ansicht", EType::eDWord, 1, ""},
    {RNI_InterneHilfeAktiv, "Interne Hilfe Aktiv", EType::eDWord, 1, ""},
    {RNI_ImportCompletedDlgMode, "ImportCompletedDlgMode", EType::eString, 0, "0,0,0,0,0"},
    {RNI_ImportDirectory, "ImportDirectory", EType::eString, 0, ""},
    {RNI_ExportDirectory, "ExportDirectory", EType::eString, 0, ""},
    {RNI_HTMLHelpWindowSettings, "HTMLHelpWindowSettings", EType::eString, 0, "0,0,800,550"},
    {RNI_Navigation, "Navigation", EType::eDWord, 0, ""},
    {RNI_ConfirmDeleteDlgMode, "ConfirmDeleteDlgMode", EType::eString, 0, "0,0,0,0,0"},
    {RNI_Dao360, "Dao360", EType::eDWord, 0, ""},
    {RNI_DataviewSettings, "DataviewSettings", EType::eString, 0, "0,0,0,0,0,0"},
    {RNI_DataviewDetailSettings, "DataviewDetailSettings", EType::eString, 0, "0,0,0,0"},
    {RNI_TextEditDialogSettings, "TextEditDialogSettings", EType::eString, 0, "40,58,737,492,0"},
    {RNI_UserWaehrungen, "UserWaehrungen", EType::eString, 0, "Schweizer Franken\rCHF\r1,5383\r"},
    {RNI_PostScriptValid, "PostScriptValid", EType::eDWord, 0, ""},
    {RNI_PostScript, "PostScript", EType::eString, 0, ""},
    {RNI_KontextMenuUeberschrift, "KontextMenuUeberschrift", EType::eDWord, 1, ""},
};
// Stops the build when an id is added without a table row or the other way round. It compares the
// counts alone: two swapped rows would still compile and give each id the other's name and
// defaults.
static_assert(std::size(s_aclEntries) == RNI_Last - RNI_First - 1);

} // namespace

// Both paths are relative to a root that is set separately: cStrConvert pairs this one with
// HKEY_CURRENT_USER and the next one with HKEY_LOCAL_MACHINE.
const char* const CConvertId2RegistryName::s_pszUserKey = "SOFTWARE\\BORVANE\\Pellmoor\\Applikationen\\Telluvo!";
const char* const CConvertId2RegistryName::s_pszMachineKey = "SOFTWARE\\BORVANE\\BORVANE Telluvo!\\1.0";

// Returns a pointer into the constant table, so the caller must not delete it and may keep it.
// RNI_First and RNI_Last are mere bounds without a row and give nullptr, as does anything outside
// them.
const CConvertId2RegistryName::CEntry* CConvertId2RegistryName::pclFindEntry(ERegistryNameId eId)
{
    if (eId <= RNI_First || eId >= RNI_Last)
        return nullptr;
    // Ids start at 1 and the array at 0: id 3 leads to index 2, the row "LimitRecords" with the
    // default 10.
    return &s_aclEntries[eId - 1];
}

// Returns the value's name and, as a side effect, prepares the object for the access that follows:
// root and key in m_clRegistry, the defaults in m_dwDefault and m_clStrDefault. The next call
// overwrites all of these, so they must be used before another id is converted.
QString CConvertId2RegistryName::cStrConvert(ERegistryNameId eRegistryNameId)
{
    // Key and root are chosen anew each time: only the engine setting lives
    // in the machine's key.
    m_clRegistry.REG_fSetRoot(HKEY_CURRENT_USER);
    m_clRegistry.REG_vSetKey(QString::fromLatin1(s_pszUserKey));
    // Cleared before the id is checked, so an invalid id leaves 0 and an empty text instead of the
    // defaults of the call before.
    m_dwDefault = 0;
    m_clStrDefault.clear();
    KESTRUM_CHECK(eRegistryNameId > RNI_First && eRegistryNameId < RNI_Last);
    const CEntry* pclEntry = pclFindEntry(eRegistryNameId);
    if (!pclEntry) {
        KESTRUM_UNDEFINED_STATE();
        return QString();
    }
    // Both defaults are taken whatever the type of the entry, and the one that doesn't apply is 0
    // or empty: "BaseCurrency" gives 0 and "DEM", "LimitRecords" gives 10 and an empty text.
    m_dwDefault = pclEntry->dwDefault;
    m_clStrDefault = QString::fromLatin1(pclEntry->pszDefault);
    // Replaces the user's root and key set above. No step back is needed, because the next call
    // starts with the user's key again.
    if (eRegistryNameId == RNI_Dao360) {
        m_clRegistry.REG_fSetRoot(HKEY_LOCAL_MACHINE);
        m_clRegistry.REG_vSetKey(QString::fromLatin1(s_pszMachineKey));
    }
    // The name comes from the table and not from the id's spelling, which can differ:
    // RNI_InterneHilfeAktiv is stored as "Interne Hilfe Aktiv", with blanks. Changing a name in
    // the table would cut the program off from values already stored under it.
    return QString::fromLatin1(pclEntry->pszValueName);
}
