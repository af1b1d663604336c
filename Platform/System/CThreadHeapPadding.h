// While it lives, the heap the C library makes for each new thread starts
// with room to spare. Otherwise a thread's heap grows a few pages at a time,
// and each step changes the process's memory map under the lock that every
// other thread's page faults take: the workers of a page run, all growing at
// once, spent much of their time waiting for each other there.
#pragma once

#include <cstddef>

class CThreadHeapPadding {
public:
    explicit CThreadHeapPadding(std::size_t uBytes);
    // The library's own padding again.
    ~CThreadHeapPadding();
    CThreadHeapPadding(const CThreadHeapPadding&) = delete;
    CThreadHeapPadding& operator=(const CThreadHeapPadding&) = delete;
};
