// The peer of the start-up benchmark: the least a Qt Widgets program does to
// show a main window with a tree view; it ends as soon as the window has shown.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

int main(int argc, char** argv)
{
    QApplication clApp(argc, argv);
    QMainWindow clWindow;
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
    QTimer::singleShot(0, &clApp, &QCoreApplication::quit);
    return clApp.exec();
}
