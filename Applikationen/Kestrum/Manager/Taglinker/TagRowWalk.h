// Visits the rows of the tag link view's property list in list order, the
// rows of a collapsed category standing in for its header (their row index
// is then -1), as the rows that steer other rows look for them.
#pragma once

#include "UiTools/PropertyList/CPropertyGroupRow.h"
#include "UiTools/PropertyList/CPropertyList.h"

template <class TVisit>
void vForEachValueRow(const CPropertyList& clList, TVisit&& fnVisit)
{
    for (int i = 0; i < clList.iGetRowCount(); ++i) {
        CPropertyRow* pclRow = clList.pGetRow(i);
        if (pclRow->fIsGroup() && !pclRow->fIsExpanded()) {
            const auto* pclGroup = static_cast<const CPropertyGroupRow*>(pclRow);
            for (int j = 0; j < pclGroup->iGetHiddenCount(); ++j)
                fnVisit(pclGroup->pGetHiddenAt(j), -1);
        } else if (!pclRow->fIsGroup()) {
            fnVisit(pclRow, i);
        }
    }
}
