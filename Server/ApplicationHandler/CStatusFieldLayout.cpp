// The status-bar layout of the application's fields.
#include "Server/ApplicationHandler/CStatusFieldLayout.h"

#include <algorithm>

// The three lists run in parallel: one position describes one pane in all of them. Pane 0 starts
// with width 200, the indicators with 0.
CStatusFieldLayout::CStatusFieldLayout()
{
    for (unsigned uiId : s_auiStandardIds) {
        m_clUiAryPaneIds.append(uiId);
        m_clUiAryPaneStyles.append(0);
        m_clUiAryPaneWidths.append(uiId == 0 ? 200 : 0);
    }
}

bool CStatusFieldLayout::fIsStandardPane(unsigned uiId)
{
    return std::find(std::begin(s_auiStandardIds), std::end(s_auiStandardIds), uiId) != std::end(s_auiStandardIds);
}

// Takes the lowest free id and remembers where the id below it stands. From the standard panes
// alone, the first field gets id 1 at position 1, the next id 2 at position 2. If field 1 is then
// removed, the next call reuses id 1 and inserts it before field 2.
int CStatusFieldLayout::iAddField(int iStyle, int iWidth, int& iPosition)
{
    unsigned uiId = 1;
    int iBelow = 0;
    while (true) {
        const int iAt = int(m_clUiAryPaneIds.indexOf(uiId));
        if (iAt < 0)
            break;
        iBelow = iAt;
        ++uiId;
    }
    iPosition = m_clUiAryPaneIds.isEmpty() ? 0 : iBelow + 1;
    m_clUiAryPaneIds.insert(iPosition, uiId);
    m_clUiAryPaneStyles.insert(iPosition, unsigned(iStyle));
    m_clUiAryPaneWidths.insert(iPosition, unsigned(iWidth));
    return int(uiId);
}

int CStatusFieldLayout::iFindField(int iId) const
{
    // Rejects 0, which would find the stretching pane, and negative ids, which would turn into
    // large unsigned values.
    return iId <= 0 ? -1 : int(m_clUiAryPaneIds.indexOf(unsigned(iId)));
}

void CStatusFieldLayout::vRemoveAt(int iPosition)
{
    m_clUiAryPaneIds.removeAt(iPosition);
    m_clUiAryPaneStyles.removeAt(iPosition);
    m_clUiAryPaneWidths.removeAt(iPosition);
}

// With the ids 0, 1, 2, 59137, position 2 gives index 1, since only id 1 counts before it.
int CStatusFieldLayout::iGetFieldIndex(int iPosition) const
{
    int iIndex = 0;
    for (int i = 0; i < iPosition; ++i)
        if (!fIsStandardPane(m_clUiAryPaneIds.at(i)))
            ++iIndex;
    return iIndex;
}
