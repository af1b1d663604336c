// How the server keeps from running out of file descriptors: connections
// take descriptors only up to a ceiling below the process's limit, so that
// the message channel, the served files and the programs always find some;
// a connection above it is refused. Should the process run out all the same,
// one descriptor is kept in reserve, so that a connection waiting at a
// listener can still be taken and closed at once instead of waiting there
// (and waking the listener again and again) until a descriptor is free. The
// open connections go on meanwhile. The soft descriptor limit is raised to
// the hard one at start, so that the limit is reached as late as it can be.
#pragma once

class CDescriptorReserve {
public:
    CDescriptorReserve();
    ~CDescriptorReserve();
    CDescriptorReserve(const CDescriptorReserve&) = delete;
    CDescriptorReserve& operator=(const CDescriptorReserve&) = delete;

    // Takes up to iMax waiting connections of the listening socket, one
    // after another with the reserved descriptor, and closes them; false
    // when no descriptor was in reserve.
    bool fShedWaiting(int iListenSocket, int iMax);

    // Descriptors are handed out lowest first: a connection whose descriptor
    // is at or above this number leaves too few for everything else.
    int iGetConnectionCeiling() const { return m_iConnectionCeiling; }

    // setrlimit: the soft descriptor limit becomes the hard one.
    static void vRaiseDescriptorLimit();

private:
    void vRefill();

    int m_iSpare = -1;
    int m_iConnectionCeiling;
};
