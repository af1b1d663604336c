// What keeps the listeners of a process working when the process runs out of
// file descriptors. One descriptor is kept in reserve for the whole process:
// a listener whose accept finds no descriptor free takes the connections
// waiting at it with the reserved one, one after another, and closes them, so
// that they end at once instead of waiting there (and waking the listener
// again and again) until a descriptor is free. The listener keeps listening
// and takes the next connection as usual once descriptors are free again.
#pragma once

class CDescriptorReserve {
public:
    // Sets the reserve aside when the process has none: called by a listener
    // as it starts, while descriptors are still at hand.
    static void vKeep();

    // Takes up to iMax waiting connections of the listening socket, one after
    // another with the reserved descriptor, gives each to pfnAnswer (when set;
    // the connection is non-blocking) and closes them; false when no
    // descriptor was in reserve (the listener then pauses before it accepts again).
    static bool fShedWaiting(int iListenSocket, int iMax, void (*pfnAnswer)(int iSocket) = nullptr);

    // The soft descriptor limit of the process (at most 2^20).
    static int iDescriptorLimit();
    // setrlimit: the soft descriptor limit becomes the hard one.
    static void vRaiseDescriptorLimit();
};
