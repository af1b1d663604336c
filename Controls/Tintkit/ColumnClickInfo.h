// The column click a report list's header sends in the scheme: which column
// was clicked and the list's sort style before and after the click. The
// list's sort style is its header's sort indicator: shown ascending
// LVS_SORTASCENDING, shown descending LVS_SORTDESCENDING, hidden 0. The
// record goes to the list first, which may handle it itself (accepting the
// event), and else to the list's parent, which sorts.
#pragma once

#include <QEvent>
#include <QPoint>

class QWidget;

namespace Tintkit {

inline constexpr int LVN_COLUMNCLICK = -108;
inline constexpr int LVS_SORTASCENDING = 0x10;
inline constexpr int LVS_SORTDESCENDING = 0x20;

struct ColumnClickInfo {
    QWidget* hwndFrom = nullptr; // the list
    int idFrom = 0;              // the list's identifier (its objectName as a number)
    int code = LVN_COLUMNCLICK;
    int iItem = -1;
    int iSubItem = 0; // the clicked column
    unsigned uNewState = 0;
    unsigned uOldState = 0;
    unsigned uChanged = 0;
    QPoint ptAction;
    int lParam = 0;                // the sort style after the click
    int iPreviousSortColumn = 0;   // the sort column before the click
    int iPreviousSortStyle = 0;    // the sort style before the click
};

class CColumnClickEvent : public QEvent {
public:
    explicit CColumnClickEvent(const ColumnClickInfo& clInfo);
    static QEvent::Type enEventType();
    const ColumnClickInfo& clInfo() const { return m_clInfo; }

private:
    ColumnClickInfo m_clInfo;
};

} // namespace Tintkit
