// The application object with the navigation pane the container makes from
// it, in an installation of the test's own: a staged node handler fills the
// tree ("Präsentation A" with "Dokument 11" to "Dokument 13", "Präsentation
// B"), and documents offer the manager "Eigenschaften". The container stand-in
// records the container commands it gets and keeps the Ctrl and Shift flags
// and the focus record.
#pragma once

#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Applikationen/Kestrum/Applikation/Kestrum/ContainerCommands.h"
#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "BasicTools/CMenu.h"
#include "BasicTools/CScriptedInteraction.h"
#include "support/RegistryDirFixture.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QWidget>

#include <memory>

class CNavigationTestContainer : public CContainerCommandInterface {
public:
    CNavigationTestContainer();
    ~CNavigationTestContainer() override;
    bool vCommand(CCoCommand* pclCoCommandIn) override;

    // Each command's code with its first text (splash texts), in order.
    QList<QPair<int, QString>> m_aclCommands;
    std::unique_ptr<CMenu> m_pclMenu;
    void* m_pvFocusWindow = nullptr;
    bool m_fCtrl = false;
    bool m_fShift = false;
    QObject m_clStatusBar;
    QObject m_clMainWindow;
};

class KestrumAppNavigationFixture : public RegistryDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the database and binds the application as the container does.
    bool fBind(CKestrumApp& clApp);
    CTrCtrlNavigation& clTree() { return m_pclApp->pclGetNavigation()->clGetTree(); }
    HTREEITEM hFind(const QString& clStrText);
    QString cStrSelected();
    bool fCommand(int iCode);

    CScriptedInteraction m_clInteraction;
    QByteArray m_baPreviousRoot;
    CNavigationTestContainer m_clContainer;
    std::unique_ptr<CKestrumApp> m_pclApp;
    QWidget m_clFrame;
    QWidget* m_pclPane = nullptr;
};
