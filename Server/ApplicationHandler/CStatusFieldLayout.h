// The status-bar layout of an application library: the pane ids in order
// with their styles and widths. The standard panes are the stretching pane 0
// and the Caps Lock, Num Lock and Scroll Lock indicators; the application's
// fields get the small ids 1, 2, … and each new field stands right after the
// field whose id is one lower.
#pragma once

#include <QList>

class CStatusFieldLayout {
public:
    static constexpr unsigned s_auiStandardIds[4] = {0, 59137, 59138, 59139};

    CStatusFieldLayout();

    // The new field's id; its position in iPosition.
    int iAddField(int iStyle, int iWidth, int& iPosition);
    // The position of the id; -1 when it is not there.
    int iFindField(int iId) const;
    void vRemoveAt(int iPosition);

    int iGetCount() const { return int(m_clUiAryPaneIds.size()); }
    unsigned uiGetId(int iPosition) const { return m_clUiAryPaneIds.at(iPosition); }
    int iGetWidth(int iPosition) const { return int(m_clUiAryPaneWidths.at(iPosition)); }
    // The application's field among the fields only (the standard panes left out).
    int iGetFieldIndex(int iPosition) const;
    static bool fIsStandardPane(unsigned uiId);

private:
    QList<unsigned> m_clUiAryPaneIds;
    QList<unsigned> m_clUiAryPaneStyles;
    QList<unsigned> m_clUiAryPaneWidths;
};
