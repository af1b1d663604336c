/*
 * Edits a whole number or a reference to a number constant, with an icon for each kind. The
 * constants enter the list once, during vInit, so vSetSystem has to be called first. On closing,
 * vHide corrects a typed number before the base class takes over.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CNumberRow.h"

#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/RangeCorrection.h"
#include "Applikationen/Kestrum/Manager/Taglinker/SystemConstantEntries.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"

CNumberRow::CNumberRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 2, IPC_ICON | IPC_BUTTON | IPC_LIST | IPC_EDIT)
{
}

void CNumberRow::vInit()
{
    // The base call fills the list and resolves the stored value against it.
    CParameterRow::vInit();
    m_iImageSystem = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(170), TaglinkerPictures::s_crMask);
    m_iImageLiteral = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(171), TaglinkerPictures::s_crMask);
}

void CNumberRow::vFillList()
{
    if (m_fListFilled)
        return;
    m_fListFilled = true;
    vAppendSystemEntries(m_pclSystem, 2, cStrGetProperties(), 2, ESystemEntryStyle::Plain, clGetValueList());
}

void CNumberRow::vHide()
{
    const CIPCValue& clValue = clGetValue();
    // A text with "%" is no plain number, and a reference holds the number of a constant rather
    // than an amount. Clamping either to "minvalue" and "maxvalue" would destroy it, so both are
    // left alone.
    if (!clValue.pcGetValue().contains(u'%') && !clValue.fIsReference()) {
        const QString clStr = RangeCorrection::cStrClampInteger(clValue.pcGetValue(), cStrGetProperties(),
                                                                QStringLiteral("minvalue"), QStringLiteral("maxvalue"));
        if (clStr != clValue.pcGetValue())
            vSetValue(CIPCValue(clStr), false);
    }
    CParameterRow::vHide();
}

void CNumberRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    vDrawImage(clValue.fIsReference() ? m_iImageSystem : m_iImageLiteral, clDC, clRect, uiState);
}
