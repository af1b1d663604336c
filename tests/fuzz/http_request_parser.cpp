// fuzz-link: PortwardenEngine
// Feeds arbitrary bytes, cut into pieces at positions the input chooses, into
// the HTTP request reader and maps whatever path comes out onto a root: no
// input may crash it, read past its buffers or map outside the root.
#include "Portwarden/WebServer/CPortRecord.h"
#include "Portwarden/WebServer/CRequestParser.h"
#include "Portwarden/WebServer/CUrlMapper.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t uiSize)
{
    if (uiSize == 0)
        return 0;
    CServerLimits clLimits;
    clLimits.iMaxBodyBytes = 4096;
    CRequestParser clParser(clLimits);
    CRequestInfo clRequest;
    // The first byte sets the piece length, so that lines and bodies are split anywhere.
    const std::size_t uiPiece = 1 + pData[0] % 17;
    const char* pText = reinterpret_cast<const char*>(pData + 1);
    const std::size_t uiText = uiSize - 1;
    for (std::size_t uiPos = 0; uiPos < uiText; uiPos += uiPiece) {
        const auto eResult = clParser.eFeed(pText + uiPos, qsizetype(std::min(uiPiece, uiText - uiPos)), clRequest);
        if (eResult != CRequestParser::Result::NeedMore)
            break;
    }
    if (clRequest.m_clBody.size() > clRequest.m_iContentLength)
        std::abort();

    CPortRecord clRecord;
    clRecord.m_clStrAryRootDirectorys = {"/nonexistent-fuzz-root/site"};
    QString clStrMapped, clStrRoot;
    if (CUrlMapper(clRecord).fMapUrlToPath(clRequest.m_clStrRequestPath, clStrMapped, clStrRoot)
        && !(clStrMapped == clStrRoot || clStrMapped.startsWith(clStrRoot + '/')))
        std::abort();
    return 0;
}
