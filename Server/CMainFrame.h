// The container's main window: the menu bar, the navigation bar on the left
// (which holds the application's navigation view), the manager area in which
// the application's manager pane fills the whole client area, and the status
// bar with the application's fields. F1 asks for help on what has the focus,
// F6 and Shift+F6 move the focus between the navigation view and the
// manager area. It is created hidden, restores its
// stored placement when the application accepted the binding, stores it again
// when it closes, and is the container's endpoint on the message channel.
#pragma once

#include "Server/ApplicationHandler/CStatusFieldLayout.h"
#include "Server/RegisterDatenbank/WINDOWSETTINGS.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class CApplicationHandler;
class CDlgBarNavigation;
class CChannelEndpoint;
class CMenu;
class CSplashWindow;
class CVarDatumArray;
class QKeySequence;
class QLabel;
class QStackedLayout;
struct CChannelAnswer;
struct CChannelMessage;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The application title; the main window's caption starts with it.
    static const QString s_clStrTitle;
    // Messages of the window others send over the message channel.
    static constexpr quint32 WM_CLOSE = 0x0010;
    // With SC_RESTORE: a second start asks for the window to come to the front.
    static constexpr quint32 WM_SYSCOMMAND = 0x0112;
    static constexpr quint64 SC_RESTORE = 0xF120;
    static constexpr quint32 WM_EnsureUptodate = 1036;
    static constexpr quint32 WM_KILL_SPLASHSCREEN = 1104;

    // Reads the window settings (the defaults with the switch W) and
    // registers the window on the message channel; throws CFileException when
    // the channel cannot take it.
    explicit CMainFrame(bool fIgnoreWindowSettings);
    ~CMainFrame() override;

    void vSetApplicationHandler(CApplicationHandler* pclHandler);
    void vSetSplash(CSplashWindow* pclSplash) { m_pclSplash = pclSplash; }
    // The splash shows the text when it is still there.
    void vSetSplashText(const QString& clStrText);
    // Closes the splash; false when there was none.
    bool fCloseSplash();

    // Where the application's views go.
    QWidget* pclGetNavigationParent() const { return m_pclNavigationParent; }
    QWidget* pclGetManagerArea() const { return m_pclManagerArea; }
    CDlgBarNavigation* pclGetNavigationBar() const { return m_pclNavigationBar; }
    // Puts a view into its area (hidden until shown) and makes it the shown one.
    void vAddNavigationView(QWidget* pclView);
    void vAddManagerFrame(QWidget* pclFrame);
    void vShowNavigationView(QWidget* pclView);
    void vShowManagerFrame(QWidget* pclFrame);

    // Runs the help commands: an empty help type for the main help, "Context" for F1.
    void vSetHelpHandler(std::function<void(const QString&)> fnShowHelp) { m_fnShowHelp = std::move(fnShowHelp); }

    // The merged main menu from the application's model (null: the container's alone).
    void vSetMainMenu(CMenu* pclApplicationMenu);
    const CMenu& clGetContainerMenu() const { return *m_pclContainerMenu; }

    // The placement in use and the stored one shown (message 1027).
    void vRestoreAndShow();
    const WINDOWSETTINGS& clGetWindowSettings() const { return m_clWindowSettings; }
    // The title: the application title, seven blanks and a no-break space,
    // then the text of the first value when one is given.
    void vSetTitle(const CVarDatumArray* pclParameters);

    // The application's status-bar fields.
    CStatusFieldLayout& clGetStatusFieldLayout() { return m_clStatusFieldLayout; }
    void vInsertStatusField(int iFieldIndex, int iWidth);
    void vSetStatusFieldText(int iFieldIndex, const QString& clStrText);
    // A running busy indicator in the field; the widget that shows it.
    QWidget* pclAddFieldAnimation(int iFieldIndex);
    void vRemoveStatusField(int iFieldIndex);

    quint32 hGetChannelHandle() const;

protected:
    void closeEvent(QCloseEvent* pclEvent) override;

private:
    void vOnMenuCommand(unsigned uiId);
    void vAddKey(unsigned uiId, const QKeySequence& clKey);
    // The focus goes to the first control of the next (previous) pane that has one.
    void vActivateNextPane(bool fPrevious);
    CChannelAnswer clOnChannelMessage(const CChannelMessage& clMessage);
    void vStoreSettings();

    CApplicationHandler* m_pclApplicationHandler = nullptr;
    std::function<void(const QString&)> m_fnShowHelp;
    QPointer<CSplashWindow> m_pclSplash;
    std::unique_ptr<CMenu> m_pclContainerMenu;
    CMenu* m_pclApplicationMenu = nullptr;
    CDlgBarNavigation* m_pclNavigationBar = nullptr;
    QWidget* m_pclNavigationParent = nullptr;
    QStackedLayout* m_pclNavigationLayout = nullptr;
    QWidget* m_pclManagerArea = nullptr;
    QStackedLayout* m_pclManagerLayout = nullptr;
    QList<QWidget*> m_aclStatusFields;
    CStatusFieldLayout m_clStatusFieldLayout;
    WINDOWSETTINGS m_clWindowSettings;
    QString m_clStrColorSchemeFile;
    // Shown once the binding succeeded; a close before that keeps it hidden.
    bool m_fShown = false;
    bool m_fClosed = false;
    // A close request of another program that came before the window showed.
    bool m_fCloseRequested = false;
    std::unique_ptr<CChannelEndpoint> m_pclEndpoint;
};
