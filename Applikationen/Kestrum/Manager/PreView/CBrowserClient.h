// The preview tab's view: it shows the selected navigation entry's page in
// the browser program Pagepeek, which it starts on first use and drives by
// the browser protocol. The entry's address is chosen by its type order;
// while the tab is hidden the browser shows "about:blank", and the next show
// sends the address again. Status texts go to the info line while the tab is
// shown. On X11 the browser's window sits inside the view and takes its size.
// The keys of the container that the browser hands back (menu keys, F6,
// Ctrl+Tab) act in the container as if typed in this pane. The view is a
// stop of the focus keys and shows its focus with a band around the page.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerInterface.h"

#include <QElapsedTimer>
#include <QKeyCombination>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class CBrowserProgram;
class CTreeViewEntry;

class CBrowserClient : public QWidget, public CManagerInterface {
public:
    explicit CBrowserClient(QWidget* pclParent);
    // Ends the browser program first.
    ~CBrowserClient() override;

    int HR_GetHelpTopic(QString* pclStrTopic) override;
    int HR_ManagerCommand(CManagerCommand* pclCommand) override;

    // The address an entry shows for its type list: type 4 with a second
    // address takes it with flags 0, type 3 with a first address takes it with
    // flags 14; the first type that has one wins; otherwise an empty address.
    static std::pair<QString, std::int32_t> clChooseAddress(const CTreeViewEntry& clEntry, const CManagerTypeList& clTypes);

private:
    void vRunCommand(CManagerCommand& clCommand);
    void vStartBrowser();
    void vNavigate(const QString& clStrAddress, std::int32_t iFlags);
    void vSendCommand(std::uint32_t dwCode);
    void vEnableBrowserButtons();
    void vEmbed(quint64 uiNativeWindow);
    void vOnBrowserGone();
    void focusInEvent(QFocusEvent* pclEvent) override;
    void focusOutEvent(QFocusEvent* pclEvent) override;
    void paintEvent(QPaintEvent* pclEvent) override;
    void vTakeContainerKey(QKeyCombination clKey);
    void vReplayContainerKeys();
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

    std::unique_ptr<CBrowserProgram> m_pclBrowser;
    // The last address notified, and its flags.
    QString m_clStrAddress;
    std::int32_t m_iFlags = 0;
    // The address must be sent again at the next show.
    bool m_fResend = true;
    // The tab is the visible one: status texts are passed on only then.
    bool m_fShown = false;
    // The browser's window inside the view (X11 only).
    QPointer<QWidget> m_pclBrowserWindow;
    // Keys handed back that wait for the container's window to become
    // active, and how long they have waited.
    std::vector<QKeyCombination> m_vecContainerKeys;
    QElapsedTimer m_clContainerKeysWait;
};
