// Pagepeek's application object: the owner (the preview view's endpoint,
// named on the command line), the browser view with its own endpoint, and
// the protocol's frame around them: 1124 once the view exists, the status
// texts and the keys of the owner's window to the owner, and 1125 as the
// program ends. The program ends on the close command and when its owner
// has gone.
#pragma once

#include "Applikationen/Kestrum/Manager/PreView/CBrowserSendQueue.h"
#include "Platform/System/CChannelEndpoint.h"
#include "Tools/Pagepeek/CBrowserView.h"
#include "Tools/Pagepeek/CContainerKeyFilter.h"

#include <QTimer>
#include <QWindow>

#include <memory>

class CBrowserApp {
public:
    // A parent window other than 0: the owner's native window the view goes into.
    explicit CBrowserApp(std::uint32_t hOwner, quint64 uiParentWindow = 0);
    // Posts the end to the owner.
    ~CBrowserApp();
    CBrowserApp(const CBrowserApp&) = delete;
    CBrowserApp& operator=(const CBrowserApp&) = delete;

    // Shows the view and tells the owner of it; false (said on standard
    // error) when the owner cannot be told.
    bool fInitInstance();

private:
    std::uint32_t m_hOwner;
    // The owner's window as this program sees it; it must outlive the view.
    std::unique_ptr<QWindow> m_pclParentWindow;
    QWebEngineProfile* m_pclProfile;
    std::unique_ptr<CBrowserView> m_pclView;
    CChannelEndpoint m_clWindow;
    CBrowserSendQueue m_clToOwner;
    // The keys of the owner's window go back to it.
    CContainerKeyFilter m_clContainerKeys;
    // The owner's endpoint is looked at now and then: an owner that died
    // leaves no one to close the browser.
    QTimer m_clOwnerWatch;
};
