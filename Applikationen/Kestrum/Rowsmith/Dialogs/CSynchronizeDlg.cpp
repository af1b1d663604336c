// The synchronisation dialog and its worker.
#include "Applikationen/Kestrum/Rowsmith/Dialogs/CSynchronizeDlg.h"

#include "Applikationen/Kestrum/Rowsmith/Core/CDataServerClient.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "UiTools/CTextOutEditWnd.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The type of the data-view parameters that name a server-side data view.
constexpr int s_iDataViewParameter = 6;

} // namespace

// Lists the project's local data views, then asks the data server for its own and merges both into
// one list. Each run goes from vStartWorker, which disables the controls, to vRunAction on the
// thread and back through a queued vWorkerDone, which enables them again. Row n of the list shows
// m_clEntries[n], so entries and rows must be appended together and in the same order.
// m_fWorkerDone is read and written on the dialog's thread, not by vRunAction. A started thread
// has to be joined before the next run or the destruction of the dialog, which vStartWorker and
// vStopWorker see to.
CSynchronizeDlg::CSynchronizeDlg(CDaoDatabase* pclProjectDatabase, QWidget* pclParent)
    : QDialog(pclParent), m_pclProjectDatabase(pclProjectDatabase),
      m_clSession(QStringLiteral("Telluvo! Datensicht-Synchronisierung")), m_clSetting(CDataServerSetting::clRead())
{
    setObjectName(QStringLiteral("SynchronizeDlg"));
    setWindowTitle(QStringLiteral("Lokale Datensichten mit Datenserver synchronisieren"));
    auto* pclLayout = new QVBoxLayout(this);
    auto* pclLabel = new QLabel(QStringLiteral("&Serverseitig verwendete Datensichten :"), this);
    pclLayout->addWidget(pclLabel);
    auto* pclRow = new QHBoxLayout;
    m_pclList = new QTreeWidget(this);
    pclLabel->setBuddy(m_pclList);
    m_pclList->setObjectName(QStringLiteral("9042"));
    m_pclList->setRootIsDecorated(false);
    m_pclList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pclList->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Letzte Aktualisierung"), QStringLiteral("Zugriff")});
    m_pclList->headerItem()->setTextAlignment(0, Qt::AlignRight);
    pclRow->addWidget(m_pclList, 1);
    auto* pclButtons = new QVBoxLayout;
    // The order counts: the first entry becomes m_apclButtons[0], which is connected to the
    // eToServer run below.
    const struct {
        const char* pszId;
        const char* pszText;
    } aclButtons[] = {{"9034", "&Zum Server >>"}, {"9035", "&Rechte ändern"}, {"9036", "&Daten ansehen"},
                      {"9040", "Auf Server &löschen"}, {"9041", "Re&importieren"}};
    for (const auto& clButton : aclButtons) {
        auto* pclButton = new QPushButton(QString::fromUtf8(clButton.pszText), this);
        pclButton->setObjectName(QString::fromLatin1(clButton.pszId));
        // Enter presses no button: it does not close the dialog either.
        pclButton->setAutoDefault(false);
        pclButtons->addWidget(pclButton);
        m_apclButtons.push_back(pclButton);
    }
    pclButtons->addStretch();
    pclRow->addLayout(pclButtons);
    pclLayout->addLayout(pclRow, 3);
    m_pclLog = new CTextOutEditWnd(&m_clLog, this);
    m_pclLog->setObjectName(QStringLiteral("9039"));
    pclLayout->addWidget(m_pclLog, 1);
    resize(760, 520);
    connect(m_apclButtons[0], &QPushButton::clicked, this, [this] { vStartWorker(eToServer); });

    // The local entries come first, as the server's reply is merged into them. The worker's queued
    // calls wait for the event loop, so they find the dialog fully built.
    vFillLocalEntries();
    vSetColumnWidths();
    vStartWorker(eEnumerate);
    vSubclassWindow(this);
}

CSynchronizeDlg::~CSynchronizeDlg()
{
    // The worker uses the session, the settings and this object, and destroying a std::thread that
    // is still joinable ends the program; so it is joined before anything is torn down.
    vStopWorker();
    // The window detaches from the log, which goes before the dialog's children do.
    delete m_pclLog;
}

void CSynchronizeDlg::vFillLocalEntries()
{
    try {
        CDaoRecordset clViews(m_pclProjectDatabase);
        // The ANY subquery yields a data view once, even when several parameters name it.
        clViews.Open(dbOpenSnapshot,
                     QStringLiteral("SELECT * FROM SOURCETABLE WHERE ID = ANY (SELECT SourceTableId From VariableParameter WHERE Type = %1 AND "
                                    "Value=\"Server\") ORDER BY Name")
                         .arg(s_iDataViewParameter),
                     dbReadOnly);
        for (; !clViews.IsEOF(); clViews.MoveNext()) {
            CSyncEntry clEntry;
            clEntry.m_strName = clViews.GetFieldValue(QStringLiteral("Name")).cStrGetText();
            clEntry.m_iId = static_cast<int>(clViews.GetFieldValue(QStringLiteral("ID")).lVal);
            m_clEntries.push_back(clEntry);
            vAddEntryRow(m_clEntries.size() - 1);
        }
    } catch (const CException& e) {
        // A failure is reported here and the constructor goes on; entries read before it stay in
        // the list.
        CKestrumException(QStringLiteral("Fehler in CSynchronizeDlg::OnInitDialog()"), e).ReportError();
    }
}

