// Palettes made from the scheme for each kind of control.
#include "Controls/Tintkit/SchemePalette.h"

#include "Controls/Tintkit/SchemeElement.h"
#include "Controls/Tintkit/TintkitColors.h"

#include <QApplication>
#include <QWidget>

namespace Tintkit {

namespace {

void vSetPaletteRole(QPalette& clPalette, QPalette::ColorRole enRole, const QColor& clColor)
{
    clPalette.setColor(QPalette::All, enRole, clColor);
}

void vSetPaletteForeground(QPalette& clPalette, const QColor& clText)
{
    for (QPalette::ColorRole enRole : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        vSetPaletteRole(clPalette, enRole, clText);
}

void vSetPaletteBackground(QPalette& clPalette, const QColor& clBack)
{
    for (QPalette::ColorRole enRole : {QPalette::Window, QPalette::Base, QPalette::Button})
        vSetPaletteRole(clPalette, enRole, clBack);
}

void vSetPaletteElement(QPalette& clPalette, int iType)
{
    vSetPaletteBackground(clPalette, clBkColor(iType));
    vSetPaletteForeground(clPalette, clTextColor(iType));
}

void vSetPaletteDisabledText(QPalette& clPalette, const QColor& clText)
{
    for (QPalette::ColorRole enRole : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        clPalette.setColor(QPalette::Disabled, enRole, clText);
}

void vSetPaletteEditColours(QPalette& clPalette, const QWidget* pclWidget)
{
    const int iState = iEditState(pclWidget);
    // The disabled group is used once the widget is disabled; the enabled
    // groups show the state the widget has now (normal, read-only, marked).
    const int iEnabledState = iState == TK_Disabled ? (fIsMarked(pclWidget) ? TK_MarkedEdit : TK_Normal) : iState;
    vSetPaletteBackground(clPalette, clBkColor(TK_Edit, iEnabledState));
    vSetPaletteForeground(clPalette, clTextColor(TK_Edit, iEnabledState));
    for (QPalette::ColorRole enRole : {QPalette::Window, QPalette::Base, QPalette::Button})
        clPalette.setColor(QPalette::Disabled, enRole, clBkColor(TK_Edit, TK_Disabled));
    vSetPaletteDisabledText(clPalette, clTextColor(TK_Edit, TK_Disabled));
}

// A selected text that does not read on the tree's ground (the built-in
// scheme's white on silver) takes the classic selection colour, navy on a
// light ground, light yellow on a dark one; the scheme keeps its value.
QColor clTreeSelectedText(int iType)
{
    const QColor clGround = clBkColor(iType);
    const QColor clFallback = qGray(clGround.rgb()) > 127 ? QColor(0x00, 0x00, 0x80) : QColor(0xFF, 0xFF, 0x99);
    return clReadableOn(clTextColor(iType, TK_Selected), clGround, clFallback);
}

} // namespace

QColor clReadableOn(const QColor& clText, const QColor& clGround, const QColor& clFallback)
{
    constexpr int iMinContrast = 64;
    return qAbs(qGray(clText.rgb()) - qGray(clGround.rgb())) < iMinContrast ? clFallback : clText;
}

bool fHasOwnSchemePalette(const QWidget* pclWidget)
{
    return enControlKind(pclWidget) != EN_ControlKind::Other;
}

QPalette clSchemePalette(const QWidget* pclWidget)
{
    QPalette clPalette = QApplication::palette();
    const int iType = iElementType(pclWidget);
    switch (enControlKind(pclWidget)) {
    case EN_ControlKind::Dialog:
    case EN_ControlKind::TabWidget:
        vSetPaletteRole(clPalette, QPalette::Window, clFillColor(TK_Dialog));
        vSetPaletteRole(clPalette, QPalette::WindowText, clTextColor(TK_Dialog));
        vSetPaletteRole(clPalette, QPalette::Button, clBkColor(TK_Dialog));
        vSetPaletteRole(clPalette, QPalette::ButtonText, clTextColor(TK_Dialog));
        break;
    case EN_ControlKind::Edit:
        vSetPaletteEditColours(clPalette, pclWidget);
        break;
    case EN_ControlKind::Static:
        // A static fills its area with its brush and writes on it.
        vSetPaletteRole(clPalette, QPalette::Window, clFillColor(iType));
        vSetPaletteForeground(clPalette, clTextColor(iType));
        break;
    case EN_ControlKind::Separator:
    case EN_ControlKind::GroupBox:
        // Transparent: the dialog shows through.
        vSetPaletteForeground(clPalette, clTextColor(iType));
        break;
    case EN_ControlKind::CheckBox:
    case EN_ControlKind::RadioButton:
    case EN_ControlKind::TabBar:
        vSetPaletteForeground(clPalette, clTextColor(iType));
        vSetPaletteDisabledText(clPalette, clTextColor(iType, TK_Disabled));
        break;
    case EN_ControlKind::PushButton:
    case EN_ControlKind::BitmapButton:
    case EN_ControlKind::PushLike:
        vSetPaletteElement(clPalette, iType);
        vSetPaletteDisabledText(clPalette, clTextColor(iType, TK_Disabled));
        break;
    case EN_ControlKind::TreeView:
        vSetPaletteElement(clPalette, iType);
        // The selected item shows the selected text on the normal background;
        // a disabled tree keeps the normal text.
        vSetPaletteRole(clPalette, QPalette::Highlight, clBkColor(iType));
        vSetPaletteRole(clPalette, QPalette::HighlightedText, clTreeSelectedText(iType));
        vSetPaletteDisabledText(clPalette, clTextColor(iType));
        break;
    case EN_ControlKind::ReportList:
        vSetPaletteElement(clPalette, iType);
        vSetPaletteRole(clPalette, QPalette::Base, clBkColor(iType, TK_EvenRow));
        vSetPaletteRole(clPalette, QPalette::AlternateBase, clBkColor(iType, TK_OddRow));
        vSetPaletteRole(clPalette, QPalette::Highlight, clBkColor(iType, TK_Selected));
        vSetPaletteRole(clPalette, QPalette::HighlightedText, clTextColor(iType, TK_Selected));
        break;
    case EN_ControlKind::Header:
        vSetPaletteBackground(clPalette, clBkColor(iType, TK_ColumnHeader));
        vSetPaletteForeground(clPalette, clTextColor(iType, TK_ColumnHeader));
        break;
    case EN_ControlKind::ComboBox:
        vSetPaletteElement(clPalette, iType);
        // A disabled drop-down list looks like a disabled edit field.
        for (QPalette::ColorRole enRole : {QPalette::Window, QPalette::Base, QPalette::Button})
            clPalette.setColor(QPalette::Disabled, enRole, clBkColor(TK_Edit, TK_Disabled));
        vSetPaletteDisabledText(clPalette, clTextColor(TK_Edit, TK_Disabled));
        break;
    case EN_ControlKind::ProgressBar:
        vSetPaletteElement(clPalette, iType);
        vSetPaletteRole(clPalette, QPalette::Highlight, clTextColor(iType));
        vSetPaletteForeground(clPalette, clTextColor(TK_Dialog));
        break;
    case EN_ControlKind::Other:
        break;
    default:
        vSetPaletteElement(clPalette, iType);
        break;
    }
    return clPalette;
}

} // namespace Tintkit
