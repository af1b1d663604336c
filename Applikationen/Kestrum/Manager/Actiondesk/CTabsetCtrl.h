// The tab control of the action editor (1011): four tabs over the pages; the
// view decides whether a tab change may happen (a body that fails to store
// keeps the Code tab).
#pragma once

#include <QTabWidget>

class CTabsetCtrl : public QTabWidget {
    Q_OBJECT
public:
    explicit CTabsetCtrl(QWidget* pclParent);

    // Shows the tab without telling the view.
    void vSelectQuietly(int iTab);
};
