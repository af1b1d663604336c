// The memory of the objects parsed into one collection: they are placed one
// after the other in large blocks instead of being allocated singly, as a
// page holds an object for every dozen bytes. An object keeps its address
// until the pool goes; an object taken out of the tree is only destroyed, its
// place is given back with the pool. The pool must outlive its objects.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class CHTMLObjectPool {
public:
    CHTMLObjectPool() = default;
    CHTMLObjectPool(const CHTMLObjectPool&) = delete;
    CHTMLObjectPool& operator=(const CHTMLObjectPool&) = delete;

    // A new object of the class, marked as living in the pool.
    template <class Object>
    Object* pclNew()
    {
        static_assert(alignof(Object) <= alignof(std::max_align_t));
        Object* const pcl = new (pvAllocate(sizeof(Object), alignof(Object))) Object();
        pcl->m_fInPool = true;
        return pcl;
    }

private:
    void* pvAllocate(std::size_t uiSize, std::size_t uiAlign);

    std::vector<std::unique_ptr<std::byte[]>> m_aclBlocks;
    std::size_t m_uiBlockSize = 0;   // of the last block
    std::size_t m_uiUsed = 0;        // of the last block
};
