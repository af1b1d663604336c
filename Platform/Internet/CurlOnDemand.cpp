// The libcurl calls of this layer, loaded with libcurl on the first call
// instead of with every program that links the layer: libcurl and the
// thirty-odd libraries it needs take about a tenth of a program's start, and
// most runs never go online. The first call loads the library and
// initialises it, once and before any other call reaches it; it is never
// cleaned up, as threads may still run while the process ends. Without the
// library every call fails as libcurl does when it cannot start (null handles,
// CURLE_FAILED_INIT, CURLM_INTERNAL_ERROR).
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>

namespace {

void* pLoadedCurl()
{
    static void* const s_pLibrary = [] {
        void* pLibrary = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        using FnGlobalInit = CURLcode (*)(long);
        const auto pfnInit = pLibrary ? reinterpret_cast<FnGlobalInit>(::dlsym(pLibrary, "curl_global_init")) : nullptr;
        return pfnInit && pfnInit(CURL_GLOBAL_DEFAULT) == CURLE_OK ? pLibrary : nullptr;
    }();
    return s_pLibrary;
}

// libcurl's function of the name, typed as this layer's stand-in for it; null without the library.
template <auto pfnStandIn>
auto pfnCurl(const char* pszName)
{
    static const auto s_pfn = [pszName] {
        void* pLibrary = pLoadedCurl();
        return reinterpret_cast<decltype(pfnStandIn)>(pLibrary ? ::dlsym(pLibrary, pszName) : nullptr);
    }();
    return s_pfn;
}

// An option's value as the caller passed it: its type follows from the option's number.
template <typename Result, typename FnSet, typename Handle, typename Option>
Result eSetOption(FnSet pfnSet, Handle pHandle, Option eOption, va_list& args)
{
    if (eOption < CURLOPTTYPE_OBJECTPOINT)
        return pfnSet(pHandle, eOption, va_arg(args, long));
    if (eOption >= CURLOPTTYPE_OFF_T && eOption < CURLOPTTYPE_BLOB)
        return pfnSet(pHandle, eOption, va_arg(args, curl_off_t));
    // Texts, lists, objects, callbacks and blobs are pointers.
    return pfnSet(pHandle, eOption, va_arg(args, void*));
}

} // namespace

// The names in brackets: curl.h may define the variadic ones as checking macros.
extern "C" {

CURL*(curl_easy_init)()
{
    const auto pfn = pfnCurl<&curl_easy_init>("curl_easy_init");
    return pfn ? pfn() : nullptr;
}

void(curl_easy_cleanup)(CURL* pEasy)
{
    if (const auto pfn = pfnCurl<&curl_easy_cleanup>("curl_easy_cleanup"))
        pfn(pEasy);
}

void(curl_easy_reset)(CURL* pEasy)
{
    if (const auto pfn = pfnCurl<&curl_easy_reset>("curl_easy_reset"))
        pfn(pEasy);
}

CURLcode(curl_easy_setopt)(CURL* pEasy, CURLoption eOption, ...)
{
    const auto pfn = pfnCurl<&curl_easy_setopt>("curl_easy_setopt");
    if (!pfn)
        return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, eOption);
    const CURLcode eResult = eSetOption<CURLcode>(pfn, pEasy, eOption, args);
    va_end(args);
    return eResult;
}

CURLcode(curl_easy_getinfo)(CURL* pEasy, CURLINFO eInfo, ...)
{
    const auto pfn = pfnCurl<&curl_easy_getinfo>("curl_easy_getinfo");
    if (!pfn)
        return CURLE_FAILED_INIT;
    // Every piece of information is written through a pointer.
    va_list args;
    va_start(args, eInfo);
    const CURLcode eResult = pfn(pEasy, eInfo, va_arg(args, void*));
    va_end(args);
    return eResult;
}

CURLcode(curl_easy_pause)(CURL* pEasy, int iBitmask)
{
    const auto pfn = pfnCurl<&curl_easy_pause>("curl_easy_pause");
    return pfn ? pfn(pEasy, iBitmask) : CURLE_FAILED_INIT;
}

curl_slist*(curl_slist_append)(curl_slist* pList, const char* pszText)
{
    const auto pfn = pfnCurl<&curl_slist_append>("curl_slist_append");
    return pfn ? pfn(pList, pszText) : nullptr;
}

void(curl_slist_free_all)(curl_slist* pList)
{
    if (const auto pfn = pfnCurl<&curl_slist_free_all>("curl_slist_free_all"))
        pfn(pList);
}

CURLM*(curl_multi_init)()
{
    const auto pfn = pfnCurl<&curl_multi_init>("curl_multi_init");
    return pfn ? pfn() : nullptr;
}

CURLMcode(curl_multi_cleanup)(CURLM* pMulti)
{
    const auto pfn = pfnCurl<&curl_multi_cleanup>("curl_multi_cleanup");
    return pfn ? pfn(pMulti) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_setopt)(CURLM* pMulti, CURLMoption eOption, ...)
{
    const auto pfn = pfnCurl<&curl_multi_setopt>("curl_multi_setopt");
    if (!pfn)
        return CURLM_INTERNAL_ERROR;
    va_list args;
    va_start(args, eOption);
    const CURLMcode eResult = eSetOption<CURLMcode>(pfn, pMulti, eOption, args);
    va_end(args);
    return eResult;
}

CURLMcode(curl_multi_add_handle)(CURLM* pMulti, CURL* pEasy)
{
    const auto pfn = pfnCurl<&curl_multi_add_handle>("curl_multi_add_handle");
    return pfn ? pfn(pMulti, pEasy) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_remove_handle)(CURLM* pMulti, CURL* pEasy)
{
    const auto pfn = pfnCurl<&curl_multi_remove_handle>("curl_multi_remove_handle");
    return pfn ? pfn(pMulti, pEasy) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_perform)(CURLM* pMulti, int* piRunning)
{
    const auto pfn = pfnCurl<&curl_multi_perform>("curl_multi_perform");
    return pfn ? pfn(pMulti, piRunning) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_poll)(CURLM* pMulti, curl_waitfd aExtra[], unsigned int uiExtra, int iTimeoutMs, int* piReady)
{
    const auto pfn = pfnCurl<&curl_multi_poll>("curl_multi_poll");
    return pfn ? pfn(pMulti, aExtra, uiExtra, iTimeoutMs, piReady) : CURLM_INTERNAL_ERROR;
}

CURLMcode(curl_multi_wakeup)(CURLM* pMulti)
{
    const auto pfn = pfnCurl<&curl_multi_wakeup>("curl_multi_wakeup");
    return pfn ? pfn(pMulti) : CURLM_INTERNAL_ERROR;
}

CURLMsg*(curl_multi_info_read)(CURLM* pMulti, int* piLeft)
{
    const auto pfn = pfnCurl<&curl_multi_info_read>("curl_multi_info_read");
    return pfn ? pfn(pMulti, piLeft) : nullptr;
}

} // extern "C"
