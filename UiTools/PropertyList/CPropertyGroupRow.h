// A category header of the property list: the group's text in bold with a
// triangle; collapsing it takes its rows out of the list and keeps them
// until it expands again.
#pragma once

#include "UiTools/PropertyList/CPropertyRow.h"

#include <vector>

class CPropertyGroupRow : public CPropertyRow {
    Q_OBJECT
public:
    CPropertyGroupRow(const QString& clStrGroup, CPropertyList* pclList);
    ~CPropertyGroupRow() override;

    // A header has no editor.
    bool fShowAt(const QRect& clCell) override;
    void vHide() override;
    bool fIsGroup() const override;
    bool fIsExpanded() const override;
    void vToggle() override;
    int iGetHiddenCount() const { return static_cast<int>(m_vecHidden.size()); }
    // The collapsed rows in list order (0 the first under the header).
    CPropertyRow* pGetHiddenAt(int iIndex) const
    {
        return m_vecHidden.at(m_vecHidden.size() - 1 - static_cast<size_t>(iIndex)).get();
    }

private:
    bool m_fExpanded = true;
    // In reverse list order: expanding inserts each right after the header.
    std::vector<CPropertyRowPtr> m_vecHidden;
};
