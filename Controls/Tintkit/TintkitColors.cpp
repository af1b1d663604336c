// The colour and font interface over the library object.
#include "Controls/Tintkit/TintkitColors.h"

#include "Controls/Tintkit/CTintkitApp.h"
#include "Controls/Tintkit/SchemeOffsets.h"

using Tintkit::CTintkitApp;
using Tintkit::SchemeBlock;

namespace {

SchemeBlock& clSchemeBlock()
{
    return CTintkitApp::clGet().clBlock();
}

// A negative offset means there is no such colour in the block; the caller's fallback is returned
// and the block is not read.
COLORREF crColourAt(int iOffset, COLORREF crFallback)
{
    return iOffset < 0 ? crFallback : COLORREF(clSchemeBlock().uiAt(iOffset));
}

// The counterpart for writing: a negative offset is dropped silently, which is how setters ignore
// an unknown type.
void vSetColourAt(int iOffset, COLORREF crColor)
{
    if (iOffset >= 0)
        clSchemeBlock().vSetAt(iOffset, crColor);
}

// Only edit fields have a fill that depends on the state. Disabled and read-only share one value,
// the marked edit has its own, and any other state uses the normal fill.
int iEditFillOffset(int iState)
{
    if (iState == Tintkit::TK_Disabled || iState == Tintkit::TK_ReadOnly)
        return 0x134;
    if (iState == Tintkit::TK_MarkedEdit)
        return 0x140;
    return 0x000;
}

// Turns type and state into a place in the brush list. Types count from 1 and brushes from 0, so
// TK_ProgressBar (14) gives 13. An unknown type gives 0, the brush of TK_Dialog. The two special
// edit fills have brushes outside this row, found by comparing the offsets of iEditFillOffset, so
// a changed offset there must be changed here too.
int iBrushIndex(int iType, int iState)
{
    if (!Tintkit::fIsElementType(iType))
        return 0;
    if (iType == Tintkit::TK_Edit && iEditFillOffset(iState) == 0x134)
        return Tintkit::iBrushEditDisabled;
    if (iType == Tintkit::TK_Edit && iEditFillOffset(iState) == 0x140)
        return Tintkit::iBrushEditMarked;
    return iType - 1;
}

// Does not check the type; the callers test it first.
int iFillOffsetEx(int iType, int iState)
{
    return iType == Tintkit::TK_Edit ? iEditFillOffset(iState) : Tintkit::iFillOffset(iType);
}

COLORREF crDialogBorder()
{
    return clSchemeBlock().uiAt(Tintkit::iBorderOffset(Tintkit::TK_Dialog, Tintkit::TK_Normal));
}

// Hbr_GetBrush hands out ready-made brushes, so each setter here that changes a fill colour calls
// this, or the brushes would keep the old colour. Setters for text and border have no need of it.
void vRebuildSchemeBrushes()
{
    CTintkitApp::clGet().vCreateBrushes();
}

// The navigation font is kept as a finished object; each setter of face, height, weight, italic or
// underline calls this to bring it up to date.
void vRemakeNavFont()
{
    CTintkitApp::clGet().vCreateNavFont();
}

} // namespace

void vSetDefaultColors()
{
    CTintkitApp::clGet().vSetDefaultValues();
    vRebuildSchemeBrushes();
}

void vLoadColors()
{
    CTintkitApp::clGet().vLoadScheme(Tintkit::cStrDefaultSchemeName());
}

void vLoadColors(const QString& clStrFileName)
{
    CTintkitApp::clGet().vLoadScheme(clStrFileName);
}

void vSaveColors()
{
    CTintkitApp::clGet().vSaveScheme(Tintkit::cStrDefaultSchemeName());
}

void vSaveColors(const QString& clStrFileName)
{
    CTintkitApp::clGet().vSaveScheme(clStrFileName);
}

