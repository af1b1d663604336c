// The peer of the start-up benchmark: the least a Qt Widgets program does to
// show a main window with a tree view; it ends as soon as the window has
// painted (the quit waits behind the flush of what was painted).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeView>

namespace {

class CPeerWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* pclEvent) override
    {
        QMainWindow::paintEvent(pclEvent);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication clApp(argc, argv);
    CPeerWindow clWindow;
    QStandardItemModel clModel;
    for (int i = 0; i < 10; ++i)
        clModel.appendRow(new QStandardItem(QStringLiteral("Eintrag %1").arg(i)));
    auto* pclTree = new QTreeView(&clWindow);
    pclTree->setModel(&clModel);
    clWindow.setCentralWidget(pclTree);
    clWindow.menuBar();
    clWindow.statusBar();
    clWindow.resize(800, 600);
    clWindow.show();
    return clApp.exec();
}
