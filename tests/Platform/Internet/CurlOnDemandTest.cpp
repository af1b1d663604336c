// libcurl comes into a process that links the internet layer only with the
// layer's first call to it, and then serves that call.
#include <QFile>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

bool fCurlIsMapped()
{
    QFile clMaps(QStringLiteral("/proc/self/maps"));
    return clMaps.open(QIODevice::ReadOnly) && clMaps.readAll().contains("libcurl.so");
}

// In a process of its own, which nothing has made use the layer yet: the
// exit code says which step failed.
[[noreturn]] void vLoadOnFirstCall()
{
    if (fCurlIsMapped())
        std::exit(1);
    CURL* pEasy = curl_easy_init();
    if (!pEasy || !fCurlIsMapped())
        std::exit(2);
    if (curl_easy_setopt(pEasy, CURLOPT_TIMEOUT_MS, 1000L) != CURLE_OK || curl_easy_setopt(pEasy, CURLOPT_URL, "http://127.0.0.1/") != CURLE_OK)
        std::exit(3);
    curl_easy_cleanup(pEasy);
    std::exit(0);
}

} // namespace

TEST(CurlOnDemandTest, LibcurlIsLoadedWithTheFirstCallAndServesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(vLoadOnFirstCall(), ::testing::ExitedWithCode(0), "");
}
