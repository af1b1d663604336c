// The colour and font interface of the scheme: every module reads and
// changes the one process-wide scheme through these functions. Types are the
// element types 1 to 15, states those of TintkitTypes.h; a type outside
// 1 to 15 answers the type-1 value where a fallback is sensible (brush,
// fill, border, background), 0 for text, and changes nothing.
#pragma once

#include "Controls/Tintkit/TintkitTypes.h"

#include <QBrush>
#include <QList>
#include <QRgb>
#include <QString>

class QFont;

namespace Tintkit {
class CTintkitImageList;
}

void vSetDefaultColors();
// Loads the scheme file of that name (a bare name lies in the program's
// folder); without a name "Tintkit.col"; an empty name gives the built-in
// scheme.
void vLoadColors();
void vLoadColors(const QString& clStrFileName);
void vSaveColors();
void vSaveColors(const QString& clStrFileName);
void vGetAktColFileName(QString* pclStrName);
// Why the last scheme file could not be loaded or saved as it is, in German;
// empty when it could (a missing file is not a fault: it selects the
// built-in scheme).
QString cStrGetSchemeReport();

COLORREF Crf_GetTransparentColor();

QBrush Hbr_GetBrush(int iType);
QBrush Hbr_GetBrushEx(int iType, int iState);
COLORREF Crf_GetBrushColor(int iType);
void vSetBrushColor_Crf(int iType, COLORREF crColor);
COLORREF Crf_GetBrushColorEx(int iType, int iState);
void vSetBrushColorEx_Crf(int iType, COLORREF crColor, int iState);

COLORREF Crf_GetTextColor(int iType);
void vSetTextColor_Crf(int iType, COLORREF crColor);
COLORREF Crf_GetTextColorEx(int iType, int iState);
void vSetTextColorEx_Crf(int iType, int iState, COLORREF crColor);

COLORREF Crf_GetBkColor(int iType);
void vSetBkColor_Crf(int iType, COLORREF crColor);
COLORREF Crf_GetBkColorEx(int iType, int iState);
void vSetBkColorEx_Crf(int iType, int iState, COLORREF crColor);

COLORREF Crf_GetBorderColor(int iType);
void vSetBorderColor_Crf(int iType, COLORREF crColor);
COLORREF Crf_GetBorderColorEx(int iType, int iState);
void vSetBorderColorEx_Crf(int iType, int iState, COLORREF crColor);

const Tintkit::CTintkitImageList* Cp_GetImageList();
int nGetImageSizeX();
int nGetImageSizeY();

int iGetNavSizeY();
void vSetNavSizeY(int iSize);
QString& vGetFont(QString& clStrFace);
void vSetFont(const QString& clStrFace);
int iGetFontHigh();
void vSetFontHigh(int iHeight);
int iGetFontWeight();
void vSetFontWeight(int iWeight);
bool fIsItalicAktiv();
void vSetItalic(bool fItalic);
bool fIsUnderlineAktiv();
void vSetUnderline(bool fUnderline);
const QFont* pclFnGetNavFont();
// The 216 colours of the library palette.
QList<QRgb>* vGetSavePal(QList<QRgb>* pclPalette);

// The same colours as QColor, for drawing code.
namespace Tintkit {
inline QColor clTextColor(int iType, int iState = TK_Normal) { return clColorFromRef(Crf_GetTextColorEx(iType, iState)); }
inline QColor clBkColor(int iType, int iState = TK_Normal) { return clColorFromRef(Crf_GetBkColorEx(iType, iState)); }
inline QColor clBorderColor(int iType, int iState = TK_Normal) { return clColorFromRef(Crf_GetBorderColorEx(iType, iState)); }
inline QColor clFillColor(int iType) { return clColorFromRef(Crf_GetBrushColor(iType)); }
// The text colour where it can be told from its ground (their greys at
// least a quarter of the range apart), else the fallback.
QColor clReadableOn(const QColor& clText, const QColor& clGround, const QColor& clFallback);
} // namespace Tintkit
