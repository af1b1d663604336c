// The chunked frame stack.
#include "Platform/Script/CScriptStack.h"

#include "Platform/Script/CScriptError.h"

CScriptStack::CScriptStack()
{
    m_aChunks.push_back(std::make_unique<CChunk>());
    m_pclChunk = m_aChunks.front().get();
}

CScriptStack::~CScriptStack() = default;

// Moves on to the next chunk, taking one kept from an earlier, deeper call before making a new
// one. With 64 chunks in use, the index is stepped back before error 28 is thrown, so the stack
// stays usable at its old position.
void CScriptStack::vNextChunk(size_t n)
{
    if (n > s_uChunkSize)
        throw CScriptError(28);
    ++m_uChunk;
    if (m_uChunk == m_aChunks.size()) {
        if (m_aChunks.size() >= 64) {
            --m_uChunk;
            throw CScriptError(28);
        }
        m_aChunks.push_back(std::make_unique<CChunk>());
    }
    m_pclChunk = m_aChunks[m_uChunk].get();
    m_uTop = 0;
}
