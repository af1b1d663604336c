// The grid of the data-view grid manager (control 1006): the records of the
// data view as rows of a virtual model, titled and formatted by the data
// view's FIELDBINDING rows, one more row for a new record, the row being
// edited written back when the user leaves it, and a context menu that
// deletes a record or searches the records.
#pragma once

#include "Applikationen/Kestrum/Manager/Viewsmith/CDataGridModel.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridRowCache.h"

#include <QTableView>

#include <functional>

class CApplikationInterface;
class CDaoDatabase;
class CDataView;
class CDBFieldBinding;

class CViewsmithGrid : public QTableView {
public:
    // Told the record count and the position (1-based) of the selected
    // record; position 0 on the new-record row.
    using CounterSink = std::function<void(long lCount, long lPosition)>;

    explicit CViewsmithGrid(QWidget* pclParent);

    // The project whose resources and documents the value lists of image and
    // link cells offer, and whose text editor edits text cells.
    void vSetProject(CDaoDatabase* pclProject, CApplikationInterface* pclInterface);

    // Shows the data view's records; throws "Fehler beim Setzen eines neuen
    // Recordsets" when a field has no FIELDBINDING row.
    void vAttach(CDataView& clView, CDBFieldBinding& clBindings, const QString& clStrCurrencyCode, CounterSink fnCounter);
    // Forgets the records without writing anything.
    void vDetach();
    bool fHasPendingRow() const { return m_clCache.lCachedRow() >= 0; }
    // Writes the row being edited; false when the user chose to stay on it.
    bool fWriteRowCache();
    // A record was written or deleted since the flag was last cleared.
    bool fChanged() const { return m_clCache.fChanged(); }
    void vClearChanged() { m_clCache.vClearChanged(); }
    // The colours of the scheme.
    void vApplyColors();

    // The commands of the context menu: the deletion of the row's record
    // (the menu gives the selected row), the search from the row and cell
    // the user clicked.
    void OnDeleteRecord(long lRow);
    void OnSearch(long lRow, int iColumn);
    // Selects the row, makes it visible and tells the counter.
    void vSelectRow(long lRow);
    using QTableView::edit;

protected:
    void currentChanged(const QModelIndex& clCurrent, const QModelIndex& clPrevious) override;
    void contextMenuEvent(QContextMenuEvent* pclEvent) override;
    void keyPressEvent(QKeyEvent* pclEvent) override;
    // Tab and Shift+Tab in an open cell editor follow the grid's rule too;
    // Enter writes the row, as leaving it does.
    void closeEditor(QWidget* pclEditor, QAbstractItemDelegate::EndEditHint eHint) override;
    // An editor opened on the new-record row shows the row after it.
    bool edit(const QModelIndex& clIndex, EditTrigger eTrigger, QEvent* pclEvent) override;

private:
    QStringList cStrAryValueList(long lValueType);
    bool fEditText(QString& clStrText, long lValueType, QWidget* pclEditor);
    bool fAskRetry(const QString& clStrQuestion, const CException& clCause);
    void vShowCounter(long lRow);
    bool fRecordsUpdatable() const;
    // The first selected row, -1 when none is.
    long lSelectedRow() const;
    // Tab and Shift+Tab: the next (previous) editable cell, row after row.
    bool fMoveToEditableCell(bool fForward);
    // Takes the row after the new-record row away again once nothing is
    // edited there; queued, since the editor closes in the middle of a move.
    void vDropRowAfterNewRecordLater();

    CGridRowCache m_clCache;
    CDataGridModel m_clModel;
    CDataView* m_pclView = nullptr;
    CDaoDatabase* m_pclProject = nullptr;
    CApplikationInterface* m_pclInterface = nullptr;
    CounterSink m_fnCounter;
    bool m_fRestoringRow = false;
};
