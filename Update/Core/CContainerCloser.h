// Closes the running containers before files are replaced: every channel
// endpoint whose upper-cased title begins with "BORVANE", contains "TELLUVO"
// and the character 0xA0 is asked to close, and its process is awaited until
// it is gone, at most 5 s each (in place of waiting for the colour library's
// file to be free).
#pragma once

class CContainerCloser {
public:
    // True when every container closed; fClosedOne tells whether there was one.
    static bool fCloseRunningContainers(bool& fClosedOne, int iWaitMs = 5000);
};
