// Whether a request is meant for this server: a page whose name is made to
// point at 127.0.0.1 must not read the preview roots, and a form of another
// site must not run the programs in them. A Host names the server when it is
// the loopback name or address, or the listen address (when that is every
// address: an address of one of the machine's interfaces), with the port; an
// Origin is the server's own when it is "http://" and such a host.
#pragma once

#include <QByteArray>
#include <QHostAddress>

namespace CRequestHost {

// A missing port means 80.
bool fIsOwnHost(const QByteArray& clHost, const QHostAddress& clListen, unsigned uiPort);
bool fIsOwnOrigin(const QByteArray& clOrigin, const QHostAddress& clListen, unsigned uiPort);

} // namespace CRequestHost
