#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectPool.h"

#include <algorithm>

namespace {

// The blocks double from a size that suits a small fragment up to one that
// makes their number small for a large page.
constexpr std::size_t s_uiPoolFirstBlock = 2 * 1024;
constexpr std::size_t s_uiPoolLargestBlock = 256 * 1024;

} // namespace

void* CHTMLObjectPool::pvAllocate(std::size_t uiSize, std::size_t uiAlign)
{
    // A block starts aligned for anything; within it each value is aligned as its type needs.
    m_uiUsed = (m_uiUsed + uiAlign - 1) / uiAlign * uiAlign;
    if (m_aclBlocks.empty() || m_uiUsed + uiSize > m_uiBlockSize) {
        m_uiBlockSize = m_aclBlocks.empty() ? s_uiPoolFirstBlock : std::min(2 * m_uiBlockSize, s_uiPoolLargestBlock);
        m_uiBlockSize = std::max(m_uiBlockSize, uiSize);
        m_aclBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(m_uiBlockSize));
        m_uiUsed = 0;
    }
    void* const pv = m_aclBlocks.back().get() + m_uiUsed;
    m_uiUsed += uiSize;
    return pv;
}
