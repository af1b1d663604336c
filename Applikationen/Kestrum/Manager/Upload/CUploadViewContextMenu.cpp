// The view's context menu on marked files: the navigation's menu of the
// documents or resources behind them, and its commands, during which a
// reload the view is asked for waits until the command is done.
#include "Applikationen/Kestrum/Manager/Upload/CUploadView.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CTreeViewEntry.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/DB/SqlLiteral.h"
#include "BasicTools/CInteraction.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/MessageBoxTypes.h"
#include "UiTools/CMenuAdapter.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

namespace {

const QString s_clStrNoMenuCaption = QStringLiteral("Kontextmenü nicht verfügbar");

// Runs the query as a snapshot and collects its ID column in row order. The variant is read as a
// double and then narrowed to 32 bits without a sign. A query without rows gives an empty array,
// which the caller takes as "nothing of this type".
DWordArray clIdsOf(CDaoDatabase* pclDatabase, const QString& clStrSql)
{
    DWordArray clIds;
    CDaoRecordset clRows(pclDatabase);
    clRows.Open(dbOpenSnapshot, clStrSql);
    for (; !clRows.IsEOF(); clRows.MoveNext())
        clIds.append(static_cast<std::uint32_t>(clRows.GetFieldValue(QStringLiteral("ID")).dGetDouble()));
    return clIds;
}

} // namespace

bool CUploadView::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // Both the list and its viewport are watched, since a context menu event can reach either of
    // them. Everything else goes on to the base class.
    if (pclEvent->type() != QEvent::ContextMenu || (pclWatched != m_pclFileList && pclWatched != m_pclFileList->viewport()))
        return QWidget::eventFilter(pclWatched, pclEvent);
    const auto* pclMenuEvent = static_cast<QContextMenuEvent*>(pclEvent);
    const bool fFromKeyboard = pclMenuEvent->reason() == QContextMenuEvent::Keyboard;
    vGuarded([this, pclMenuEvent, fFromKeyboard] { OnContextMenu(pclMenuEvent->globalPos(), fFromKeyboard); });
    // The event counts as handled even when no menu was shown, so no other handler opens one for
    // it.
    return true;
}

