// The visual editor's format tool bar: the font-name and font-size boxes and
// one button per command, in the tool bar's order, each named by its command
// id. The buttons show pictures; their tool tips say what they do.
#pragma once

#include <QToolBar>

#include <functional>

class QComboBox;

class CFormatToolBar : public QToolBar {
public:
    CFormatToolBar(QWidget* pclParent, const std::function<void(int)>& fnCommand);

    QComboBox& clFontNames() const { return *m_pclFontNames; }
    QComboBox& clFontSizes() const { return *m_pclFontSizes; }
    // The button of the command; null for an id the tool bar does not carry.
    QAction* pclButton(int iCommand) const;
    // True while the box's list is open: the tool-bar update leaves it alone.
    static bool fIsDropped(const QComboBox& clBox);

private:
    QComboBox* m_pclFontNames = nullptr;
    QComboBox* m_pclFontSizes = nullptr;
};
