// Where a test clicks a row of a list or tree view: inside the row's first
// column and inside the viewport. A row's whole rectangle spans every column,
// so its centre lies beyond the visible part when a later column is wide (a
// long path, a wide font), and a click there hits nothing.
#pragma once

#include <QPoint>

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

QPoint clRowClickPoint(const QTreeWidget* pclTree, const QTreeWidgetItem* pclItem);
QPoint clRowClickPoint(const QListWidget* pclList, const QListWidgetItem* pclItem);
