// The chunked frame stack.
#include "Platform/Script/CScriptStack.h"

#include "Platform/Script/CScriptError.h"

CScriptStack::CScriptStack()
{
    m_aChunks.push_back(std::make_unique<CChunk>());
}

CScriptStack::~CScriptStack() = default;

void CScriptStack::vAlloc(size_t n, CScriptValue*& rpValues, CScriptValue**& rppSlots)
{
    if (n > s_uChunkSize)
        throw CScriptError(28);
    if (m_uTop + n > s_uChunkSize) {
        ++m_uChunk;
        if (m_uChunk == m_aChunks.size()) {
            if (m_aChunks.size() >= 64)
                throw CScriptError(28);
            m_aChunks.push_back(std::make_unique<CChunk>());
        }
        m_uTop = 0;
    }
    CChunk& r = *m_aChunks[m_uChunk];
    rpValues = r.m_aValues + m_uTop;
    rppSlots = r.m_apSlots + m_uTop;
    for (size_t i = 0; i < n; ++i)
        rppSlots[i] = rpValues + i;
    m_uTop += n;
}

void CScriptStack::vRelease(const CMark& rMark, CScriptValue* pValues, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        pValues[i].vClear();
    m_uChunk = rMark.m_uChunk;
    m_uTop = rMark.m_uTop;
}
