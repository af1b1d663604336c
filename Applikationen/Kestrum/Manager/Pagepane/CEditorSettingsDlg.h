// Dialog 171: the editing component's five display options as the bits of
// setting 12 (1, 2, 4, 8, 16 for the commands 23, 24, 25, 55, 56).
#pragma once

#include <QDialog>

#include <cstdint>

class CEditorSettingsDlg : public QDialog {
public:
    CEditorSettingsDlg(QWidget* pclParent, std::uint32_t dwBits);
    std::uint32_t dwBits() const;
    // The option commands, in the order of the bits.
    static constexpr int s_aiCommands[] = {23, 24, 25, 55, 56};
};
