// The vocabulary of the colour scheme: colour values (0x00BBGGRR, red in the
// low byte), the element types every colour request names and the states of
// the ...Ex requests.
#pragma once

#include <QColor>

#include <cstdint>

using COLORREF = std::uint32_t;

namespace Tintkit {

enum EN_ElementType {
    TK_Dialog = 1,
    TK_Edit = 2,
    TK_Static = 3,
    TK_PushButton = 4,
    TK_GroupBox = 5,
    TK_CheckBox = 6,
    TK_RadioButton = 7,
    TK_TreeView = 8,
    TK_MarkedTreeView = 9,
    TK_TabControl = 10,
    TK_ComboBox = 11,
    TK_ListBox = 12,
    TK_ReportList = 13,
    TK_ProgressBar = 14,
    TK_MarkedArea = 15,
};

enum EN_ElementState {
    TK_Normal = 0,
    TK_MarkedNormal = 1,
    TK_Hot = 2,
    TK_Pressed = 3,
    TK_ColumnHeader = 4,
    TK_EvenRow = 5,
    TK_OddRow = 6,
    TK_Selected = 8,
    TK_Disabled = 9,
    TK_MarkedEdit = 10,
    TK_ReadOnly = 11,
    TK_UnselectedTabFrame = 12,
};

constexpr COLORREF crTransparentColor = 0xFF00FF;

inline QColor clColorFromRef(COLORREF cr)
{
    return QColor(int(cr & 0xFF), int((cr >> 8) & 0xFF), int((cr >> 16) & 0xFF));
}

inline COLORREF crRefFromColor(const QColor& clColor)
{
    return COLORREF(clColor.red()) | (COLORREF(clColor.green()) << 8) | (COLORREF(clColor.blue()) << 16);
}

} // namespace Tintkit
