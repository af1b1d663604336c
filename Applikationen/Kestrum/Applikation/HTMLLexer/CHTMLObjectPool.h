// The memory of the objects parsed into one collection and of the views of
// their end tags: they are placed one after the other in large blocks instead
// of being allocated singly, as a page holds an object for every dozen bytes.
// An object keeps its address until the pool goes; an object taken out of the
// tree is only destroyed, its place is given back with the pool. The pool
// must outlive its objects.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class CHTMLObject;

class CHTMLObjectPool {
public:
    CHTMLObjectPool() = default;
    CHTMLObjectPool(const CHTMLObjectPool&) = delete;
    CHTMLObjectPool& operator=(const CHTMLObjectPool&) = delete;

    // A new value placed in the pool; an object of the tree is marked as
    // living there, anything else must need no destructor.
    template <class Value, class... Arguments>
    Value* pclNew(Arguments&&... arguments)
    {
        static_assert(alignof(Value) <= alignof(std::max_align_t));
        static_assert(std::is_base_of_v<CHTMLObject, Value> || std::is_trivially_destructible_v<Value>);
        Value* const pcl = new (pvAllocate(sizeof(Value), alignof(Value))) Value(std::forward<Arguments>(arguments)...);
        if constexpr (std::is_base_of_v<CHTMLObject, Value>)
            pcl->m_fInPool = true;
        return pcl;
    }

private:
    void* pvAllocate(std::size_t uiSize, std::size_t uiAlign);

    std::vector<std::unique_ptr<std::byte[]>> m_aclBlocks;
    std::size_t m_uiBlockSize = 0;   // of the last block
    std::size_t m_uiUsed = 0;        // of the last block
};