// Must be called in the order of the entries: the new item goes to the end of the list, and
// vFillRow then looks it up by the entry's index.
void CSynchronizeDlg::vAddEntryRow(size_t iEntry)
{
    auto* pclItem = new QTreeWidgetItem(m_pclList);
    pclItem->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    vFillRow(iEntry);
}

void CSynchronizeDlg::vFillRow(size_t iEntry)
{
    QTreeWidgetItem* pclItem = m_pclList->topLevelItem(static_cast<int>(iEntry));
    const QStringList clColumns = m_clEntries[iEntry].clColumns();
    for (int c = 0; c < clColumns.size(); ++c)
        pclItem->setText(c, clColumns[c]);
}

void CSynchronizeDlg::resizeEvent(QResizeEvent* pclEvent)
{
    QDialog::resizeEvent(pclEvent);
    // As the posted message did: once the list has its new size.
    QTimer::singleShot(0, this, [this] { vSetColumnWidths(); });
}

// The shares add up to 100 and each width is rounded down, so the columns never exceed the
// viewport: 735 pixels give 73, 404, 147 and 110, together 734.
void CSynchronizeDlg::vSetColumnWidths()
{
    const int iWidth = m_pclList->viewport()->width();
    const int aiPercent[] = {10, 55, 20, 15};
    for (int c = 0; c < 4; ++c)
        m_pclList->setColumnWidth(c, iWidth * aiPercent[c] / 100);
}

void CSynchronizeDlg::vEnableControls(bool fEnable)
{
    m_pclList->setEnabled(fEnable);
    for (QPushButton* pclButton : m_apclButtons)
        pclButton->setEnabled(fEnable);
}

void CSynchronizeDlg::vAppendLog(const QString& clStrText)
{
    m_clLog.vAddText(clStrText);
}

void CSynchronizeDlg::vStartWorker(EAction eAction)
{
    if (fIsRunning())
        return;
    // A thread that has finished is still joinable until it is joined, and assigning to a joinable
    // std::thread ends the program.
    if (m_clWorker.joinable())
        m_clWorker.join();
    vEnableControls(false);
    m_fWorkerDone = false;
    m_clWorker = std::thread([this, eAction] { vRunAction(eAction); });
}

// On the worker: nothing here touches a widget.
void CSynchronizeDlg::vRunAction(EAction eAction)
{
    // The text is captured by value because the queued call runs later on the dialog's thread. Log
    // lines are delivered in the order they were posted, ahead of the vWorkerDone posted after
    // them.
    const auto fnLog = [this](const QString& clStrText) {
        QMetaObject::invokeMethod(this, [this, clStrText] { vAppendLog(clStrText); }, Qt::QueuedConnection);
    };
    QStringList clFields;
    try {
        // Thrown inside the try block, so that a missing host takes the same way back as a failed
        // exchange.
        if (m_clSetting.m_strHost.isEmpty())
            THROW_KESTRUM(QStringLiteral("Es ist kein Datenserver eingestellt (Registrierung \"%1\", Wert \"Host\").")
                              .arg(QString::fromLatin1(CDataServerSetting::s_pszKey)));
        if (eAction == eEnumerate)
            clFields = CDataServerClient::clEnumerate(m_clSession, m_clSetting.m_strHost, m_clSetting.m_usPort, fnLog);
        else
            CDataServerClient::vConnect(m_clSession, m_clSetting.m_strHost, m_clSetting.m_usPort, fnLog);
    } catch (const CException& e) {
        fnLog(CKestrumException(QStringLiteral("Fehler in uiStartWorker"), e).cStrGetFullText() + QStringLiteral("\r\n"));
        // The false flag keeps vWorkerDone from merging, so after a failure the list stays as it
        // was and just the controls come back.
        QMetaObject::invokeMethod(this, [this] { vWorkerDone({}, false); }, Qt::QueuedConnection);
        return;
    }
    const bool fEnumerated = eAction == eEnumerate;
    QMetaObject::invokeMethod(this, [this, clFields, fEnumerated] { vWorkerDone(clFields, fEnumerated); }, Qt::QueuedConnection);
}

void CSynchronizeDlg::vWorkerDone(const QStringList& clReplyFields, bool fEnumerated)
{
    m_fWorkerDone = true;
    if (fEnumerated) {
        // Entries from iBefore on are taken as new. With 3 entries before the merge and 5 after
        // it, rows 3 and 4 are added and rows 0 to 2 are refilled, as the merge may have changed
        // them.
        const size_t iBefore = m_clEntries.size();
        SyncEntries::vMerge(m_clEntries, clReplyFields);
        for (size_t i = iBefore; i < m_clEntries.size(); ++i)
            vAddEntryRow(i);
        for (size_t i = 0; i < iBefore; ++i)
            vFillRow(i);
    }
    vEnableControls(true);
    const QList<QTreeWidgetItem*> clSelected = m_pclList->selectedItems();
    m_iSelectedRow = clSelected.isEmpty() ? -1 : m_pclList->indexOfTopLevelItem(clSelected.first());
    // Emitted last, when fIsRunning() is already false and the controls are usable.
    emit vWorkerFinished();
}

// Blocks the calling thread until the worker has ended. A second call does nothing, so the
// destructor may follow reject().
void CSynchronizeDlg::vStopWorker()
{
    if (!m_clWorker.joinable())
        return;
    // Without the cancel the join would wait for the whole exchange.
    if (!m_fWorkerDone)
        m_clSession.vCancel();
    m_clWorker.join();
}

void CSynchronizeDlg::reject()
{
    vStopWorker();
    QDialog::reject();
}
