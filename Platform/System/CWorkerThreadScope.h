// A thread that works beside the main thread (a page of a parallel
// generation run) may only read. Whatever would change a database, ask the
// user or report something raises CSerialWorkRequired instead, and the work
// is done again on the main thread, where it may.
#pragma once

// Deliberately no CException: no handler of script, data or generation
// errors may take it for one of its own and go on.
struct CSerialWorkRequired {};

class CWorkerThreadScope {
public:
    CWorkerThreadScope();
    ~CWorkerThreadScope();
    CWorkerThreadScope(const CWorkerThreadScope&) = delete;
    CWorkerThreadScope& operator=(const CWorkerThreadScope&) = delete;

    // Whether the calling thread is such a worker.
    static bool fActive();
    // On a worker: remembers the refusal and throws CSerialWorkRequired;
    // elsewhere nothing. A handler that swallows everything (a script
    // object's Class_Terminate) cannot hide it: fTakeRefused still knows.
    static void vRefuseOnWorker();
    // Whether anything was refused on this thread since the last call.
    static bool fTakeRefused();
};
