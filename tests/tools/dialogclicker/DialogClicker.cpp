// Loaded into a staged program through LD_PRELOAD: once the program's event
// loop runs, it clicks the buttons that BORVANE_TEST_CLICKS names (object
// names, separated by commas) one after the other, each in whichever shown
// window holds it, so that a process test drives the program's real dialogs.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

void vClickNext(QStringList clStrAryNames)
{
    if (clStrAryNames.isEmpty())
        return;
    for (QWidget* pclWindow : QApplication::topLevelWidgets()) {
        if (!pclWindow->isVisible())
            continue;
        auto* pclButton = pclWindow->findChild<QPushButton*>(clStrAryNames.first());
        if (!pclButton || !pclButton->isVisible() || !pclButton->isEnabled())
            continue;
        clStrAryNames.removeFirst();
        // The next click comes when this one's work is done and the loop runs again.
        QTimer::singleShot(0, qApp, [clStrAryNames] { vClickNext(clStrAryNames); });
        pclButton->click();
        return;
    }
    QTimer::singleShot(20, qApp, [clStrAryNames] { vClickNext(clStrAryNames); });
}

void vStartClicking()
{
    const QStringList clStrAryNames = qEnvironmentVariable("BORVANE_TEST_CLICKS").split(u',', Qt::SkipEmptyParts);
    if (clStrAryNames.isEmpty())
        return;
    // Posted now, run once the application's loop runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [clStrAryNames] { vClickNext(clStrAryNames); }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(vStartClicking)
