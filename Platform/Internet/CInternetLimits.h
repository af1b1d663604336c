// The bounds of every connection of a session: how long a connection may take
// to open (the FTP login included), and the slowest a transfer or a wait for
// a server reply may become before it ends with a time-out: fewer than
// lLowSpeedBytes bytes a second for iLowSpeedSeconds seconds.
#pragma once

struct CInternetLimits {
    int iConnectTimeoutMs = 30000;
    int iLowSpeedSeconds = 60;
    long lLowSpeedBytes = 1;
};
