// Puts every dialog and main window of the program into the colour scheme the
// first time it shows, so no dialog has to do it itself, and gives the scheme
// to controls that show later inside a schemed window (pages made on demand,
// the views of plug-ins). A dialog that leaves controls out calls
// vSubclassWindow itself with their ids; it is then left as it is. Windows
// that keep the platform's look are left out: Qt's standard dialogs and
// whatever carries pszOwnLookProperty.
#pragma once

#include <QObject>

namespace Tintkit {

class CSchemedWindowFilter : public QObject {
    Q_OBJECT
public:
    // Watches the application's windows while it lives (it is parented to the application).
    static void vInstall();

    // Filters the application's events until it is deleted.
    explicit CSchemedWindowFilter(QObject* pclParent);

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;
};

} // namespace Tintkit
