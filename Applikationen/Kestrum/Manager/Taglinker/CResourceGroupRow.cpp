/*
 * Offers the records of a shared resource group object as reference values with one common icon,
 * behind a "(Keine)" entry of value 0. The record object must be set before the list is first
 * filled, because the list is built once and then kept.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CResourceGroupRow.h"

#include "Applikationen/Kestrum/Datenbank/DBResource/CDBResourceGroup.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"

CResourceGroupRow::CResourceGroupRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 12, IPC_ICON | IPC_BUTTON | IPC_LIST)
{
}

void CResourceGroupRow::vInit()
{
    CParameterRow::vInit();
    m_iImageGroup = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(186), TaglinkerPictures::s_crMask);
}

void CResourceGroupRow::vFillList()
{
    if (m_fListFilled)
        return;
    m_fListFilled = true;
    vClearList();
    CIPCValue clNone(QStringLiteral("0"));
    clNone.vSetDisplayText(QStringLiteral("(Keine)"));
    clGetValueList().pAdd(clNone);
    if (!m_pclGroups || m_pclGroups->IsEmpty())
        return;
    for (m_pclGroups->MoveFirst(); !m_pclGroups->IsEOF(); m_pclGroups->MoveNext()) {
        CIPCValue clEntry(QString::number(m_pclGroups->m_lID));
        clEntry.vSetDisplayText(m_pclGroups->m_clStrName);
        clEntry.vSetReference(true);
        clGetValueList().pAdd(clEntry);
    }
}

void CResourceGroupRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    // Group entries are marked as references in vFillList and get the group icon; any other value
    // passes -1 as its image.
    vDrawImage(clValue.fIsReference() ? m_iImageGroup : -1, clDC, clRect, uiState);
}
