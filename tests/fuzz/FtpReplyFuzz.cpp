// fuzz-link: Internet Qt6::Core
// Feeds arbitrary bytes as what an FTP server sends: the lines of its
// replies one by one, as libcurl hands them over, and the same bytes as a
// folder listing. The first byte chooses MLSD or LIST, a cut listing, UTF-8
// names and the day the listing is read. Replies stay inside their limit;
// listings have no empty, "." or ".." names.
#include "Platform/Internet/CFtpListingParser.h"
#include "Platform/Internet/CFtpNameCodec.h"
#include "Platform/Internet/CFtpReplyLog.h"
#include "Platform/Internet/InternetThreadState.h"

#include <QDate>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void vCheckReplies(const char* pcData, std::size_t iSize)
{
    CFtpReplyLog clLog;
    for (std::size_t iStart = 0; iStart < iSize;) {
        const void* pEnd = std::memchr(pcData + iStart, '\n', iSize - iStart);
        const std::size_t iEnd = pEnd ? static_cast<std::size_t>(static_cast<const char*>(pEnd) - pcData) + 1 : iSize;
        clLog.vAddLine(pcData + iStart, iEnd - iStart);
        iStart = iEnd;
    }
    for (const QByteArray* pbaReply : {&clLog.baLastReply(), &clLog.baLastRefusal(), &clLog.baFeatures()})
        if (pbaReply->size() > InternetThreadState::s_iReplyLimit)
            std::abort();
}

void vCheckListing(const QByteArray& baListing, std::uint8_t ucChoice)
{
    const bool fMlsd = ucChoice & 1;
    const bool fCut = ucChoice & 2;
    const CFtpNameCodec clCodec((ucChoice & 4) != 0);
    // Days around a leap day and a year's end, where a date without a year is decided.
    const QDate dtToday = QDate(2024, 1, 1).addDays((ucChoice >> 3) * 12);
    for (const CFtpFileEntry& clEntry : CFtpListingParser::clParse(baListing, fMlsd, fCut, clCodec, dtToday))
        if (clEntry.clStrName.isEmpty() || clEntry.clStrName == QLatin1String(".") || clEntry.clStrName == QLatin1String(".."))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pucData, std::size_t iSize)
{
    if (iSize < 1)
        return 0;
    const char* pcData = reinterpret_cast<const char*>(pucData + 1);
    vCheckReplies(pcData, iSize - 1);
    vCheckListing(QByteArray(pcData, static_cast<qsizetype>(iSize - 1)), pucData[0]);
    return 0;
}
