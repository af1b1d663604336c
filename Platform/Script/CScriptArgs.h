// The arguments of one call: pointers to the values, in the order the script
// wrote them. An argument passed by reference points at the caller's variable,
// so assigning it changes that variable; the others point at temporaries.
// For a property assignment the assigned value is the last argument.
#pragma once

#include "Platform/Script/CScriptValue.h"

#include <cstdint>

class CScriptArgs {
public:
    CScriptArgs() = default;
    CScriptArgs(CScriptValue** ppArgs, int iCount, uint64_t uByRefMask = 0)
        : m_ppArgs(ppArgs), m_iCount(iCount), m_uByRefMask(uByRefMask)
    {
    }

    int iCount() const noexcept { return m_iCount; }
    CScriptValue& operator[](int i) const noexcept { return *m_ppArgs[i]; }
    // Whether writing argument i reaches a variable of the caller.
    bool fByRef(int i) const noexcept { return i < 64 && (m_uByRefMask >> i) & 1u; }
    CScriptValue** ppData() const noexcept { return m_ppArgs; }
    uint64_t uByRefMask() const noexcept { return m_uByRefMask; }
    // The first iCount arguments (drops the assigned value of a property assignment).
    CScriptArgs clFirst(int iCount) const { return CScriptArgs(m_ppArgs, iCount, m_uByRefMask); }

private:
    CScriptValue** m_ppArgs = nullptr;
    int m_iCount = 0;
    uint64_t m_uByRefMask = 0;
};

// How a member is reached: read or called, assigned with Let, assigned with Set.
enum class EScriptInvoke { Get, Let, Set };
