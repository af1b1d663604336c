// The server's copy of one port request: what the requester asked for (root
// folders, routing, listing options, limits) and the fields the server adds
// (the icon address, the validity flag). Every connection of a port reads the
// record of its listener; changing it changes later requests on that port.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CHitSink;

struct CPortRecord {
    QStringList m_clStrAryRootDirectorys;  // tried in order
    QStringList m_clStrAryRoutingPatterns; // file wildcards, e.g. *.php
    QString m_clStrServerName;
    QString m_clStrIconFolder;             // folder of the listing icons
    QString m_clStrRoutingServer;          // host name or dotted address
    QString m_clStrRoutingPrefix;          // path prefix inserted into routed requests
    int m_iCodeBaseIndex = -1;             // root used as applet code base; -1 = off
    unsigned m_uiPortId = 0;               // wanted port (0 = next automatic); then the opened one
    bool m_fListing = false;
    bool m_fListingIcons = false;
    bool m_fIconsByUrl = false;
    unsigned m_uiRateLimit = 0;            // bytes per second; 0 = none
    CHitSink* m_pclHitSink = nullptr;
    bool m_fRouting = false;
    int m_iRoutingPort = 0;
    int m_iRoutingTimeout = 30;            // seconds
    std::uint64_t m_hRequester = 0;        // requester window; 0 = none

    // Server side.
    QString m_clStrIconUrl;
    QStringList m_clStrAryCleanRoots;      // the roots as clean folder paths, made once for every request
    bool m_fValid = false;
};
