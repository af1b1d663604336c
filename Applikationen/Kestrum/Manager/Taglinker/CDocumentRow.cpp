/*
 * Offers the entries of a borrowed list of documents and marks references and other values with
 * different icons. vSetDocuments belongs before vInit, which fills the list through the base
 * class.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CDocumentRow.h"

#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"

CDocumentRow::CDocumentRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 8, IPC_ICON | IPC_BUTTON | IPC_LIST | IPC_EDIT | IPC_SORTED)
{
}

void CDocumentRow::vInit()
{
    CParameterRow::vInit();
    m_iImageReference = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(163), TaglinkerPictures::s_crMask);
    m_iImageOther = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(169), TaglinkerPictures::s_crMask);
}

void CDocumentRow::vFillList()
{
    // Without a list the flag stays unset, so a later call can still fill the row once
    // vSetDocuments has run.
    if (m_fListFilled || !m_pclDocuments)
        return;
    m_fListFilled = true;
    for (int i = 0; i < m_pclDocuments->iGetSize(); ++i)
        clGetValueList().pAdd(*m_pclDocuments->pGetAt(i));
}

void CDocumentRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    vDrawImage(clValue.fIsReference() ? m_iImageReference : m_iImageOther, clDC, clRect, uiState);
}