void vGetAktColFileName(QString* pclStrName)
{
    if (pclStrName)
        *pclStrName = CTintkitApp::clGet().cStrAktColFileName();
}

QString cStrGetSchemeReport()
{
    return CTintkitApp::clGet().cStrSchemeReport();
}

COLORREF Crf_GetTransparentColor()
{
    return Tintkit::crTransparentColor;
}

QBrush Hbr_GetBrush(int iType)
{
    return CTintkitApp::clGet().clBrush(iBrushIndex(iType, Tintkit::TK_Normal));
}

// The state matters only for TK_Edit; for other types this answers as Hbr_GetBrush does.
QBrush Hbr_GetBrushEx(int iType, int iState)
{
    return CTintkitApp::clGet().clBrush(iBrushIndex(iType, iState));
}

// The block is read directly here, without the fallback of crColourAt, so an unknown type must be
// replaced by TK_Dialog before the offset is computed.
COLORREF Crf_GetBrushColor(int iType)
{
    return clSchemeBlock().uiAt(Tintkit::iFillOffset(Tintkit::fIsElementType(iType) ? iType : Tintkit::TK_Dialog));
}

void vSetBrushColor_Crf(int iType, COLORREF crColor)
{
    vSetColourAt(Tintkit::iFillOffset(iType), crColor);
    vRebuildSchemeBrushes();
}

COLORREF Crf_GetBrushColorEx(int iType, int iState)
{
    return Tintkit::fIsElementType(iType) ? COLORREF(clSchemeBlock().uiAt(iFillOffsetEx(iType, iState))) : Crf_GetBrushColor(iType);
}

// The colour comes before the state, the reverse of the other Ex setters. Both are integers that
// convert silently, so swapped arguments still compile. An unknown type becomes offset -1 and
// changes nothing.
void vSetBrushColorEx_Crf(int iType, COLORREF crColor, int iState)
{
    vSetColourAt(Tintkit::fIsElementType(iType) ? iFillOffsetEx(iType, iState) : -1, crColor);
    vRebuildSchemeBrushes();
}

// Without a text colour for the type the answer is 0, which is black.
COLORREF Crf_GetTextColor(int iType)
{
    return crColourAt(Tintkit::iTextOffset(iType, Tintkit::TK_Normal), 0);
}

void vSetTextColor_Crf(int iType, COLORREF crColor)
{
    vSetColourAt(Tintkit::iTextOffset(iType, Tintkit::TK_Normal), crColor);
}

COLORREF Crf_GetTextColorEx(int iType, int iState)
{
    return crColourAt(Tintkit::iTextOffset(iType, iState), 0);
}

void vSetTextColorEx_Crf(int iType, int iState, COLORREF crColor)
{
    vSetColourAt(Tintkit::iTextOffset(iType, iState, true), crColor);
}

COLORREF Crf_GetBkColor(int iType)
{
    return crColourAt(Tintkit::iBkOffset(iType, Tintkit::TK_Normal),
                      clSchemeBlock().uiAt(Tintkit::iBkOffset(Tintkit::TK_Dialog, Tintkit::TK_Normal)));
}

void vSetBkColor_Crf(int iType, COLORREF crColor)
{
    vSetColourAt(Tintkit::iBkOffset(iType, Tintkit::TK_Normal), crColor);
}

// Falls back to the normal background of TK_Edit, while Crf_GetBkColor falls back to that of
// TK_Dialog; the two can therefore differ for the same unknown type.
COLORREF Crf_GetBkColorEx(int iType, int iState)
{
    return crColourAt(Tintkit::iBkOffset(iType, iState),
                      clSchemeBlock().uiAt(Tintkit::iBkOffset(Tintkit::TK_Edit, Tintkit::TK_Normal)));
}

