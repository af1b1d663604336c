// The value stack that procedure frames live on: chunks that never move, so
// a by-reference argument may point into a caller's frame. A frame takes a
// run of values (cleared to Empty) and the slot pointers that address them.
#pragma once

#include "Platform/Script/CScriptValue.h"

#include <memory>
#include <vector>

class CScriptStack {
public:
    struct CMark {
        size_t m_uChunk = 0;
        size_t m_uTop = 0;
    };

    CScriptStack();
    ~CScriptStack();
    CScriptStack(const CScriptStack&) = delete;
    CScriptStack& operator=(const CScriptStack&) = delete;

    CMark clMark() const { return {m_uChunk, m_uTop}; }
    // n values and n slots, each slot pointing at its value.
    void vAlloc(size_t n, CScriptValue*& rpValues, CScriptValue**& rppSlots)
    {
        if (m_uTop + n > s_uChunkSize)
            vNextChunk(n);
        CChunk& r = *m_pclChunk;
        rpValues = r.m_aValues + m_uTop;
        rppSlots = r.m_apSlots + m_uTop;
        for (size_t i = 0; i < n; ++i)
            rppSlots[i] = rpValues + i;
        m_uTop += n;
    }
    // Releases everything above the mark; the n values at pValues are cleared.
    void vRelease(const CMark& rMark, CScriptValue* pValues, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            pValues[i].vClear();
        m_uChunk = rMark.m_uChunk;
        m_uTop = rMark.m_uTop;
        m_pclChunk = m_aChunks[m_uChunk].get();
    }

private:
    static constexpr size_t s_uChunkSize = 16384;
    struct CChunk {
        CScriptValue m_aValues[s_uChunkSize];
        CScriptValue* m_apSlots[s_uChunkSize];
    };
    void vNextChunk(size_t n);

    std::vector<std::unique_ptr<CChunk>> m_aChunks;
    CChunk* m_pclChunk = nullptr;
    size_t m_uChunk = 0;
    size_t m_uTop = 0;
};
