/*
 * Edits one colour value that is either hex text or a reference to a project constant. The
 * drop-down is filled once, with a picker entry first and the constants after it; pChooseValue
 * returns a constant as it is and sends the picker entry through the colour dialog.
 * cStrCurrentColor resolves both kinds of value to "#rrggbb", which gives the dialog its starting
 * colour. vSetSystem has to run before vInit, because vInit fills the list and m_fListFilled
 * blocks a second fill.
 */
#include "Applikationen/Kestrum/Manager/Taglinker/CColorRow.h"

#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "Applikationen/Kestrum/Datenbank/DBSystem/CDBSystem.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/SystemConstantEntries.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TagParameterValues.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"
#include "Exception/CKestrumException.h"
#include "UiTools/PropertyList/CIPCEdit.h"
#include "UiTools/PropertyList/InPlaceColors.h"

#include <QPainter>

CColorRow::CColorRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 3, IPC_ICON | IPC_BUTTON | IPC_LIST | IPC_EDIT)
{
}

void CColorRow::vInit()
{
    // The base call fills the list and then looks up the display text of the stored value in it.
    CParameterRow::vInit();
    m_iImageSystem = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(172), TaglinkerPictures::s_crMask);
}

bool CColorRow::fShowAt(const QRect& clCell)
{
    // Seven characters hold "#rrggbb".
    pclGetEdit()->setMaxLength(7);
    return CParameterRow::fShowAt(clCell);
}

bool CColorRow::fIsValid(const CIPCValue& clValue)
{
    // A reference carries the number of a constant, which would not pass as colour text, so just
    // typed values take the colour check.
    if (!clValue.fIsReference() && !TagParameterValues::fIsColorText(clValue.pcGetValue()))
        return false;
    return CParameterRow::fIsValid(clValue);
}

void CColorRow::vFillList()
{
    if (m_fListFilled)
        return;
    m_fListFilled = true;
    // The picker entry is not a reference; pChooseValue tells it from the constants by that.
    CIPCValue clPicker(QStringLiteral("FFFFFF"));
    clPicker.vSetDisplayText(QStringLiteral("..."));
    clGetValueList().pAdd(clPicker);
    vAppendSystemEntries(m_pclSystem, 3, cStrGetProperties(), 3, ESystemEntryStyle::Color, clGetValueList());
}

QString CColorRow::cStrCurrentColor()
{
    QString clStrColor = clGetValue().pcGetValue();
    if (clGetValue().fIsReference()) {
        // The number of the value, never its text, goes into the criteria.
        const QString clStrCriteria = QStringLiteral("ID = %1").arg(clGetValue().iGetInt());
        if (!m_pclSystem || !m_pclSystem->IsOpen() || !m_pclSystem->FindFirst(clStrCriteria))
            THROW_KESTRUM(QStringLiteral("Systemwert existiert nicht"));
        clStrColor = m_pclSystem->m_clStrValue;
    }
    // An empty value counts as black. "FF8000" becomes "#FF8000", and a text that already starts
    // with "#" is returned unchanged.
    if (clStrColor.isEmpty())
        return QStringLiteral("#000000");
    return clStrColor.startsWith(u'#') ? clStrColor : u'#' + clStrColor;
}

CIPCValue* CColorRow::pChooseValue(CIPCValue* pclEntry)
{
    if (!pclEntry)
        return nullptr;
    QString clStrColor;
    try {
        clStrColor = cStrCurrentColor();
    } catch (const CPellmoorException& clException) {
        // Reported at the user's choice; the value stays as it was.
        clException.ReportError();
        return nullptr;
    }
    if (pclEntry->fIsReference())
        return pclEntry;
    // The dialog takes the focus away from the row, so the flag has to be set before it opens.
    vSetSkipNextFocusLoss(true);
    // clStrColor goes in as the current colour and holds the picked one afterwards; a false result
    // ends the choice without a value.
    if (!CDBRecordServices::bChooseColor(clStrColor, QStringLiteral("Farbauswahl")))
        return nullptr;
    *pclEntry = CIPCValue(clStrColor);
    return pclEntry;
}

void CColorRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    if (clValue.fIsReference()) {
        vDrawImage(m_iImageSystem, clDC, clRect, uiState);
        return;
    }
    const COLORREF crFill = (uiState & s_uiStateSelected) ? InPlaceColors::crNavy : pclGetList()->crGetBkColor();
    clDC.fillRect(clRect, InPlaceColors::clColor(crFill));
    // The swatch is as wide as the cell is high and sits at its left edge.
    QRect clSquare(clRect.left(), clRect.top(), clRect.height(), clRect.height());
    if (clValue.pcGetValue().isEmpty()) {
        clDC.fillRect(clSquare, InPlaceColors::clColor(pclGetList()->crGetBkColor()));
        return;
    }
    QString clStrHex = clValue.pcGetValue();
    if (clStrHex.startsWith(u'#'))
        clStrHex.remove(0, 1);
    // Text that is no hex number converts to 0 and is drawn black; the mask keeps the 24 colour
    // bits. "FF8000" gives red 255, green 128, blue 0.
    const QRgb rgb = clStrHex.toUInt(nullptr, 16) & 0xFFFFFFu;
    // In a cell 16 pixels high the black square is 10 pixels wide and the colour inside it 8,
    // which leaves a frame of one pixel.
    clSquare.adjust(3, 3, -3, -3);
    clDC.fillRect(clSquare, Qt::black);
    clDC.fillRect(clSquare.adjusted(1, 1, -1, -1), QColor::fromRgb(rgb));
}
