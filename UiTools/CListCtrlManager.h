// The owner-drawn list as a table filled from parallel string lists: one list
// per column plus optional ids (the rows' item data) and tooltips; rows are
// read back and removed in the same shape, sorted by any column with
// type-aware comparisons, and selections remembered by the texts of a column.
#pragma once

#include "UiTools/COwnerDrawListCtrl.h"

#include <QCollator>
#include <QMap>
#include <QStringList>

class CListCtrlManager : public COwnerDrawListCtrl {
    Q_OBJECT
public:
    // Column alignments as the list's column formats.
    enum { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };
    // Compare types of the columns; every other value compares as text without case.
    enum { ColumnText = 0, ColumnNumber = 2, ColumnDateTime = 3, ColumnCurrency = 4, ColumnFileVersion = 5 };
    // Row states for the getters and removers (0: every row).
    enum { LVIS_FOCUSED = 1, LVIS_SELECTED = 2 };

    explicit CListCtrlManager(QWidget* pclParent = nullptr);

    void vSetColumns(const QStringList& clStrAryTitles, const QList<int>& aiAlignments = {},
                     const QList<int>& aiColumnTypes = {});

    // One list per column; with fToolTips one more list of the rows' tooltips.
    // Without ids a row's id is its position. A list shorter than the first
    // raises "Fehler bei SetItemText …", a missing column list too.
    void vSetListEntries(const QList<qint64>* paiIds, bool fToolTips, const QList<QStringList>& aclLists);
    void vAddListEntries(const QList<qint64>* paiIds, bool fToolTips, const QList<QStringList>& aclLists);
    void vAddListEntry(qint64 lId, bool fToolTip, const QStringList& clStrAryTexts);
    void vInsertRows(const QList<qint64>* paiIds, bool fToolTips, const QList<QStringList>& aclLists);

    // Outputs not wanted are passed as null; the lists are emptied first.
    void vGetSelectedIds(QList<qint64>& aiIds) const;
    void vGetSelectedEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const;
    void vGetAllEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const;
    void vGetEntriesWithState(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const;
    void vGetEntries(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists) const;

    // As the getters; the rows are removed as well.
    void vRemoveSelectedEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists);
    void vRemoveAllEntries(QList<qint64>* paiIds, const QList<QStringList*>& apclLists);
    void vRemoveEntriesWithState(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists);
    void vRemoveSelectedIds(QList<qint64>* paiIds) { vRemoveSelectedEntries(paiIds, {}); }
    void vRemoveAllIds(QList<qint64>* paiIds) { vRemoveAllEntries(paiIds, {}); }

    bool fSetItemText(int iRow, const QString& clStrText, int iColumn);
    void vGetItemText(int iRow, QString& clStrText, int iColumn) const;
    bool fFindRowByText(const QString& clStrText, int iColumn, int& iRow) const;

    void vRememberSelection(int iColumn);
    void vRestoreSelection(int iColumn);
    // Where the next insertion goes; reset to the end after it.
    void vSetInsertPosition(int iRow) { m_iInsertPosition = iRow; }

    qint64 lGetFirstSelectedId() const;
    int iFindItemById(qint64 lId) const;
    qint64 lGetItemId(int iRow) const { return lGetItemData(iRow); }
    bool fSetItemId(int iRow, qint64 lId);

    void vSetAutoColumnWidth(bool fOn) { m_fAutoColumnWidth = fOn; }
    bool fGetAutoColumnWidth() const { return m_fAutoColumnWidth; }
    void vSetAutoSelectFirst(bool fOn) { m_fAutoSelectFirst = fOn; }
    bool fGetAutoSelectFirst() const { return m_fAutoSelectFirst; }
    // Switching on installs iCompareRows unless a compare function is set.
    void vSetSortable(bool fOn);
    bool fIsSortable() const { return m_fSortable; }

    void vDeleteAllEntries();

    static int iCompareRows(const QTreeWidgetItem* pclRow1, const QTreeWidgetItem* pclRow2, int iColumn,
                            int iDirection, qintptr lUser);

protected:
    void resizeEvent(QResizeEvent* pclEvent) override;

private:
    bool fRowMatches(int iRow, int iStates) const;
    void vTakeEntries(int iStates, QList<qint64>* paiIds, const QList<QStringList*>& apclLists, bool fRemove);
    int iCompareTexts(const QString& clStr1, const QString& clStr2, int iColumn) const;

    // Texts compare without case in the user's collation (umlauts beside their vowels).
    QCollator m_clCollator;
    QList<int> m_aiColumnTypes;
    QList<int> m_aiAlignments;
    QMap<int, QStringList> m_mapSelectionByColumn;
    int m_iInsertPosition = -1;
    bool m_fAutoColumnWidth = false;
    bool m_fAutoSelectFirst = true;
    bool m_fSortable = false;
    bool m_fFitting = false;
};