void CUploadView::OnContextMenu(const QPoint& clGlobalPoint, bool fFromKeyboard)
{
    const QList<QTreeWidgetItem*> aclMarked = m_pclFileList->selectedItems();
    if (aclMarked.isEmpty() || !m_pclApplikationInterface)
        return;
    QPoint clAt = clGlobalPoint;
    QWidget* pclViewport = m_pclFileList->viewport();
    if (fFromKeyboard) {
        // The first marked row as the list shows it, not as it was marked.
        QTreeWidgetItem* pclFirst = nullptr;
        // The loop has no end check of its own: it relies on the test for an empty selection above
        // and on the marked rows being top-level items.
        for (int i = 0; !pclFirst; ++i)
            if (m_pclFileList->topLevelItem(i)->isSelected())
                pclFirst = m_pclFileList->topLevelItem(i);
        // visualItemRect gives viewport coordinates, so the viewport does the mapping, not the
        // list, whose origin can differ by its frame and header.
        clAt = pclViewport->mapToGlobal(m_pclFileList->visualItemRect(pclFirst).topLeft());
    } else if (!pclViewport->rect().contains(pclViewport->mapFromGlobal(clGlobalPoint))) {
        // A mouse click on the list but outside its viewport, such as on the header, opens no
        // menu.
        return;
    }

    QStringList clStrAryNames;
    // The file name in column 0 is the only link from a row to its database record. Each name goes
    // through the literal helper, so that a quote in a name cannot end the text early in the IN
    // list.
    for (const QTreeWidgetItem* pclRow : aclMarked)
        clStrAryNames.append(cStrSqlTextLiteral(pclRow->text(0)));
    const QString clStrNames = clStrAryNames.join(u',');
    // Resources are looked up by name alone, while documents must also belong to the loaded
    // presentation. A document of the same name in another presentation is therefore not found.
    const DWordArray clResources = clIdsOf(m_pclDaoDatabase, QStringLiteral("SELECT ID FROM RESOURCE WHERE Source IN (%1)").arg(clStrNames));
    const DWordArray clDocuments = clIdsOf(
        m_pclDaoDatabase,
        QStringLiteral("SELECT ID FROM DOCUMENT WHERE PresentationID=%1 AND Source IN (%2)").arg(QString::number(m_clPresentation.m_lID), clStrNames));
    // One menu serves one table, so a selection that hits both tables is refused. This also
    // happens with a single marked file whose name is found in both.
    if (!clResources.isEmpty() && !clDocuments.isEmpty()) {
        CInteraction::instance().iMessageBox(
            QStringLiteral("Es wurden Objekte unterschiedlichen Typs markiert.\nÜber diese kann kein Kontextmenü erstellt und angezeigt werden.\n\n"
                           "Reduzieren Sie die Auswahl auf Objekte eines Typs."),
            MB_OK | MB_ICONHAND, s_clStrNoMenuCaption);
        return;
    }
    if (clResources.isEmpty() && clDocuments.isEmpty()) {
        CInteraction::instance().iMessageBox(QStringLiteral("Zu den markierten Objekten existiert kein Kontextmenü"), MB_OK | MB_ICONHAND,
                                             s_clStrNoMenuCaption);
        return;
    }

    CTreeViewEntry clEntry;
    // From here on exactly one of the two arrays is filled, so testing the documents alone decides
    // both the table and the ids.
    clEntry.m_lTableId = clDocuments.isEmpty() ? DBD_Resource : DBD_Document;
    const DWordArray& clIds = clDocuments.isEmpty() ? clResources : clDocuments;
    // A single hit is passed as a record id and several as an id array. The count is that of the
    // records found, not of the rows marked: two marked files with one record between them give a
    // single-record entry.
    if (clIds.size() == 1)
        clEntry.m_lRecordId = static_cast<long>(clIds.first());
    else
        clEntry.m_clDwAryIds = clIds;
    std::unique_ptr<CMenu> pclMenu = m_pclApplikationInterface->pclGetNodeMenu(&clEntry);
    if (!pclMenu)
        return;
    // The chosen command arrives queued: the view may be gone by then.
    QMenu* pclPopup = pclCreateModelMenu(*pclMenu, QString(), this, [pclView = QPointer<CUploadView>(this)](unsigned uiCommand) {
        // Only command ids from 40000 to 40500, both included, are passed on; any other id is
        // dropped silently.
        if (pclView && uiCommand >= 40000 && uiCommand <= 40500)
            pclView->vGuarded([&pclView, uiCommand] { pclView->OnContextCommand(static_cast<int>(uiCommand)); });
    });
    pclPopup->setObjectName(QStringLiteral("UploadFileMenu"));
    pclPopup->exec(clAt);
    // exec returns once the menu has closed, so the popup can be deleted here instead of staying
    // with the view until its end.
    delete pclPopup;
}

void CUploadView::OnContextCommand(int iCommand)
{
    m_fBusy = true;
    // A request left from earlier must not cause a reload after this command, so the mark is
    // cleared before the command starts.
    m_fReloadPending = false;
    // A failing command must not leave the view deaf to reloads.
    struct CBusyEnd {
        CUploadView& clView;
        // Runs on every way out, also when the command or the reload throws; after a throwing
        // command the waiting reload is dropped.
        ~CBusyEnd() { clView.m_fBusy = clView.m_fReloadPending = false; }
    } clEnd{*this};
    m_pclApplikationInterface->vPostMenuCommand(iCommand);
    if (m_fReloadPending) {
        // The reload must run with the busy mark already cleared, as the guard clears it only when
        // the method ends.
        m_fBusy = false;
        vLoadPresentation(m_lShownPresentationId);
    }
}
