// The limits every connection of the server keeps to, so that no client can
// hold the server with an endless, huge or slow request, with more
// connections or programs than it can carry, and no program runs for ever. The program reads them from its registry key; tests set them.
#pragma once

struct CServerLimits {
    int iMaxLineBytes = 8 * 1024;            // one request or header line
    int iMaxHeaderBytes = 64 * 1024;         // request line and headers together
    int iMaxHeaderCount = 100;
    int iMaxBodyBytes = 32 * 1024 * 1024;
    int iRequestTimeoutMs = 30 * 1000;       // from accept to the complete request
    int iSendStallTimeoutMs = 60 * 1000;     // a client that reads nothing for this long is dropped
    int iProgramTimeoutMs = 120 * 1000;      // a program running longer is killed
    int iMaxProgramOutputBytes = 64 * 1024 * 1024; // a program writing more is killed
    int iMaxPrograms = 32;                   // programs running at once
    int iMaxConnections = 10000;             // connections open at once
    int iMaxRequestMemoryBytes = 256 * 1024 * 1024; // request bytes all connections hold in memory together
};
