// The hit list: one row per file or folder that was asked for, with its hit
// count, the time, referer and address of its last request; rows merge by
// name and folder. Sorts by the clicked column; a double click opens a served
// file, the context menu opens, edits or clears a row.
#pragma once

#include "Portwarden/Dialoge/HitDocument.h"
#include "Portwarden/WebServer/CRequestInfo.h"

#include <QHash>
#include <QTimer>
#include <QTreeWidget>

class CHttpSvrDoc;

class CHttpSvrView : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { ColName = 0, ColFolder, ColHits, ColTime, ColReferer, ColUrl };

    explicit CHttpSvrView(CHttpSvrDoc& clDoc, QWidget* pclParent = nullptr);

    // Merges the hit of the request into the row of the same name and folder, or adds a row at the top.
    void vAddRequest(const CRequestInfo& clRequest);
    const HitDocument* pclGetHit(int iRow) const;
    // "Liste Löschen".
    void vClearList();

private:
    static QString cStrRowKey(const HitDocument& clHit);
    QTreeWidgetItem* pclMerge(const HitDocument& clHit);
    void vRedrawChanged();
    void vClearRow(QTreeWidgetItem* pclItem);
    void vOpenRow(QTreeWidgetItem* pclItem);
    void vShowContextMenu(const QPoint& clPos);

    QHash<QString, QTreeWidgetItem*> m_clRows;         // by folder and name without case
    QHash<QString, QTreeWidgetItem*> m_clRowsByPath;   // by a file path as it was asked for
    QList<QTreeWidgetItem*> m_aclChanged;              // rows whose hits are not drawn yet
    QTimer m_clRedrawTimer;
};
