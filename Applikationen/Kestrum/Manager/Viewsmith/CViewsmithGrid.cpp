/*
 * Shows the records of a data view as rows of m_clModel, which works on the row cache m_clCache.
 * vAttach hands both the open data view and its field types and titles; vDetach takes them away
 * again. An edited value goes from the delegate into the cache, which holds one row, and that row
 * is written when the current row changes, on Enter or through fWriteRowCache. If the write is
 * refused and the user wants to retry, the selection returns to the held row, with m_fRestoringRow
 * keeping that move from starting another write.
 */
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithGrid.h"

#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/OP_FIELDVALUETYPE.h"
#include "Applikationen/Kestrum/Datenbank/DBFieldBinding/CDBFieldBinding.h"
#include "Applikationen/Kestrum/Datenbank/DataView/CDataView.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridSearchDlg.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CGridValueLists.h"
#include "Applikationen/Kestrum/Manager/Viewsmith/CViewsmithCellDelegate.h"
#include "BasicTools/CInteraction.h"
#include "Controls/Tintkit/TintkitColors.h"
#include "Exception/CKestrumException.h"
#include "Exception/EngineMessages.h"
#include "Platform/System/MessageBoxTypes.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <chrono>

namespace {

constexpr int s_iRowHeight = 25;
// The menu finds the chosen command by comparing action pointers; these numbers are just stored as
// the actions' data.
constexpr int s_iDeleteCommand = 101;
constexpr int s_iSearchCommand = 100;

// The cache's time source. The steady clock does not jump when the system time is set, so
// differences between two calls stay valid; a single value has no calendar meaning.
qint64 llSteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// m_clModel is built on m_clCache, so the cache has to stay declared before the model in the
// class. The currency code is empty until vAttach sets it.
CViewsmithGrid::CViewsmithGrid(QWidget* pclParent)
    : QTableView(pclParent),
      m_clCache([this](const QString& clStrQuestion, const CException& clCause) { return fAskRetry(clStrQuestion, clCause); }, &llSteadyMs,
                QString()),
      m_clModel(m_clCache)
{
    setObjectName(QStringLiteral("1006"));
    setModel(&m_clModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(s_iRowHeight);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    // The callbacks read the grid's members when they are called, so a later vSetProject or
    // vAttach takes effect without a new delegate. The grid is the delegate's parent and deletes
    // it.
    setItemDelegate(new CViewsmithCellDelegate([this](int iColumn) { return m_clCache.lValueType(iColumn); },
                                               [this](long lType) { return cStrAryValueList(lType); },
                                               [this](QString& clStrText, long lType, QWidget* pclEditor) { return fEditText(clStrText, lType, pclEditor); },
                                               this));
    vApplyColors();
}

void CViewsmithGrid::vSetProject(CDaoDatabase* pclProject, CApplikationInterface* pclInterface)
{
    m_pclProject = pclProject;
    m_pclInterface = pclInterface;
}

// Empty without a project or when reading the values fails. A failure is reported here and not
// passed on, because the delegate calls this from within Qt's event handling, which exceptions
// must not cross.
QStringList CViewsmithGrid::cStrAryValueList(long lValueType)
{
    if (!m_pclProject)
        return QStringList();
    try {
        return CGridValueLists::cStrAryValues(lValueType, *m_pclProject);
    } catch (CPellmoorException& e) {
        vLeaveOutEngineMessages(e);
        e.ReportError(MB_OK);
    } catch (CException& e) {
        CKestrumException clReport(e);
        vLeaveOutEngineMessages(clReport);
        clReport.ReportError(MB_OK);
    }
    return QStringList();
}

bool CViewsmithGrid::fEditText(QString& clStrText, long lValueType, QWidget* pclEditor)
{
    // The HTML-safe text opens on its text page alone; the other texts also offer source and design.
    constexpr unsigned s_uiTextPage = 1;
    // The pages are bits: 7 is 1 + 2 + 4, so the text page's bit is included.
    constexpr unsigned s_uiAllPages = 7;
    return CInteraction::instance().fEditTextModal(clStrText, pclEditor, 1, lValueType == FVT_HtmlText ? s_uiTextPage : s_uiAllPages, m_pclProject,
                                                   m_pclInterface);
}

// Reads the scheme's colours anew on each call, so it has to run again after a change of scheme.
// Base and AlternateBase are the two row colours that setAlternatingRowColors switches between.
void CViewsmithGrid::vApplyColors()
{
    QPalette clPalette = palette();
    clPalette.setColor(QPalette::Window, Tintkit::clColorFromRef(Crf_GetBkColor(12)));
    clPalette.setColor(QPalette::Base, Tintkit::clColorFromRef(Crf_GetBkColorEx(13, 6)));
    clPalette.setColor(QPalette::AlternateBase, Tintkit::clColorFromRef(Crf_GetBkColorEx(13, 5)));
    setPalette(clPalette);
    viewport()->update();
}

// Collects types and titles in field order, so that entry i of both belongs to column i. The grid
// keeps a pointer to clView, which must therefore stay alive until vDetach. clBindings is needed
// during the call only.
void CViewsmithGrid::vAttach(CDataView& clView, CDBFieldBinding& clBindings, const QString& clStrCurrencyCode, CounterSink fnCounter)
{
    vDetach();
    try {
        std::vector<long> alTypes;
        QStringList clStrAryTitles;
        for (int i = 0; i < clView.GetFieldCount(); ++i) {
            CDaoFieldInfo clInfo;
            clView.GetFieldInfo(i, clInfo);
            // FindFirst moves clBindings to the row it finds, so the type and name read below
            // belong to field i.
            if (!clBindings.FindFirst(QStringLiteral("FieldName = %1").arg(cStrSqlTextLiteral(clInfo.m_strName))))
                THROW_KESTRUM(QStringLiteral("Ermitteln eines FeldNamens aus der FieldBindingTabelle nicht möglich"));
            alTypes.push_back(clBindings.m_lType);
            clStrAryTitles << clBindings.m_clStrName;
        }
        m_clCache.vSetCurrencyCode(clStrCurrencyCode);
        m_clCache.vAttach(&clView, std::move(alTypes));
        m_pclView = &clView;
        m_fnCounter = std::move(fnCounter);
        // Comes after the cache is attached, since a model reset makes the view ask for rows and
        // cells again.
        m_clModel.vReset(clStrAryTitles);
    } catch (CException& e) {
        // Undoes a half-finished attach: the grid is left empty, not with the fields of one view
        // and the titles of another.
        vDetach();
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Setzen eines neuen Recordsets"), e);
    }
    // Position 0, as no record is selected yet.
    if (m_fnCounter)
        m_fnCounter(m_clCache.lRecordCount(), 0);
}

// A held row's changes are lost here, so a caller that wants them kept calls fWriteRowCache first.
// It may be called with nothing attached, as vAttach does at its start. Dropping the counter
// callback keeps later row moves from reporting to the former owner.
void CViewsmithGrid::vDetach()
{
    m_clCache.vDetach();
    m_clModel.vReset();
    m_pclView = nullptr;
    m_fnCounter = nullptr;
}

bool CViewsmithGrid::fAskRetry(const QString& clStrQuestion, const CException& clCause)
{
    return iReportWithoutEngineMessages(clStrQuestion, clCause, MB_RETRYCANCEL | MB_ICONQUESTION) == IDRETRY;
}

// The target row -1 stands for no row, so a held row has to be left whichever it is. Its number is
// read beforehand because leaving may release it, and it is needed to put the selection back when
// the user stays.
bool CViewsmithGrid::fWriteRowCache()
{
    const long lHeld = m_clCache.lCachedRow();
    const bool fGoOn = m_clModel.fLeaveRow(-1);
    if (!fGoOn && lHeld >= 0)
        vSelectRow(lHeld);
    return fGoOn;
}

// Runs after Qt has moved the current cell, so a refused move has to be taken back. Example: row 4
// is held and the user clicks row 7; fLeaveRow(7) returns false, the current cell goes back to row
// 4 and the counter shows 5. Moves within the held row write nothing.
void CViewsmithGrid::currentChanged(const QModelIndex& clCurrent, const QModelIndex& clPrevious)
{
    QTableView::currentChanged(clCurrent, clPrevious);
    if (m_fRestoringRow || !clCurrent.isValid())
        return;
    const long lHeld = m_clCache.lCachedRow();
    if (lHeld >= 0 && clCurrent.row() != lHeld && !m_clModel.fLeaveRow(clCurrent.row())) {
        // Retry: the user stays on the row that could not be written.
        m_fRestoringRow = true;
        // Calls currentChanged again; the flag makes that inner call return early.
        setCurrentIndex(m_clModel.index(static_cast<int>(lHeld), clCurrent.column()));
        m_fRestoringRow = false;
        vShowCounter(lHeld);
        return;
    }
    vShowCounter(clCurrent.row());
}

// Turns the 0-based row into a 1-based position. With 10 records, row 0 gives 1 and row 9 gives
// 10; row 10, the new-record row, and -1 give 0.
void CViewsmithGrid::vShowCounter(long lRow)
{
    if (!m_fnCounter)
        return;
    const long lCount = m_clCache.lRecordCount();
    m_fnCounter(lCount, lRow >= 0 && lRow < lCount ? lRow + 1 : 0);
}

void CViewsmithGrid::vSelectRow(long lRow)
{
    // Without a current cell the column is -1, hence the qMax: the first column is taken.
    const QModelIndex clIndex = m_clModel.index(static_cast<int>(lRow), qMax(0, currentIndex().column()));
    // While the flag is set, currentChanged neither writes the held row nor tells the counter,
    // which is why the counter is told at the end.
    m_fRestoringRow = true;
    setCurrentIndex(clIndex);
    selectRow(static_cast<int>(lRow));
    m_fRestoringRow = false;
    scrollTo(clIndex);
    vShowCounter(lRow);
}

// Also false while no data view is attached.
bool CViewsmithGrid::fRecordsUpdatable() const
{
    return m_pclView && m_pclView->CanUpdate();
}

long CViewsmithGrid::lSelectedRow() const
{
    const QModelIndexList clSelected = selectionModel()->selectedRows();
    return clSelected.isEmpty() ? -1 : clSelected.first().row();
}

void CViewsmithGrid::contextMenuEvent(QContextMenuEvent* pclEvent)
{
    // A click's request may reach the grid through its viewport or itself;
    // its screen position names the row either way. The keyboard's is for
    // the current row.
    const QModelIndex clHit = pclEvent->reason() == QContextMenuEvent::Mouse
                                  ? indexAt(viewport()->mapFromGlobal(pclEvent->globalPos()))
                                  : currentIndex();
    const long lRow = clHit.isValid() ? clHit.row() : -1;
    // The deletion takes the selected record: the click selected the row it
    // hit, unless the row being left had to stay.
    const long lSelected = lSelectedRow();
    QMenu clMenu(this);
    QAction* pclDelete = clMenu.addAction(QStringLiteral("Datensatz löschen"));
    pclDelete->setData(s_iDeleteCommand);
    // The row hit must be the selected one and hold a record: with 10 records, row 10 is the
    // new-record row and cannot be deleted.
    pclDelete->setEnabled(lRow >= 0 && lRow == lSelected && lRow < m_clCache.lRecordCount() && fRecordsUpdatable());
    clMenu.addSeparator();
    QAction* pclSearch = clMenu.addAction(QStringLiteral("Suchen ..."));
    pclSearch->setData(s_iSearchCommand);
    // While the menu is open, the counter names the record a deletion would take, or just the
    // record count if none can be deleted.
    vShowCounter(pclDelete->isEnabled() ? lRow : -1);
    // Null when the menu is closed without a choice, which matches neither action.
    const QAction* pclChosen = clMenu.exec(pclEvent->globalPos());
    if (pclChosen == pclDelete)
        OnDeleteRecord(lSelected);
    else if (pclChosen == pclSearch)
        OnSearch(lRow, clHit.isValid() ? clHit.column() : 0);
}

void CViewsmithGrid::OnDeleteRecord(long lRow)
{
    if (CInteraction::instance().iMessageBox(QStringLiteral("Wollen Sie den aktuell selektierten Datensatz wirklich löschen?"),
                                             MB_YESNO | MB_ICONQUESTION, QStringLiteral("Datensatz löschen?")) != IDYES) {
        setFocus();
        return;
    }
    try {
        m_clModel.vDeleteRow(lRow);
    } catch (const CException& e) {
        iReportWithoutEngineMessages(QStringLiteral("Fehler beim Löschen eines Datensatzes"), e);
    }
    // Told again by hand, since the count may have changed without the current cell moving.
    vShowCounter(currentIndex().row());
}

// A search opened beside the cells has row -1 and starts at row 0 with an empty text; otherwise it
// starts at the row hit with that cell's text. The dialog is modal, so its callbacks into the grid
// end with this call.
void CViewsmithGrid::OnSearch(long lRow, int iColumn)
{
    const long lStart = lRow < 0 ? 0 : lRow;
    const QString clStrText = lRow < 0 ? QString() : m_clCache.cStrCellText(lRow, iColumn);
    CGridSearchDlg clDialog(
        lStart, m_clCache.lRecordCount(), [this](long lRecord) { return m_clCache.cStrAryRecordTexts(lRecord); },
        [this](long lFound) { vSelectRow(lFound); }, clStrText, this);
    clDialog.exec();
}

// False only when there is no current cell; true also when no editable cell follows and the
// current one stays.
bool CViewsmithGrid::fMoveToEditableCell(bool fForward)
{
    const QModelIndex clCurrent = currentIndex();
    if (!clCurrent.isValid())
        return false;
    const int iColumns = m_clModel.columnCount();
    // The row after the new-record row counts only once the new record holds a change.
    const long lRows = m_clCache.lRowCount() + (m_clModel.fIsNewRecordRow(m_clCache.lCachedRow()) ? 1 : 0);
    int iRow = clCurrent.row();
    int iColumn = clCurrent.column();
    // With 3 columns, forward from row 2, column 2 leads to row 3, column 0, and backward from row
    // 2, column 0 to row 1, column 2. A valid current cell implies at least one column, so the row
    // keeps changing and the loop ends.
    for (;;) {
        iColumn += fForward ? 1 : -1;
        if (iColumn >= iColumns) {
            iColumn = 0;
            ++iRow;
        } else if (iColumn < 0) {
            iColumn = iColumns - 1;
            --iRow;
        }
        // Forward stops at the last row, backward at row 0.
        if (iRow < 0 || iRow >= lRows)
            return true;
        const QModelIndex clNext = m_clModel.index(iRow, iColumn);
        if (m_clModel.flags(clNext) & Qt::ItemIsEditable) {
            setCurrentIndex(clNext);
            // The move may run into a refused write, and currentChanged then goes back to the held
            // row; in that case no editor is opened.
            if (currentIndex() == clNext)
                edit(clNext);
            return true;
        }
    }
}

void CViewsmithGrid::closeEditor(QWidget* pclEditor, QAbstractItemDelegate::EndEditHint eHint)
{
    // The editor's value is in the row cache already (the delegate commits before it closes).
    vDropRowAfterNewRecordLater();
    // Qt would answer this hint by submitting the model. The grid passes NoHint, which just closes
    // the editor, and writes the row itself.
    if (eHint == QAbstractItemDelegate::SubmitModelCache) {
        QTableView::closeEditor(pclEditor, QAbstractItemDelegate::NoHint);
        // Enter; a move to another row writes the row itself (currentChanged).
        if (currentIndex().isValid() && currentIndex().row() == m_clCache.lCachedRow())
            fWriteRowCache();
        return;
    }
    if (eHint != QAbstractItemDelegate::EditNextItem && eHint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(pclEditor, eHint);
        return;
    }
    // With the original hint Qt would choose the next cell by its own rule. The old editor is
    // closed first, because the move may open a new one.
    QTableView::closeEditor(pclEditor, QAbstractItemDelegate::NoHint);
    fMoveToEditableCell(eHint == QAbstractItemDelegate::EditNextItem);
}

// Qt's one-argument edit, used by fMoveToEditableCell, comes through here too. With 10 records,
// editing row 10 makes row 11 appear and scrolls to it.
bool CViewsmithGrid::edit(const QModelIndex& clIndex, EditTrigger eTrigger, QEvent* pclEvent)
{
    if (!QTableView::edit(clIndex, eTrigger, pclEvent))
        return false;
    if (m_clModel.fIsNewRecordRow(clIndex.row())) {
        m_clModel.vShowRows(true);
        scrollTo(m_clModel.index(clIndex.row() + 1, clIndex.column()));
    }
    return true;
}

void CViewsmithGrid::vDropRowAfterNewRecordLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested when the queued call runs, not when it was queued: if Tab has meanwhile
            // opened another cell of the new record, the row stays.
            if (state() != QAbstractItemView::EditingState || !m_clModel.fIsNewRecordRow(currentIndex().row()))
                m_clModel.vShowRows();
        },
        Qt::QueuedConnection);
}

void CViewsmithGrid::keyPressEvent(QKeyEvent* pclEvent)
{
    if (pclEvent->key() == Qt::Key_Tab || pclEvent->key() == Qt::Key_Backtab) {
        // Qt usually reports Shift+Tab as Key_Backtab; a Key_Tab with Shift held counts as
        // backward as well.
        fMoveToEditableCell(pclEvent->key() == Qt::Key_Tab && !(pclEvent->modifiers() & Qt::ShiftModifier));
        pclEvent->accept();
        return;
    }
    // Escape outside a cell editor drops the held row's changes, also those
    // kept after "Wiederholen" on a refused write.
    if (pclEvent->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState && m_clCache.lCachedRow() >= 0) {
        m_clModel.vDiscardRow();
        vShowCounter(currentIndex().row());
        pclEvent->accept();
        return;
    }
    QTableView::keyPressEvent(pclEvent);
}
