// Watches the Show events of the whole application for windows and controls
// to put into the colour scheme.
#include "Controls/Tintkit/CSchemedWindowFilter.h"

#include "Controls/Tintkit/CTintkitStyle.h"
#include "Controls/Tintkit/SchemedWindows.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QMainWindow>
#include <QMessageBox>

namespace Tintkit {

namespace {

// Qt's standard dialogs stand for the platform's own, which keep its look.
bool fIsStandardDialog(const QWidget* pclWidget)
{
    return qobject_cast<const QMessageBox*>(pclWidget) || qobject_cast<const QFileDialog*>(pclWidget)
           || qobject_cast<const QColorDialog*>(pclWidget) || qobject_cast<const QFontDialog*>(pclWidget);
}

// The system's dialogs, pages and main windows; menus, tool tips, drop-down
// lists and the splash are no dialogs.
bool fTakesScheme(const QWidget* pclWidget)
{
    const bool fDialog = qobject_cast<const QDialog*>(pclWidget)
                         || (pclWidget->isWindow() && qobject_cast<const QMainWindow*>(pclWidget));
    return fDialog && !fIsStandardDialog(pclWidget) && !pclWidget->property(pszOwnLookProperty).toBool();
}

} // namespace

void CSchemedWindowFilter::vInstall()
{
    QCoreApplication* pclApp = QCoreApplication::instance();
    if (pclApp && !pclApp->findChild<CSchemedWindowFilter*>(QString(), Qt::FindDirectChildrenOnly))
        new CSchemedWindowFilter(pclApp);
}

CSchemedWindowFilter::CSchemedWindowFilter(QObject* pclParent) : QObject(pclParent)
{
    if (QCoreApplication* pclApp = QCoreApplication::instance())
        pclApp->installEventFilter(this);
}

bool CSchemedWindowFilter::eventFilter(QObject* pclWatched, QEvent* pclEvent)
{
    // A window's controls show before the window itself does, so a new
    // dialog is put into the scheme as a whole when its own Show arrives.
    if (pclEvent->type() == QEvent::Show && pclWatched->isWidgetType()) {
        QWidget* pclWidget = static_cast<QWidget*>(pclWatched);
        if (fTakesScheme(pclWidget)) {
            if (!fIsSchemedWindow(pclWidget))
                vSubclassWindow(pclWidget);
        } else if (pclWidget->style() != CTintkitStyle::pclInstance()) {
            vSchemeLateControl(pclWidget);
        }
    }
    return QObject::eventFilter(pclWatched, pclEvent);
}

} // namespace Tintkit
