// What a record list filler makes of a record list: the columns (title,
// alignment, compare kind) and the rows (an id and one text per column).
// Kept apart from the list control so that the filling rules run without a
// window; vApplyTo hands the result to a list.
#pragma once

#include <QList>
#include <QStringList>

class CListCtrlManager;

struct CFilledList {
    QStringList clStrAryTitles;
    QList<int> aiAlignments;
    QList<int> aiCompareKinds;
    QList<qint64> aiIds;
    // One text list per column, each as long as the id list.
    QList<QStringList> aclColumns;

    bool fHasColumns() const { return !clStrAryTitles.isEmpty(); }
    // Appends a column with its texts.
    void vAddColumn(const QString& clStrTitle, int iAlignment, int iCompareKind, const QStringList& clStrAryTexts);
    // Replaces the list's columns and rows; a list without columns leaves it as it is.
    void vApplyTo(CListCtrlManager& clList) const;
};