// For a disabled or read-only edit field the colour is also written as the fill at 0x134, so that
// the text ground and the brush behind it match. Both states share that fill, so setting one
// changes the fill of the other as well.
void vSetBkColorEx_Crf(int iType, int iState, COLORREF crColor)
{
    vSetColourAt(Tintkit::iBkOffset(iType, iState), crColor);
    if (iType == Tintkit::TK_Edit && (iState == Tintkit::TK_Disabled || iState == Tintkit::TK_ReadOnly)) {
        vSetColourAt(0x134, crColor);
        vRebuildSchemeBrushes();
    }
}

COLORREF Crf_GetBorderColor(int iType)
{
    return crColourAt(Tintkit::iBorderOffset(iType, Tintkit::TK_Normal), crDialogBorder());
}

void vSetBorderColor_Crf(int iType, COLORREF crColor)
{
    vSetColourAt(Tintkit::iBorderOffset(iType, Tintkit::TK_Normal), crColor);
}

COLORREF Crf_GetBorderColorEx(int iType, int iState)
{
    return crColourAt(Tintkit::iBorderOffset(iType, iState), crDialogBorder());
}

void vSetBorderColorEx_Crf(int iType, int iState, COLORREF crColor)
{
    vSetColourAt(Tintkit::iBorderOffset(iType, iState), crColor);
}

const Tintkit::CTintkitImageList* Cp_GetImageList()
{
    return &CTintkitApp::clGet().clImageList();
}

int nGetImageSizeX()
{
    return Tintkit::iImageWidth;
}

int nGetImageSizeY()
{
    return Tintkit::iImageSizeY;
}

int iGetNavSizeY()
{
    return clSchemeBlock().iAt(Tintkit::iOffNavSizeY);
}

void vSetNavSizeY(int iSize)
{
    clSchemeBlock().vSetAt(Tintkit::iOffNavSizeY, std::uint32_t(iSize));
}

// Writes into the caller's string and returns that same string, so the call can stand inside an
// expression.
QString& vGetFont(QString& clStrFace)
{
    clStrFace = clSchemeBlock().cStrFaceName();
    return clStrFace;
}

void vSetFont(const QString& clStrFace)
{
    clSchemeBlock().vSetFaceName(clStrFace);
    vRemakeNavFont();
}

int iGetFontHigh()
{
    return clSchemeBlock().iAt(Tintkit::iOffFontHeight);
}

void vSetFontHigh(int iHeight)
{
    clSchemeBlock().vSetAt(Tintkit::iOffFontHeight, std::uint32_t(iHeight));
    vRemakeNavFont();
}

int iGetFontWeight()
{
    return clSchemeBlock().iAt(Tintkit::iOffFontWeight);
}

void vSetFontWeight(int iWeight)
{
    clSchemeBlock().vSetAt(Tintkit::iOffFontWeight, std::uint32_t(iWeight));
    vRemakeNavFont();
}

// Italic and underline are single bytes in the block, reached directly and not through iAt and
// vSetAt. Any value but 0 counts as set; the setters write 1 or 0.
bool fIsItalicAktiv()
{
    return clSchemeBlock().m_abBytes[Tintkit::iOffItalic] != 0;
}

void vSetItalic(bool fItalic)
{
    clSchemeBlock().m_abBytes[Tintkit::iOffItalic] = fItalic ? 1 : 0;
    vRemakeNavFont();
}

bool fIsUnderlineAktiv()
{
    return clSchemeBlock().m_abBytes[Tintkit::iOffUnderline] != 0;
}

void vSetUnderline(bool fUnderline)
{
    clSchemeBlock().m_abBytes[Tintkit::iOffUnderline] = fUnderline ? 1 : 0;
    vRemakeNavFont();
}

const QFont* pclFnGetNavFont()
{
    return CTintkitApp::clGet().pclNavFont();
}

// Replaces the caller's list and returns the pointer it was given; null is allowed and comes back
// as null.
QList<QRgb>* vGetSavePal(QList<QRgb>* pclPalette)
{
    if (pclPalette)
        *pclPalette = CTintkitApp::clGet().clPalette();
    return pclPalette;
}
