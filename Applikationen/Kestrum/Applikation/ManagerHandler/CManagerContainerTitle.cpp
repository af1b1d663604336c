// The manager host's texts around the selected entry: the main window's
// title and the preview server's status-bar fields for what the current
// manager shows.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CEntryCaption.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerHostServices.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CPreviewLink.h"
#include "Applikationen/Kestrum/Applikation/Registry/RegistryNameIds.h"

QString CManagerContainer::clStrGetCapitionText(unsigned uiFlags, const CTreeViewEntry* pclEntry, const QString* pclStrItemText)
{
    if (!pclEntry && !m_pclAktEntry)
        return QString();
    const bool fSelected = !pclEntry || pclEntry == m_pclAktEntry;
    const CTreeViewEntry& clEntry = fSelected ? m_clAktEntry : *pclEntry;
    QString clStrItemText = fSelected || !pclStrItemText ? QString() : *pclStrItemText;
    if (clStrItemText.isEmpty() && m_fnSelectedItemText)
        clStrItemText = m_fnSelectedItemText();
    const QString clStrManager = m_pclAktManagerInfo ? m_pclAktManagerInfo->m_clStrBezeichnung : QString();
    return CEntryCaption::cStrDescribe(uiFlags, clEntry.m_lTableId, clEntry.m_lRecordId, int(clEntry.m_clDwAryIds.size()),
                                       fSelected, clStrItemText, clStrManager);
}

void CManagerContainer::vUpdateTitle()
{
    if (m_pclServices)
        m_pclServices->vSetEntryTitle(clStrGetCapitionText(CEntryCaption::ADD_TYPE | CEntryCaption::ADD_ITEM_TEXT
                                                               | CEntryCaption::ADD_MANAGER,
                                                           nullptr, nullptr));
    vUpdateModemField();
    vUpdateRoutingField();
}

void CManagerContainer::vClearTitle()
{
    if (m_pclServices)
        m_pclServices->vSetEntryTitle(QString());
}

int CManagerContainer::iStatusFieldState(int iValidSetting, int iServerSetting) const
{
    if (dwSetting(iValidSetting) == 0 || !m_pclAktManagerInfo)
        return 0;
    const CManagerTypeList clTypes = clTypesOf(&m_clAktEntry, m_pclAktManagerInfo->m_lId);
    const bool fPreview = clTypes.contains(CManagerSelection::s_dwPreviewType);
    const bool fKind = CPreviewLink::fIsKindLetter(m_cServerKind);
    const bool fListed = fKind && cStrSetting(iServerSetting).contains(QLatin1Char(m_cServerKind));
    return fPreview && fListed ? 5 : 0;
}

void CManagerContainer::vUpdateModemField()
{
    if (m_pclServices)
        m_pclServices->vUpdateBaudRateField(iStatusFieldState(RNI_SimBaudRateValid, RNI_SimBaudRateForServer));
}

void CManagerContainer::vUpdateRoutingField()
{
    if (m_pclServices && m_pclAktManagerInfo)
        m_pclServices->vUpdateWebRoutingField(iStatusFieldState(RNI_RoutingServerValid, RNI_RoutingForServer));
}
