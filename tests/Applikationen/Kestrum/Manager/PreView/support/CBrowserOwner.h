// The test playing the preview view: an endpoint of its own on the message
// channel, which starts the real Pagepeek with its handle, takes the
// browser's 1124, status texts and 1125, and sends it the protocol's copies.
#pragma once

#include "Platform/System/CChannelEndpoint.h"

#include <QProcess>
#include <QStringList>

#include <cstdint>
#include <memory>

class CBrowserOwner {
public:
    CBrowserOwner();
    ~CBrowserOwner();

    // Starts Pagepeek and waits for its window; false when it did not come.
    // With a window, Pagepeek puts its own into it.
    bool fStartBrowser(quint64 uiParentWindow = 0);
    // Sends a copy and waits for the browser's answer; false when none came.
    bool fSend(std::uint32_t dwCode, const QByteArray& baData = {});
    bool fNavigate(const QString& clStrAddress, std::int32_t iFlags = 0);
    // Waits (for events) until the browser program has ended.
    bool fWaitForEnd();
    // Waits until the browser's exit message came: it may arrive after the
    // process is seen to end.
    bool fWaitForExitMessage();

    std::uint32_t hWnd() const { return m_pclWindow ? m_pclWindow->hWnd() : 0; }
    // The view's endpoint goes, as when the view's process dies.
    void vCloseWindow() { m_pclWindow.reset(); }
    std::uint32_t m_hBrowser = 0;
    // The browser's native window where it put it into the given one; else 0.
    quint64 m_uiBrowserWindow = 0;
    QStringList m_clStrAryStatusTexts;
    int m_iExitMessages = 0;
    QProcess m_clBrowser;
    std::unique_ptr<CChannelEndpoint> m_pclWindow;
};
