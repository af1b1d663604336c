#include "Platform/System/CThreadHeapPadding.h"

#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// The C library's padding when nobody sets one.
constexpr int s_iDefaultTopPad = 128 * 1024;
#endif

} // namespace

CThreadHeapPadding::CThreadHeapPadding(std::size_t uBytes)
{
#if defined(__GLIBC__)
    ::mallopt(M_TOP_PAD, uBytes > std::size_t(INT_MAX) ? INT_MAX : int(uBytes));
#else
    static_cast<void>(uBytes);
#endif
}

CThreadHeapPadding::~CThreadHeapPadding()
{
#if defined(__GLIBC__)
    ::mallopt(M_TOP_PAD, s_iDefaultTopPad);
#endif
}
